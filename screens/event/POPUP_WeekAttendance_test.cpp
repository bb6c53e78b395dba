/*
 * Tests the weekly popup against a booted shell in which requests are captured and answered by
 * hand. Each test builds a five-day event, stores it in the player data and opens the popup with
 * it, then reads the slots, the countdown and the toasts. The clock is fixed at noon, which makes
 * the countdown's values predictable. The take tests play the server's part themselves, including
 * the change to the player data that comes before the answer.
 */
#include "screens/event/POPUP_WeekAttendance.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/event/EventScene_test.h"

namespace {

using KVL::DateTime;

// Five days: the first two taken, the third takeable.
CS_PlayerEventData Week(bool timeProgress, bool thirdTakeable = true) {
  CS_PlayerEventData event;
  event.event_idn = 42;
  event.title = "Week of Stars";
  event.description = "Log in every day";
  event.event_type = ePlayerEventType::WeeklyRewardTake;
  event.use_time_progress = timeProgress;
  event.reward_list.emplace();
  for (int i = 0; i < 5; ++i) {
    CS_PlayerEventRewardData& reward = event.reward_list->emplace_back();
    // Reward numbers start at 100, so a request carrying the slot position instead of the reward's
    // own number would be noticed: the third day is 102.
    reward.idx = 100 + i;
    reward.title = "Day " + std::to_string(i + 1);
    reward.key_reward.reward_type = eREWARD_TYPE::Gem;
    reward.key_reward.reward_count = 10 * (i + 1);
    reward.already_taked = i < 2;
    // Days four and five are neither taken nor takeable. With thirdTakeable false no day can be
    // taken, which is the state in which the countdown runs.
    reward.take_enable = i == 2 && thirdTakeable;
  }
  return event;
}

class WeekAttendanceTest : public event_testing::LiveShellTest<C2G_PlayerEventRewardTake> {
 protected:
  void SetUp() override {
    RegisterPOPUP_WeekAttendanceTemplate();
    Boot(DateTime(2026, 5, 1, 12, 0, 0));
  }

  void Open(const CS_PlayerEventData& event) {
    // The popup rereads the event from the player data after a take, so it has to be there and not
    // only in the parameters.
    PlayerEventData::Instance().UpdatePlayerEventData(true, std::vector<CS_PlayerEventData>{event});
    closed.reset();
    POPUP_WeekAttendance::OpenPopup(event, [this](int button, const ValueArray& params) {
      closed = button;
      // Records whether the event came back as the callback's first parameter.
      returned = !params.empty() && params[0].As<CS_PlayerEventData>() != nullptr;
    });
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(3);
  }
  POPUP_WeekAttendance* Popup() {
    auto* popup = h_.Find<POPUP_WeekAttendance>("**/POPUP_WeekAttendance");
    // A closed popup may still exist as an inactive object, so it counts as absent here.
    return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
  }
  // Needs an open popup, since the pointer is used without a test.
  UIPopupWeekAttendanceReward& Slot(int i) { return *Popup()->m_Rewards[static_cast<size_t>(i)]; }
  void TapSlot(int i) { h_.Tap("**/POPUP_WeekAttendance/Frame/Rewards/Slot" + std::to_string(i)); }
  std::string Toast() {
    Alarm* alarm = s_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }

  std::optional<int> closed;
  bool returned = false;
};

TEST_F(WeekAttendanceTest, EachRewardHasASlotAndSlotsBeyondTheEventsRewardsAreHidden) {
  Open(Week(false));
  POPUP_WeekAttendance& popup = *Popup();
  ASSERT_EQ(popup.m_Rewards.size(), 7u);
  EXPECT_EQ(popup.m_Title->text(), "Week of Stars");
  EXPECT_EQ(popup.m_Description->text(), "Log in every day");
  EXPECT_FALSE(popup.m_TimeProgress->gameObject().activeSelf());
  // Slot 3 is left out because it has the same state as slot 4; 5 and 6 lie beyond the five
  // rewards.
  const struct {
    int slot;
    bool shown, taken, lit;
  } cases[] = {{0, true, true, false},  {1, true, true, false},   {2, true, false, true},
               {4, true, false, false}, {5, false, false, false}, {6, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    UIPopupWeekAttendanceReward& slot = Slot(c.slot);
    EXPECT_EQ(slot.gameObject().activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(slot.m_Day->text(), "Day " + std::to_string(c.slot + 1));
    // The mark is always present in the slot, so taken or not is read from its alpha.
    EXPECT_EQ(slot.m_AlreadyCheck->alpha() == 1.0f, c.taken);
    EXPECT_EQ(slot.m_Lights[0]->alpha() == 1.0f, c.lit);
    EXPECT_EQ(slot.m_EanbleTakeAnim->enabled(), c.lit);
    // Without a name label the reward row shows its value.
    EXPECT_EQ(slot.m_RewardListItem->m_RewardValue->text(), std::to_string(10 * (c.slot + 1)));
  }
}

// An event that names a picture shows it in every slot, saved where the event pictures go.
TEST_F(WeekAttendanceTest, AnEventsPictureShowsInEverySlot) {
  CS_PlayerEventData event = Week(false);
  event.image_url = "https://cdn.example/events/week_of_stars.png";
  Open(event);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Slot(i).m_RewardIMG, nullptr) << "the template gives each slot a picture";
    EXPECT_EQ(Slot(i).m_RewardIMG->ImageTag(), event.image_url);
  }
}

TEST_F(WeekAttendanceTest, TheCountdownTakesTheDescriptionsPlaceUntilARewardCanBeTaken) {
  Open(Week(true, false));
  EXPECT_EQ(Popup()->m_Description->text(), "");
  EXPECT_TRUE(Popup()->m_TimeProgress->gameObject().activeSelf());
  EXPECT_TRUE(Popup()->Countdown().Running());
  EXPECT_EQ(Popup()->Countdown().End(), DateTime(2026, 5, 2));
  // From noon to midnight 12 of 24 hours remain, so the bar stands at one half. The tolerance
  // covers the frames run since opening.
  EXPECT_NEAR(Popup()->m_TimeProgress->value(), 0.5f, 0.01f);
  Popup()->Close();
  // The close callback is not expected at once, so frames pass before it is checked.
  h_.Frames(30);
  ASSERT_TRUE(closed.has_value());
  EXPECT_TRUE(returned);

  Open(Week(true, true));
  // The same event with a takeable third day: the bar is full and shows a fixed text, with no
  // countdown running.
  EXPECT_FALSE(Popup()->Countdown().Running());
  EXPECT_EQ(Popup()->m_TimeProgressText->text(), "POPUP_WeekAttendance_NowTakeEnable");
  EXPECT_EQ(Popup()->m_TimeProgress->value(), 1.0f);
}

TEST_F(WeekAttendanceTest, ATakeShowsTheRewardsThenStampsTheSlotAndItCannotBeTakenTwice) {
  Open(Week(true));
  // Slot 3 answers with a toast and slot 0, already taken, does nothing. Neither may send a
  // request.
  TapSlot(3);
  EXPECT_EQ(Toast(), "POPUP_WeekAttendance_TakeResultAlarm_NotEnabled");
  TapSlot(0);
  EXPECT_TRUE(Sent("C2G_PlayerEventRewardTake").empty());

  TapSlot(2);
  ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
  const auto& asked = Sent("C2G_PlayerEventRewardTake")[0]->As<C2G_PlayerEventRewardTake>();
  EXPECT_EQ(asked.event_idn, 42);
  EXPECT_EQ(asked.reward_idx, 102);
  // As the dispatch leaves the event before the listener.
  PlayerEventData::Instance().UpdateTaked(42, 102, std::nullopt);
  G2C_PlayerEventRewardTakeAck ack;
  ack.result = ePlayerEventRewardTakeResult::Success;
  ack.event_idn = 42;
  ack.reward_idx = 102;
  ack.real_reward_list = std::vector<CS_RewardData>{(*Week(true).reward_list)[2].key_reward};
  ack.reward_apply_data.emplace();
  Answer("C2G_PlayerEventRewardTake", ack);
  // Full alpha is reached only at the end of the check clip, which itself starts after the rewards
  // were presented, hence the generous frame limit.
  ASSERT_TRUE(h_.RunUntil([&] { return Slot(2).m_AlreadyCheck->alpha() == 1.0f; }, 300,
                          "the slot is stamped"));
  EXPECT_EQ(Slot(2).m_AlreadyCheckBG->alpha(), 1.0f);
  EXPECT_EQ(Slot(2).m_Lights[0]->alpha(), 0.0f);
  EXPECT_FALSE(Slot(2).m_EanbleTakeAnim->enabled());
  // Nothing takeable is left: the countdown to midnight runs.
  EXPECT_TRUE(Popup()->Countdown().Running());
  TapSlot(2);
  // The count stays at one because the slot has marked its own copy as taken.
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
}

TEST_F(WeekAttendanceTest, ARefusedTakeIsToldByItsResultAndARefreshedListCloses) {
  const struct {
    ePlayerEventRewardTakeResult result;
    bool refreshed;
    const char* toast;
  } cases[] = {{ePlayerEventRewardTakeResult::NotFound, true,
                "POPUP_WeekAttendance_TakeResultAlarm_NotFound"},
               {ePlayerEventRewardTakeResult::AlreadyTaked, false,
                "POPUP_WeekAttendance_TakeResultAlarm_AlreadyTaked"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    // A case without a refreshed list leaves its popup open, so it is closed before the next case
    // opens its own.
    if (Popup() != nullptr) Popup()->Close();
    h_.Frames(30);
    // Cleared for each case, so that the count of one below refers to this case's tap alone.
    requests.clear();
    Open(Week(false));
    TapSlot(2);
    ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
    G2C_PlayerEventRewardTakeAck ack;
    ack.result = c.result;
    // An empty list is enough: the popup closes because a list is present, whatever it holds.
    if (c.refreshed) ack.refresh_event_list = std::vector<CS_PlayerEventData>{};
    Answer("C2G_PlayerEventRewardTake", ack);
    h_.Frames(30);
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Popup() == nullptr, c.refreshed);
    if (!c.refreshed) {
      // After a plain refusal the slot still glows, since nothing about it was changed.
      EXPECT_EQ(Slot(2).m_Lights[0]->alpha(), 1.0f);
    }
  }
}

}  // namespace
