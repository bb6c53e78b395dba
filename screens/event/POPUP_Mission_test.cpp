/*
 * Runs the popup against scripted server answers, with simulated frames and taps. The fixture
 * opens it shortly before midnight and answers the first fetch with four missions; the tests then
 * check the order and look of the rows, the taking of a reward and the new fetch on the next day.
 * The popup reads its missions from the player model, so the tests update that model before they
 * send an answer.
 */
#include "screens/event/POPUP_Mission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPath.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/event/EventScene_test.h"

namespace {

using KVL::DateTime;
using Cycle = eMISSION_CYCLE_TYPE;

// Completion is derived from the numbers: 3 of 3 is completed, 1 of 4 is not. Whether the reward
// was taken is set separately.
CS_MissionData Mission(int idn, Cycle cycle, int progress, int target, bool taken = false) {
  CS_MissionData mission;
  mission.mission_base_type = eMissionBaseType::Normal;
  mission.mission_idn = idn;
  mission.cycle_type = cycle;
  mission.mission_value = target;
  mission.progress_value = progress;
  mission.is_completed = progress >= target;
  mission.is_taked = taken;
  mission.reward_info.reward_type = eREWARD_TYPE::Gold;
  mission.reward_info.reward_count = 100;
  return mission;
}

class MissionPopupTest
    : public event_testing::LiveShellTest<C2G_MissionGet, C2G_MissionTakeReward> {
 protected:
  void SetUp() override {
    RegisterPOPUP_MissionTemplate();
    // Two seconds before midnight, so the day change comes within a short run.
    Boot(DateTime(2026, 5, 1, 23, 59, 58));
    POPUP_Mission::OpenPopup();
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(3);
    ASSERT_EQ(Sent("C2G_MissionGet").size(), 1u);
    AnswerFetch();
  }
  // The fetch answered as the dispatch leaves the model first.
  void AnswerFetch() {
    // The missions go in as 20, 10, 30, 40, so the order the tests expect can come only from
    // sorting. The time passed here is what the popup's day check compares with.
    PlayerMissionData::Instance().UpdateMission(
        std::vector<CS_MissionData>{
            Mission(20, Cycle::Weekly, 5, 5), Mission(10, Cycle::Daily, 3, 3),
            Mission(30, Cycle::Daily, 9, 9, true), Mission(40, Cycle::Daily, 1, 4)},
        TolvTime::REAL_TIME());
    Answer("C2G_MissionGet", G2C_MissionGetAck{});
    h_.Frames(2);
  }
  POPUP_Mission& Popup() { return *h_.Find<POPUP_Mission>("**/POPUP_Mission"); }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (const CS_MissionData& m : Popup().MissionSortedList()) ids.push_back(m.mission_idn);
    return ids;
  }
  // Finds a row by the id that Setup stored in it, not by its position, and returns null if no row
  // shows that mission.
  UIMissionContent* Row(int idn) {
    std::vector<UIMissionContent*> rows;
    Popup().gameObject().GetComponentsInChildren(rows, false);
    for (UIMissionContent* row : rows) {
      if (row->IDN() == idn) return row;
    }
    return nullptr;
  }
  // Taps the button's point on the screen, so the touch handling and the button's binding are
  // tested too. A failed ASSERT leaves only this helper; the test itself goes on.
  void TapTake(int idn) {
    engine::Transform* button = Row(idn)->transform().Find("Btn_Take");
    ASSERT_NE(button, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(button->gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }
};

TEST_F(MissionPopupTest, UntakenBeforeTakenThenCompletedThenCycleAndTakenRowsAreDimmed) {
  // 10, 20 and 40 are untaken and come before the taken 30. Completed 20 precedes uncompleted 40
  // although it is weekly, and among the completed ones daily 10 precedes weekly 20.
  EXPECT_EQ(Order(), (std::vector<int>{10, 20, 40, 30}));
  const struct {
    int idn;
    int button;
    const char* label;
    bool enabled;
    float dim;
    const char* progress;
  } cases[] = {{10, 1, "POPUP_Mission_TakeEnable", true, 0.0f, "( 3 / 3 )"},
               {40, 0, "POPUP_Mission_Link", true, 0.0f, "( 1 / 4 )"},
               {30, 1, "POPUP_Mission_TakeEnable", false, 0.5f, "( 9 / 9 )"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idn);
    UIMissionContent* row = Row(c.idn);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_TakeBTNMulti->activeIndex(), c.button);
    // The label is expected to show the text key itself.
    EXPECT_EQ(row->m_TakeBTNTXT->gameObject().GetComponent<UILabel>()->text(), c.label);
    EXPECT_EQ(row->m_TakeBtn->isEnabled(), c.enabled);
    EXPECT_EQ(row->m_Disable->alpha(), c.dim);
    EXPECT_EQ(row->m_Progress->text(), c.progress);
  }
}

TEST_F(MissionPopupTest, ACompletedMissionIsTakenAndTheListRefreshesAfterTheRewards) {
  TapTake(10);
  ASSERT_EQ(Sent("C2G_MissionTakeReward").size(), 1u);
  EXPECT_EQ(Sent("C2G_MissionTakeReward")[0]->As<C2G_MissionTakeReward>().mission_idn, 10);
  // Marks the mission as taken before the answer arrives, since the popup only rereads the model.
  PlayerMissionData::Instance().OnTakeMissionReward(10);
  G2C_MissionTakeRewardAck ack;
  ack.mission_idn = 10;
  // Reward list and apply data are both filled, which sends OnTake into the reward presentation
  // instead of an early return.
  ack.real_reward_list = std::vector<CS_RewardData>{Mission(10, Cycle::Daily, 3, 3).reward_info};
  ack.reward_data.emplace();
  Answer("C2G_MissionTakeReward", ack);
  // The order changes only when the presentation has ended, so the test waits for it. Mission 10
  // joins the taken group ahead of 30.
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return Order() == std::vector<int>{20, 40, 10, 30};
      },
      300, "the taken mission sinks"));
}

TEST_F(MissionPopupTest, PassingTheServersMidnightFetchesTheMissionsAgain) {
  // The first of the two requests is the one from SetUp.
  ASSERT_TRUE(h_.RunUntil([&] { return Sent("C2G_MissionGet").size() == 2u; }, 60 * 5,
                          "fetched again at midnight"));
  // Makes sure the second fetch did not go out before the day had changed.
  EXPECT_GE(TolvTime::REAL_TIME(), DateTime(2026, 5, 2));
}

}  // namespace
