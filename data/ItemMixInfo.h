/*
 * Holds a mixing recipe as plain fields and supplies the spellings of its enums.
 * ItemMixInfoManager passes each accepted row to Load, which overwrites the fields and rebuilds
 * the list of required items. The recipe's own number is separate from its group's number, by
 * which recipes are listed and texts are looked up.
 */
#pragma once
// ItemMixInfo: one mixing recipe of "TBL_ItemMix": the required items ("ReqItemType_{n}",
// "ReqItemValue_{n}", "ReqItemCount_{n}", gaps allowed, probed up to the row's attribute count),
// the result reward and how often it may be mixed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

// None also stands for a row that does not give the attribute.
enum class eItemMixCategoryType : uint8_t { None = 0, Event = 1 };
enum class eItemMixCountResetType : uint8_t { None = 0, Daily = 1 };

class ItemMixInfo : public KVL::InfoBase {
 public:
  enum class eItemMixItemInfoCategory : int32_t { Name = 0, IconID = 1 };

  struct MixReqItem {
    eREWARD_TYPE ReqItemType = eREWARD_TYPE::None;
    int ReqItemValue = 0;
    int ReqItemCount = 0;

    // Puts the requirement in the same form as a reward; type GameItem, value 7 and count 2 print
    // as "GameItem:7:2".
    CS_RewardData ToReward() const {
      return CS_RewardData::Make(ReqItemType, ReqItemValue, ReqItemCount);
    }
  };

  int IDN = 0;
  eItemMixCategoryType CategoryType = eItemMixCategoryType::None;
  int CategoryIDN = 0;
  int ListOrder = 0;
  eItemMixCountResetType CountResetType = eItemMixCountResetType::None;
  int CountMax = 0;
  // Holds usable entries only, packed together: an index here is not the number in the attribute
  // name once the row has gaps.
  std::vector<MixReqItem> ReqItemList;
  eREWARD_TYPE RewardType = eREWARD_TYPE::None;
  int RewardValue = 0;
  int RewardCount = 0;
  bool RewardDetailView = true;

  // A recipe that has not been loaded still has IDN 0 and so counts as invalid.
  bool IsValid() const override { return IDN > 0; }
  void Load(KVL::XmlSelector& node) override;
  // A recipe is complete in one row, so there is nothing to append; the manager turns away a
  // second row of the same IDN before it gets this far.
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // "TBL_ItemMix_{category}_{category_idn}": the texts belong to the recipe group, not the recipe.
  static std::string GetItemMixInfo(int category_idn, eItemMixItemInfoCategory category,
                                    bool key_only = false);
};

template <>
struct KVL::EnumNames<eItemMixCategoryType> {
  using E = eItemMixCategoryType;
  static constexpr std::string_view TypeName = "eItemMixCategoryType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"Event", E::Event}};
};

template <>
struct KVL::EnumNames<eItemMixCountResetType> {
  using E = eItemMixCountResetType;
  static constexpr std::string_view TypeName = "eItemMixCountResetType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"Daily", E::Daily}};
};

// These names go into the text keys, so changing one changes the key that is looked up: IconID for
// group 50 gives "TBL_ItemMix_IconID_50".
template <>
struct KVL::EnumNames<ItemMixInfo::eItemMixItemInfoCategory> {
  using E = ItemMixInfo::eItemMixItemInfoCategory;
  static constexpr std::string_view TypeName = "eItemMixItemInfoCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"Name", E::Name},
                                                               {"IconID", E::IconID}};
};
