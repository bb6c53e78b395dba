// The event dungeon page: the open dungeons in the server's order, the row and the difficulty it
// selects, the background names it accepts, and the road from the list to the preparation page.
#include "screens/dungeons/PAGE_EventDungeon.h"

#include <gtest/gtest.h>

#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/BattleData.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_GameBuffData.h"
#include "net/messages/DungeonMessages.h"
#include "platform/StartClientPorts.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/dialogue/Dialogue_EventDungeon.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"
#include "ui/UIGameBuffTip.h"

namespace {

// Gives the two count texts short patterns, so that a test can compare whole strings: with 8 left
// of 10 the first one reads 8/10. It has to run before the rows write their texts.
void LoadCountTexts() {
  LoadStringTable({{"PAGE_EventDungeon_RemainDailyEnter", "{0}/{1}"},
                   {"PAGE_EventDungeon_RemainTimeUnLimited", "unlimited"}});
}

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

// A window of hours around `now`, by default the scene's clock (a test without a scene passes its
// own).
CS_EventDungeonListData Listed(int32_t idn,
                               std::optional<std::pair<int, int>> window_hours = std::nullopt,
                               std::optional<KVL::DateTime> now = std::nullopt) {
  // Without a window the entry's time_data stays unset, which the page reads as open at any time.
  // Both hours count from the base, so {-1, 1} is a window open now, {-5, -1} one that is over and
  // {1, 5} one still to come.
  CS_EventDungeonListData entry;
  entry.dungeon_idn = idn;
  if (window_hours) {
    CS_EventDungeonTimeData& time = entry.time_data.emplace();
    time.time_type = eEVENTDUNGEON_TIME_TYPE::Time;
    // A test without a scene passes its own time here, so its windows and the time it checks them
    // against come from the same clock.
    const KVL::DateTime base = now ? *now : TolvTime::REAL_TIME();
    time.begin_time = base.AddHours(window_hours->first);
    time.end_time = base.AddHours(window_hours->second);
  }
  return entry;
}

// Reduces a list to its numbers in the order given, so a comparison covers order as well as
// content.
std::vector<int32_t> Idns(const std::vector<CS_EventDungeonListData>& list) {
  std::vector<int32_t> idns;
  for (const auto& entry : list) idns.push_back(entry.dungeon_idn);
  return idns;
}

// OpenDungeons takes the time as an argument, so a fixed noon makes the cases repeatable. In the
// second case the windows run from 11:00 to 13:00, from 7:00 to 11:00 and from 13:00 to 17:00, and
// the first alone contains noon. The first case gives 3 before 1, which shows that the result is
// not sorted by number.
TEST(EventDungeonListTest, OnlyDungeonsOpenNowAreListedInTheServersOrder) {
  const KVL::DateTime now(2026, 6, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc);
  struct Case {
    const char* name;
    std::vector<CS_EventDungeonListData> list;
    std::vector<int32_t> shown;
  };
  const Case cases[] = {
      {"no window is always open", {Listed(3), Listed(1)}, {3, 1}},
      {"open now, over and not yet",
       {Listed(1, {{-1, 1}}, now), Listed(2, {{-5, -1}}, now), Listed(3, {{1, 5}}, now)},
       {1}},
      {"every dungeon closed", {Listed(2, {{-5, -1}}, now)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Idns(PAGE_EventDungeon::OpenDungeons(c.list, now)), c.shown);
  }
}

// A zero stands for no dungeon. With 0 preferred and 30 last, the third row is chosen. A preferred
// dungeon that is not listed leads straight to the first row: 99 preferred with 30 last gives row
// 0, not row 2. The last selection counts when there is no preference at all.
TEST(EventDungeonListTest, ThePreferredDungeonElseTheLastSelectedElseTheFirstRow) {
  const std::vector<CS_EventDungeonListData> shown{Listed(10), Listed(20), Listed(30)};
  struct Case {
    int32_t preferred, last;
    int row;
  };
  const Case cases[] = {{20, 30, 1}, {0, 30, 2}, {99, 30, 0}, {0, 99, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.preferred) + "/" + std::to_string(c.last));
    EXPECT_EQ(PAGE_EventDungeon::RowToSelect(shown, c.preferred, c.last), c.row);
  }
}

// A name is either returned unchanged or turned into an empty string; it is never repaired.
// Separators of either kind, a drive letter, a bare pair of dots and a space are refused, while a
// plain name passes with or without an extension.
TEST(EventDungeonListTest, ABackgroundNameNeverLeavesTheImageCache) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"bg_event_01.png", "bg_event_01.png"},
      {"../../save.xml", ""},
      {"a/b.png", ""},
      {"C:\\x.png", ""},
      {"..", ""},
      {"", ""},
      {"ok-name", "ok-name"},
      {"sp ace.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PAGE_EventDungeon::BackgroundImageName(c.name), c.expected);
  }
}

// One record of a dungeon's short data, with an account level condition from level_min to 99. The
// minimum is stored in eight bits, so a test has to keep it at 255 or less.
CS_EventDungeonDataShort Short(int32_t idn, int level_min) {
  CS_EventDungeonDataShort data;
  data.dungeon_idn = idn;
  data.dungeon_name = "Event " + std::to_string(idn);
  // Dungeon 10 gets a name with directories, which the page refuses, and the others a plain one. A
  // row that shows bg_event.png has therefore taken its picture from a record other than 10.
  data.bg_image = idn == 10 ? "../../../save/account.xml" : "bg_event.png";
  CS_EventDungeonEnterConditionData condition;
  condition.condition_type = eEVENTDUNGEON_ENTER_CONDITION_TYPE::AccountLevel;
  condition.min_value = static_cast<uint8_t>(level_min);
  condition.max_value = 99;
  data.enter_condtion_list = std::vector<CS_EventDungeonEnterConditionData>{condition};
  return data;
}

// One full record. A record counts as linked when its main dungeon is a different one; links are
// passed for a main record and become its difficulty list.
CS_EventDungeonData Detail(int32_t idn, int32_t main, std::vector<int32_t> links = {}) {
  CS_EventDungeonData data;
  data.dungeon_idn = idn;
  // The level follows from the number: 10 is level 1, 11 level 2, 12 level 3 and 20 level 11. The
  // numerals on the difficulty buttons (I, II, III, XI) come from this.
  data.dungeon_level = static_cast<uint8_t>(idn - 9);
  data.is_linked_dungeon = main != idn;
  data.main_dungeon_idn = main;
  // Makes the preparation page ask the server for support cards, which the tests there expect or
  // answer.
  data.support_enable = true;
  if (!links.empty()) {
    std::vector<CS_EventDungeonDifficultyData> list;
    for (int32_t link : links) {
      CS_EventDungeonDifficultyData d;
      d.link_idn = link;
      d.dungeon_level = static_cast<uint8_t>(link - 9);
      list.push_back(d);
    }
    // Assigned only when there are links, so a record without difficulties has no list at all
    // rather than an empty one.
    data.difficulty_list = list;
  }
  return data;
}

// Dungeon 10 with difficulties 11 and 12; their level conditions; the account is level 12.
void CacheDungeon(int min10, int min11, int min12) {
  CS_EventDungeonListData entry = Listed(10);
  // The level conditions live in this short data and not in the full records. Changing them and
  // caching again is enough to change which difficulty is met.
  entry.dungeon_short_data_list =
      std::vector<CS_EventDungeonDataShort>{Short(10, min10), Short(11, min11), Short(12, min12)};
  PlayerEventDungeonData::Instance().UpdateList(true, std::vector<CS_EventDungeonListData>{entry});
}

class EventDungeonPageTest : public ::testing::Test {
 protected:
  // The account's level of 12 is what the level conditions in these tests are measured against: a
  // minimum of 10 is met, one of 20 is not. A failed start ends the test here, before its body
  // runs.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
  }
  // Opens the page over what the model has cached (its list request answered with nothing new);
  // none when it did not load.
  PAGE_EventDungeon* OpenPage() {
    // Comes before the load, because the page asks for its list as soon as it opens and the
    // request has to be there to be answered.
    s_.CaptureRequests();
    if (!s_.Load("PAGE_EventDungeon")) return nullptr;
    // The answer itself is empty. What the page shows was put into the model beforehand, so a test
    // has to fill the model before it calls this.
    s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
    h_.Frames(3);
    return h_.Find<PAGE_EventDungeon>("**/PAGE_EventDungeon");
  }
  // The scene takes a reference to the harness when it is constructed, and members are constructed
  // in the order of declaration. The harness therefore has to stand first; it is also destroyed
  // last.
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

// The one request counted after two seconds is the one made on opening. Then the server's clock is
// moved a day ahead, and waiting 1.5 seconds covers at least one of the page's checks, which come
// a second apart. The second request shows that the change of day was noticed on the open page.
TEST_F(EventDungeonPageTest, APageLeftOpenPastTheDaysTurnAsksForTheListAgain) {
  CacheDungeon(1, 5, 30);
  ASSERT_NE(OpenPage(), nullptr);
  h_.Seconds(2.0f);
  EXPECT_EQ(s_.Sent("C2G_EventDungeonListGet").size(), 1u) << "the list is a day fresh";
  TolvTime::set_SERVER_TIME(TolvTime::REAL_TIME().AddDays(1));
  h_.Seconds(1.5f);  // the page looks once a second, on every second it stays open
  EXPECT_EQ(s_.Sent("C2G_EventDungeonListGet").size(), 2u);
}

// Each case gives the minimum levels of records 10, 11 and 12. With 1, 10 and 20 the account's
// level 12 meets the first two, and 11 wins by its higher minimum. With 10 for both 11 and 12 the
// later one in the list is taken. When no minimum is met, the main record is the fallback, so the
// result is not null.
TEST_F(EventDungeonPageTest, TheDefaultDifficultyIsTheHardestWhoseConditionIsMet) {
  struct Case {
    const char* name;
    int min10, min11, min12;
    int32_t expected;
  };
  const Case cases[] = {
      {"the highest met minimum", 1, 5, 10, 12},
      {"a tie goes to the later one", 1, 10, 10, 12},
      {"an unmet condition is passed over", 1, 10, 20, 11},
      {"none met: the main record", 20, 30, 40, 10},
  };
  // The records are made once for all the cases, since they hold no level conditions.
  // DefaultDifficulty returns a pointer to one of them, so they have to outlive the check.
  const CS_EventDungeonData main = Detail(10, 10, {11, 12}), first = Detail(11, 10),
                            second = Detail(12, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the cached conditions, which is the one thing that differs from case to case.
    CacheDungeon(c.min10, c.min11, c.min12);
    const CS_EventDungeonData* chosen =
        PAGE_EventDungeon::DefaultDifficulty({&main, &first, &second}, {});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->dungeon_idn, c.expected);
  }
}

