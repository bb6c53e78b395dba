#pragma once
// eREWARD_EFFECT_ID: the particle effect a reward popup plays; the enumerator's name is the
// effect's id. One type for the popups and for the player models that ask for them.
#include <cstdint>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"

enum class eREWARD_EFFECT_ID : int32_t {
  None = 0,
  UI_GetItem = 1,
  UI_BonusChest = 2,
};

template <>
struct KVL::EnumNames<eREWARD_EFFECT_ID> {
  static constexpr std::string_view TypeName = "eREWARD_EFFECT_ID";
  static constexpr std::pair<std::string_view, eREWARD_EFFECT_ID> Entries[] = {
      {"None", eREWARD_EFFECT_ID::None},
      {"UI_GetItem", eREWARD_EFFECT_ID::UI_GetItem},
      {"UI_BonusChest", eREWARD_EFFECT_ID::UI_BonusChest},
  };
};
