// The word filter: rows, keys and the name, word and chat rules as the player model asks them.
#include "data/AbuseTextInfoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/data/XmlReader.h"
#include "kvl/testing/LogCapture.h"

namespace {

// Words of one "Data" group under the four switches (each written out).
std::string Group(bool checkName, bool namePartial, bool checkChat, bool chatPartial,
                  const std::vector<std::string>& words) {
  auto flag = [](bool on) { return on ? "true" : "false"; };
  std::string xml = std::string("<Data Check_Name=\"") + flag(checkName) + "\" Name_Partial=\"" +
                    flag(namePartial) + "\" Check_Chat=\"" + flag(checkChat) +
                    "\" Chat_Partial=\"" + flag(chatPartial) + "\">";
  for (const std::string& word : words) xml += "<T>" + word + "</T>";
  return xml + "</Data>";
}

std::string Table(const std::string& rows) {
  return R"(<DataList version="1" data_id="TBD_AbuseText">)" + rows + "</DataList>";
}

class AbuseTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AbuseTextInfoManager::ClearInstance();
    AbuseTextInfoManager::Instance().UseXMLReader = true;  // as the table is registered
  }
  void TearDown() override { AbuseTextInfoManager::ClearInstance(); }
  static AbuseTextInfoManager& words() { return AbuseTextInfoManager::Instance(); }
};

TEST_F(AbuseTextTest, RowsAreKeyedByFilterAndARunningNumberFromOne) {
  KVL::testing::LogCapture log;
  words().ImmediateLoad(Table(
      R"(<Row Filter="" ReplaceText="#">)" + Group(true, true, true, true, {"zero"}) + "</Row>" +
      R"(<Row Filter="Nickname"><!-- a comment -->)" +
      Group(true, false, false, false, {"ABC", "x y"}) + Group(false, false, true, true, {"def"}) +
      "</Row>" + R"(<Row Filter="Chat" ReplaceText="#" UseWhitespace="false">)" +
      Group(false, false, true, false, {"abc"}) + "</Row>" + R"(<Row Filter="Nickname">)" +
      Group(true, true, true, true, {"second"}) + "</Row>" + R"(<Row Filter="Empty"/>)"));
  EXPECT_TRUE(log.warnings.empty());
  ASSERT_EQ(words().Count(), 3);
  const AbuseTextInfo* nickname = words().GetInfoByIntKey(1);
  ASSERT_NE(nickname, nullptr);
  EXPECT_EQ(words().GetInfoByStrKey("Nickname"), nickname);
  EXPECT_EQ(words().GetInfoByIntKey(2), words().GetInfoByStrKey("Chat"));
  EXPECT_EQ(nickname->ReplaceText, "*");
  using Flag = KVL::AbuseFilterManager::eCheckedMatchFlag;
  std::vector<std::pair<int, std::string>> list;
  for (const auto& info : nickname->WordList())
    list.emplace_back(info.m_CheckedMatchFlags, info.m_Text);
  EXPECT_EQ(list, (std::vector<std::pair<int, std::string>>{
                      {Flag::CheckName, "abc"},
                      {Flag::CheckName, "x y"},
                      {Flag::CheckChat | Flag::ChatPartial, "def"}}));
  EXPECT_EQ(words().GetInfoByStrKey("Chat")->ReplaceText, "#");
  EXPECT_EQ(words().GetFilter("Empty"), nullptr);  // no words: counts as missing
  EXPECT_NE(words().GetInfoByStrKey("Empty"), nullptr);
}

TEST_F(AbuseTextTest, UnreadableSwitchesAreOnAndTheRowKeepsItsDefaults) {
  KVL::testing::LogCapture log;
  words().ImmediateLoad(Table(
      R"(<Row Filter="Chat" UseWhitespace="maybe"><Data Check_Name="nah"><T>abc</T></Data></Row>)"));
  ASSERT_EQ(words().Count(), 1);
  EXPECT_EQ(words().GetFilter("Chat")->WordList().front().m_CheckedMatchFlags, 1 | 2 | 16 | 32);
  EXPECT_EQ(log.warnings.size(), 2u);
  EXPECT_FALSE(words().IsNameAllow("Chat", "a bc"));  // the blank goes: UseWhitespace stayed on
}

// One table of the filter's rules. Rows of the table: a name row "Nickname" and a chat row "Chat".
struct RuleCase {
  const char* what;
  std::string rows;
  std::string filterType;
  std::string text;
  bool nameAllowed;
  std::string masked;
  bool wordsAllowed;
};