// Follows the whole road with the requests captured: the page asks for the list, then for the
// details of the chosen dungeon, shows the default difficulty, changes it by two taps and goes on
// to the preparation page.
TEST_F(EventDungeonPageTest, TheListTheDetailAndReadyLeadToThePreparationPageInTheEventMode) {
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_EventDungeon"));
  ASSERT_EQ(s_.Sent("C2G_EventDungeonListGet").size(), 1u);
  EXPECT_TRUE(s_.Sent("C2G_EventDungeonListGet")[0]->As<C2G_EventDungeonListGet>().reqeust_all)
      << "nothing cached";
  // The answers as their handlers apply them, then heard.
  CacheDungeon(1, 5, 30);
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(2);
  // The list alone does not carry the full records, and none are cached yet, so choosing the first
  // row leads to one request, which names the main dungeon.
  ASSERT_EQ(s_.Sent("C2G_EventDungeonDataGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_EventDungeonDataGet")[0]->As<C2G_EventDungeonDataGet>().event_dungeon_idn,
            10);
  const std::vector<CS_EventDungeonData> details{Detail(10, 10, {11, 12}), Detail(11, 10),
                                                 Detail(12, 10)};
  // The model is filled before the answer is given, since the page reads the model when it hears
  // the answer. In the other order it would find no records.
  PlayerEventDungeonData::Instance().UpdateDataCached(details);
  G2C_EventDungeonDataGetAck detail;
  detail.event_dungeon_data_list = details;
  s_.Answer("C2G_EventDungeonDataGet", detail);
  h_.Frames(3);
  // Of the minimums 1, 5 and 30 the account meets the first two, so difficulty 11 is shown. The
  // row takes over its name and no longer shows the name of dungeon 10, under which it is listed.
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonList/Dungeon_0/TitleTable/0_Title"), "Event 11")
      << "the row names the difficulty the detail shows";
  EXPECT_EQ(
      h_.Find<UISprite>("**/PAGE_EventDungeon/DungeonList/Dungeon_0/Background")->spriteName(),
      "bg_event.png")
      << "the picture of the difficulty shown";
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "Event 11")
      << "the hardest difficulty the account meets";
  // Button 0 belongs to the main record and the linked difficulties follow, so button 1 is record
  // 11 with level 2. Record 12 has its button as well, although the account does not meet its
  // condition.
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/Difficulties/Difficulty_1/Label"), "II");
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/Difficulties/Difficulty_2/Label"), "III");
  h_.Tap("**/PAGE_EventDungeon/Difficulties/Difficulty_0");
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "Event 10")
      << "the main record by its button";
  h_.Tap("**/PAGE_EventDungeon/Difficulties/Difficulty_1");
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "Event 11");

  h_.Tap("**/PAGE_EventDungeon/Btn_Ready");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Support"));
  // The difficulty chosen last is remembered, not the dungeon of the row. The preparation page
  // works with this number.
  EXPECT_EQ(PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 11);
  EXPECT_EQ(h_.Find<PAGE_Support>("**/PAGE_Support")->BattleMode(), eBattleMode::EventDungeon);
  EXPECT_EQ(s_.Sent("C2G_EventDungeonSupportCardGet").size(), 1u)
      << "the dungeon allows supporters";
}

// The rows' counts come from three sources: the maximum in the list entry, the entries played from
// the play data, and the running buff. The middle row has a maximum of 5, raised by 100 percent to
// 10, and two entries played, so 8 of 10 are left. A limit over the window without a daily maximum
// gives 0/0, not the unlimited text.
TEST_F(EventDungeonPageTest, ARowShowsTheEntriesLeftTodayUnderTheBuffOrTheUnlimitedText) {
  LoadCountTexts();
  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::EventDungeonDailyEnterMax;
  buff.buff_value = 100;
  // With this end time the buff counts as running in the test, so no date has to be kept ahead of
  // the clock.
  buff.end_time = KVL::DateTime::MinValue();
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  struct Case {
    int32_t idn;
    uint8_t dailyMax, timeMax, played;
    const char* text;
  };
  const Case cases[] = {
      {10, 0, 0, 0, "unlimited"},  // no daily maximum and no time limit
      {20, 5, 0, 2, "8/10"},       // five a day, doubled by the buff, two played
      {30, 0, 3, 0, "0/0"},        // only a limit over the whole window
  };
  std::vector<CS_EventDungeonListData> list;
  std::vector<CS_EventDungeonPlayData> plays;
  for (const Case& c : cases) {
    CS_EventDungeonListData entry = Listed(c.idn);
    entry.daily_max_enter = c.dailyMax;
    entry.time_max_enter = c.timeMax;
    list.push_back(entry);
    // Play counts are kept apart from the list entry and are matched to it by the dungeon's
    // number.
    CS_EventDungeonPlayData play;
    play.dungeon_idn = c.idn;
    play.daily_play_count = c.played;
    plays.push_back(play);
  }
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_EventDungeon"));
  // Here the model is filled after the page has loaded and before the list's answer, which is the
  // order in which a real answer would arrive.
  PlayerEventDungeonData::Instance().UpdateList(true, list);
  PlayerEventDungeonData::Instance().UpdatePlayData(true, plays);
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].idn);
    EXPECT_EQ(
        s_.Label("**/PAGE_EventDungeon/DungeonList/Dungeon_" + std::to_string(i) + "/RemainCount"),
        cases[i].text);
  }
  // A count of entries carries the daily-entry buff's tip; the unlimited text none.
  auto* tip =
      h_.Find<UIGameBuffTip>("**/PAGE_EventDungeon/DungeonList/Dungeon_1/RemainCount/BuffTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->gameObject().activeSelf());
  // A buff value of 100 reads as a percentage with two decimals.
  EXPECT_EQ(tip->m_Label->text(), "+100.00%");
  EXPECT_FALSE(
      h_.Find("**/PAGE_EventDungeon/DungeonList/Dungeon_0/RemainCount/BuffTip")->activeSelf());
}

// A row not shown in the detail takes the texts and picture of its default difficulty: the
// hardest whose condition the account (level 12) meets.
TEST_F(EventDungeonPageTest, ARowShowsItsDefaultDifficultysNameDescriptionAndPicture) {
  // The first dungeon is there to be the one selected on opening. That leaves the second row as
  // one whose dungeon is not shown in the detail, which is the case under test.
  CS_EventDungeonListData first = Listed(10);
  first.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{Short(10, 1)};
  CS_EventDungeonListData second = Listed(20);
  // With minimums of 1, 5 and 30 and an account of level 12, record 21 is the default of the
  // second dungeon. It brings its own name and picture but no description, so that text has to
  // come from record 20.
  CS_EventDungeonDataShort main = Short(20, 1), easy = Short(21, 5), hard = Short(22, 30);
  main.dungeon_description = "The tower's gate";
  easy.bg_image = "bg_tower_2.png";
  second.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{main, easy, hard};
  PlayerEventDungeonData::Instance().UpdateList(
      true, std::vector<CS_EventDungeonListData>{first, second});
  // With the details cached, the page can show the first dungeon without waiting for a further
  // answer.
  PlayerEventDungeonData::Instance().UpdateDataCached(
      std::vector<CS_EventDungeonData>{Detail(10, 10), Detail(20, 20, {21, 22})});
  ASSERT_NE(OpenPage(), nullptr);
  const std::string row = "**/PAGE_EventDungeon/DungeonList/Dungeon_1";
  EXPECT_EQ(s_.Label(row + "/TitleTable/0_Title"), "Event 21");
  EXPECT_EQ(s_.Label(row + "/Description"), "The tower's gate")
      << "a difficulty without a description of its own shows its dungeon's";
  auto* picture = h_.Find<WQYarrow_ImageLoader>(row + "/BGImage");
  ASSERT_NE(picture, nullptr);
  // The image's tag is a fixed prefix followed by the accepted name, so it tells which record the
  // picture was taken from.
  EXPECT_EQ(picture->ImageTag(), "dungeon_ISIZE_bg_tower_2.png");
}

// The count doubles as a label in these tests: Kinds writes it out, which shows which list a row
// came from. The random flag marks a reward whose number is not fixed.
CS_EventDungeonRewardData DungeonReward(int count, bool random = false) {
  CS_EventDungeonRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = count;
  reward.is_random_count = random;
  return reward;
}

// What a reward row list holds, in order: "exp", "d<count>" for a dungeon reward, "e<count>" for an
// event reward.
std::vector<std::string> Kinds(const std::vector<UIED_Rewards::RewardContainer>& list) {
  std::vector<std::string> kinds;
  for (const auto& entry : list) {
    // An entry for the experience has neither of the two rewards set, so it is recognised last, by
    // what is missing.
    if (entry.dungeon_reward) {
      kinds.push_back("d" + std::to_string(entry.dungeon_reward->reward_count));
    } else if (entry.event_reward) {
      kinds.push_back("e" + std::to_string(entry.event_reward->reward_count));
    } else {
      kinds.push_back("exp");
    }
  }
  return kinds;
}

