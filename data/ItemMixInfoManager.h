#pragma once
// ItemMixInfoManager: the item-mix table "TBL_ItemMix" (server data, streaming, binary form),
// keyed by "IDN" alone. A row of IDN 0 or of a loaded IDN is skipped with a warning.
#include <string_view>
#include <vector>

#include "data/ItemMixInfo.h"
#include "kvl/data/InfoManager.h"

class ItemMixInfoManager : public KVL::InfoManager<ItemMixInfo, ItemMixInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_ItemMix"; }

  // The recipes of one group, in table order.
  std::vector<const ItemMixInfo*> GetListByCategory(int category_idn) const;
  // The distinct groups of the recipes of a kind, in order of first appearance.
  std::vector<int> GetCategoryIDNs(eItemMixCategoryType category_type) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
