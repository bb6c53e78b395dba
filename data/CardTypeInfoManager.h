#pragma once
// CardTypeInfoManager: the card type table "TBL_CardType" (server data, streaming, binary form),
// keyed by "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string_view>

#include "data/CardTypeInfo.h"
#include "kvl/data/InfoManager.h"

class CardTypeInfoManager : public KVL::InfoManager<CardTypeInfo, CardTypeInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_CardType"; }

  // 0 for an unknown type.
  int GetTypeIDNByStringID(std::string_view cardID) const;
  // None for an unknown type.
  eCARD_TYPE GetMainTypeByStringID(std::string_view cardID) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