// The main dungeon's list holds 100 and 200 and a record's own list holds 7, so the output names
// the source. A linked record with the merge flag gives d100 and d200 without d7: the main list
// takes the place of its own instead of being added to it. Without the flag a linked record does
// not fall back on the main dungeon, even if it has no list.
TEST(EventDungeonRewardsTest, TheRowsComeFromTheRecordOrItsMainDungeonByTheMergeFlag) {
  CS_EventDungeonData main = Detail(10, 10);
  main.reward_list = std::vector<CS_EventDungeonRewardData>{DungeonReward(100), DungeonReward(200)};
  struct Case {
    const char* name;
    bool linked, ownList, merge;
    float exp;
    std::vector<std::string> kinds;
  };
  const Case cases[] = {
      {"its own list", false, true, false, 0, {"d7"}},
      {"exp first", false, true, false, 1.5f, {"exp", "d7"}},
      {"a linked record merging takes the main list", true, true, true, 0, {"d100", "d200"}},
      {"a linked record not merging keeps its own", true, true, false, 0, {"d7"}},
      {"a linked record without a list, not merging, shows no dungeon reward",
       true,
       false,
       false,
       0,
       {}},
      {"no list, merging", false, false, true, 0, {"d100", "d200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number decides whether the record is linked: 11 under main dungeon 10 is, while 10 under
    // 10 is its own main dungeon.
    CS_EventDungeonData data = Detail(c.linked ? 11 : 10, 10);
    data.reward_merge_parent = c.merge;
    data.reward_exp_value = c.exp;
    if (c.ownList) data.reward_list = std::vector<CS_EventDungeonRewardData>{DungeonReward(7)};
    EXPECT_EQ(Kinds(UIED_Rewards::Containers(data, &main, {})), c.kinds);
  }
  CS_RewardData event;
  event.reward_count = 3;
  // Null is accepted for the main dungeon. With no list and no experience, the event's reward
  // stands alone.
  EXPECT_EQ(Kinds(UIED_Rewards::Containers(Detail(10, 10), nullptr, {event})),
            (std::vector<std::string>{"e3"}));
}

// Opens the page on one record that has something for each panel and then passes it a record that
// has nothing. The first half checks what the rows hold; the second checks that the panels hide
// and the monster cards are given back.
TEST_F(EventDungeonPageTest, TheDetailShowsItsMonstersRewardsAndPaidItemsAndHidesEmptyPanels) {
  CS_GameBuffData drop;
  drop.buff_type = eGameBuffType::EventDungeonDrop;
  drop.buff_value = 50;
  drop.end_time = KVL::DateTime::MinValue();
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{drop});
  CacheDungeon(1, 1, 1);
  CS_EventDungeonData main = Detail(10, 10);
  main.reward_exp_value = 2;
  main.reward_list =
      std::vector<CS_EventDungeonRewardData>{DungeonReward(100), DungeonReward(40, true)};
  CS_EventDungeonMonsterData goblin;
  goblin.monster_idn = 7001;
  goblin.level = 12;
  // The same monster twice has to give two rows; equal entries are not drawn together.
  main.monster_list = {goblin, goblin};
  CS_PaidGameItemData key;
  key.item_idn = 55;
  key.item_count = 2;
  main.entrance_data.paid_gameitem_list = std::vector<CS_PaidGameItemData>{key};
  PlayerEventDungeonData::Instance().UpdateDataCached(std::vector<CS_EventDungeonData>{main});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->CurrData().has_value());
  EXPECT_TRUE(page->m_Monster->gameObject().activeSelf());
  EXPECT_EQ(page->m_Monster->ShownCards().size(), 2u);
  // Each monster is a row of its own whose tap names the monster.
  ASSERT_EQ(page->m_Monster->Contents().size(), 2u);
  EXPECT_NE(page->m_Monster->Contents()[0].get(), page->m_Monster->Contents()[1].get());
  EXPECT_FLOAT_EQ(page->m_Monster->ShownCards()[0]->transform().localScale().x, 0.7f);
  // Calls the row's handler directly, as a tap would, and expects a tooltip that carries text
  // alone.
  page->m_Monster->Contents()[0]->OnClick();
  ASSERT_NE(TooltipManager::Instance(), nullptr);
  ASSERT_NE(TooltipManager::Instance()->FirstLayer(), nullptr);
  EXPECT_NE(dynamic_cast<TooltipDynamicTextProperty*>(
                TooltipManager::Instance()->FirstLayer()->CurrentProperty()),
            nullptr)
      << "the name-only tooltip";
  // One row for the experience, which comes first, and one for each of the two rewards.
  ASSERT_EQ(page->m_Reward->Rows().size(), 3u);
  // The exp row shows its icon without a value; a long press names the exp in the reward colour.
  UIED_RewardContents& exp = *page->m_Reward->Rows()[0];
  EXPECT_FLOAT_EQ(exp.mExp, 2.0f);
  EXPECT_FLOAT_EQ(exp.m_RewardRoot->alpha(), 1.0f);
  EXPECT_EQ(exp.m_RewardIcon->IconSprite()->spriteName(), "icon_rewardtype_Exp");
  EXPECT_EQ(exp.m_RewardValue->text(), "");
  // Added after the page has opened, which suffices because the name is looked up when the tooltip
  // is made. The colour pattern wraps the name, as the expected text below shows.
  AddToStringTable(
      {{"PAGE_EventDungeon_EXP", "Account EXP"}, {"Reward_COLORSET", "[FFE08A]{0}[-]"}});
  // Removes the monster's tooltip first, so that the one found after the long press can only have
  // come from the reward row.
  TooltipManager::Instance()->Close();
  h_.Hold(UIPath::PathOf(&exp.gameObject()), 1.0f);
  auto* named = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->mTexts, (std::vector<std::string>{"[FFE08A]Account EXP[-]"}));
  const std::optional<CS_RewardData>& gold = page->m_Reward->Rows()[1]->RewardData();
  ASSERT_TRUE(gold.has_value());
  // The buff value is a percentage added to the base: 100 plus 50 percent is 150.
  EXPECT_EQ(gold->reward_count, 150) << "the drop buff raises a fixed count";
  ASSERT_TRUE(page->m_Reward->Rows()[2]->RewardData().has_value());
  EXPECT_EQ(page->m_Reward->Rows()[2]->RewardData()->reward_count, 0)
      << "a random count shows none";
  ASSERT_EQ(page->m_PaidGameItem->Rows().size(), 1u);
  EXPECT_TRUE(page->m_PaidGameItem->gameObject().activeSelf());

  // A record with nothing of the three hides them, and the extra rows go.
  CS_EventDungeonData bare = Detail(10, 10);
  // The record is given to the page directly, without the model or a request, so nothing but the
  // refresh itself can change the panels.
  page->RefreshDetailContents(bare);
  EXPECT_FALSE(page->m_Monster->gameObject().activeSelf());
  EXPECT_FALSE(page->m_Reward->gameObject().activeSelf());
  EXPECT_FALSE(page->m_PaidGameItem->gameObject().activeSelf());
  EXPECT_TRUE(page->m_Monster->ShownCards().empty());
}

// The cost's items are named so that the table shows the paid items first and the point last.
TEST(EventDungeonCostTest, ItemNamesPutThePaidItemsFirstAndThePointLast) {
  // In name order 02 and 03 come before 12, so the point is shown last although it is first in the
  // returned list. Without a point the items are numbered from 01, and a point alone is 01 too.
  struct Case {
    const char* name;
    ePOINT_TYPE point;
    int paid;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"no point, two items", ePOINT_TYPE::None, 2, {"01", "02"}},
      {"a point and two items", ePOINT_TYPE::SP, 2, {"12", "02", "03"}},
      {"a point alone", ePOINT_TYPE::SP, 0, {"01"}},
      {"nothing", ePOINT_TYPE::None, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_EventDungeonEntranceData entrance;
    entrance.point_type = c.point;
    // Makes the given number of blank items, since the names depend on how many there are and not
    // on what they hold. With none the list stays unset.
    if (c.paid > 0) entrance.paid_gameitem_list.emplace(static_cast<size_t>(c.paid));
    EXPECT_EQ(UIPageEventDungeonCost::ItemNames(entrance), c.names);
  }
}

// Shows one costly record, then a free one, then the costly one again. The items have to leave and
// come back without new ones being made in place of the old.
TEST_F(EventDungeonPageTest,
       TheCostShowsThePaidItemsAndThePointsAndGoesBackToThePoolOnTheNextDungeon) {
  CacheDungeon(1, 1, 1);
  CS_EventDungeonData main = Detail(10, 10);
  main.entrance_data.point_type = ePOINT_TYPE::SP;
  main.entrance_data.point = 7;
  CS_PaidGameItemData key;
  key.item_idn = 55;
  key.item_count = 2;
  // A copy of the first item with another number, so the two can be told apart by reward_value
  // further down.
  CS_PaidGameItemData gem = key;
  gem.item_idn = 56;
  main.entrance_data.paid_gameitem_list = std::vector<CS_PaidGameItemData>{key, gem};
  PlayerEventDungeonData::Instance().UpdateDataCached(std::vector<CS_EventDungeonData>{main});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(h_.Find("**/PAGE_EventDungeon/Cost"), nullptr);
  ASSERT_NE(page->m_EventDungeonCost.get(), nullptr);
  UIPageEventDungeonCost& cost = *page->m_EventDungeonCost;
  // One item for the point and two for the paid items. Their node names are those that ItemNames
  // gives for this case: 12, 02 and 03.
  ASSERT_EQ(cost.Shown().size(), 3u);
  auto* point = h_.Find<UIRewardListItem>("**/PAGE_EventDungeon/Cost/Table/12");
  ASSERT_NE(point, nullptr);
  ASSERT_TRUE(point->RewardData());
  EXPECT_EQ(point->RewardData()->reward_count, 7);
  auto* second = h_.Find<UIRewardListItem>("**/PAGE_EventDungeon/Cost/Table/03");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->RewardData());
  EXPECT_EQ(second->RewardData()->reward_type, eREWARD_TYPE::GameItem);
  // The item named 03 is the second paid one, which proves that names and items keep the same
  // order.
  EXPECT_EQ(second->RewardData()->reward_value, 56);
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/Cost/Points"), "7");
  EXPECT_TRUE(cost.m_CostText->gameObject().activeSelf());

  // A free dungeon: the items go back and the name and points hide.
  CS_EventDungeonData free = Detail(10, 10);
  page->RefreshDetailContents(free);
  EXPECT_TRUE(cost.Shown().empty());
  // The pointer taken before is still usable here, because an item given back is switched off and
  // not destroyed.
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_FALSE(cost.m_CostName->gameObject().activeSelf());
  EXPECT_FALSE(cost.m_CostText->gameObject().activeSelf());
  page->RefreshDetailContents(main);
  EXPECT_EQ(cost.Shown().size(), 3u);
  EXPECT_EQ(cost.Shown()[0].get(), point) << "the pooled items are reused";
}

