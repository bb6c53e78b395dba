#include "framework/core/ValueText.h"

#include <gtest/gtest.h>

#include "framework/core/TestEnumInfo_testing.h"

namespace value_text_enums {

enum class Flags : uint8_t { None = 0, A = 1, B = 4 };
const TestEnumInfo& GetEnumInfo(Flags) {
  static const auto info = TestEnumInfo::Of<Flags>({{"None", Flags::None}, {"A", Flags::A}, {"B", Flags::B}});
  return info;
}

enum class Mode : int32_t { Fire = 1, Water = 2 };
const TestEnumInfo& GetEnumInfo(Mode) {
  static const auto info = TestEnumInfo::Of<Mode>({{"Fire", Mode::Fire}, {"Water", Mode::Water}});
  return info;
}

}  // namespace value_text_enums

namespace {

using value_text_enums::Flags;
using value_text_enums::Mode;
using KVL::DateTime;
using KVL::TimeSpan;
using KVL::Version;

template <class T>
std::optional<T> Parse(std::string_view text) {
  T value{};
  std::string error;
  if (ValueText::Read(text, value, error)) return value;
  EXPECT_FALSE(error.empty()) << text;
  return std::nullopt;
}

TEST(ValueTextTest, Integers) {
  EXPECT_EQ(Parse<int32_t>("12"), 12);
  EXPECT_EQ(Parse<int32_t>(" \t-42 "), -42);
  EXPECT_EQ(Parse<int32_t>("+7"), 7);
  EXPECT_EQ(Parse<int32_t>("-2147483648"), INT32_MIN);
  EXPECT_EQ(Parse<uint32_t>("4294967295"), UINT32_MAX);
  EXPECT_EQ(Parse<uint32_t>("-0"), 0u);
  EXPECT_EQ(Parse<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Parse<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Parse<uint8_t>("255"), 255);
  for (const char* bad : {"", " ", "12.5", "12x", "1 2", "--1", "+", "0x10"}) {
    EXPECT_EQ(Parse<int32_t>(bad), std::nullopt) << bad;
  }
  std::string error;
  uint8_t byte;
  EXPECT_FALSE(ValueText::Read("256", byte, error));
  EXPECT_EQ(error, "Value was either too large or too small for a Byte.");
  int32_t i;
  EXPECT_FALSE(ValueText::Read("2147483648", i, error));
  EXPECT_EQ(error, "Value was either too large or too small for an Int32.");
  EXPECT_EQ(Parse<uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(Parse<int64_t>("99999999999999999999"), std::nullopt);
}

TEST(ValueTextTest, BoolsAndFloats) {
  EXPECT_EQ(Parse<bool>("true"), true);
  EXPECT_EQ(Parse<bool>(" FALSE "), false);
  EXPECT_EQ(Parse<bool>("1"), std::nullopt);
  EXPECT_EQ(Parse<float>("1.5"), 1.5f);
  EXPECT_EQ(Parse<float>(" -2.5e3 "), -2500.0f);
  EXPECT_EQ(Parse<float>("+.5"), 0.5f);
  EXPECT_EQ(Parse<float>("5."), 5.0f);
  EXPECT_EQ(Parse<double>("1e-400"), 0.0);
  for (const char* bad : {"", ".", "e5", "1e", "1,5", "1,000", "inf", "nan", "0x1p3", "1e99"}) {
    EXPECT_EQ(Parse<float>(bad), std::nullopt) << bad;
  }
}

TEST(ValueTextTest, DateTimes) {
  DateTime::SetLocalOffset(TimeSpan(9, 0, 0));
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2024-03-05", DateTime(2024, 3, 5)},
      {"2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
      {"2024-03-05 07:08", DateTime(2024, 3, 5, 7, 8, 0)},
      {"2024-03-05T07:08:09.5", DateTime(2024, 3, 5, 7, 8, 9, 500)},
      {"2024-03-05T07:08:09.00100009999999999", DateTime(2024, 3, 5, 7, 8, 9, 1)},
      {"2024-03-05T07:08:09Z", DateTime(2024, 3, 5, 16, 8, 9)},
      {"2024-03-05T07:08:09+01:00", DateTime(2024, 3, 5, 15, 8, 9)},
      {"03/05/2024 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
      {"3/5/2024 7:08:09 PM", DateTime(2024, 3, 5, 19, 8, 9)},
      {"2024/03/05 00:00:01", DateTime(2024, 3, 5, 0, 0, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse<DateTime>(c.text), c.expected) << c.text;
  // What the formatter writes reads back.
  const DateTime written(2001, 12, 31, 23, 59, 58);
  EXPECT_EQ(Parse<DateTime>(written.ToString()), written);
  for (const char* bad : {"", "2024-02-30", "2024-03-05T25:00", "13/01/2024", "2024-03-05x", "05.03.2024",
                          "2024-03-05T07:60", "3/5/2024 13:00 PM"}) {
    EXPECT_EQ(Parse<DateTime>(bad), std::nullopt) << bad;
  }
  DateTime::SetLocalOffset(std::nullopt);
}

TEST(ValueTextTest, Versions) {
  EXPECT_EQ(Parse<Version>("1.2.3"), Version(1, 2, 3));
  EXPECT_EQ(Parse<Version>("1.2"), Version(1, 2));
  EXPECT_EQ(Parse<Version>("10.0.1.7")->ToString(), "10.0.1.7");
  for (const char* bad : {"1", "1.2.3.4.5", "1..2", "1.-2", "a.b", ""}) {
    EXPECT_EQ(Parse<Version>(bad), std::nullopt) << bad;
  }
}

TEST(ValueTextTest, Enumerations) {
  EXPECT_EQ(Parse<Mode>("fire"), Mode::Fire);
  EXPECT_EQ(Parse<Mode>(" Water "), Mode::Water);
  EXPECT_EQ(Parse<Mode>("7"), static_cast<Mode>(7));
  EXPECT_EQ(Parse<Flags>("A, B"), static_cast<Flags>(5));
  EXPECT_EQ(Parse<Flags>("5"), static_cast<Flags>(5));
  for (const char* bad : {"Zzz", "A,,B", "A|B", "", "300"}) EXPECT_EQ(Parse<Flags>(bad), std::nullopt) << bad;
  Mode mode;
  std::string error;
  EXPECT_FALSE(ValueText::Read("fire", mode, error, /*exactCase=*/true));
  EXPECT_EQ(error, "Requested value 'fire' was not found.");
  EXPECT_EQ(ValueText::Name(Mode::Water), "Water");
  EXPECT_EQ(ValueText::Name(static_cast<Flags>(5)), "5");
}

}  // namespace
