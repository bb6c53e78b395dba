/*
 * Checks the text side of GlobalData: lookups by key, reward and function texts, the web image
 * cache path, and the expansion of bracketed tags. The base fixture loads a string table from a
 * list of pairs; the derived fixture adds a fake source of names and grades, appends pairs and
 * loads the table again. An expected string therefore usually joins a template from the pairs with
 * a name or grade from the source, so editing either one changes results in several tests.
 * GlobalData and the string table are shared by the whole process, which is why the fixtures reset
 * them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/GlobalDataSource.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Path.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

namespace {

class GlobalDataTextTest : public ::testing::Test {
 protected:
  GlobalDataTextTest() {
    // Resetting here as well as in the destructor keeps state left by an earlier test of the same
    // process, such as another source, out of this one.
    GlobalData::Reset();
    LoadStringTable(texts);
  }
  // Runs after a derived fixture's destructor and also drops the string table instance, so the
  // next test does not read these texts.
  ~GlobalDataTextTest() override {
    GlobalData::Reset();
    KVL::ClientStringData::ClearInstance();
  }

  // The initializer runs before the constructor body, so the pairs are ready when the table is
  // loaded. COMMON_Broken lacks a closing brace to provoke a format error. An enum value is looked
  // up as type name, underscore and value name: Gem has such an entry, and Gold has none so that
  // the fallback can be tested.
  std::vector<std::pair<std::string, std::string>> texts = {
      {"COMMON_Hello", "Hello"},
      {"COMMON_Gold", "{0:N0} gold for {1}"},
      {"COMMON_Broken", "a {0 without end"},
      {"eREWARD_TYPE_Gem", "Gems"},
      {"COMMON_List", "first"},
  };
};

TEST_F(GlobalDataTextTest, LookUpsByKey) {
  // The calls run while this array is built, so a failure below shows the two strings but not the
  // call. A missing key comes back as its own text. An empty argument span skips formatting and
  // leaves the placeholders in place, while N0 groups thousands, turning 12345 into 12,345.
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {GlobalData::GetLocalizeText("COMMON_Hello"), "Hello"},
      {GlobalData::GetLocalizeText("common_hello"), "Hello"},  // keys ignore letter case
      {GlobalData::GetLocalizeText("COMMON_Missing"), "COMMON_Missing"},
      {GlobalData::GetLocalizeText("COMMON_Missing", 5), "COMMON_Missing"},  // unformatted
      {GlobalData::GetLocalizeText("COMMON_Gold", 12345, "you"), "12,345 gold for you"},
      {GlobalData::GetLocalizeText("COMMON_Gold", std::span<const KVL::FormatArg>()),
       "{0:N0} gold for {1}"},
      {GlobalData::GetLocalizeText(eREWARD_TYPE::Gem), "Gems"},
      {GlobalData::GetLocalizeText(eREWARD_TYPE::Gold), "eREWARD_TYPE_Gold"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  // This is the way to tell a missing key from a found one, because GetLocalizeText answers both
  // with a non-empty string.
  EXPECT_TRUE(GlobalData::LocalizeTextContain("COMMON_Hello"));
  EXPECT_FALSE(GlobalData::LocalizeTextContain("COMMON_Missing"));
  EXPECT_TRUE(GlobalData::LocalizeTextContain(eREWARD_TYPE::Gem));
  EXPECT_EQ(GlobalData::GetStringAllList("COMMON_List"), (std::vector<std::string>{"first"}));
  // An unknown key gives no list at all rather than an empty one.
  EXPECT_EQ(GlobalData::GetStringAllList("COMMON_None"), std::nullopt);
  // The category ends at the first underscore and the rest becomes the ID: eREWARD_TYPE_Gem splits
  // into eREWARD and TYPE_Gem.
  const auto rewards = GlobalData::GetStringCategoryAll("eREWARD");
  // These two checks end the test on failure, because the lines below dereference the optional and
  // index its first element.
  ASSERT_TRUE(rewards.has_value());
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0]->ID(), "TYPE_Gem");
  EXPECT_EQ((*rewards)[0]->text(), "Gems");
}

TEST_F(GlobalDataTextTest, AFormatErrorWarnsAndGivesTheUnformattedText) {
  // The capture has to exist before the call, or the warning would be missed.
  KVL::testing::LogCapture log;
  EXPECT_EQ(GlobalData::GetLocalizeText("COMMON_Broken", 1), "a {0 without end");
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(GlobalDataTextTest, WebImageCacheIsAFolderOfTheTemporaryCache) {
  engine::testing::Harness h;  // folders in a fresh temporary folder
  // The first argument names the subfolder. The file name ends with the last segment of the
  // address, query included, behind a prefix that closes with an underscore.
  const std::string path = GlobalData::WebImageSavePath("notice", "http://host/a/banner.png?v=3");
  EXPECT_EQ(std::filesystem::path(path).parent_path(),
            WQX_Path::GetTemporaryCachedPath("webimage/notice"));
  EXPECT_TRUE(path.ends_with("_banner.png?v=3")) << path;
  // An ofstream does not create folders, so without this the write would fail silently and the
  // clear would have no file to remove.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so the file is no longer open when
  // its folder is deleted.
  std::ofstream(path) << "image";
  GlobalData::WebImageCacheClear();
  // The whole webimage folder must go, not just the notice subfolder.
  EXPECT_FALSE(std::filesystem::exists(WQX_Path::GetTemporaryCachedPath("webimage")));
  GlobalData::WebImageCacheClear();  // nothing left: no error
}

}  // namespace

namespace {

// Names and grades as the tables and player models would answer them.
struct FakeSource : GlobalDataSource {
  // Cards 7 to 9 return names that hold tags themselves: 7 one of another kind, 8 its own tag plus
  // a character, so the text grows by one per pass, and 9 its own tag twice, so it doubles per
  // pass.
  std::string CardName(int idn) const override {
    switch (idn) {
      case 5:
        return "Dragon";
      case 7:
        return "Knight of [#equip:3]";
      case 8:
        return "[#card:8]!";
      case 9:
        return "[#card:9][#card:9]";
      default:
        return "Card" + std::to_string(idn);
    }
  }
  // Only card 5 has a grade; the empty optional stands for a card without a row, which must then
  // stay without a grade colour.
  std::optional<int> CardGrade(int idn) const override {
    return idn == 5 ? std::optional(5) : std::nullopt;
  }
  std::string CardGradeDesc(int grade) const override { return "grade" + std::to_string(grade); }
  std::string EquipmentName(int idn) const override {
    return idn == 3 ? "Sword" : "Equip" + std::to_string(idn);
  }
  std::optional<int> EquipmentGrade(int idn) const override {
    return idn == 3 ? std::optional(2) : std::nullopt;
  }
  // Splits the value by decimal digits: 21 is grade 2 of kind 1, 20 is grade 2 of kind 0.
  EquipmentGradeValue EquipmentGradeOf(int value) const override {
    return {value / 10, value % 10};
  }
  std::string EquipmentGradeDesc(int grade) const override {
    return grade == 2 ? "Epic" : "egrade" + std::to_string(grade);
  }
  std::string GachaName(int idn) const override { return "gacha" + std::to_string(idn); }
  std::string GiftBoxName(int idn) const override { return "box" + std::to_string(idn); }
  std::string GameItemName(int idn) const override { return "item" + std::to_string(idn); }
  std::string UseItemName(int idn) const override { return "use" + std::to_string(idn); }
  std::string DungeonName(int idn) const override {
    return idn == 12 ? "Cave" : "dungeon" + std::to_string(idn);
  }
  std::string RaidBossName(int idn) const override { return "boss" + std::to_string(idn); }
  std::string ItemMixName(int idn) const override { return "mix" + std::to_string(idn); }
  std::string ProfileTitle(int idn) const override { return idn == 7 ? "Hero" : ""; }
  std::string ArenaLeagueName(eARENA_LEAGUE_TYPE league) const override {
    return "league" + std::to_string(int(league));
  }
  // A division below 1 is left out, which is how a tier tag without a second argument reads as the
  // plain tier.
  std::string ArenaTierName(eARENA_LEAGUE_TIER tier, int division) const override {
    return "tier" + std::to_string(int(tier)) +
           (division >= 1 ? "." + std::to_string(division) : "");
  }
  // An empty optional means the text is no function type, and the func tag holding it then stays
  // as written.
  std::optional<std::string> FunctionTypeName(std::string_view text) const override {
    if (text == "Damage" || text == "Heal") return std::string(text);
    return std::nullopt;
  }
  std::optional<std::vector<FunctionValue>> LeaderBuffs(int card) const override {
    // 101: the built-in card table's key card and its one leader bonus.
    if (card == 101) return std::vector<FunctionValue>{{"DecDamage", 5}};
    if (card != 5) return std::nullopt;
    return std::vector<FunctionValue>{{"Damage", 10}, {"Heal", 2.5f}};
  }
  // The text "v2" selects the key Tooltip_Point_SP_v2, and 300 is shown as 5 minutes. Other points
  // get the default configuration and the key without a suffix.
  PointConfig GetPointConfig(ePOINT_TYPE point) const override {
    if (point == ePOINT_TYPE::SP) return {"v2", true, 300, 2};
    return {};
  }
};

// Adds the source and the templates that reward, tag, buff and tooltip texts need.
class RewardAndTagTextTest : public GlobalDataTextTest {
 protected:
  RewardAndTagTextTest() {
    // The base constructor has already done its Reset, so the source set here is not undone by it.
    GlobalData::SetSource(std::make_shared<FakeSource>());
    texts.insert(texts.end(), {
                                  {"Reward_Gold", "{0} Gold"},
                                  {"Reward_Name_Gold", "Gold"},
                                  {"Reward_Count", "x{0}"},
                                  {"Reward_COLORSET", "<{0}>"},
                                  {"Reward_CardIDN", "{0} x{1}"},
                                  {"Reward_Name_CardIDN", "{0}"},
                                  {"Reward_CardGrade", "{0} card x{1}"},
                                  {"Reward_EquipmentGR", "{0} equipment x{1}"},
                                  {"Reward_EquipmentGR_Jewel", "{0} jewel x{1}"},
                                  {"Reward_GachaIDN", "{0} ticket x{1}"},
                                  {"Reward_MileagePoint_3", "{0} miles"},
                                  {"Reward_Name_MileagePoint_3", "Miles"},
                                  {"COMMON_GuildPoint_GuildPoint", "Guild points"},
                                  {"COLORCODE_CardGrade_5", "FFAA00"},
                                  {"COLORCODE_EquipGrade_2", "00AAFF"},
                                  {"COMMON_CardGrade_5", "SSR"},
                                  {"COMMON_DungeonStageSuffix", "-{0}"},
                                  {"COMMON_Support_Friend", "Friend's card"},
                                  {"POPUP_RaidPortal_Title_Boss", "Boss raid"},
                                  {"TBL_ActFunction_Damage", "[{0}]{1}[-] damage"},
                                  {"TBL_ActFunction_Heal", "heals {1}"},
                                  {"Tooltip_Point_Gold", "Gold to spend"},
                                  {"Tooltip_Point_SP_v2", "1 every {0} min, {1} times"},
                              });
    // The base constructor loaded the table before the pairs above were appended, so it has to be
    // loaded again.
    LoadStringTable(texts);
  }
};

TEST_F(RewardAndTagTextTest, RewardTextsPerType) {
  using R = eREWARD_TYPE;
  // With the fourth argument left out or true the text is plain; with false it gets its grade
  // colour or the Reward_COLORSET wrap, unless a fifth argument of false turns that off too. A
  // count of 0 shows as a question mark. For EquipmentGR 21 the source gives grade 2 and kind 1,
  // so the jewel template is filled with Epic and wrapped in the colour of COLORCODE_EquipGrade_2.
  // A type without a template gives an empty text, which the wrap turns into "<>".
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      // points: the key with the count; the colour-set wrap unless the caller colours
      {GlobalData::GetRewardText(R::Gold, 0, 12345, false), "<12,345 Gold>"},
      {GlobalData::GetRewardText(R::Gold, 0, 0, false), "<? Gold>"},
      {GlobalData::GetRewardText(R::Gold, 0, 12345), "12,345 Gold"},
      {GlobalData::GetRewardText(R::Gold, 0, 5, false, false), "5 Gold"},
      {GlobalData::GetRewardNameText(R::Gold, false, 0), "<Gold>"},
      {GlobalData::GetPointNameText(ePOINT_TYPE::Gold, true), "Gold"},
      // cards: coloured by the row's grade when the row exists, else wrapped
      {GlobalData::GetRewardText(R::CardIDN, 5, 2, false), "[FFAA00]Dragon x2[-]"},
      {GlobalData::GetRewardText(R::CardIDN, 6, 2, false), "<Card6 x2>"},
      {GlobalData::GetRewardText(R::CardIDN, 5, 2, true), "Dragon x2"},
      {GlobalData::GetRewardText(R::CardGrade, 5, 1, false), "[FFAA00]grade5 card x1[-]"},
      // equipment grades: kind 1 is a jewel; coloured by the value's grade
      {GlobalData::GetRewardText(R::EquipmentGR, 21, 1, false), "[00AAFF]Epic jewel x1[-]"},
      {GlobalData::GetRewardText(R::EquipmentGR, 20, 3, false), "[00AAFF]Epic equipment x3[-]"},
      {GlobalData::GetRewardText(R::GachaIDN, 4, 1, false), "<gacha4 ticket x1>"},
      {GlobalData::GetRewardNameText(R::MileagePoint, true, 3), "Miles"},
      {GlobalData::GetRewardText(R::MileagePoint, 3, 40), "40 miles"},
      {GlobalData::GetRewardText(R::Badge, 7, 1), "Hero"},
      {GlobalData::GetRewardText(R::GuildPoint, 0, 9), "Guild points"},
      {GlobalData::GetRewardText(R::None, 0, 1), ""},
      {GlobalData::GetRewardText(R::None, 0, 1, false), "<>"},
      {GlobalData::GetRewardText(R::GuildEventPoint, 0, 1), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);

  // The overloads taking a reward read type and count from it and accept a null pointer, which
  // gives an empty text. A count of 5 becomes x5 through Reward_Count and is then wrapped.
  CS_RewardData reward;
  reward.reward_type = R::Gold;
  reward.reward_count = 5;
  EXPECT_EQ(GlobalData::GetRewardCountText(&reward), "<x5>");
  EXPECT_EQ(GlobalData::GetRewardText(&reward, false), "<5 Gold>");
  EXPECT_EQ(GlobalData::GetRewardNameText(&reward, true), "Gold");
  EXPECT_EQ(GlobalData::GetRewardText(nullptr, false), "");
  EXPECT_EQ(GlobalData::GetRewardCountText(nullptr), "");
}

// Equipment grade rewards of the jewel and resource kinds read as such in the game's English texts.
TEST_F(RewardAndTagTextTest, EquipmentGradeRewardsOfEachKindInEnglish) {
  // The grade name Epic still comes from the fake source, while the words around it come from this
  // table. Kind 2 has no template among the fixture's own pairs.
  ScopedEnglishStringTable english;
  using R = eREWARD_TYPE;
  const struct {
    int value;  // the test source: grade = value / 10, kind = value % 10
    const char* full;
    const char* name;
  } cases[] = {
      {20, "Epic equipment x3", "Epic equipment"},
      {21, "Epic jewel x3", "Epic jewel"},
      {22, "Epic resource x3", "Epic resource"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GlobalData::GetRewardText(R::EquipmentGR, c.value, 3), c.full);
    EXPECT_EQ(GlobalData::GetRewardNameText(R::EquipmentGR, true, c.value), c.name);
  }
}

// The built-in key card's leader bonus reads as its function and value in the game's English texts.
TEST_F(RewardAndTagTextTest, TheBuiltInLeaderBonusInEnglish) {
  ScopedEnglishStringTable english;
  // The source supplies only DecDamage and 5; the wording, the minus and percent signs and the
  // colour 3BBA4F are added on the text side.
  EXPECT_EQ(GlobalData::GetLeaderBuffDesc(101), "Damage taken [3BBA4F]-5%[-]");
}

TEST_F(RewardAndTagTextTest, FunctionLeaderBuffAndPointTexts) {
  EXPECT_EQ(GlobalData::GetFunctionDesc("Damage", 30),
            "[FFFFFF]30[-] damage");  // no green preset: white
  EXPECT_EQ(GlobalData::GetFunctionDesc("Damage", 1.5f, "00FF00"), "[00FF00]1.5[-] damage");
  // The bonuses are joined by a line break with none at the end. The Heal template does not use
  // {0}, the colour, so its value stays uncoloured.
  EXPECT_EQ(GlobalData::GetLeaderBuffDesc(5), "[FFFFFF]10[-] damage\nheals 2.5");
  EXPECT_EQ(GlobalData::GetLeaderBuffDesc(6), "");
  EXPECT_EQ(GlobalData::Tooltip_Point(ePOINT_TYPE::Gold), "Gold to spend");
  EXPECT_EQ(GlobalData::Tooltip_Point(ePOINT_TYPE::SP), "1 every 5 min, 2 times");
  // A missing tooltip gives an empty text, unlike GetLocalizeText, which would return the key.
  EXPECT_EQ(GlobalData::Tooltip_Point(ePOINT_TYPE::Gem), "");
  EXPECT_EQ(GlobalData::Tooltip_Point(ePOINT_TYPE::None), "");
}

// Turns every decoration off, so that the tests using it compare bare names.
std::string Parse(std::string_view text) {
  return GlobalData::GetLocalizeTextParse(text, false, false, false, "");
}

TEST_F(RewardAndTagTextTest, EveryTagKind) {
  // A bar separates the arguments: wdungeon 12|3 is Cave followed by the stage suffix -3, and
  // stage 0 adds no suffix. In tier2.2 the first 2 is the enum value of Gold and the second the
  // division. A tag that cannot be resolved stays exactly as written, so bad data remains visible
  // in the text.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[#equip:3]", "Sword"},
      {"[#card:5]", "Dragon"},
      {"[#gacha:1][#giftbox:2][#gameitem:3]", "gacha1box2item3"},
      {"[#heavenial:12]", "Cave"},
      {"[#wdungeon:12|3]", "Cave-3"},
      {"[#wdungeon:zz|0]", "dungeon0"},  // an unreadable dungeon counts as 0
      {"[#raidtype:Boss]", "Boss raid"},
      {"[#raididn:4]", "boss4"},
      {"[#reward:Gold]", "Gold"},
      {"[#reward:CardIDN|5]", "Dragon"},
      {"[#reward:Nothing]", "[#reward:Nothing]"},
      {"[#cgrade:5] [#egrade:2]", "grade5 Epic"},
      {"[#imix:8]", "mix8"},
      {"[#func:Damage|30]", "[FFFFFF]30[-] damage"},
      {"[#func:Poison|30]", "[#func:Poison|30]"},  // not a function type
      {"[#func:Damage|x]", "[#func:Damage|x]"},
      {"[#league:Master]", "league1"},
      {"[#league:None]", "[#league:None]"},
      {"[#tier:Gold|2] [#tier:Silver]", "tier2.2 tier1"},
      {"[#tier:None|1]", "[#tier:None|1]"},
      {"[#supcard:Friend]", "Friend's card"},
      {"[#supcard:Stranger]", "[#supcard:Stranger]"},
      {"no tags [#unknown:1]", "no tags [#unknown:1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

TEST_F(RewardAndTagTextTest, NamesAreColouredLinkedAndGradedOnRequest) {
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#card:5]", false, false, true, ""),
            "[FFAA00]Dragon[-]");
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#card:6]", false, false, true, ""),
            "Card6");  // no row, no grade
  // A colour passed by the caller applies even though colouring by grade is off.
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#card:5]", false, false, false, "ABCDEF"),
            "[ABCDEF]Dragon[-]");
  // The link encloses everything, including the grade in parentheses. With name colouring off the
  // grade carries the colour; in the next case the name carries it and the grade stays plain.
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#card:5]", true, true, false, ""),
            "[url=card@5]Dragon ([FFAA00]SSR[-])[/url]");
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#equip:3]", true, true, true, ""),
            "[url=equip@3][00AAFF]Sword[-] (Epic)[/url]");
  EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#reward:Gold]", false, false, true, ""), "<Gold>");
}

TEST_F(RewardAndTagTextTest, RepeatedNestedAndUnresolvedTags) {
  // The same tag twice in one pass, another argument of the same kind in the next.
  EXPECT_EQ(Parse("[#card:5] and [#card:5]"), "Dragon and Dragon");
  EXPECT_EQ(Parse("[#card:5] and [#card:6]"), "Dragon and Card6");
  // A name holding a tag of another kind expands too.
  EXPECT_EQ(Parse("[#card:7]!"), "Knight of Sword!");
  // The first tag of a kind does not resolve: it and the later ones of its kind stay.
  EXPECT_EQ(Parse("[#card:x] [#card:6] [#equip:3]"), "[#card:x] [#card:6] Sword");
  // Without "]" the bare prefix stands for a tag with an empty argument.
  EXPECT_EQ(Parse("open [#card:5"), "open [#card:5");
}

TEST_F(RewardAndTagTextTest, ANameHoldingItsOwnTagStopsAfterTheBoundedPasses) {
  engine::testing::LogCapture log;
  // Each pass turns the tag into itself plus one exclamation mark, so after kMaxTagPasses passes
  // the tag is still there with exactly that many marks behind it.
  const std::string once = Parse("[#card:8]");
  EXPECT_EQ(once, "[#card:8]" + std::string(GlobalData::kMaxTagPasses, '!'));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  // Doubling names stop at the text size bound instead of growing without end.
  const std::string doubled = Parse("[#card:9]");
  // Twice 64 KiB leaves room for a last pass that starts just under 64 KiB and doubles the text.
  EXPECT_LE(doubled.size(), 2u * 64 * 1024);
  // The capture spans both calls, so this count includes the warning of the first one.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(RewardAndTagTextTest, CheckReplaceSuffixAndReplaceDesc) {
  // The key goes in as the bare tag prefix and comes out as the complete first tag, while the
  // suffix receives the whole argument part, bar included. Both must be set again before another
  // call.
  std::string key = GlobalData::CARD_PARSE, suffix;
  GlobalData::CheckReplaceSuffix("a [#card:12|3] b [#card:4]", key, suffix);
  EXPECT_EQ(key, "[#card:12|3]");
  EXPECT_EQ(suffix, "12|3");
  key = GlobalData::CARD_PARSE;
  suffix.clear();
  GlobalData::CheckReplaceSuffix("a [#card:12 without end", key, suffix);
  // Without a closing bracket both strings stay untouched, so an unchanged key tells the caller
  // that no complete tag was found.
  EXPECT_EQ(key, GlobalData::CARD_PARSE);
  EXPECT_EQ(suffix, "");
  EXPECT_EQ(GlobalData::ReplaceDesc("xAyAz", "A", "BB"), "xBByBBz");
  // An empty search text matches at every position, so it has to be handled apart and returns the
  // input unchanged.
  EXPECT_EQ(GlobalData::ReplaceDesc("xyz", "", "BB"), "xyz");
}

}  // namespace