// The answer has three parts: whether an event runs, when it ends, and a later moment to look
// again. With one event until 14:00 and another from 14:00 to 18:00, the end is 14:00 and the next
// check 18:00. A later event that ends before the running one, as 13:00 to 15:00 within 11:00 to
// 16:00, adds nothing. When no event runs, an upcoming one is not noted either.
TEST(EventDungeonRowTest, TheBattleEventMarkShowsWhileAnEventRunsAndNotesALaterEnd) {
  const KVL::DateTime now(2026, 6, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc);
  const auto window = [&](int from_hours, int to_hours) {
    CS_BattleEventGroupTimeData entry;
    entry.begin_time = now.AddHours(from_hours);
    entry.end_time = now.AddHours(to_hours);
    return entry;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<CS_BattleEventGroupTimeData>> list;
    bool running;
    // Since 0 stands for none in these two columns, a case cannot express an end exactly at the
    // present hour. None is expected back as the largest date.
    int end_hours;         // 0: none
    int next_check_hours;  // 0: none
  };
  const Case cases[] = {
      {"no list", std::nullopt, false, 0, 0},
      {"one running", std::vector{window(-1, 2)}, true, 2, 0},
      {"over and not yet begun", std::vector{window(-5, -1), window(1, 3)}, false, 0, 0},
      {"a later one outlasting the running one", std::vector{window(-1, 2), window(2, 6)}, true, 2,
       6},
      {"a later one ending first", std::vector{window(-1, 4), window(1, 3)}, true, 4, 0},
      {"the end itself is over", std::vector{window(-2, 0)}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UIED_ListContents::BattleEventMark mark =
        UIED_ListContents::CheckBattleEvent(c.list, now);
    EXPECT_EQ(mark.running, c.running);
    EXPECT_EQ(mark.end, c.end_hours ? now.AddHours(c.end_hours) : KVL::DateTime::MaxValue());
    EXPECT_EQ(mark.next_check,
              c.next_check_hours ? now.AddHours(c.next_check_hours) : KVL::DateTime::MaxValue());
  }
}

// For a fixed window the end is taken as it is. For a daily one only the hour counts: an end of
// 18:30 dated 2020 becomes 18:30 on the day asked about. A weekly window whose end is the largest
// date stays without an end, and with the type None the end time is ignored although it is set.
TEST(EventDungeonRowTest, TheWindowEndsAtItsEndOrTodaysEndTimeAndNeverWithoutOne) {
  const KVL::DateTime now(2026, 6, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc);
  const auto timed = [&](eEVENTDUNGEON_TIME_TYPE type, KVL::DateTime end) {
    CS_EventDungeonListData entry;
    CS_EventDungeonTimeData& time = entry.time_data.emplace();
    time.time_type = type;
    // The date lies years before the day asked about, so a result that kept the stored date would
    // stand out.
    time.begin_time = KVL::DateTime(2020, 1, 1, 9, 0, 0, 0, KVL::DateTimeKind::Utc);
    time.end_time = end;
    return entry;
  };
  const KVL::DateTime evening(2020, 1, 1, 18, 30, 0, 0, KVL::DateTimeKind::Utc);
  EXPECT_EQ(UIED_ListContents::WindowEnd(CS_EventDungeonListData{}, now),
            KVL::DateTime::MaxValue());
  EXPECT_EQ(
      UIED_ListContents::WindowEnd(timed(eEVENTDUNGEON_TIME_TYPE::Time, now.AddHours(5)), now),
      now.AddHours(5));
  EXPECT_EQ(UIED_ListContents::WindowEnd(timed(eEVENTDUNGEON_TIME_TYPE::Daily, evening), now),
            KVL::DateTime(2026, 6, 1, 18, 30, 0, 0, KVL::DateTimeKind::Utc));
  EXPECT_EQ(UIED_ListContents::WindowEnd(
                timed(eEVENTDUNGEON_TIME_TYPE::Weekly, KVL::DateTime::MaxValue()), now),
            KVL::DateTime::MaxValue());
  EXPECT_EQ(UIED_ListContents::WindowEnd(timed(eEVENTDUNGEON_TIME_TYPE::None, evening), now),
            KVL::DateTime::MaxValue());
}

// Opens the page on a window with three seconds left and lets it run out while the row is in view.
// The second dungeon has no window and no event and serves as the contrast.
TEST_F(EventDungeonPageTest, ARowShowsItsTimeLeftAndItsBattleEventAndGreysWhenTheWindowCloses) {
  LoadStringTable({{"PAGE_EventDungeon_RemainTime", "left {0}"},
                   {"PAGE_EventDungeon_RemainTimeUnLimited", "unlimited"},
                   {"PAGE_EventDungeon_RemainTimeUnAvailable", "closed"}});
  CS_EventDungeonListData timed = Listed(10, {{-1, 0}});
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The helper counts in whole hours, so its end is replaced here by one the test can wait for.
  timed.time_data->end_time = now.AddSeconds(3);
  CS_BattleEventGroupTimeData event;
  event.begin_time = now.AddHours(-1);
  event.end_time = now.AddHours(1);
  timed.battle_event_group_time_list = std::vector<CS_BattleEventGroupTimeData>{event};
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_EventDungeon"));
  PlayerEventDungeonData::Instance().UpdateList(
      true, std::vector<CS_EventDungeonListData>{timed, Listed(20)});
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(3);
  auto* row = h_.Find<UIED_ListContents>("**/PAGE_EventDungeon/DungeonList/Dungeon_0");
  ASSERT_NE(row, nullptr);
  // The remaining time changes as the test runs, so only the beginning of the text is compared.
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonList/Dungeon_0/RemainTime").rfind("left ", 0),
            0u);
  EXPECT_TRUE(row->BattleEventShown());
  EXPECT_TRUE(
      h_.Find("**/PAGE_EventDungeon/DungeonList/Dungeon_0/TitleTable/1_BattleEvent")->activeSelf());
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonList/Dungeon_1/RemainTime"), "unlimited");
  EXPECT_FALSE(
      h_.Find<UIED_ListContents>("**/PAGE_EventDungeon/DungeonList/Dungeon_1")->BattleEventShown());

  // Past the window's end the row says so within a second and is no longer available.
  EXPECT_FALSE(row->m_FrameDisabler->IsDisabled());
  // Remembered while the dungeon is open, because the check after closing compares with this value
  // and not with a fixed colour.
  const float open = row->m_DescText->color().r;
  // Longer than the three seconds left plus the second that the row may take to notice.
  h_.Seconds(5.0f);
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonList/Dungeon_0/RemainTime"), "closed");
  EXPECT_FALSE(row->IsAvailable());
  EXPECT_TRUE(row->m_FrameDisabler->IsDisabled());
  EXPECT_LT(row->m_DescText->color().r, open) << "the whole row greys, not its title alone";
}

// On the preparation page, the deck's cards that the chosen event dungeon's conditions exclude
// carry the restriction mark; the others and the empty slots do not.
TEST_F(EventDungeonPageTest, ThePreparationDeckMarksTheCardsTheDungeonsConditionsExclude) {
  // Dungeon 10 admits humans only. The deck puts the fairy archer 102 first, the human knight 101
  // second and nothing third, so each slot stands for one outcome: marked, not marked, empty.
  CS_EventDungeonListData entry = Listed(10);
  CS_EventDungeonDataShort own = Short(10, 1);
  CS_EventDungeonEnterConditionData humans;
  humans.condition_type = eEVENTDUNGEON_ENTER_CONDITION_TYPE::CardRace;
  humans.value_list = std::vector<int32_t>{static_cast<int32_t>(eCARD_RACE_TYPE::Human)};
  own.enter_condtion_list = std::vector<CS_EventDungeonEnterConditionData>{humans};
  entry.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{own};
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  events.UpdateList(true, std::vector<CS_EventDungeonListData>{entry});
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{Detail(10, 10)});
  // The preparation page finds its dungeon and its conditions through this number, since it is
  // opened directly here and no dungeon was chosen on the event page.
  events.LAST_SELECTED_DUNGEON_IDN = 10;
  SaveUserData& save = SaveData::Instance();
  // The decks have to be set up before one is selected or filled; the check below makes sure that
  // deck 1 exists.
  save.EventDungeonDeckInitial(3);
  save.set_EventDungeonLastSelectedDeckIdx(1);
  ASSERT_NE(save.GetEventDungoneDeck(1), nullptr);
  save.GetEventDungoneDeck(1)->card_idns = {102, 101, 0};  // an archer, a knight, nothing

  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::EventDungeon}));
  h_.Frames(2);
  // Slots are counted from 1. A mark that does not exist gives -1, so a missing node cannot pass
  // for a hidden mark with alpha 0.
  const auto mark = [&](int slot) {
    auto* sprite = h_.Find<UISprite>("**/PAGE_Support/Deck/Decks/Deck_1/Slot_" +
                                     std::to_string(slot) + "/Restraint");
    return sprite != nullptr ? sprite->alpha() : -1.0f;
  };
  EXPECT_FLOAT_EQ(mark(1), 1.0f) << "only humans may enter";
  EXPECT_FLOAT_EQ(mark(2), 0.0f);
  EXPECT_FLOAT_EQ(mark(3), 0.0f) << "an empty slot";
  // The same archer who is marked for the event dungeon is not restrained in another mode.
  EXPECT_FALSE(UIPageSupportCardDeckScroll::IsRestrained(eBattleMode::WorldDungeon, 102))
      << "no conditions there";
}

// The start sends the saved deck's cards without its empty slots, while the saved deck keeps them
// (they are its positions); a refused start gives the page back to the player.
TEST_F(EventDungeonPageTest, TheStartSendsTheCardsAndKeepsTheSavedSlotsAndARefusalUnlocksThePage) {
  // Opens the preparation page directly on dungeon 10 with a deck that has a gap in the middle,
  // starts the battle and then has the server refuse.
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  events.UpdateList(true, std::vector<CS_EventDungeonListData>{Listed(10)});
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{Detail(10, 10)});
  events.LAST_SELECTED_DUNGEON_IDN = 10;
  SaveUserData& save = SaveData::Instance();
  save.EventDungeonDeckInitial(3);
  save.set_EventDungeonLastSelectedDeckIdx(1);
  ASSERT_NE(save.GetEventDungoneDeck(1), nullptr);
  // The empty slot lies between two cards on purpose: it shows whether the gap is closed in the
  // request and kept in the save.
  save.GetEventDungoneDeck(1)->card_idns = {101, 0, 102};

  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::EventDungeon}));
  // The page has asked for support cards by now; this gives the request its answer, with no cards
  // in it, before the start is tapped.
  s_.Answer("C2G_EventDungeonSupportCardGet", G2C_EventDungeonSupportCardGetAck{});
  h_.Frames(2);
  h_.Tap("**/PAGE_Support/SupportList/NormalBattle/Btn_Start");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EventDungeonBattleStart").size(), 1u);
  // The request carries 101 and 102 without the zero between them. The comparison with the saved
  // deck right after shows that the zeros were taken out of a copy.
  EXPECT_EQ(s_.Sent("C2G_EventDungeonBattleStart")[0]
                ->As<C2G_EventDungeonBattleStart>()
                .selected_card_idn_list,
            (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(save.GetEventDungeonSelected()->card_idns, (std::vector<int32_t>{101, 0, 102}));
  EXPECT_TRUE(DungeonScene::InputLocked()) << "the start waits for its answer";

  G2C_EventDungeonBattleStartAck refused;
  // After a refusal three things have to hold: the reason is shown, the input is free again and
  // the player is still on the preparation page. The deck is compared once more, since this path
  // must not change it either.
  refused.result = eEventDungeonStartResult::SupportNotFound;
  s_.Answer("C2G_EventDungeonBattleStart", refused);
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "PAGE_Support_SupportNotFound");
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Support");
  EXPECT_EQ(save.GetEventDungeonSelected()->card_idns, (std::vector<int32_t>{101, 0, 102}));
}

