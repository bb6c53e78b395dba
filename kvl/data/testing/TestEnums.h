#pragma once
// Enumerations with names for the tests of typed parsing and string keys.
#include <cstdint>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"

namespace KVL::testing {

enum class eElement : int32_t { None = 0, Fire = 1, Water = 2, Wind = 4 };
enum class eSmall : uint8_t { None = 0, A = 0x10, B = 0x80 };

// Described the way the protocol's enumerations are: a member table found by lookup, under the
// full name of a nested type.
enum class eSkillFrom : int16_t { None = 0, Card = 1, Item = 2 };
inline const EnumInfo& KvlEnumInfo(eSkillFrom) {
  static constexpr EnumMember kMembers[] = {{0, "None"}, {1, "Card"}, {2, "Item"}};
  static constexpr EnumInfo kInfo{"SkillBase.eSkillFrom", kMembers};
  return kInfo;
}

}  // namespace KVL::testing

template <>
struct KVL::EnumNames<KVL::testing::eElement> {
  using E = KVL::testing::eElement;
  static constexpr std::string_view TypeName = "eElement";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Fire", E::Fire}, {"Water", E::Water}, {"Wind", E::Wind}};
};

template <>
struct KVL::EnumNames<KVL::testing::eSmall> {
  using E = KVL::testing::eSmall;
  static constexpr std::string_view TypeName = "eSmall";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None}, {"A", E::A}, {"B", E::B}};
};
