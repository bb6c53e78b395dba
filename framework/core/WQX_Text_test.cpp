#include "framework/core/WQX_Text.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "framework/core/Regex.h"
#include "kvl/data/DateTime.h"
#include "kvl/testing/TestEnums.h"

namespace {

using KVL::testing::Flags;
using KVL::testing::SmallFlags;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(WQX_TextTest, SafeParseGivesTheDefaultWithOneWarningOnBadText) {
  struct Case {
    const char* text;
    int32_t expected;
    size_t warnings;
  } cases[] = {{"", 7, 0}, {"12x", 7, 1}, {" 42 ", 42, 0}, {"-3", -3, 0}, {"2147483648", 7, 1}};
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    EXPECT_EQ(WQX_Text::SafeParse<int32_t>(c.text, 7), c.expected) << c.text;
    EXPECT_EQ(log.warnings().size(), c.warnings) << c.text;
  }
  engine::testing::LogCapture log;
  EXPECT_TRUE(WQX_Text::SafeParse(" TRUE", false));
  EXPECT_FALSE(WQX_Text::SafeParse("1", false));
  EXPECT_EQ(WQX_Text::SafeParse<uint8_t>("256", 9), 9);
  EXPECT_EQ(WQX_Text::SafeParse("2.5", 0.0f), 2.5f);
  EXPECT_EQ(WQX_Text::SafeParse("1.2.3", KVL::Version{}), KVL::Version(1, 2, 3));
  EXPECT_EQ(WQX_Text::SafeParse("4", KVL::Version(9, 9)), KVL::Version(9, 9));
  EXPECT_EQ(log.warnings().size(), 3u);
  EXPECT_EQ(log.warnings()[0], "String was not recognized as a valid Boolean.");
}

TEST(WQX_TextTest, EnumerationsAndFlagLists) {
  struct Case {
    const char* text;
    int32_t expected;
    size_t warnings;
  } cases[] = {{"A|B", 5, 0}, {"a | B", 5, 0}, {"A||B", 5, 0}, {"A|Zzz", 1, 1}, {"|", 0, 0},
               {"Zzz", 2, 1}, {"5", 5, 0},     {"A,B", 5, 0},  {"b", 4, 0},     {"", 2, 0}};
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    EXPECT_EQ(static_cast<int32_t>(WQX_Text::SafeParse(c.text, static_cast<Flags>(2))), c.expected)
        << c.text;
    EXPECT_EQ(log.warnings().size(), c.warnings) << c.text;
  }
  EXPECT_EQ(WQX_Text::ParseEnumFlag<SmallFlags>("A|b"), static_cast<SmallFlags>(0x81));
  EXPECT_EQ(WQX_Text::SafeParse("apple", KVL::testing::Platform::None),
            KVL::testing::Platform::Apple);
}

