#pragma once
// InfoStatic: helpers for the two tables that exist only as texts (gacha and gift boxes), whose
// keys are "TBL_Gacha_{category}_{number}" and "TBL_GiftBox_{category}_{number}" (gacha 7's icon:
// TBL_Gacha_IconID_7), and the game buff of a guild skill group.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"
#include "net/messages/Enums.h"

class InfoStatic {
 public:
  enum class eGachaInfoCategory : int32_t { Name = 0, IconID = 1 };
  enum class eGiftBoxCategory : int32_t { Name = 0, IconID = 1 };

  // The key itself when key_only, else its text in the current language (the key when missing;
  // a missing name reads as the "none" text, COMMON_None).
  static std::string GetGachaInfo(int gacha_idn, eGachaInfoCategory category, bool key_only);
  static std::string GetGiftBoxInfo(int box_idn, eGiftBoxCategory category, bool key_only);
  // The guild skill groups 1 to 4 are the game buffs of the same numbers; others none.
  static eGameBuffType GetGuildSkillGameBuffType(eGuildSkillGroupType group_type);
};

template <>
struct KVL::EnumNames<InfoStatic::eGachaInfoCategory> {
  using E = InfoStatic::eGachaInfoCategory;
  static constexpr std::string_view TypeName = "InfoStatic.eGachaInfoCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"Name", E::Name},
                                                               {"IconID", E::IconID}};
};

template <>
struct KVL::EnumNames<InfoStatic::eGiftBoxCategory> {
  using E = InfoStatic::eGiftBoxCategory;
  static constexpr std::string_view TypeName = "InfoStatic.eGiftBoxCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"Name", E::Name},
                                                               {"IconID", E::IconID}};
};
