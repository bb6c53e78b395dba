/*
 * Exercises the string table through small XML documents: key lookup in any case, cached keys,
 * variants, formatting, repeated loads, broken files and run-time updates. The store is a
 * singleton, so the fixture clears it before and after each test to keep texts, localisation and
 * switches from leaking into the next. Most tests load a document and then ask for keys, where
 * getting the key itself back means that it was not found.
 */
#include "kvl/data/ClientStringData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TestEnums.h"

namespace KVL {
namespace {

using testing::eElement;
using testing::LogCapture;

// EXPECT_TRUE only records a failure, so a bad literal still returns a document and the test goes
// on with it.
pugi::xml_document Doc(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  return doc;
}

// Members are initialised in the order they are declared, so reset_ must stay above strings: the
// old instance is cleared first and the reference then binds to the new one.
class ClientStringDataTest : public ::testing::Test {
 protected:
  // It returns a value only so that it can serve as a member initialiser.
  static bool Reset() {
    ClientStringData::ClearInstance();
    return true;
  }
  bool reset_ = Reset();
  ClientStringData& strings = ClientStringData::Instance();

  void TearDown() override { ClientStringData::ClearInstance(); }
};

// In this raw string the \n of the title is a backslash and an n, as in a real file, and the
// loader has to convert it. The entries cover plain text, no text, several variants, a single
// variant and a text with placeholders.
constexpr const char* kKorean =
    R"(<DataList localize="ko" version="4" WordWrap="0" RF2RH="1" Culture="ko">
  <UI>
    <!-- comments are no entries -->
    <Title id="Main">Main\nTitle</Title>
    <Empty id="Nothing" IsEmpty="true"/>
    <Hello id="Greet"><T>Hi</T><T>Hello</T><T>Hey</T></Hello>
    <One id="Single"><T>Only</T></One>
    <Fmt id="Gold">{0:N0} gold for {1}</Fmt>
  </UI>
  <eElement IgnoreTrans="true">
    <E id="Fire" IgnoreTagCheck="1">Fire!</E>
  </eElement>
  <eSkillFrom><S id="Card">From a card</S></eSkillFrom>
</DataList>)";

// Short ASCII keys are lower-cased apart from the others: every kind is found in any case.
TEST_F(ClientStringDataTest, AKeyIsFoundInAnyCaseWhateverItsLengthAndLetters) {
  // With the three characters of "UI_" this key is 73 bytes long.
  const std::string longId(70, 'Q');
  // The key's 64 bytes are the most lower-cased in place.
  const std::string edgeId(61, 'E'), pastEdgeId(62, 'E');
  const std::string xml = "<DataList localize=\"en\"><UI><T id=\"Main\">short</T><T id=\"" +
                          longId + "\">long</T><T id=\"" + edgeId + "\">edge</T><T id=\"" +
                          pastEdgeId +
                          "\">past edge</T><T id=\"Ärger\">accented</T></UI></DataList>";
  ASSERT_TRUE(strings.LoadData(Doc(xml.c_str())));
  const std::string longLower(70, 'q');
  const struct {
    std::string key, text;
  } cases[] = {
      {"UI_Main", "short"},
      {"ui_MAIN", "short"},
      {"UI_" + longId, "long"},
      {"ui_" + longLower, "long"},
      {"UI_Ärger", "accented"},
      {"ui_ärger", "accented"},
      {"UI_" + longId + "x", "UI_" + longId + "x"},
      {"ui_" + std::string(61, 'e'), "edge"},
      {"ui_" + std::string(62, 'e'), "past edge"},
  };
  // The key with an extra "x" is in no table and has to come back unchanged, which shows that long
  // keys are compared to their end.
  for (const auto& c : cases) EXPECT_EQ(strings.GetString(c.key), c.text) << c.key;
}

// A cached key answers what GetString would after every kind of change of the texts.
TEST_F(ClientStringDataTest, ACachedKeyFollowsEveryChangeOfTheTexts) {
  // The key keeps only a view of its text; a literal lives long enough. The test calls Instance()
  // afresh for each step because it replaces the store halfway, after the fixture's reference was
  // bound.
  const ClientStringData::CachedKey key("UI_Gold");
  const auto load = [](const char* localize, const char* text) {
    const std::string xml = std::string("<DataList localize=\"") + localize +
                            "\"><UI><T id=\"Gold\">" + text + "</T></UI></DataList>";
    ASSERT_TRUE(ClientStringData::Instance().LoadData(Doc(xml.c_str())));
  };
  EXPECT_EQ(key.Text(), "UI_Gold") << "no texts yet";
  ASSERT_TRUE(ClientStringData::Instance().LoadData(
      Doc(R"(<DataList localize="en"><UI><T id="Silver">silver</T></UI></DataList>)")));
  EXPECT_EQ(key.Text(), "UI_Gold") << "texts without the key";
  // The previous lookup has stored a miss, so this fails if adding a text does not make the cached
  // key search again.
  ClientStringData::Instance().UpdateLocalizeString("UI_Gold", {"{0} nuggets"});
  EXPECT_EQ(key.Text(3), "3 nuggets") << "the key added";
  load("en", "{0} gold");
  EXPECT_EQ(key.Text(5), "5 gold");
  ClientStringData::Instance().UpdateLocalizeString("UI_Gold", {"{0} coins"});
  EXPECT_EQ(key.Text(5), "5 coins");
  load("fr", "{0} or");
  EXPECT_EQ(key.Text(5), "5 or") << "another localisation";
  // The "fr" texts still exist here, but the current localisation is now "de", which has none.
  ASSERT_TRUE(ClientStringData::Instance().LoadData(Doc(R"(<DataList localize="de"/>)")));
  EXPECT_EQ(key.Text(), "UI_Gold") << "a localisation without texts";
  load("fr", "{0} or");
  ClientStringData::Instance().RemoveCategory("fr", "UI");
  EXPECT_EQ(key.Text(), "UI_Gold") << "its category removed";
  load("fr", "{0} or");
  ClientStringData::Instance().ClearStrings();
  EXPECT_EQ(key.Text(), "UI_Gold");
  load("en", "{0} gold");
  ClientStringData::ClearInstance();
  EXPECT_EQ(key.Text(), "UI_Gold") << "a new store, empty";
  load("en", "{0} bars");
  EXPECT_EQ(key.Text(2), "2 bars");
  // An empty argument list still takes the formatting path: {0} has no argument, formatting fails
  // and the plain text is returned.
  EXPECT_EQ(key.Text(std::span<const FormatArg>()), "{0} bars") << "nothing to format with";
}

TEST_F(ClientStringDataTest, LoadsEntriesUnderLowerCasedCategoryKeys) {
  ASSERT_TRUE(strings.LoadData(Doc(kKorean)));
  EXPECT_EQ(strings.Localize(), "ko");
  EXPECT_EQ(strings.GetVersion(), 4);
  EXPECT_EQ(strings.GetString("UI_Main"), "Main\nTitle");
  EXPECT_EQ(strings.GetString("ui_main"), "Main\nTitle");
  // An entry with empty text counts as found: the answer is "" and not the key.
  EXPECT_EQ(strings.GetString("UI_Nothing"), "");
  EXPECT_EQ(strings.GetString("UI_Single"), "Only");
  EXPECT_EQ(strings.GetString(eElement::Fire), "Fire!");
  EXPECT_EQ(strings.GetString(eElement::Water), "eElement_Water");
  // A nested enumeration's key uses its own name, not the enclosing type's.
  EXPECT_EQ(strings.GetString(testing::eSkillFrom::Card), "From a card");
  EXPECT_EQ(strings.GetString(testing::eSkillFrom::Item), "eSkillFrom_Item");
  EXPECT_EQ(strings.GetString("UI_Missing"), "UI_Missing");
  EXPECT_FALSE(strings.WordWrapEnable);
  EXPECT_TRUE(strings.RF2RHIgnore);
  ASSERT_TRUE(strings.GetCultureInfo().has_value());
  // The file says only "ko"; the region comes from SpecificCulture.
  EXPECT_EQ(strings.GetCultureInfo()->Name, "ko-KR");

  const auto fire = strings.GetStringCategoryAll("eElement");
  ASSERT_TRUE(fire && fire->size() == 1);
  // IgnoreTranslate is set on the category and IgnoreTagCheck on the entry, so both levels must
  // end up in the record's flags.
  EXPECT_TRUE((*fire)[0]->HasTranslateFlag(ClientStringData::IgnoreTranslate));
  EXPECT_TRUE((*fire)[0]->HasTranslateFlag(ClientStringData::IgnoreTagCheck));
  EXPECT_FALSE((*fire)[0]->HasTranslateFlag(ClientStringData::EmptyText));
  const auto ui = strings.GetStringCategoryAll("UI");
  ASSERT_TRUE(ui);
  std::vector<std::string> ids;
  for (const auto* data : *ui) ids.push_back(data->ID());
  // Records come in file order with their bare ids, and the XML comment has made no entry.
  EXPECT_EQ(ids, (std::vector<std::string>{"Main", "Nothing", "Greet", "Single", "Gold"}));
  EXPECT_EQ((*ui)[1]->TranslateFlags(), ClientStringData::EmptyText);
}

TEST_F(ClientStringDataTest, VariantsAreDrawnFromTheSharedGenerator) {
  strings.LoadData(Doc(kKorean));
  EXPECT_EQ(strings.GetStringAllList("UI_Greet"), (std::vector<std::string>{"Hi", "Hello", "Hey"}));
  // Both generators start from the same seed, so each GetString must use exactly one draw from 0
  // to 2, or the twin falls out of step. The fixed seed also makes the count of distinct texts
  // below repeatable.
  Random::Instance().Seed(2024);
  Random twin(2024);
  const std::vector<std::string> all = {"Hi", "Hello", "Hey"};
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    const std::string text = strings.GetString("UI_Greet");
    EXPECT_EQ(text, all[static_cast<size_t>(twin.NextRange(0, 2))]);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ClientStringDataTest, FormatsArgumentsAndFallsBackOnFormatFailure) {
  strings.LoadData(Doc(kKorean));
  EXPECT_EQ(strings.GetString("UI_Gold", true, 1234567, "you"), "1,234,567 gold for you");
  LogCapture log;
  // The text has two placeholders but gets one argument, so the whole text comes back unformatted,
  // without the 5, and one warning is logged.
  EXPECT_EQ(strings.GetString("UI_Gold", true, 5), "{0:N0} gold for {1}");
  EXPECT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(strings.GetString("UI_None", false, 5), "UI_None");
}

TEST_F(ClientStringDataTest, LaterFilesWinAndSwitchesPersistWhenAbsent) {
  strings.LoadData(Doc(R"(<DataList><UI><T id="A">first</T><T id="A">again</T></UI></DataList>)"),
                   "en");
  EXPECT_EQ(strings.GetString("UI_A"), "again");
  EXPECT_TRUE(strings.WordWrapEnable);
  strings.LoadData(Doc(R"(<DataList WordWrap="0"><UI><T id="A">second file</T></UI></DataList>)"),
                   "en");
  // This file has no WordWrap attribute and no entry "A", so the 0 and the text from the file
  // before must both survive.
  strings.LoadData(Doc(R"(<DataList version="2"><UI><T id="B">b</T></UI></DataList>)"), "en");
  EXPECT_EQ(strings.GetString("UI_A"), "second file");
  EXPECT_FALSE(strings.WordWrapEnable);
  EXPECT_FALSE(strings.GetCultureInfo().has_value());
}

TEST_F(ClientStringDataTest, EachLoadSwitchesTheLocalisation) {
  strings.LoadData(Doc(kKorean));
  strings.LoadData(Doc(R"(<DataList Culture="en-GB"><UI><T id="Main">Main</T></UI></DataList>)"),
                   "en");
  EXPECT_EQ(strings.GetString("UI_Main"), "Main");
  // Going from "ko" to "en" drops the old culture; if it were kept, "ko-KR" would stop "en-GB"
  // from being taken.
  EXPECT_EQ(strings.GetCultureInfo()->Name, "en-GB");
  // Without "localize", a load that takes it from the file switches to the empty one.
  strings.LoadData(Doc(R"(<DataList><UI><T id="X">x</T></UI></DataList>)"));
  EXPECT_EQ(strings.Localize(), "");
  // The "ko" and "en" tables both hold this key, but lookups use only the current localisation,
  // now the empty name.
  EXPECT_EQ(strings.GetString("UI_Main"), "UI_Main");
  EXPECT_FALSE(strings.GetCultureInfo().has_value());
}

TEST_F(ClientStringDataTest, BadFilesFailAndKeepWhatWasLoaded) {
  EXPECT_FALSE(strings.LoadData(Doc("<Other/>"), "en"));
  // The second entry has no id: "A" before it stays loaded and "C" after it is not reached.
  EXPECT_THROW(
      strings.LoadData(
          Doc(R"(<DataList><UI><T id="A">a</T><T>no id</T><T id="C">c</T></UI></DataList>)"), "en"),
      std::runtime_error);
  EXPECT_EQ(strings.GetString("UI_A"), "a");
  EXPECT_FALSE(strings.Contains("UI_C"));
  // The culture is checked after the localisation has switched, so "de" is current even though
  // this load throws.
  EXPECT_THROW(strings.LoadData(Doc(R"(<DataList Culture="xx-Nowhere"/>)"), "de"),
               std::runtime_error);
  const std::string malformed = "<DataList><UI>";
  EXPECT_THROW(
      strings.LoadData(
          std::span(reinterpret_cast<const uint8_t*>(malformed.data()), malformed.size()), "en"),
      std::runtime_error);
  strings.LoadData(std::nullopt, "en");  // no data: nothing
}

TEST_F(ClientStringDataTest, RunTimeUpdatesAndClearing) {
  strings.LoadData(Doc(kKorean));
  strings.UpdateLocalizeString("UI_Main", {"New\\nText"});
  EXPECT_EQ(strings.GetString("UI_Main"), "New\\nText");  // given texts are kept as they are
  const auto ui = strings.GetStringCategoryAll("UI");
  EXPECT_EQ((*ui)[0]->Category(), "UI");
  // No such key exists yet, so a record is added, and on that path backslash-n becomes a line
  // feed, unlike in the replacement above.
  strings.UpdateLocalizeString("Event_Banner", {"Sale\\n!"});
  EXPECT_EQ(strings.GetString("event_banner"), "Sale\n!");
  EXPECT_EQ((*strings.GetStringCategoryAll("Event"))[0]->ID(), "Event_Banner");
  // Without an underscore there is no category to cut off, so the record goes under "server".
  strings.UpdateLocalizeString("Notice", {"n"});
  EXPECT_EQ((*strings.GetStringCategoryAll("server"))[0]->ID(), "Notice");

  // Only the named category goes; the entries under "eElement" remain.
  strings.RemoveCategory("ko", "UI");
  EXPECT_EQ(strings.GetString("UI_Greet"), "UI_Greet");
  EXPECT_TRUE(strings.Contains(eElement::Fire));

  strings.ClearStrings();
  EXPECT_EQ(strings.GetVersion(), 0);
  EXPECT_EQ(strings.GetString(eElement::Fire), "eElement_Fire");
  EXPECT_EQ(strings.GetStringAllList("UI_Greet"), std::nullopt);
}

TEST_F(ClientStringDataTest, AddStringRefusesAPresentKeyUnlessUpdating) {
  strings.AddString("en", "UI", "A", "UI_A", "one", false, 0);
  // "ui_a" and "UI_A" are the same key once lower-cased, so this counts as a duplicate and is
  // refused.
  EXPECT_THROW(strings.AddString("en", "UI", "A", "ui_a", "two", false, 0), std::invalid_argument);
  strings.AddString("en", "UI", "A", "UI_A", "two", true, 0);
  std::string text;
  EXPECT_TRUE(strings.GetStringInternal("en", "UI_A", text));
  EXPECT_EQ(text, "two");
  // A localisation without a table answers false here and nullopt for a category; neither call
  // throws.
  EXPECT_FALSE(strings.GetStringInternal("fr", "UI_A", text));
  EXPECT_EQ(strings.GetStringCategoryAllInternal("fr", "UI"), std::nullopt);
}

// In a fresh store the current localisation has no table, so the update lands in the scratch
// table, where lookups do not search.
TEST_F(ClientStringDataTest, UpdatesWithoutATableAreNotKept) {
  strings.UpdateLocalizeString("UI_A", {"a"});
  EXPECT_FALSE(strings.Contains("UI_A"));
}

TEST(SpecificCultureTest, ResolvesLanguagesToTheirRegion) {
  EXPECT_EQ(ClientStringData::SpecificCulture("ja")->Name, "ja-JP");
  EXPECT_EQ(ClientStringData::SpecificCulture("en-US")->Name, "en-US");
  EXPECT_EQ(ClientStringData::SpecificCulture("zh-TW")->Name, "zh-TW");
  EXPECT_EQ(ClientStringData::SpecificCulture("qq"), std::nullopt);
  EXPECT_EQ(ClientStringData::SpecificCulture("en-QQ"), std::nullopt);
  EXPECT_EQ(ClientStringData::SpecificCulture("??"), std::nullopt);
}

}  // namespace
}  // namespace KVL