// Builds a condition of either kind: one that lists values, or one with a range. An empty list of
// values leaves value_list unset, so the condition looks like one sent without a list. The bounds
// are stored in eight bits and have to lie between 0 and 255.
CS_EventDungeonEnterConditionData Condition(eEVENTDUNGEON_ENTER_CONDITION_TYPE type,
                                            std::vector<int32_t> values, int min = 0, int max = 0) {
  CS_EventDungeonEnterConditionData condition;
  condition.condition_type = type;
  if (!values.empty()) condition.value_list = values;
  condition.min_value = static_cast<uint8_t>(min);
  condition.max_value = static_cast<uint8_t>(max);
  return condition;
}

// ValueText gives the bare values and Text the finished lines. Races are written by name and
// grades as numbers, both joined by commas; a range uses both bounds unless they are equal, when
// one number is enough. A list condition without values and a condition without a type give an
// empty string.
TEST(EventDungeonConditionTest, EachEnterConditionReadsAsItsValuesOrItsRange) {
  using T = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
  const std::string human = PlayerCardData::GetRaceName(eCARD_RACE_TYPE::Human);
  const std::string fairy = PlayerCardData::GetRaceName(eCARD_RACE_TYPE::Fairy);
  struct Case {
    const char* name;
    CS_EventDungeonEnterConditionData condition;
    std::string text;
  };
  const Case cases[] = {
      {"races by name", Condition(T::CardRace, {1, 3}), human + "," + fairy},
      {"grades as numbers", Condition(T::CardGrade, {3, 4, 5}), "3,4,5"},
      {"a list condition without values", Condition(T::CardType, {}), ""},
      {"a range", Condition(T::CardLevel, {}, 10, 30), "10 ~ 30"},
      {"one bound", Condition(T::AccountLevel, {}, 20, 20), "20"},
      {"no type", Condition(T::None, {1}, 1, 2), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UIED_EnterCondition::ValueText(c.condition), c.text);
  }
  LoadStringTable({{"PAGE_EventDungeon_EnterCondition_CardLevel", "Level {0}"},
                   {"PAGE_EventDungeon_EnterCondition_CardGrade", "Grade {0}"}});
  // Three conditions go in and two lines come out. The one in the middle has no values, so it is
  // left out together with its line break.
  EXPECT_EQ(UIED_EnterCondition::Text({Condition(T::CardLevel, {}, 5, 9),
                                       Condition(T::CardType, {}), Condition(T::CardGrade, {4})}),
            "Level 5 ~ 9\nGrade 4")
      << "a condition without a value text leaves no line";
}

// Goes through the kinds with one pair of times. Daily uses the hours alone, a fixed window shows
// both dates in full, and weekly puts the days first and the hours on a second line. The kind None
// gives no text at all.
TEST(EventDungeonConditionTest, TheOpeningTimeReadsByItsKind) {
  LoadStringTable({{"PAGE_EventDungeon_EntranceTime_Time", "{0} - {1}"},
                   {"PAGE_EventDungeon_EntranceTime_Daily", "daily {0} - {1}"},
                   {"PAGE_EventDungeon_EntranceTime_Weekly", "on {0}"}});
  CS_EventDungeonTimeData time;
  time.begin_time = KVL::DateTime(2026, 6, 1, 9, 5, 0, 0, KVL::DateTimeKind::Utc);
  time.end_time = KVL::DateTime(2026, 6, 3, 21, 30, 0, 0, KVL::DateTimeKind::Utc);
  time.time_type = eEVENTDUNGEON_TIME_TYPE::None;
  EXPECT_EQ(UIED_EntranceTime::Text(time), "");
  time.time_type = eEVENTDUNGEON_TIME_TYPE::Daily;
  EXPECT_EQ(UIED_EntranceTime::Text(time), "daily 09:05 - 21:30");
  time.time_type = eEVENTDUNGEON_TIME_TYPE::Time;
  EXPECT_EQ(UIED_EntranceTime::Text(time), TolvTime::ParserFullTimeMinute(time.begin_time) + " - " +
                                               TolvTime::ParserFullTimeMinute(time.end_time));
  time.time_type = eEVENTDUNGEON_TIME_TYPE::Weekly;
  time.open_days_for_weekly.emplace();
  // The day names come from the same helper that the page's text is expected to use, so the check
  // does not depend on how a day is written.
  const std::string days = TolvTime::ParseDayOfWeek(KVL::DayOfWeek::Monday) + "," +
                           TolvTime::ParseDayOfWeek(KVL::DayOfWeek::Friday);
  time.open_days_for_weekly->push_back(DayOfWeek::Monday);
  time.open_days_for_weekly->push_back(DayOfWeek::Friday);
  EXPECT_EQ(UIED_EntranceTime::Text(time), "on " + days + "\n09:05 - 21:30");
  // The smallest and largest dates stand for a window without hours. The weekly text then ends
  // after its days, without a line break.
  time.begin_time = KVL::DateTime::MinValue();
  time.end_time = KVL::DateTime::MaxValue();
  EXPECT_EQ(UIED_EntranceTime::Text(time), "on " + days) << "all day: no hours";
}

// The panels are filled by opening the page and are then asked about decks directly. Both answers
// come back as a bool, and a refusal also shows its reason as a toast.
TEST_F(EventDungeonPageTest,
       TheConditionPanelsShowTheShownDungeonsAndAnAliveCardRuleRefusesASmallDeck) {
  LoadStringTable({{"PAGE_EventDungeon_WinCondition_AliveCard", "keep {0} alive"},
                   {"PAGE_EventDungeon_EnterCondition_AccountLevel", "account {0}"}});
  CacheDungeon(10, 10, 10);
  CS_EventDungeonData main = Detail(10, 10);
  CS_EventDungeonWinConditionData alive;
  alive.condition_type = eEVENTDUNGEON_WIN_CONDITION_TYPE::AliveCard;
  alive.value = 2;
  // Keeps its default type, for which the panel has no text. It stands first in the list, which
  // shows that it is skipped without leaving an empty line or stopping the next condition.
  CS_EventDungeonWinConditionData unknown;
  unknown.value = 9;
  main.win_condition_list = std::vector<CS_EventDungeonWinConditionData>{unknown, alive};
  PlayerEventDungeonData::Instance().UpdateDataCached(std::vector<CS_EventDungeonData>{main});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_EnterCondition->gameObject().activeSelf());
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/EnterCondition/Text"), "account 10 ~ 99");
  EXPECT_TRUE(page->m_WinCondition->gameObject().activeSelf());
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/WinCondition/Text"), "keep 2 alive");
  EXPECT_FALSE(page->m_EntranceTime->gameObject().activeSelf()) << "no opening window";
  // Zeros are empty slots. One card of three slots is fewer than the two that have to stay alive,
  // so the deck is refused; with 102 added there are two and it passes.
  EXPECT_FALSE(page->m_WinCondition->IsAvailable({101, 0, 0}));
  EXPECT_EQ(s_.Toast(), "PAGE_EventDungeon_WinCondition_AliveCard_Alarm");
  EXPECT_TRUE(page->m_WinCondition->IsAvailable({101, 102, 0}));
  EXPECT_TRUE(page->m_EnterCondition->IsAvailable({101, 0, 0}))
      << "the account's level 12 is in range";
  // An empty deck is refused by the enter conditions too, with a reason of its own about the
  // number of cards, although the account's level is in range.
  EXPECT_FALSE(page->m_EnterCondition->IsAvailable({0, 0, 0}));
  EXPECT_EQ(s_.Toast(), "PAGE_EventDungeon_BattleDeckCardCount_Alarm");
}

// The login's cards: 101 a human knight, 102 a fairy archer, 103 an angel cleric, all level 5,
// grade 3; the account is level 12.
TEST_F(EventDungeonPageTest, ADeckFailsTheFirstEnterConditionItDoesNotMeet) {
  using T = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
  // The conditions are tried in order and the first one not met is returned, with null for a deck
  // that meets them all. In the case with levels 1 to 4 the grade condition passes and the level 5
  // fails, so the index is 1. With levels 1 to 5 the same card passes, as the upper bound is
  // included.
  const int human = static_cast<int>(eCARD_RACE_TYPE::Human),
            fairy = static_cast<int>(eCARD_RACE_TYPE::Fairy);
  struct Case {
    const char* name;
    std::vector<CS_EventDungeonEnterConditionData> conditions;
    std::vector<int32_t> deck;
    int failed;  // index of the failed condition, -1 for none
  };
  const Case cases[] = {
      {"races listed", {Condition(T::CardRace, {human, fairy})}, {101, 102, 0}, -1},
      {"a race not listed", {Condition(T::CardRace, {human})}, {101, 102, 0}, 0},
      {"grade listed, level in range",
       {Condition(T::CardGrade, {3}), Condition(T::CardLevel, {}, 1, 5)},
       {101, 103},
       -1},
      {"level above the range",
       {Condition(T::CardGrade, {3}), Condition(T::CardLevel, {}, 1, 4)},
       {101},
       1},
      {"card count counts filled slots", {Condition(T::CardCount, {}, 3, 3)}, {101, 102, 0}, 0},
      {"account level", {Condition(T::AccountLevel, {}, 20, 99)}, {101}, 0},
      {"a card the player does not own", {Condition(T::CardEnchant, {}, 0, 9)}, {101, 999}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CS_EventDungeonEnterConditionData* failed =
        UIED_EnterCondition::FailedCondition(c.conditions, c.deck);
    // The returned pointer leads into the conditions passed in, so subtracting their start gives
    // the index. This works because the function is given the case's own vector and not a copy.
    EXPECT_EQ(failed == nullptr ? -1 : static_cast<int>(failed - c.conditions.data()), c.failed);
  }
}

// The shown dungeon's enter-condition panel keeps, of the player's cards (the human knight 101,
// the fairy archer 102 and the angel cleric 103, grade 3, level 5, no enchant), those that meet
// every card condition; conditions on the deck or the account keep every card.
TEST_F(EventDungeonPageTest, TheEnterConditionPanelKeepsTheCardsThatMeetEveryCardCondition) {
  using T = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
  // The same conditions are used here as a filter on the cards rather than a verdict on a deck.
  // Human and angel with levels 1 to 5 keep 101 and 103 and drop the fairy. A required card count
  // or account level says nothing about a single card and so drops none.
  const int human = static_cast<int>(eCARD_RACE_TYPE::Human),
            angel = static_cast<int>(eCARD_RACE_TYPE::Angel);
  struct Case {
    const char* name;
    std::vector<CS_EventDungeonEnterConditionData> conditions;
    std::vector<int32_t> kept;
  };
  const Case cases[] = {
      {"races and a level range",
       {Condition(T::CardRace, {human, angel}), Condition(T::CardLevel, {}, 1, 5)},
       {101, 103}},
      {"a grade not listed", {Condition(T::CardGrade, {4, 5})}, {}},
      {"an enchant no card has", {Condition(T::CardEnchant, {}, 1, 9)}, {}},
      {"the deck and the account only",
       {Condition(T::CardCount, {}, 3, 3), Condition(T::AccountLevel, {}, 1, 99)},
       {101, 102, 103}},
  };
  PlayerEventDungeonData::Instance().UpdateDataCached(
      std::vector<CS_EventDungeonData>{Detail(10, 10)});
  CacheDungeon(1, 1, 1);
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // One page serves all the cases. Each puts its conditions into the model's list and refreshes
  // the detail, after which the panel has to work with the new ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_EventDungeonListData entry = Listed(10);
    CS_EventDungeonDataShort own = Short(10, 1);
    own.enter_condtion_list = c.conditions;
    entry.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{own};
    PlayerEventDungeonData::Instance().UpdateList(true,
                                                  std::vector<CS_EventDungeonListData>{entry});
    page->RefreshDetailContents(Detail(10, 10));
    std::vector<int32_t> kept;
    for (const CS_CardData* card :
         page->m_EnterCondition->CheckEnterConditionCards(PlayerCardData::Instance().CardList()))
      kept.push_back(card->card_idn);
    // Sorted because the order of the player's cards is not what this test is about.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, c.kept);
  }
}

