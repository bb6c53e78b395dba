#pragma once
// Test helper: small enumerations with member tables, as the catalogue's enumerations have.
#include <cstdint>

#include "kvl/data/EnumNames.h"

namespace test_enums {

enum class Flags : int32_t { A = 1, B = 4 };
inline const KVL::EnumInfo& KvlEnumInfo(Flags) {
  static constexpr KVL::EnumMember kMembers[] = {{1, "A"}, {4, "B"}};
  static constexpr KVL::EnumInfo kInfo{"Flags", kMembers};
  return kInfo;
}

enum class SmallFlags : uint8_t { A = 1, B = 0x80 };
inline const KVL::EnumInfo& KvlEnumInfo(SmallFlags) {
  static constexpr KVL::EnumMember kMembers[] = {{1, "A"}, {0x80, "B"}};
  static constexpr KVL::EnumInfo kInfo{"SmallFlags", kMembers};
  return kInfo;
}

enum class Platform : int16_t { None = 0, Google = 3, Apple = 7 };
inline const KVL::EnumInfo& KvlEnumInfo(Platform) {
  static constexpr KVL::EnumMember kMembers[] = {{0, "None"}, {3, "Google"}, {7, "Apple"}};
  static constexpr KVL::EnumInfo kInfo{"Platform", kMembers};
  return kInfo;
}

}  // namespace test_enums