TEST(WQX_TextTest, Encodings) {
  const std::string text = "h\xC3\xA9\xF0\x9F\x98\x80";  // h, e-acute, an emoji (a surrogate pair)
  EXPECT_EQ(WQX_Text::ConvertStringToUTF8Bytes(text), Bytes(text));
  EXPECT_EQ(WQX_Text::ConvertUTF8BytesToString(Bytes("a\xFF"
                                                     "b")),
            "a\xEF\xBF\xBD"
            "b");
  const std::vector<uint8_t> utf16{'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(WQX_Text::ConvertStringToUnicodeBytes(text), utf16);
  EXPECT_EQ(WQX_Text::ConvertUnicodeBytesToString(utf16), text);
  EXPECT_EQ(WQX_Text::ConvertUnicodeBytesToString(std::vector<uint8_t>{'a', 0, 0x00, 0xD8, 'b'}),
            "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(WQX_Text::ConvertStringToAsciiBytes(text), Bytes("h??"));
  EXPECT_EQ(WQX_Text::ConvertAsciiBytesToString(std::vector<uint8_t>{'o', 'k', 0x80, 0xFF}),
            "ok??");
  EXPECT_EQ(WQX_Text::ConvertBase64BytesToString(Bytes("hello")), "aGVsbG8=");
  EXPECT_EQ(WQX_Text::ConvertStringToBase64Bytes("aGVsbG8="), Bytes("hello"));
  EXPECT_EQ(WQX_Text::ConvertStringToBase64Bytes("aGVsbG8"), std::nullopt);
}

TEST(WQX_TextTest, CipherTextsAreBase64OfTheDataCipherOverUtf8) {
  struct Case {
    const char *plain, *cipher;
  } cases[] = {{"hello", "DGOaHDNuRm8="},
               {"h\xC3\xA9llo \xEA\xB0\x80", "L32cL0Jpm4mUuMeI3+jWkA=="}};
  for (const Case& c : cases) {
    std::string cipher, plain;
    ASSERT_TRUE(WQX_Text::DESEncrypt(c.plain, "abcdefgh", cipher));
    EXPECT_EQ(cipher, c.cipher);
    ASSERT_TRUE(WQX_Text::DESDecrypt(cipher, "abcdefgh", plain));
    EXPECT_EQ(plain, c.plain);
  }
  std::string out = "old";
  EXPECT_FALSE(WQX_Text::DESEncrypt("x", "7chars!", out));
  EXPECT_EQ(out, "Key length must be 8 character!");
  EXPECT_FALSE(WQX_Text::DESDecrypt("DGOaHDNuRm8=", "abcdefghi", out));
  EXPECT_EQ(out, "Key length must be 8 character!");
  EXPECT_FALSE(WQX_Text::DESDecrypt("not base64!", "abcdefgh", out));
  EXPECT_NE(out.find("Base-64"), std::string::npos);
  EXPECT_FALSE(WQX_Text::DESDecrypt("DGOaHDNuRm8=", "abcdefgz", out));
  EXPECT_NE(out.find("padding"), std::string::npos);
}

TEST(WQX_TextTest, Digests) {
  std::string out;
  ASSERT_TRUE(WQX_Text::Md5Sum("", out));
  EXPECT_EQ(out, "d41d8cd98f00b204e9800998ecf8427e");
  ASSERT_TRUE(WQX_Text::Md5Sum(Bytes("abc"), out));
  EXPECT_EQ(out, "900150983cd24fb0d6963f7d28e17f72");
  ASSERT_TRUE(WQX_Text::MD5HashCryptToBase64(std::span<const uint8_t>(), out));
  EXPECT_EQ(out, "1B2M2Y8AsgTpgAmY7PhCfg==");
  ASSERT_TRUE(WQX_Text::MD5HashCryptToBase64(std::string_view("YWJj"), out));  // "abc"
  EXPECT_EQ(out, "kAFQmDzST7DWlj99KOF/cg==");
  EXPECT_FALSE(WQX_Text::MD5HashCryptToBase64(std::string_view("YWJ"), out));
}

TEST(WQX_TextTest, RecordsAndClockText) {
  struct Case {
    int32_t ms;
    const char* text;
  } cases[] = {
      {0, "-:--.--"}, {-5, "-:--.--"}, {83456, "1:23.45"}, {3723000, "2:03.00"}, {5, "0:00.00"}};
  for (const Case& c : cases) EXPECT_EQ(WQX_Text::ConvertMillisecondsToRecord(c.ms), c.text);
  EXPECT_EQ(WQX_Text::ConvertMillisecondsToRecord(KVL::TimeSpan(834567)), "0:00.08");
  EXPECT_EQ(WQX_Text::ConvertMillisecondsToRecord(std::chrono::milliseconds(83456)), "1:23.45");
  KVL::DateTime::SetLocalOffset(KVL::TimeSpan::Zero());
  KVL::DateTime::SetClock([] { return KVL::DateTime(2024, 3, 5, 19, 8, 9).Ticks(); });
  EXPECT_EQ(WQX_Text::DateTimeNow(), "2024-03-05 07:08:09");
  KVL::DateTime::SetClock(nullptr);
  KVL::DateTime::SetLocalOffset(std::nullopt);
}

TEST(WQX_TextTest, NumberFormats) {
  EXPECT_EQ(WQX_Text::PercentDetailString(0.5f, 2), "50 %");
  EXPECT_EQ(WQX_Text::PercentDetailString(0.005f, 2), "0.50 %");
  EXPECT_EQ(WQX_Text::PercentDetailString(0.995f, 2), "99.99%");
  EXPECT_EQ(WQX_Text::PercentDetailString(0.995f, 1), "99.5 %");
  for (float edge : {0.0f, 0.01f, 0.99f, 1.0f}) {
    EXPECT_EQ(WQX_Text::PercentDetailString(edge, 2), KVL::FormatNumber(edge, "P0")) << edge;
  }
  EXPECT_EQ(WQX_Text::ConvertNumberTo3DigitComma(1234567), "1,234,567");
  EXPECT_EQ(WQX_Text::ConvertNumberTo3DigitComma(uint8_t{255}), "255");
  EXPECT_EQ(WQX_Text::ConvertNumberTo3DigitComma(int64_t{1234}), "1,234.00");
  EXPECT_EQ(WQX_Text::ConvertNumberTo3DigitComma(1234.0f), "1,234.00");
  struct Size {
    int64_t bytes;
    const char* text;
  } sizes[] = {{-1, "-1 byte"},
               {1023, "1023 byte"},
               {1024, "1.00 KB"},
               {1536, "1.50 KB"},
               {1048575, "1024.00 KB"},
               {1048576, "1.00 MB"},
               {1073741823, "1024.00 MB"},
               {1073741824, "1.00 GB"}};
  for (const Size& s : sizes) EXPECT_EQ(WQX_Text::GetByteSize(s.bytes), s.text) << s.bytes;
  struct Roman {
    int32_t num;
    const char* text;
  } romans[] = {{1, "I"},       {4, "IV"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
                {4000, "4000"}, {0, "0"},  {-5, "-5"}};
  for (const Roman& r : romans) EXPECT_EQ(WQX_Text::IntToRoman(r.num), r.text);
  EXPECT_EQ(
      WQX_Text::Bound2String(engine::Bounds(engine::Vector3(1, 2, 3), engine::Vector3(2, 4, 0.5f))),
      "center:(1.0, 2.0, 3.0) extents:(1.0, 2.0, 0.3) min:(0.0, 0.0, 2.8) max:(2.0, 4.0, 3.3) "
      "size:(2.0, 4.0, 0.5)");
}

TEST(WQX_TextTest, CuttingCountsUtf16Units) {
  EXPECT_EQ(WQX_Text::EllipsisText("abcdef", 3), "abc...");
  EXPECT_EQ(WQX_Text::EllipsisText("abc", 3), "abc");
  EXPECT_EQ(WQX_Text::EllipsisText("\xEA\xB0\x80\xEA\xB0\x81\xEA\xB0\x82", 2),
            "\xEA\xB0\x80\xEA\xB0\x81...");

  using Pieces = std::vector<std::string>;
  EXPECT_EQ(WQX_Text::StringSplit("abcdefghij", 4), (Pieces{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WQX_Text::StringSplit("abcdefgh", 4), (Pieces{"abcd", "efgh", ""}));
  EXPECT_EQ(WQX_Text::StringSplit("abc", 4), (Pieces{"abc"}));
  EXPECT_EQ(WQX_Text::StringSplit("", 4), (Pieces{""}));
  EXPECT_EQ(WQX_Text::StringSplit("abc", 0), (Pieces{"abc"}));
  // A character of two units is never cut in half; the pieces still join to the text.
  const std::string emoji = "\xF0\x9F\x98\x80";
  EXPECT_EQ(WQX_Text::StringSplit("abc" + emoji + "de", 4), (Pieces{"abc" + emoji, "de"}));
}

TEST(WQX_TextTest, SplittingAndEscaping) {
  using Views = std::vector<std::string_view>;
  EXPECT_EQ(WQX_Text::Split("a|b||c", '|'), (Views{"a", "b", "", "c"}));
  EXPECT_EQ(WQX_Text::Split("", '|'), Views{""});
  EXPECT_EQ(WQX_Text::Split("|", '|'), (Views{"", ""}));
  EXPECT_EQ(WQX_Text::EscapeDataString("a-Z_0.~ /?=&\xC3\xA9"), "a-Z_0.~%20%2F%3F%3D%26%C3%A9");
  EXPECT_EQ(WQX_Text::EscapeDataString("/a b/", "/"), "/a%20b/");
}

TEST(WQX_TextTest, TestsAndEdits) {
  EXPECT_EQ(WQX_Text::GetHTTPUriHost("https://user:pw@CDN.Example.com:8443/a/b?q#f"),
            "https://cdn.example.com");
  EXPECT_EQ(WQX_Text::GetHTTPUriHost("HTTP://[::1]:80/"), "http://[::1]");
  for (const char* bad : {"cdn.example.com/a", "://x", "http://", "1http://x"}) {
    EXPECT_THROW(WQX_Text::GetHTTPUriHost(bad), std::invalid_argument) << bad;
  }
  struct Korean {
    const char* text;
    bool final;
  } korean[] = {{"\xEA\xB0\x80", false},
                {"\xEA\xB0\x81", true},
                {"a", false},
                {"", false},
                {"x\xEA\xB0\x81", true}};
  for (const Korean& k : korean)
    EXPECT_EQ(WQX_Text::IsKoreanUnicodeHasFinalConsonant(k.text), k.final) << k.text;
  EXPECT_EQ(WQX_Text::RemoveEscapeSequence("a\a\b\f\n\r\t\v'\"\\b c"), "ab c");
  EXPECT_EQ(WQX_Text::NormalizeFileName("a//b/c\0d"), "a_b_c");
  EXPECT_EQ(WQX_Text::NormalizeFileName(std::string("a/\0/b", 5)), "a_b");
}

TEST(WQX_TextTest, RegularExpressions) {
  struct Hex {
    const char* text;
    bool hex;
  } hexes[] = {{"0aF9", true}, {"0aF9\n", true}, {"", false},
               {"0x1", false}, {"ab cd", false}, {"\n", false}};
  for (const Hex& h : hexes) EXPECT_EQ(WQX_Text::OnlyHexInString(h.text), h.hex) << h.text;
  EXPECT_FALSE(WQX_Text::RegExMatched("abc", ""));
  EXPECT_TRUE(
      WQX_Text::RegExMatched("a\xEA\xB0\x80"
                             "c",
                             "^.\\w.$"));
  EXPECT_EQ(WQX_Text::RegExReplace("abc", "", "x"), "abc");
  EXPECT_EQ(WQX_Text::RegExReplace("2024-03-05", "(\\d+)-(\\d+)-(\\d+)", "$3/$2/$1"), "05/03/2024");
  EXPECT_EQ(WQX_Text::RegExReplace(std::string(100, 'a'), "a", "bb"), std::string(200, 'b'));
  EXPECT_THROW(WQX_Text::RegExMatched("x", "("), Regex::Error);
  // A pattern that backtracks without end stops at the limits.
  EXPECT_THROW(WQX_Text::RegExMatched(std::string(40, 'a') + "!", "^(a|a?)+$"), Regex::Error);
}

}  // namespace