// The detail view of a nameless difficulty: its main dungeon's name with its level, the server's
// texts with their line breaks (an empty one hides), the running battle event, the countdown to
// the daily reset, and the entry button's point and sweep counts.
TEST_F(EventDungeonPageTest,
       TheDetailViewShowsTheTextsTheBattleEventTheDailyResetAndTheEntryCounts) {
  // Record 11 is made the default difficulty with gaps on purpose: no name, no general text and no
  // win text, but an enter text of its own. Where the difficulty has nothing the main dungeon's
  // text is used, and where neither has one the section hides.
  LoadStringTable({{"PAGE_EventDungeon_EntranceCountInitTime", "reset in {0}"},
                   {"PAGE_EventDungeon_SweepMultiple", "sweep x{0}"}});
  CS_EventDungeonListData entry = Listed(10);
  entry.daily_max_enter = 3;
  CS_EventDungeonDataShort nameless = Short(11, 1);
  // With the name gone, the title is built from the main dungeon's name and the level: Event 10
  // and II, as record 11 has level 2.
  nameless.dungeon_name.clear();
  entry.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{Short(10, 1), nameless};
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  events.UpdateList(true, std::vector<CS_EventDungeonListData>{entry});
  CS_EventDungeonPlayData play;
  play.dungeon_idn = 11;
  play.daily_play_count = 1;
  events.UpdatePlayData(true, std::vector<CS_EventDungeonPlayData>{play});
  CS_EventDungeonData main = Detail(10, 10, {11});
  // The characters between the two words are the server's mark for a line break, which the label
  // has to show as a real one.
  main.detailInfo.emplace().dungeonInfo = "first//nsecond";
  CS_EventDungeonData hard = Detail(11, 10);
  hard.detailInfo.emplace().enters_condition = "bring humans";
  hard.entrance_data.point_type = ePOINT_TYPE::SP;
  hard.entrance_data.point = 1200;
  hard.entrance_data.daily_max_enter = 3;
  // Set on the difficulty and not on the main record. That is why the sweep text disappears when
  // the main record is chosen at the end.
  hard.entrance_data.sweep_enable = true;
  CS_BattleEventDescriptionData running;
  // The window has to contain the present time, because the view shows an event's text and rewards
  // while the event runs.
  running.begin_time = TolvTime::REAL_TIME().AddHours(-1);
  running.end_time = TolvTime::REAL_TIME().AddHours(1);
  running.desc_long = "double drops";
  CS_RewardData bonus;
  bonus.reward_type = eREWARD_TYPE::Gold;
  bonus.reward_count = 77;
  running.event_reward_list = std::vector<CS_RewardData>{bonus};
  hard.battle_event_desc_container.emplace().desc_list =
      std::vector<CS_BattleEventDescriptionData>{running};
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{main, hard});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->CurrData().has_value());
  ASSERT_EQ(page->CurrData()->dungeon_idn, 11) << "the hardest difficulty met";
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "Event 10 II")
      << "a nameless difficulty by its level";
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonInfo/**/Info/Text"), "first\nsecond")
      << "the main dungeon's text";
  EXPECT_TRUE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/**/Info")->activeSelf());
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonInfo/**/EnterText/Text"), "bring humans");
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/**/WinText")->activeSelf())
      << "no text of either";
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonInfo/**/BattleEvent/Text"), "double drops");
  EXPECT_TRUE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/**/BattleEvent")->activeSelf());
  // The shown texts and panels stand one under another, and the drag widget spans them all.
  const auto top = [&](const char* path) {
    // Corner 1 is the upper left and corner 0 the lower left. The height grows upwards, so a text
    // further down has the smaller value.
    return h_.Find<UIWidget>(std::string("**/PAGE_EventDungeon/DungeonInfo/**/") + path)
        ->worldCorners()[1]
        .y;
  };
  const auto bottom = [&](const char* path) {
    return h_.Find<UIWidget>(std::string("**/PAGE_EventDungeon/DungeonInfo/**/") + path)
        ->worldCorners()[0]
        .y;
  };
  EXPECT_LE(bottom("Info/Text"), top("EnterText/Text") + 0.5f);
  EXPECT_LT(top("EnterText/Text"), top("Info/Text"));
  EXPECT_LT(top("BattleEvent/Text"), bottom("EnterText/Text") + 0.5f);
  EXPECT_GE(top("DetailWidget") + 0.5f, top("Info/Text"));
  EXPECT_LE(bottom("DetailWidget") - 0.5f, bottom("BattleEvent/Text"));
  // The difficulty has no reward list and does not merge its parent's, so the running event's
  // reward is left as the single row, with its mark visible.
  ASSERT_EQ(page->m_Reward->Rows().size(), 1u) << "no dungeon reward of its own, the event's one";
  ASSERT_TRUE(page->m_Reward->Rows()[0]->RewardData().has_value());
  EXPECT_EQ(page->m_Reward->Rows()[0]->RewardData()->reward_count, 77);
  EXPECT_FLOAT_EQ(page->m_Reward->Rows()[0]->m_EventIcon->alpha(), 1.0f) << "the event mark";
  EXPECT_TRUE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/ResetTime")->activeSelf())
      << "the dungeon has a daily maximum";
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonInfo/ResetTime/Text").rfind("reset in ", 0), 0u);
  // The expected value comes from the same helper, reckoned from today's midnight to tomorrow's.
  // The tolerance below allows for the time that passes between the page's last update and this
  // line.
  const float day = TolvTime::CalcRemainTimeValue(TolvTime::REAL_TIME().Date(),
                                                  TolvTime::REAL_TIME().Date().AddDays(1), true);
  EXPECT_NEAR(
      h_.Find<UIProgressBar>("**/PAGE_EventDungeon/DungeonInfo/ResetTime/Progress")->value(), day,
      0.01f);
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/EnterBtn/Point"), "1,200");
  // A maximum of three a day less the one played leaves two entries, and the sweep offers to use
  // both at once.
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/EnterBtn/MultipleSweep"), "sweep x2")
      << "three a day, one played";

  // The main record: its own name without a level, no battle event, no sweep.
  h_.Tap("**/PAGE_EventDungeon/Difficulties/Difficulty_0");
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "Event 10");
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/**/BattleEvent")->activeSelf());
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/DungeonInfo/**/EnterText")->activeSelf());
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/EnterBtn/MultipleSweep")->activeSelf());
}

