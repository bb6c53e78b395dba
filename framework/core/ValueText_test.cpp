#include "framework/core/ValueText.h"

#include <gtest/gtest.h>

namespace value_text_enums {

enum class Mode : int32_t { Fire = 1, Water = 2 };
const KVL::EnumInfo& KvlEnumInfo(Mode) {
  static constexpr KVL::EnumMember kMembers[] = {{1, "Fire"}, {2, "Water"}};
  static constexpr KVL::EnumInfo kInfo{"Mode", kMembers};
  return kInfo;
}

enum class Race : uint8_t { None = 0, Beast = 1, Dragon = 4 };

}  // namespace value_text_enums

template <>
struct KVL::EnumNames<value_text_enums::Race> {
  static constexpr std::string_view TypeName = "Race";
  static constexpr std::pair<std::string_view, value_text_enums::Race> Entries[] = {
      {"None", value_text_enums::Race::None},
      {"Beast", value_text_enums::Race::Beast},
      {"Dragon", value_text_enums::Race::Dragon}};
};

namespace {

using value_text_enums::Mode;
using value_text_enums::Race;

template <class T>
std::optional<T> Parse(std::string_view text, bool exactCase = false) {
  T value{};
  std::string error;
  if (ValueText::Read(text, value, error, exactCase)) return value;
  EXPECT_FALSE(error.empty()) << text;
  return std::nullopt;
}

TEST(ValueTextTest, ValuesReadAsDesignTablesReadThem) {
  EXPECT_EQ(Parse<int32_t>(" -42 "), -42);
  EXPECT_EQ(Parse<int32_t>("12.5"), std::nullopt);
  EXPECT_EQ(Parse<uint8_t>("256"), std::nullopt);
  EXPECT_EQ(Parse<bool>(" TRUE "), true);
  EXPECT_EQ(Parse<bool>("1"), std::nullopt);
  EXPECT_EQ(Parse<float>("2.5e1"), 25.0f);
  EXPECT_EQ(Parse<KVL::DateTime>("2024-03-05T07:08:09"), KVL::DateTime(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(Parse<KVL::DateTime>("03/05/2024 07:08:09"), KVL::DateTime(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(Parse<KVL::Version>("1.2.3"), KVL::Version(1, 2, 3));
  EXPECT_EQ(Parse<std::string>(" as is "), " as is ");
}

TEST(ValueTextTest, EnumerationsOfEitherNameTable) {
  EXPECT_EQ(Parse<Mode>("fire"), Mode::Fire);
  EXPECT_EQ(Parse<Mode>("Fire, Water"), static_cast<Mode>(3));
  EXPECT_EQ(Parse<Mode>("7"), static_cast<Mode>(7));
  EXPECT_EQ(Parse<Mode>("fire", /*exactCase=*/true), std::nullopt);
  EXPECT_EQ(Parse<Mode>(""), std::nullopt);
  EXPECT_EQ(Parse<Race>("dragon"), Race::Dragon);
  EXPECT_EQ(Parse<Race>("Beast,Dragon"), static_cast<Race>(5));
  EXPECT_EQ(Parse<Race>("dragon", /*exactCase=*/true), std::nullopt);
  std::string error;
  Mode mode;
  EXPECT_FALSE(ValueText::Read("Zzz", mode, error));
  EXPECT_EQ(error, "Requested value 'Zzz' was not found.");
  EXPECT_EQ(ValueText::Name(Mode::Water), "Water");
  EXPECT_EQ(ValueText::Name(static_cast<Mode>(5)), "5");
  EXPECT_EQ(ValueText::Name(Race::Dragon), "Dragon");
}

}  // namespace
