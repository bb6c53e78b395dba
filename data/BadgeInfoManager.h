#pragma once
// BadgeInfoManager: the badge table "TBL_Badge" (server data, streaming, binary form), keyed by
// "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string_view>

#include "data/BadgeInfo.h"
#include "kvl/data/InfoManager.h"

class BadgeInfoManager : public KVL::InfoManager<BadgeInfo, BadgeInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Badge"; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
