#pragma once
// Test helper: small enumerations with name tables, as the catalogue's enumerations have.
#include <cstdint>

#include "framework/core/TestEnumInfo_testing.h"

namespace test_enums {


enum class Flags : int32_t { A = 1, B = 4 };
inline const TestEnumInfo& GetEnumInfo(Flags) {
  static const auto info = TestEnumInfo::Of<Flags>({{"A", Flags::A}, {"B", Flags::B}});
  return info;
}

enum class SmallFlags : uint8_t { A = 1, B = 0x80 };
inline const TestEnumInfo& GetEnumInfo(SmallFlags) {
  static const auto info = TestEnumInfo::Of<SmallFlags>({{"A", SmallFlags::A}, {"B", SmallFlags::B}});
  return info;
}

enum class Platform : int16_t { None = 0, Google = 3, Apple = 7 };
inline const TestEnumInfo& GetEnumInfo(Platform) {
  static const auto info =
      TestEnumInfo::Of<Platform>({{"None", Platform::None}, {"Google", Platform::Google}, {"Apple", Platform::Apple}});
  return info;
}

}  // namespace test_enums
