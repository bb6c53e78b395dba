/*
 * Holds one battle item and the names of its types. Load fills the fields from a single row, and
 * LoadAppend is empty because an item never spans several rows.
 */
#pragma once
// UseItemInfo: one battle item of "TBL_UseItem" (bombs, scrolls, potions) that fires an active
// skill. Its name's text is "TBL_UseItem_Name_{ID}".
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

enum class eUSE_ITEM_TYPE : uint8_t { None = 0, Bomb = 1, Scroll = 2, Potion = 3 };

class UseItemInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;
  std::string IconID;
  eUSE_ITEM_TYPE Type = eUSE_ITEM_TYPE::None;
  std::string ActiveSkillID;
  int GoldPrice = 0;
  int ManageFilter = 0;
  // Derived from ManageFilter in Load; changing one later does not update the other.
  eMANAGE_FILTER_FLAG ManageFilterFlag = eMANAGE_FILTER_FLAG::None;
  std::string NameKey;

  // Asks for both keys, the same condition under which the manager accepts a row.
  bool IsValid() const override { return IDN != 0 && !ID.empty(); }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // A price of 0 still counts as sellable; a negative one such as -1 marks an item that cannot be
  // sold.
  bool IsEnableSell() const { return GoldPrice >= 0; }
};

template <>
struct KVL::EnumNames<eUSE_ITEM_TYPE> {
  using E = eUSE_ITEM_TYPE;
  static constexpr std::string_view TypeName = "eUSE_ITEM_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Bomb", E::Bomb}, {"Scroll", E::Scroll}, {"Potion", E::Potion}};
};
