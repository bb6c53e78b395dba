/*
 * Fixes a number for each icon group and pairs it with its name in a compile-time table, so that
 * generic code can turn one into the other through KVL::EnumNames.
 */
#pragma once
// eGameBuffIconCategory: the icon group a game buff shows under (its icon "icon_{name}").
#include <cstdint>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"

// The numbers are written out, so inserting a group does not shift the others. A new group also
// needs an entry in the table below, which the compiler does not check.
enum class eGameBuffIconCategory : int32_t {
  none = 0,
  gamebuff_expup = 1,
  gamebuff_cardexpup = 2,
  gamebuff_goldup = 3,
  gamebuff_equipdrop = 4,
  gamebuff_cpdrop = 5,
  gamebuff_event = 6,
  gamebuff_gameitem = 7,
  gamebuff_collection = 8,
  gamebuff_membership = 9,
};

template <>
struct KVL::EnumNames<eGameBuffIconCategory> {
  static constexpr std::string_view TypeName = "eGameBuffIconCategory";
  // Each name is spelled exactly like its enumerator.
  static constexpr std::pair<std::string_view, eGameBuffIconCategory> Entries[] = {
      {"none", eGameBuffIconCategory::none},
      {"gamebuff_expup", eGameBuffIconCategory::gamebuff_expup},
      {"gamebuff_cardexpup", eGameBuffIconCategory::gamebuff_cardexpup},
      {"gamebuff_goldup", eGameBuffIconCategory::gamebuff_goldup},
      {"gamebuff_equipdrop", eGameBuffIconCategory::gamebuff_equipdrop},
      {"gamebuff_cpdrop", eGameBuffIconCategory::gamebuff_cpdrop},
      {"gamebuff_event", eGameBuffIconCategory::gamebuff_event},
      {"gamebuff_gameitem", eGameBuffIconCategory::gamebuff_gameitem},
      {"gamebuff_collection", eGameBuffIconCategory::gamebuff_collection},
      {"gamebuff_membership", eGameBuffIconCategory::gamebuff_membership},
  };
};