// Both maximums and both counts are given per case. Five a day with two played gives 3. A window
// limit that is reached gives 0 even though the day has entries left; one not yet reached, with
// three of four used, leaves the day's number as it is, 5 - 1 = 4. Without a daily maximum the
// result is 1, however many were played.
TEST_F(EventDungeonPageTest,
       AMultipleSweepUsesTheEntriesLeftTodayNoneAtTheWindowsLimitAndOneWithoutAMaximum) {
  struct Case {
    const char* name;
    uint8_t dailyMax, timeMax, daily, timed;
    int32_t sweeps;
  };
  const Case cases[] = {
      {"entries left today", 5, 0, 2, 0, 3},         {"today's used up", 5, 0, 5, 0, 0},
      {"the window's limit reached", 5, 4, 1, 4, 0}, {"below the window's limit", 5, 4, 1, 3, 4},
      {"no daily maximum", 0, 0, 9, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_EventDungeonData data = Detail(10, 10);
    data.entrance_data.daily_max_enter = c.dailyMax;
    data.entrance_data.time_max_enter = c.timeMax;
    // Sets both play counts of dungeon 10 for this case, replacing those of the case before.
    PlayerEventDungeonData::Instance().UpdatePlayData(10, c.daily, c.timed);
    EXPECT_EQ(UIED_EnterBtn::RemainingSweeps(data), c.sweeps);
  }
}

// The build's region for one test; the one before comes back however the test ends.
class RegionForTest {
 public:
  // The present region is read in the initializer list, before the body replaces it, so the
  // destructor can put it back.
  explicit RegionForTest(eGlobalType region) : before_(GlobalData::g_GlobalType()) {
    GlobalData::set_g_GlobalType(region);
  }
  ~RegionForTest() { GlobalData::set_g_GlobalType(before_); }
  // A copy would put the region back a second time, at the end of its own life, so copying is
  // ruled out.
  RegionForTest(const RegionForTest&) = delete;
  RegionForTest& operator=(const RegionForTest&) = delete;

 private:
  eGlobalType before_;
};

// The page opened with its introduction due, over the listed dungeons (each its own main dungeon).
class EventDungeonIntroductionTest : public EventDungeonPageTest {
 protected:
  // Opens the page with its list request still unanswered, so that a test can set its recording
  // context before the answer starts the talk. Returns null when the page does not load or carries
  // no script.
  Dialogue_EventDungeon* Open(std::initializer_list<int32_t> dungeons) {
    // Marks the introduction as due. It has to happen before the load, because the script looks
    // for it when the page begins.
    SaveData::Instance().AddClientDialogue(eClientDialogueType::SpecialDungeon, false);
    std::vector<CS_EventDungeonListData> listed;
    std::vector<CS_EventDungeonData> details;
    for (int32_t idn : dungeons) {
      listed.push_back(Listed(idn));
      // Each dungeon is its own main dungeon with its details cached, so choosing a row needs no
      // further request.
      details.push_back(Detail(idn, idn));
    }
    PlayerEventDungeonData::Instance().UpdateList(true, listed);
    PlayerEventDungeonData::Instance().UpdateDataCached(details);
    s_.CaptureRequests();
    if (!s_.Load("PAGE_EventDungeon")) return nullptr;
    script_ = h_.Find<Dialogue_EventDungeon>("**/PAGE_EventDungeon");
    return script_;
  }
  // The script stops recording before the context goes, however the test ends.
  void TearDown() override {
    if (script_ != nullptr) script_->set_Context(nullptr);
  }
  // Null until Open has found the script, which is why TearDown checks it first.
  Dialogue_EventDungeon* script_ = nullptr;
};

// The page's introduction: the talk when the list arrives, the guide on the tutorial's dungeon,
// and once it is chosen the first event deck takes deck 1 and the guide moves to the enter button.
TEST_F(EventDungeonIntroductionTest,
       TheIntroductionTalksThenPointsAtItsDungeonThenAtTheEnterButton) {
  SaveUserData& save = SaveData::Instance();
  save.EventDungeonDeckInitial(3);
  // Deck 2 is selected beforehand so that the change to deck 1 in the course of the introduction
  // can be seen.
  save.set_EventDungeonLastSelectedDeckIdx(2);
  const RegionForTest region(eGlobalType::WL);
  Dialogue_EventDungeon* script = Open({10, 20});
  ASSERT_NE(script, nullptr) << "the page carries its tutorial script";
  EXPECT_EQ(script->RunGuide(), "SpecialDungeon") << "due on the page's begin";
  // Stands in for the real dialogue: it writes down each talk, guide and page load as a line in
  // calls and plays nothing.
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_EventDungeon";
  // The guide's steps as the script reads them. The first names dungeon 20, which is listed
  // second, and the second names no dungeon.
  context.Row(Dialogue_EventDungeon::kGuideScene, 1, 20);
  context.Row(Dialogue_EventDungeon::kGuideScene, 2, 0);
  script->set_Context(&context);
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(2);
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{"talk 9905"}));
  EXPECT_TRUE(save.ExistClientDialogue(eClientDialogueType::SpecialDungeon))
      << "still running in this region";
  // The recording context plays no talk, so the test reports its end itself. Only then does the
  // guide appear.
  script->OnDialogueTalkFinished(Dialogue_EventDungeon::kIntroTalk);
  EXPECT_EQ(context.calls.back(), "guide 9941/1 Dungeon_1") << "the row of dungeon 20";
  EXPECT_TRUE(script->IsOnSelectedDungeon());
  // The tap on the marked row moves the guide on and also changes the decks: deck 1 becomes the
  // selected one and receives the cards that are checked below.
  h_.Tap("**/PAGE_EventDungeon/DungeonList/Dungeon_1");
  EXPECT_EQ(context.calls.back(), "guide 9941/2 Btn_Ready");
  EXPECT_EQ(save.EventDungeonLastSelectedDeckIdx(), 1);
  ASSERT_NE(save.GetEventDungoneDeck(1), nullptr);
  EXPECT_EQ(save.GetEventDungoneDeck(1)->card_idns, (std::vector<int32_t>{101, 102, 103}))
      << "deck 1's cards";
}

// Outside the global regions the introduction is marked done as its talk starts.
TEST_F(EventDungeonIntroductionTest, OutsideTheGlobalRegionsTheIntroductionIsDoneAsItsTalkStarts) {
  // Apart from the region the beginning is the same as in the test above, where the introduction
  // was still due after its talk had begun. Here it is already done at that point, so leaving the
  // page early would not bring it back.
  const RegionForTest region(eGlobalType::_NOT_USED_KR);
  Dialogue_EventDungeon* script = Open({10});
  ASSERT_NE(script, nullptr);
  dialogue_testing::RecordingContext context;
  script->set_Context(&context);
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(2);
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{"talk 9905"}));
  EXPECT_FALSE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::SpecialDungeon));
  EXPECT_FALSE(script->IsRunGuide());
}

TEST_F(EventDungeonIntroductionTest, WithoutItsDungeonListedTheIntroductionEndsAtHome) {
  const RegionForTest region(eGlobalType::WL);
  Dialogue_EventDungeon* script = Open({10});
  ASSERT_NE(script, nullptr);
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_EventDungeon";
  // The first step asks for dungeon 99, while dungeon 10 alone is listed. The guide therefore has
  // no row to point at.
  context.Row(Dialogue_EventDungeon::kGuideScene, 1, 99);
  script->set_Context(&context);
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(2);
  // The talk still runs to its end; the missing dungeon matters when the guide is about to start.
  // The introduction then counts as done and is not due again.
  script->OnDialogueTalkFinished(Dialogue_EventDungeon::kIntroTalk);
  EXPECT_FALSE(script->IsRunGuide());
  EXPECT_FALSE(script->IsOnSelectedDungeon());
  EXPECT_FALSE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::SpecialDungeon));
  // No guide; with no unlock popup pending the player is taken home at once rather than left here.
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{"talk 9905", "load PAGE_Main"}));
}

// Choosing rows and difficulties: the selection mark follows the shown dungeon, a cached dungeon
// asks nothing, a dungeon without difficulties has one button, and a difficulty without limits of
// its own counts as its main dungeon while ready still enters the difficulty itself.
TEST_F(EventDungeonPageTest,
       TheMarkFollowsTheChosenRowAndALimitlessDifficultyCountsAsItsMainDungeon) {
  CacheDungeon(1, 5, 30);
  CS_EventDungeonListData second = Listed(20);
  // Works on a copy of the cached list, adds the second dungeon and stores the whole again. The
  // list has to be cached by then, which CacheDungeon sees to.
  std::vector<CS_EventDungeonListData> list = *PlayerEventDungeonData::Instance().ListCached();
  list.push_back(second);
  PlayerEventDungeonData::Instance().UpdateList(true, list);
  CS_EventDungeonData main = Detail(10, 10, {11});
  // Only the main record has a daily maximum. Difficulty 11 has none, so its entries are counted
  // under number 10, while the page goes on showing 11.
  main.entrance_data.daily_max_enter = 4;
  CS_EventDungeonData lone = Detail(20, 20);
  PlayerEventDungeonData::Instance().UpdateDataCached(
      std::vector<CS_EventDungeonData>{main, Detail(11, 10), lone});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->CurrData().has_value());
  EXPECT_EQ(page->CurrData()->dungeon_idn, 11);
  EXPECT_EQ(page->CurrentSelectedIDN(), 10) << "the difficulty has no limits of its own";
  // The mark is hidden by its alpha and its object stays active, so the alpha is what has to be
  // compared.
  const auto marked = [&](int row) {
    return h_
        .Find<UISprite>("**/PAGE_EventDungeon/DungeonList/Dungeon_" + std::to_string(row) +
                        "/Selected")
        ->alpha();
  };
  EXPECT_FLOAT_EQ(marked(0), 1.0f);
  EXPECT_FLOAT_EQ(marked(1), 0.0f);

  h_.Tap("**/PAGE_EventDungeon/DungeonList/Dungeon_1");
  EXPECT_TRUE(s_.Sent("C2G_EventDungeonDataGet").empty()) << "both dungeons' details are cached";
  EXPECT_EQ(page->CurrData()->dungeon_idn, 20);
  EXPECT_FLOAT_EQ(marked(0), 0.0f);
  EXPECT_FLOAT_EQ(marked(1), 1.0f);
  EXPECT_TRUE(h_.Find("**/PAGE_EventDungeon/Difficulties/Difficulty_0")->activeSelf());
  // The single button shows the dungeon's own level: 20 gives level 11.
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/Difficulties/Difficulty_0/Label"), "XI")
      << "its own level";
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/Difficulties/Difficulty_1")->activeSelf());

  h_.Tap("**/PAGE_EventDungeon/DungeonList/Dungeon_0");
  // Coming back to the row, the page works out the default anew and finds 11 as before.
  EXPECT_EQ(page->CurrData()->dungeon_idn, 11) << "the default difficulty again";
  h_.Tap("**/PAGE_EventDungeon/Btn_Ready");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Support"));
  EXPECT_EQ(PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 11)
      << "ready enters the difficulty";
  // Two numbers are remembered: the difficulty to enter and the dungeon under which it is listed.
  // The second is what finds the row again.
  EXPECT_EQ(PlayerEventDungeonData::Instance().LAST_SELECTED_LIST_DUNGEON_IDN, 10);
}

// Nothing is put into the model, and the list's answer is empty as well. The title then carries
// the message, and no record is current.
TEST_F(EventDungeonPageTest, WithoutACachedListThePageSaysSoHidesItsListsAndReadyDoesNothing) {
  LoadStringTable({{"PAGE_EventDungeon_ListEmpty", "no dungeons open"}});
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/DungeonTitle"), "no dungeons open");
  EXPECT_FALSE(page->CurrData().has_value());
  // The list is hidden through its panel's alpha while the difficulties are switched off as
  // objects, so each is checked in its own way.
  EXPECT_FLOAT_EQ(h_.Find<UIPanel>("**/PAGE_EventDungeon/DungeonList")->alpha(), 0.0f);
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/Difficulties")->activeSelf());
  EXPECT_TRUE(h_.Find("**/PAGE_EventDungeon/Loading")->activeSelf());
  // Without a current record there is nothing to enter, so the tap must not lead to the
  // preparation page.
  h_.Tap("**/PAGE_EventDungeon/Btn_Ready");
  h_.Frames(3);
  EXPECT_EQ(h_.Find("**/PAGE_Support"), nullptr);
}

}  // namespace

