#include "kvl/data/AbuseFilterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KVL {
namespace {

using Filter = AbuseFilterManager;
using Info = AbuseFilterManager::WordCheckedInfo;

constexpr int kChatWhole = Filter::CheckChat;
constexpr int kChatAnywhere = Filter::CheckChat | Filter::ChatPartial;
constexpr int kNameWhole = Filter::CheckName;
constexpr int kNameAnywhere = Filter::CheckName | Filter::NamePartial;

struct WordSet {
  bool useWhitespace;
  std::vector<Info> words;

  Filter Build() const {
    Filter filter(useWhitespace);
    for (const Info& info : words) filter.Add(info.m_Text);
    return filter;
  }
};

struct ChatCase {
  const char* name;
  WordSet set;
  std::string message;
  std::string expected;
};

class AbuseFilterChatTest : public ::testing::TestWithParam<ChatCase> {};

TEST_P(AbuseFilterChatTest, CensorsMatchedCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(c.set.Build().GetFilteredText(c.message, "*", c.set.words), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chat, AbuseFilterChatTest,
    ::testing::Values(
        ChatCase{"WholeWordBetweenBlanksAndEnds",
                 {false, {{kChatWhole, "bad"}}},
                 "bad is bad, bad",
                 "*** is bad, ***"},
        ChatCase{"WholeWordLeftInsideLongerWords",
                 {false, {{kChatWhole, "bad"}}},
                 "badge abad",
                 "badge abad"},
        ChatCase{"PartialWordCensoredInsideWords",
                 {false, {{kChatAnywhere, "bad"}}},
                 "badge abad",
                 "***ge a***"},
        ChatCase{"CapitalsMatchAndOtherLettersKeepTheirCase",
                 {false, {{kChatAnywhere, "bad"}}},
                 "Very BaD Day",
                 "Very *** Day"},
        ChatCase{"ShortestWordWins",
                 {false, {{kChatAnywhere, "ab"}, {kChatAnywhere, "abc"}}},
                 "abc abcd",
                 "**c **cd"},
        ChatCase{"LongerWordAloneIsFound", {false, {{kChatAnywhere, "abc"}}}, "xabcx", "x***x"},
        ChatCase{"WordWithoutChatFlagStays", {false, {{kNameAnywhere, "bad"}}}, "bad", "bad"},
        ChatCase{"WordMissingFromTheListIsIgnored", {false, {}}, "bad", "bad"},
        ChatCase{"OnlyTheBlankSeparates", {false, {{kChatWhole, "bad"}}}, "bad\tbad", "bad\tbad"},
        ChatCase{"BlanksOfTheMessageAreKeptUnderWhitespaceFilter",
                 {true, {{kChatWhole, "bad"}}},
                 "b a d bad",
                 "b a d ***"},
        ChatCase{"OneReplacementPerCharacterBeyondAscii",
                 {false, {{kChatAnywhere, "\xEB\x82\x98\xEC\x81\x9C"}}},
                 "\xEB\x84\x88 \xEB\x82\x98\xEC\x81\x9C!",
                 "\xEB\x84\x88 **!"},
        ChatCase{"EmptyMessage", {false, {{kChatAnywhere, "bad"}}}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  WordSet set;
  std::string candidate;
  bool refused;
};

class AbuseFilterNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AbuseFilterNameTest, RefusesNamesHoldingForbiddenWords) {
  const auto& c = GetParam();
  EXPECT_EQ(c.set.Build().IsMatcheName(c.candidate, c.set.words), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AbuseFilterNameTest,
    ::testing::Values(
        NameCase{"WholeNameEqualToTheWord", {false, {{kNameWhole, "admin"}}}, "Admin", true},
        NameCase{"LongerNameWithAWholeOnlyWordPasses",
                 {false, {{kNameWhole, "admin"}}},
                 "admin2",
                 false},
        NameCase{"PartialWordAnywhere", {false, {{kNameAnywhere, "gm"}}}, "thegmx", true},
        NameCase{"ScanGoesOnRightAfterANonDecidingMatch",
                 {false, {{kNameWhole, "ab"}, {kNameAnywhere, "cd"}}},
                 "abcd",
                 true},
        NameCase{"ShortestWordHidesTheLonger",
                 {false, {{kNameWhole, "ab"}, {kNameAnywhere, "abc"}}},
                 "abc",
                 false},
        NameCase{
            "BlanksIgnoredUnderWhitespaceFilter", {true, {{kNameAnywhere, "bad"}}}, "B a D", true},
        NameCase{"BlanksCountWithoutWhitespaceFilter",
                 {false, {{kNameAnywhere, "bad"}}},
                 "b a d",
                 false},
        NameCase{"WordAddedWithBlanksUnderWhitespaceFilter",
                 {true, {{kNameAnywhere, "bad"}}},
                 "xbadx",
                 true},
        NameCase{"ChatOnlyWordDoesNotRefuse", {false, {{kChatAnywhere, "bad"}}}, "bad", false},
        NameCase{"WordMissingFromTheListIsIgnored", {false, {}}, "bad", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbuseFilterTest, WordMissingFromTheInfoListIsIgnoredByBothQueries) {
  Filter filter(false);
  filter.Add("bad");
  const std::vector<Info> infos = {{kChatAnywhere | kNameAnywhere, "other"}};
  EXPECT_EQ(filter.GetFilteredText("bad", "*", infos), "bad");
  EXPECT_FALSE(filter.IsMatcheName("bad", infos));
}

TEST(AbuseFilterTest, ReplacementTextMayBeLonger) {
  Filter filter(false);
  filter.Add("no");
  EXPECT_EQ(filter.GetFilteredText("say no", "<>", {{kChatWhole, "no"}}), "say <><>");
}

}  // namespace
}  // namespace KVL
