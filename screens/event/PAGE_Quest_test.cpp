/*
 * Tests the quest page in a live shell: missions go into PlayerMissionData, the page is loaded,
 * and the server's answers are fed in by hand. Open stores the missions before it loads the page,
 * because the page picks its opening tab from them, and AnswerMissions then completes the fetch
 * the page started. The tests read the list and reset times of the mission body, tap a row's
 * button and a tab, and compare the requests that went out.
 */
#include "screens/event/PAGE_Quest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/EventScene_test.h"

namespace {

using KVL::DateTime;
using Cycle = eMISSION_CYCLE_TYPE;

// A Sunday.
const DateTime kNow(2026, 5, 3, 15, 0, 0);

// Progress follows the completed flag: 5 of 5 when completed, otherwise 2 of 5. A reward waits to
// be taken when completed is set and taken is not.
CS_MissionData Mission(int idn, Cycle cycle, bool completed, bool taken = false) {
  CS_MissionData mission;
  mission.mission_idn = idn;
  mission.cycle_type = cycle;
  mission.mission_value = 5;
  mission.progress_value = completed ? 5 : 2;
  mission.is_completed = completed;
  mission.is_taked = taken;
  mission.reward_info.reward_type = eREWARD_TYPE::Gold;
  mission.reward_info.reward_count = 100;
  return mission;
}

class QuestPageTest : public event_testing::LiveShellTest<C2G_MissionGet, C2G_MissionTakeReward,
                                                          C2G_AchievementGet> {
 protected:
  void SetUp() override {
    RegisterPAGE_QuestTemplate();
    Boot(kNow);
  }
  // Empty params leave the choice of tab to the page. A failed ASSERT in here returns from Open
  // alone, so the test body still runs on.
  void Open(std::vector<CS_MissionData> missions, ValueArray params = {}) {
    PlayerMissionData::Instance().UpdateMission(missions, kNow);
    s_.main->LoadPage(PAGE_Quest::kPageName, std::move(params));
    ASSERT_TRUE(s_.RunUntilPage(PAGE_Quest::kPageName, 120));
    h_.Frames(3);
  }
  // The answer carries no missions, and the ones stored by Open are still shown afterwards.
  void AnswerMissions() {
    Answer("C2G_MissionGet", G2C_MissionGetAck{});
    h_.Frames(2);
  }
  // Call it after Open, since the found page is dereferenced at once.
  PAGE_Quest& Page() { return *engine::FindObjectOfType<PAGE_Quest>(); }
};

TEST_F(QuestPageTest, ItOpensOnTheFirstCycleWithARewardAndAMondayWeekStartsOnTheMondayBefore) {
  // The daily mission is unfinished, while weekly and monthly each have a reward waiting, so
  // weekly wins as the earlier cycle.
  Open({Mission(1, Cycle::Daily, false), Mission(2, Cycle::Weekly, true),
        Mission(3, Cycle::Monthly, true), Mission(4, Cycle::Weekly, false),
        Mission(5, Cycle::Weekly, true, true)});
  EXPECT_EQ(Page().CurrentQuestType(), eQUEST_TYPE::MissionWeekly);
  ASSERT_EQ(Sent("C2G_MissionGet").size(), 1u);
  AnswerMissions();
  UIPageQuestMission& body = *Page().m_MissionBody;
  EXPECT_TRUE(body.IsShow());
  std::vector<int> shown;
  for (const CS_MissionData& mission : body.MissionList()) shown.push_back(mission.mission_idn);
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 5}));
  // Sunday 3 May still belongs to the week that began on Monday 27 April; the next reset is the
  // coming midnight.
  EXPECT_EQ(body.PrevResetTime(), DateTime(2026, 4, 27, 0, 0, 0));
  EXPECT_EQ(body.NextResetTime(), DateTime(2026, 5, 4, 0, 0, 0));
  EXPECT_NE(body.m_TimeProgressText->GetText().find("PAGE_Quest_MissionResetTime"),
            std::string::npos);
}

TEST_F(QuestPageTest, ARowTakesItsCompletedMissionAndACycleWithOnlyItsBonusShowsNoMission) {
  // A mission of this base type is kept out of the list, and as the one monthly mission it leaves
  // that cycle empty.
  CS_MissionData bonus = Mission(10001, Cycle::Monthly, false);
  bonus.mission_base_type = eMissionBaseType::CompleteMission;
  Open({Mission(2, Cycle::Weekly, true), bonus}, {eQUEST_TYPE::MissionWeekly});
  AnswerMissions();
  UIPageQuestMission& body = *Page().m_MissionBody;
  std::vector<UIPageQuestMissionContent*> rows;
  body.gameObject().GetComponentsInChildren(rows, false);
  UIPageQuestMissionContent* row = nullptr;
  for (UIPageQuestMissionContent* candidate : rows) {
    if (candidate->MissionIdn() == 2) row = candidate;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsEnable());
  engine::Transform* button = row->transform().Find("Btn_Take");
  ASSERT_NE(button, nullptr);
  engine::Vector2 point;
  std::string why;
  ASSERT_TRUE(UIPath::ScreenPointOf(button->gameObject(), point, &why)) << why;
  h_.TapAt(point);
  ASSERT_EQ(Sent("C2G_MissionTakeReward").size(), 1u);
  EXPECT_EQ(Sent("C2G_MissionTakeReward").back()->As<C2G_MissionTakeReward>().mission_idn, 2);
  EXPECT_FALSE(body.IsTimeCheck()) << "the countdown waits for the answer";
  Answer("C2G_MissionTakeReward", G2C_MissionTakeRewardAck{});
  EXPECT_TRUE(body.IsTimeCheck());

  h_.Tap("**/PAGE_Quest/Tabs/Tab3_MissionMonthly");
  h_.Frames(2);
  EXPECT_EQ(Page().CurrentQuestType(), eQUEST_TYPE::MissionMonthly);
  EXPECT_TRUE(body.MissionList().empty());
  EXPECT_EQ(body.m_TimeProgressText->GetText(), "PAGE_Quest_NotMission");
}

TEST_F(QuestPageTest, TheAchievementTabFetchesTheAchievementsAndAShortcutNamesATab) {
  Open({}, {eQUEST_TYPE::Achievement});
  EXPECT_EQ(Page().CurrentQuestType(), eQUEST_TYPE::Achievement);
  EXPECT_TRUE(Page().m_AchievementBody->IsShow());
  EXPECT_EQ(Sent("C2G_AchievementGet").size(), 1u);
  struct Case {
    const char* text;
    eQUEST_TYPE type;
  };
  // A shortcut is read as an enumerator name or as a whole number: "4" gives MissionMonthly, while
  // "2x" is refused and not read as 2. A text that can't be read still yields one parameter, None;
  // an empty text yields none at all.
  for (const Case& c : std::vector<Case>{{"MissionWeekly", eQUEST_TYPE::MissionWeekly},
                                         {"4", eQUEST_TYPE::MissionMonthly},
                                         {"nonsense", eQUEST_TYPE::None},
                                         {"2x", eQUEST_TYPE::None}}) {
    const ValueArray params = Page().ConvertShortcutParams(c.text);
    ASSERT_EQ(params.size(), 1u) << c.text;
    EXPECT_EQ(*params[0].As<eQUEST_TYPE>(), c.type) << c.text;
  }
  EXPECT_TRUE(Page().ConvertShortcutParams("").empty());
}

}  // namespace
