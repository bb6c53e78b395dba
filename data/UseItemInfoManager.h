#pragma once
// UseItemInfoManager: the use-item table "TBL_UseItem" (server data, streaming, binary form),
// keyed by "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string_view>

#include "data/UseItemInfo.h"
#include "kvl/data/InfoManager.h"

class UseItemInfoManager : public KVL::InfoManager<UseItemInfo, UseItemInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_UseItem"; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