namespace {

// Dungeon 10 with nine difficulties (levels I to X); the account meets the hardest.
void CacheManyDifficulties() {
  // The linked records 11 to 19 ask for account levels 1 to 9, which level 12 meets in each case.
  // The highest minimum belongs to 19, so that is the default, and its button is the last of ten.
  CS_EventDungeonListData entry = Listed(10);
  std::vector<CS_EventDungeonDataShort> shorts{Short(10, 1)};
  std::vector<int32_t> links;
  std::vector<CS_EventDungeonData> details;
  for (int32_t idn = 11; idn <= 19; ++idn) {
    shorts.push_back(Short(idn, idn - 10));
    links.push_back(idn);
    details.push_back(Detail(idn, 10));
  }
  entry.dungeon_short_data_list = shorts;
  // A second dungeon without difficulties, with which the test can check that the row of buttons
  // goes back to its start.
  CS_EventDungeonListData lone = Listed(30);
  lone.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{Short(30, 1)};
  PlayerEventDungeonData::Instance().UpdateList(true,
                                                std::vector<CS_EventDungeonListData>{entry, lone});
  // Added after the loop, when the links are complete. The main record is found by its number, so
  // its place in the list does not matter.
  details.push_back(Detail(10, 10, links));
  details.push_back(Detail(30, 30));
  PlayerEventDungeonData::Instance().UpdateDataCached(details);
}

TEST_F(EventDungeonPageTest, TheDifficultyRowMovesToTheChosenButtonWhichAloneTakesTheSecondState) {
  CacheManyDifficulties();
  PAGE_EventDungeon* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->CurrData().has_value());
  EXPECT_EQ(page->CurrData()->dungeon_idn, 19);
  auto* row = h_.Find<UIDraggablePanel2>("**/PAGE_EventDungeon/Difficulties");
  ASSERT_NE(row, nullptr);
  // The view holds five buttons, so the last of ten can be in sight only if the row has moved on
  // from its first button.
  EXPECT_GT(row->HeadIDX(), 0) << "the tenth button lies beyond the first five";
  // Reads which picture the button shows: 1 for the chosen one, 0 for another and -1 when the
  // button is not found.
  const auto state = [&](int button) {
    auto* states = h_.Find<UISpriteMulti>("**/PAGE_EventDungeon/Difficulties/Difficulty_" +
                                          std::to_string(button));
    return states != nullptr ? states->activeIndex() : -1;
  };
  const auto colour = [&](int button) {
    auto* label = h_.Find<UILabel>("**/PAGE_EventDungeon/Difficulties/Difficulty_" +
                                   std::to_string(button) + "/Label");
    // A transparent black, which is neither of the two colours expected, so a missing label fails
    // the comparison.
    return label != nullptr ? label->color() : engine::Color(0, 0, 0, 0);
  };
  const engine::Color white = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::White);
  const engine::Color beige = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong);
  EXPECT_EQ(state(9), 1);
  EXPECT_EQ(colour(9), white);
  EXPECT_EQ(state(8), 0);
  EXPECT_EQ(colour(8), beige);
  EXPECT_EQ(s_.Label("**/PAGE_EventDungeon/Difficulties/Difficulty_9/Label"), "X");

  // Choosing the neighbour has to change two buttons: 8 takes the second state and the white text,
  // and 9 gives both up.
  h_.Tap("**/PAGE_EventDungeon/Difficulties/Difficulty_8");
  EXPECT_EQ(page->CurrData()->dungeon_idn, 18);
  EXPECT_EQ(state(8), 1);
  EXPECT_EQ(colour(8), white);
  EXPECT_EQ(state(9), 0);
  EXPECT_EQ(colour(9), beige);

  // A dungeon without difficulties takes the row back to its start.
  h_.Tap("**/PAGE_EventDungeon/DungeonList/Dungeon_1");
  EXPECT_EQ(page->CurrData()->dungeon_idn, 30);
  // With a single button the row must not stay scrolled to where the tenth one was; otherwise the
  // button would lie out of sight.
  EXPECT_EQ(row->HeadIDX(), 0);
  EXPECT_EQ(state(0), 1);
}

// No details are cached here, so the page has to wait for an answer, and the icon is examined on
// both sides of it.
TEST_F(EventDungeonPageTest, TheLoadingIconTurnsOnlyWhileDetailsAreFetched) {
  CacheDungeon(1, 5, 30);
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_EventDungeon"));
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EventDungeonDataGet").size(), 1u);
  auto* spin = h_.Find<TweenRotation>("**/PAGE_EventDungeon/Loading/1_Icon");
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->enabled());
  // The rotation is compared over 0.3 seconds. The icon needs a full second for one turn, so it
  // cannot be back at its starting angle by then.
  const engine::Quaternion before = spin->transform().localRotation();
  h_.Seconds(0.3f);
  const engine::Quaternion after = spin->transform().localRotation();
  EXPECT_FALSE(before.x == after.x && before.y == after.y && before.z == after.z &&
               before.w == after.w)
      << "the icon turns";
  const std::vector<CS_EventDungeonData> details{Detail(10, 10, {11, 12}), Detail(11, 10),
                                                 Detail(12, 10)};
  PlayerEventDungeonData::Instance().UpdateDataCached(details);
  G2C_EventDungeonDataGetAck detail;
  detail.event_dungeon_data_list = details;
  s_.Answer("C2G_EventDungeonDataGet", detail);
  h_.Frames(2);
  // The turning is stopped as well as the icon hidden, so no animation goes on unseen.
  EXPECT_FALSE(spin->enabled());
  EXPECT_FALSE(h_.Find("**/PAGE_EventDungeon/Loading")->activeSelf());
}

TEST_F(EventDungeonPageTest, TheChosenRowIsCentredAndARowsPictureComesOnlyFromAPlainName) {
  // Twelve dungeons, 40 to 51, are more than the view can hold, so the position of the list can be
  // checked. The first one has a picture name that the page refuses.
  std::vector<CS_EventDungeonListData> list;
  for (int32_t idn = 40; idn < 52; ++idn) {
    CS_EventDungeonListData entry = Listed(idn);
    CS_EventDungeonDataShort own = Short(idn, 1);
    if (idn == 40) own.bg_image = "../../save/account.xml";
    entry.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{own};
    list.push_back(entry);
  }
  PlayerEventDungeonData::Instance().UpdateList(true, list);
  std::vector<CS_EventDungeonData> details;
  for (int32_t idn = 40; idn < 52; ++idn) details.push_back(Detail(idn, idn));
  PlayerEventDungeonData::Instance().UpdateDataCached(details);
  s_.CaptureRequests();
  // The page's arguments are the result of a start and the preferred dungeon. Number 49 is the
  // tenth of the list, which is row 9.
  ASSERT_TRUE(s_.Load("PAGE_EventDungeon", {eEventDungeonStartResult::Success, int32_t{49}}));
  s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
  h_.Frames(3);
  auto* page = h_.Find<PAGE_EventDungeon>("**/PAGE_EventDungeon");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CurrData()->dungeon_idn, 49);
  auto* rows = h_.Find<UIDraggablePanel2>("**/PAGE_EventDungeon/DungeonList");
  ASSERT_NE(rows, nullptr);
  // Row 9 of twelve in a view about six rows high: about three rows stand above it.
  EXPECT_NEAR(rows->HeadIDX(), 9 - 3, 1);
  auto* shown = h_.Find<WQYarrow_ImageLoader>("**/PAGE_EventDungeon/DungeonList/Dungeon_9/BGImage");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ImageTag(), "dungeon_ISIZE_bg_event.png");

  h_.Tap("**/PAGE_EventDungeon/DungeonList/Dungeon_6");
  EXPECT_EQ(page->CurrData()->dungeon_idn, 46);
  // Sets the list up again with the first dungeon as the preferred one. The row cannot be centred
  // there, as nothing stands above it, so the list ends at its start.
  page->SetupDungeonList(40);
  h_.Frames(3);
  EXPECT_EQ(rows->HeadIDX(), 0);
  auto* unsafe =
      h_.Find<WQYarrow_ImageLoader>("**/PAGE_EventDungeon/DungeonList/Dungeon_0/BGImage");
  ASSERT_NE(unsafe, nullptr);
  // The image loader is present in the row but was never given an image, so no load is started for
  // that name.
  EXPECT_FALSE(unsafe->IsSetup()) << "a name leading out of the image cache loads nothing";
}

// The models open the page through the shell's own port with the values the page reads: the
// entry's preferred dungeon is chosen, and a start the server refused shows why on the page.
TEST_F(EventDungeonPageTest, TheModelsOpenThePageOnTheirDungeonOrWithTheRefusedStartsReason) {
  // Installs the port that the running game uses, so that the models really open the page and the
  // arguments they pass are tested along with it.
  PlayerUiPort::Install(StartClientPorts::MakePlayerUi());
  // Puts three dungeons and their details into the model. It is called anew for each case, because
  // a refused start empties the list.
  const auto cache = [] {
    std::vector<CS_EventDungeonListData> list;
    std::vector<CS_EventDungeonData> details;
    for (int32_t idn = 40; idn < 43; ++idn) {
      CS_EventDungeonListData entry = Listed(idn);
      entry.dungeon_short_data_list = std::vector<CS_EventDungeonDataShort>{Short(idn, 1)};
      list.push_back(entry);
      details.push_back(Detail(idn, idn));
    }
    PlayerEventDungeonData::Instance().UpdateList(true, list);
    PlayerEventDungeonData::Instance().UpdateDataCached(details);
  };
  // Returns a function that delivers a refused start to the battle model, as the server's answer
  // would. The result is captured by value, since the function runs only later, inside the loop.
  const auto refused = [](eEventDungeonStartResult result) {
    return [result] {
      G2C_EventDungeonBattleStartAck ack;
      ack.result = result;
      BattleData::Instance().OnEventDungeonBattleStartAck(ack);
    };
  };
  struct Case {
    const char* what;
    std::function<void()> open;
    int32_t selected;  // 0: not looked at (the refusal empties the model's list)
    std::string toast;
  };
  const Case cases[] = {
      {"the entry's preferred dungeon",
       [] { PlayerEventDungeonData::Instance().LoadEventDungeon(41); }, 41, ""},
      {"a start out of its time", refused(eEventDungeonStartResult::TimeNotAvailable), 0,
       "PAGE_EventDungeon_TimNotAvailable"},
      {"a start short of its item", refused(eEventDungeonStartResult::GameItemNotEnough), 0,
       "COMMON_NotEnoughGameItem"},
  };
  s_.CaptureRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the main page, so that reaching the event page is the work of the
    // model and not left over from the case before.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    cache();
    c.open();
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_EventDungeon"));
    // Read as soon as the page is there and before the list is answered: the reason for a refusal
    // does not wait for the list.
    if (!c.toast.empty()) {
      EXPECT_EQ(s_.Toast(), c.toast);
    }
    s_.Answer("C2G_EventDungeonListGet", G2C_EventDungeonListGetAck{});
    h_.Frames(3);
    auto* page = h_.Find<PAGE_EventDungeon>("**/PAGE_EventDungeon");
    ASSERT_NE(page, nullptr);
    if (c.selected != 0) {
      ASSERT_TRUE(page->CurrData().has_value());
      EXPECT_EQ(page->CurrData()->dungeon_idn, c.selected);
    }
  }
}

}  // namespace
