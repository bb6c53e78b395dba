/*
 * Drives the achievement page inside a booted shell scene with a small achievement table and a
 * captured network. Each test goes through Open, which loads the page, puts records into
 * PlayerAchieveData and then answers the page's fetch. After that the tests tap or call the page
 * and read back tabs, row texts, button states and the requests sent. The model has to be updated
 * by hand before each answer, because the captured answers don't do it.
 */
#include "screens/event/PAGE_Achievement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "data/AchievementInfoManager.h"
#include "data/LocalizeText.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/IconAlarmManager.h"

namespace {

using Cat = eACHIEVEMENT_CATEGORY_TYPE;

// Achievement 11: general, a plain count; 12: battle; 21: adventure, the clear stars of a world
// dungeon (steps 1 to 4); 22: adventure, a heavenial clear.
void LoadAchievements() {
  // Achievement 21 repeats its number once per step, and the later steps give just their value and
  // icon. Step 2 is the one expected to read as hard, and step 4 is there to go past the last
  // named difficulty.
  AchievementInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Achievement">)"
      R"(<Row IDN="11" AchieveGroup="None" Category="General" AchieveStep="1" AchieveValue="1500" IconID="a11" RewardType="Gold" RewardCount="100"/>)"
      R"(<Row IDN="12" Category="Battle" AchieveStep="1" AchieveValue="5" IconID="a12" RewardType="Gold" RewardCount="100"/>)"
      R"(<Row IDN="21" AchieveGroup="Dungeon1_ClearStar" Category="Adventure" AchieveStep="1" AchieveValue="3" IconID="a21" RewardType="Gem" RewardCount="5"/>)"
      R"(<Row IDN="21" AchieveStep="2" AchieveValue="3" IconID="a21"/>)"
      R"(<Row IDN="21" AchieveStep="3" AchieveValue="3" IconID="a21"/>)"
      R"(<Row IDN="21" AchieveStep="4" AchieveValue="3" IconID="a21"/>)"
      R"(<Row IDN="22" AchieveGroup="HeavenialClear" Category="Adventure" AchieveStep="1" AchieveValue="1005" IconID="a22" RewardType="Gem" RewardCount="5"/>)"
      R"(</DataList>)");
  // The [#v] mark is where the step's value goes: 1500 in the first text gives "win 1,500 times".
  // Achievements 12 and 22 have no description text, so the tests don't read theirs.
  LoadStringTable({{"TBL_Achievement_Description_11", "win [#v] times"},
                   {"TBL_Achievement_Description_21", "clear on [#v]"},
                   {"PAGE_Achievement_Hard", "hard"}});
}

// Completion is passed in and not worked out from the progress, so a test must keep the two in
// agreement itself. The step is narrowed to uint8_t and has to stay within 0 to 255.
CS_AchievementData Record(int idn, int step, int progress, bool completed) {
  CS_AchievementData record;
  record.achievement_idn = idn;
  record.achieve_step = static_cast<uint8_t>(step);
  record.progress_value = progress;
  record.is_completed = completed;
  return record;
}

