/*
 * Feeds subtitle texts to Load and checks what the handler announces when CheckSubtitle is polled
 * with chosen times. The callback records texts and types in order, so block limits, trimming and
 * timing are seen through the announcements alone; BlockTexts reduces them to the texts that
 * begin. Rejected input shows as a null handler, and a LogCapture tells whether a warning came
 * with it.
 */
#include "framework/core/WQX_SRTReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"

namespace {

using Events = std::vector<std::pair<std::string, WQX_SRTReader::SRTHandler::eApplyType>>;
constexpr auto Begin = WQX_SRTReader::SRTHandler::eApplyType::Begin;
constexpr auto End = WQX_SRTReader::SRTHandler::eApplyType::End;

// The texts of the blocks a subtitle text gives, in order, as the handler announces them.
std::vector<std::string> BlockTexts(const std::string& srt) {
  std::vector<std::string> texts;
  auto handler = WQX_SRTReader::Load(srt, [&](const std::string& text, auto type) {
    if (type == Begin) texts.push_back(text);
  });
  if (!handler) return {};
  // Polls from 0 to 99.75 seconds in quarter steps. One call begins at most one block, and a block
  // that begins after that span would not be listed.
  for (int quarter = 0; quarter < 400; ++quarter)
    handler->CheckSubtitle(0.25f * static_cast<float>(quarter));
  return texts;
}

TEST(WQX_SRTReaderTest, ReadsBlocksAndAnnouncesTheirBeginAndEnd) {
  Events events;
  // The first block breaks its lines with "\r\n" and the second with "\n"; the spaces around World
  // must be trimmed.
  auto handler = WQX_SRTReader::Load(
      "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n World \r\n\r\n"
      "2\n00:00:03,000 --> 00:00:04,000\nBye\n\n",
      [&](const std::string& text, auto type) { events.emplace_back(text, type); });
  ASSERT_NE(handler, nullptr);
  const Events expected[] = {
      {}, {{"Hello\nWorld", Begin}}, {{"Hello\nWorld", End}}, {{"Bye", Begin}}, {{"Bye", End}}};
  // From the second on, the times fall exactly on a begin or end value, so both comparisons must
  // include equality. These values are exact in float.
  const float times[] = {0.5f, 1.0f, 2.5f, 3.0f, 4.0f};
  for (int i = 0; i < 5; ++i) {
    events.clear();
    handler->CheckSubtitle(times[i]);
    EXPECT_EQ(events, expected[i]) << times[i];
  }
  events.clear();
  handler->CheckSubtitle(10.0f);
  EXPECT_TRUE(events.empty());
}

TEST(WQX_SRTReaderTest, ABlockLongPastBeginsAndEndsInOneCallAndTheNextWaitsItsTurn) {
  Events events;
  auto handler = WQX_SRTReader::Load(
      "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:01,500 --> 00:00:05,000\nB\n\n",
      [&](const std::string& text, auto type) { events.emplace_back(text, type); });
  handler->CheckSubtitle(3.0f);
  EXPECT_EQ(events, (Events{{"A", Begin}, {"A", End}}));
  // The same time again: B was due from 1.5 on, but A took the turn in the first call. B runs
  // until 5, so it does not end here.
  handler->CheckSubtitle(3.0f);
  EXPECT_EQ(events.back(),
            (std::pair<std::string, WQX_SRTReader::SRTHandler::eApplyType>{"B", Begin}));
}

TEST(WQX_SRTReaderTest, BlankLinesNeverCostABlock) {
  const std::string one = "1\n00:00:01,000 --> 00:00:02,000\nA\n";
  const std::string two = "2\n00:00:03,000 --> 00:00:04,000\nB\n";
  EXPECT_EQ(BlockTexts(one + "\n" + two + "\n"), (std::vector<std::string>{"A", "B"}));
  // The first block ends its own last line, so three more breaks make three blank lines.
  EXPECT_EQ(BlockTexts(one + "\n\n\n" + two),
            (std::vector<std::string>{"A", "B"}));  // no final blank line
  EXPECT_EQ(BlockTexts("\n\n" + one), (std::vector<std::string>{"A"}));
}

TEST(WQX_SRTReaderTest, ATimeLineWithoutArrowDropsItsBlockOnly) {
  const std::string text =
      "1\n00:00:01,000 00:00:02,000\nLost\n\n2\n00:00:03,000 --> 00:00:04,000\nKept\n\n";
  EXPECT_EQ(BlockTexts(text), (std::vector<std::string>{"Kept"}));
}

TEST(WQX_SRTReaderTest, NothingToShowGivesNone) {
  engine::testing::LogCapture log;
  EXPECT_EQ(WQX_SRTReader::Load("", nullptr), nullptr);
  EXPECT_EQ(WQX_SRTReader::Load("\n\n\n", nullptr), nullptr);
  // The text ends right after the time line, so nothing was collected and the open block is not
  // kept.
  EXPECT_EQ(WQX_SRTReader::Load("1\n00:00:01,000 --> 00:00:02,000\n", nullptr),
            nullptr);  // no text line
  // The cases above are rejected silently; the malformed number below is what warns.
  EXPECT_TRUE(log.warnings().empty());
  EXPECT_EQ(WQX_SRTReader::Load("1\n00:0x:01,000 --> 00:00:02,000\nA\n\n", nullptr), nullptr);
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST(WQX_SRTReaderTest, TimesOfTheLayout) {
  struct Case {
    const char* text;
    float seconds;
  };
  // A missing "," or only two ":" parts give 0 instead of an exception.
  for (const Case& c :
       {Case{"00:01:02,500", 62.5f}, Case{" 00:00:01,5 ", 1.5f}, Case{"00:00:01.500", 0.0f},
        Case{"01:02,500", 0.0f}, Case{"10:00:00,000", 36000.0f}, Case{"00:00:00,0625", 0.0625f}}) {
    EXPECT_FLOAT_EQ(WQX_SRTReader::ParseTime(c.text), c.seconds) << c.text;
  }
  WQX_SRTReader::SRTData data{"7", "Hi", 1.0f, "00:00:01,000 ", 2.5f, " 00:00:02,500"};
  EXPECT_EQ(data.ToString(), "[7] [00:00:01,000 (1) -  00:00:02,500(2.5] [Hi]");
}

}  // namespace
