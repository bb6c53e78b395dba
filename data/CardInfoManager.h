#pragma once
// CardInfoManager: the card table "TBL_Card" (server data, streaming, binary form), keyed by
// "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string_view>
#include <vector>

#include "data/CardInfo.h"
#include "kvl/data/InfoManager.h"

class CardInfoManager : public KVL::InfoManager<CardInfo, CardInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Card"; }

  // The cards whose flags share a bit with flag, in table order.
  std::vector<const CardInfo*> GetInfoByCardFilter(eCARD_FILTER_FLAG flag) const;
  std::vector<const CardInfo*> GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const;
  // 0 for an unknown card.
  int GetCardGrade(int card_idn) const;
  // False for an unknown card.
  bool HasCardFilter(int card_idn, eCARD_FILTER_FLAG filter) const;
  // The table's own filters again, for the cards the server changed.
  void ResetManageFilterToOriginal();
  void ResetCardFilterToOriginal();

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