TEST_F(AbuseTextTest, NameChatAndWordRules) {
  const std::string wholeName =
      R"(<Row Filter="Nickname">)" + Group(true, false, false, false, {"abc"}) + "</Row>";
  const std::string partName = R"(<Row Filter="Nickname" UseWhitespace="false">)" +
                               Group(true, true, false, false, {"abc"}) + "</Row>";
  const std::string wholeChat =
      R"(<Row Filter="Chat">)" + Group(false, false, true, false, {"abc"}) + "</Row>";
  const std::string partChat =
      R"(<Row Filter="Chat">)" + Group(false, false, true, true, {"abc"}) + "</Row>";
  const std::string shortFirst = R"(<Row Filter="Nickname">)" +
                                 Group(false, false, true, true, {"ab"}) +
                                 Group(true, true, false, false, {"abc"}) + "</Row>";
  const std::vector<RuleCase> cases = {
      // names, "Nickname" standing in for an unknown type
      {"WholeNameRefused", wholeName, "Other", "abc", false, "abc", true},
      {"WholeNameOnly", wholeName, "Other", "xabc", true, "xabc", true},
      {"BlanksGoInNames", wholeName, "Other", "a bc", false, "a bc", true},
      {"LetterCaseIgnored", wholeName, "Other", "ABC", false, "ABC", true},
      {"PartOfAName", partName, "Nickname", "xabcx", false, "xabcx", false},
      {"BlanksStayWithoutUseWhitespace", partName, "Nickname", "a bc", true, "a bc", true},
      // private-use characters, with or without a word
      {"PrivateUseRefused", wholeName, "Nickname", "ok\xEE\x84\x80", false, "ok\xEE\x84\x80",
       false},
      {"PrivateUseEndsAllowed", wholeName, "Nickname", "\xEE\x80\x80\xEF\xA3\xBF", true,
       "\xEE\x80\x80\xEF\xA3\xBF", true},
      // chat masking and the word check of messages, "Chat" standing in for an unknown type
      {"WholeWordMasked", wholeChat, "Other", "abc def", true, "*** def", false},
      {"InsideAWordKept", wholeChat, "Other", "xabc def", true, "xabc def", true},
      {"InsideAWordMaskedWhenPartial", partChat, "Other", "xabc def", true, "x*** def", true},
      {"EmptyMessage", wholeChat, "Other", "", true, "", true},
      {"WordCheckIsCaseFree", wholeChat, "Other", "ABC def", true, "*** def", false},
      {"WordCheckTakesWholePieces", wholeChat, "Other", "abcd", true, "abcd", true},
      {"EmptyPiecesKept", wholeChat, "Other", "  abc  ", true, "  ***  ", false},
      // the shortest word at a position decides, even with other flags
      {"ShorterWordHidesLongerName", shortFirst, "Nickname", "abc", true, "**c", true},
      // no rows at all
      {"NoRows", "", "Chat", "abc", true, "abc", true},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    AbuseTextInfoManager::ClearInstance();
    words().ImmediateLoad(Table(c.rows));
    EXPECT_EQ(words().IsNameAllow(c.filterType, c.text), c.nameAllowed);
    EXPECT_EQ(words().FilteredReplaceMessage(c.filterType, c.text), c.masked);
    EXPECT_EQ(words().IsMessageWordAllow(c.filterType, c.text), c.wordsAllowed);
  }
}

TEST_F(AbuseTextTest, TheRowReadsTheSameForwardOnAReader) {
  const std::string row = R"(<Row Filter="Chat" ReplaceText="+">)" +
                          Group(true, false, true, false, {"Abc", ""}) + "<!-- c -->" +
                          Group(false, true, false, true, {"x<![CDATA[y]]>"}) + "</Row>";
  auto reader = KVL::XmlReader::FromText(row);
  ASSERT_TRUE(reader->Read());
  KVL::XmlSelector onReader(*reader);
  AbuseTextInfo fromReader;
  fromReader.Load(onReader);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(row.c_str()));
  KVL::XmlSelector onNode(doc.child("Row"));
  AbuseTextInfo fromNode;
  fromNode.Load(onNode);
  auto listOf = [](const AbuseTextInfo& info) {
    std::vector<std::pair<int, std::string>> list;
    for (const auto& word : info.WordList())
      list.emplace_back(word.m_CheckedMatchFlags, word.m_Text);
    return list;
  };
  EXPECT_EQ(listOf(fromReader), listOf(fromNode));
  EXPECT_EQ(listOf(fromNode), (std::vector<std::pair<int, std::string>>{
                                  {1 | 16, "abc"}, {1 | 16, ""}, {2 | 32, "xy"}}));
  EXPECT_EQ(fromReader.ReplaceText, "+");
  EXPECT_EQ(fromReader.GetFilteredText("abc"), "+++");
}

}  // namespace