class AchievementPageTest
    : public ::testing::Test,
      public player_testing::RequestLog<C2G_AchievementGet, C2G_AchievementTakeReward> {
 protected:
  void SetUp() override {
    RegisterPAGE_AchievementTemplate();
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    G2C_AccountLoginAck login;
    login.game_config.achievement_version = 1;
    PlayerData::Instance().SetupFromLogin(login);
    LoadAchievements();
    live_ = std::make_unique<shell_testing::LiveGame>();
    // Capture starts last, so the request log covers what the tests cause and not the setup above.
    CaptureRequests();
  }
  void TearDown() override {
    // Capture is dropped first, so nothing sent while the rest is torn down reaches this fixture's
    // log.
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    DialogueManager::ClearInstance();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  // Loads the page and answers its fetch with the records, as the dispatch leaves the model.
  void Open(std::vector<CS_AchievementData> records) {
    // A failed ASSERT in this helper returns from Open alone. The calling test still goes on and
    // may then fail for lack of a page.
    s_.main->LoadPage(PAGE_Achievement::kPageName);
    ASSERT_TRUE(s_.RunUntilPage(PAGE_Achievement::kPageName, 120));
    h_.Frames(3);
    ASSERT_EQ(Sent("C2G_AchievementGet").size(), 1u);
    CS_AchievementContainer container;
    container.updated_list = std::move(records);
    // The answer below is empty, so the page has to find the records in the model. With the two
    // steps swapped, it would choose its opening tab before the records were there.
    PlayerAchieveData::Instance().UpdateAchievement(container);
    Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
    h_.Frames(3);
  }
  // Dereferences the search result unchecked, so call it once Open has loaded the page.
  PAGE_Achievement& Page() { return *engine::FindObjectOfType<PAGE_Achievement>(); }
  // Gives the first row carrying the number, or null when the open tab lists no such achievement.
  // Look the row up again after a refresh instead of keeping the pointer.
  UIAchieveContent* Row(int idn) {
    std::vector<UIAchieveContent*> rows;
    Page().gameObject().GetComponentsInChildren(rows, false);
    for (UIAchieveContent* row : rows) {
      if (row->IDN() == idn) return row;
    }
    return nullptr;
  }
  static std::string Text(LocalizeText& text) { return text.GetText(); }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

TEST_F(AchievementPageTest, ItOpensOnTheFirstCategoryWithARewardAndItsTabsMarkTheirRewards) {
  // Achievement 11 stands at 3 of 1500 and 21 is completed, so General is passed over and the page
  // opens on Adventure, the third tab at index 2.
  Open({Record(11, 1, 3, false), Record(21, 2, 3, true)});
  ASSERT_NE(Page().CurrentTab(), nullptr);
  EXPECT_EQ(Page().CurrentTab()->Category(), Cat::Adventure);
  ASSERT_EQ(Page().TabButtons().size(), 3u);
  // Index 1 is the highlighted look of a tab.
  EXPECT_EQ(Page().TabButtons()[2]->m_TabSprite->activeIndex(), 1);
  h_.Frames(2);
  EXPECT_EQ(Page().TabButtons()[0]->m_Alarm->m_Icon->alpha(), 0.0f);
  EXPECT_EQ(Page().TabButtons()[2]->m_Alarm->m_Icon->alpha(), 1.0f);
  // The clear-star step names its difficulty; the heavenial clear shows its raw progress.
  ASSERT_NE(Row(21), nullptr);
  EXPECT_EQ(Text(*Row(21)->m_AchieveDescription), "clear on hard");
  EXPECT_TRUE(Row(21)->m_TakeBTN->isEnabled());
  ASSERT_NE(Row(22), nullptr);
  // No record was given for 22, yet it is listed at its first step with progress 0. The 1,005 is
  // the table's value as it stands, whereas PAGE_Quest takes 1000 off and would show 0 / 5.
  EXPECT_EQ(Row(22)->m_Progress->text(), "( 0 / 1,005 )");

  h_.Tap("**/PAGE_Achievement/Tabs/Tab0");
  h_.Frames(2);
  EXPECT_EQ(Page().CurrentTab()->Category(), Cat::General);
  ASSERT_NE(Row(11), nullptr);
  EXPECT_EQ(Text(*Row(11)->m_AchieveDescription), "win 1,500 times");
  EXPECT_EQ(Row(11)->m_Progress->text(), "( 3 / 1,500 )");
  EXPECT_FALSE(Row(11)->m_TakeBTN->isEnabled());
}

TEST_F(AchievementPageTest, WithoutRewardsItOpensOnGeneralAndAStepPastTheThirdHasNoDifficulty) {
  Open({Record(21, 4, 1, false)});
  EXPECT_EQ(Page().CurrentTab()->Category(), Cat::General);
  // The rows are read straight after this call with no frame in between, so switching tabs must
  // fill the list at once.
  Page().OnClickedTab(Cat::Adventure, true);
  ASSERT_NE(Row(21), nullptr);
  // With no difficulty name, the mark is replaced by nothing and the space before it stays.
  EXPECT_EQ(Text(*Row(21)->m_AchieveDescription), "clear on ");
}

TEST_F(AchievementPageTest, ACompletedStepIsTakenAndAnUncompletedOneSendsNothing) {
  Open({Record(11, 1, 1500, true), Record(12, 1, 1, false)});
  EXPECT_EQ(Page().CurrentTab()->Category(), Cat::General);
  // Achievement 12 is at 1 of 5 and sits in the Battle category while General is open, so the
  // refusal rests on the record and not on the visible rows.
  Page().OnClickedTake(12);
  EXPECT_TRUE(Sent("C2G_AchievementTakeReward").empty());
  // The tap goes to a screen point over the button in the row that carries 11, so it also checks
  // that the button can be hit where it is drawn.
  engine::Transform* button = Row(11)->transform().Find("Btn_Take");
  ASSERT_NE(button, nullptr);
  engine::Vector2 point;
  std::string why;
  ASSERT_TRUE(UIPath::ScreenPointOf(button->gameObject(), point, &why)) << why;
  h_.TapAt(point);
  ASSERT_EQ(Sent("C2G_AchievementTakeReward").size(), 1u);
  EXPECT_EQ(Sent("C2G_AchievementTakeReward")[0]->As<C2G_AchievementTakeReward>().achievement_idn,
            11);
  // As the dispatch leaves the model: every step taken.
  CS_AchievementContainer container;
  CS_AchievementFinishedData finished;
  finished.achievement_idn = 11;
  container.finished_list = std::vector<CS_AchievementFinishedData>{finished};
  PlayerAchieveData::Instance().UpdateAchievement(container);
  G2C_AchievementTakeRewardAck ack;
  ack.achievement_idn = 11;
  ack.real_reward_list = std::vector<CS_RewardData>{CS_RewardData{}};
  // Makes the optional present with default contents, so the answer counts as having reward data
  // to apply.
  ack.reward_data.emplace();
  Answer("C2G_AchievementTakeReward", ack);
  // The dimming comes after the reward presentation, so the test waits for it. The row is looked
  // up anew at each check because the list may be rebuilt meanwhile, and 0.5 is exact in a float,
  // so the equality holds.
  ASSERT_TRUE(h_.RunUntil([&] { return Row(11) != nullptr && Row(11)->m_Disable->alpha() == 0.5f; },
                          300, "the finished achievement is dimmed"));
  EXPECT_FALSE(Row(11)->m_TakeBTN->isEnabled());
}

}  // namespace
