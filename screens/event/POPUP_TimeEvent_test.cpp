/*
 * Drives the popup inside a booted game shell, with the server clock set by the test and outgoing
 * requests captured instead of answered. Each test builds an event from rewards with hour windows,
 * opens it at a chosen time, then reads the header and the rows, or taps a button and inspects
 * what was sent. Opening must come first, since the popup and row lookups search the live scene.
 * Times lie on a later day than the windows' own date, so the results depend on the daily repeat.
 */
#include "screens/event/POPUP_TimeEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "net/messages/CS_PlayerEventTimeTakeInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/shop/POPUP_PurchaseItem.h"

namespace {

using KVL::DateTime;

// A reward open every day between the hours (fixed: only on 2026-05-01).
CS_PlayerEventRewardData Reward(int idx, int fromHour, int toHour, bool daily,
                                std::optional<int> price = std::nullopt) {
  CS_PlayerEventRewardData reward;
  reward.idx = idx;
  reward.title = "R" + std::to_string(idx);
  reward.key_reward.reward_type = eREWARD_TYPE::Gold;
  reward.key_reward.reward_count = 100;
  // Only the hours matter for a daily window: Reward(0, 12, 13, true) is dated May 1 but is open
  // at 12:30 on May 3.
  reward.time_take_info.emplace();
  reward.time_take_info->begin_time = DateTime(2026, 5, 1, fromHour, 0, 0);
  reward.time_take_info->end_time = DateTime(2026, 5, 1, toHour, 0, 0);
  reward.time_take_info->daily_repeat = daily;
  // Without a price the field stays empty, which makes a passed reward missed instead of buyable.
  if (price) {
    reward.price.emplace();
    reward.price->point_type = ePOINT_TYPE::Gem;
    reward.price->point = *price;
  }
  return reward;
}

CS_PlayerEventData Event(std::vector<CS_PlayerEventRewardData> rewards) {
  CS_PlayerEventData event;
  event.event_idn = 31;
  event.title = "Lunch Hour";
  event.description = "Come back at noon";
  event.event_type = ePlayerEventType::DailyTimeRewardTake;
  // Ends weeks after the clocks used here, so a refresh comes from a reward window and not from
  // the event ending.
  event.end_time = DateTime(2026, 6, 1);
  event.reward_list = std::move(rewards);
  return event;
}

// Fixture holding the shell, the live game and the request log. The log base records take requests
// so a test can count them and answer by hand.
class TimeEventTest : public ::testing::Test,
                      public player_testing::RequestLog<C2G_PlayerEventRewardTake> {
 protected:
  void SetUp() override {
    RegisterPOPUP_TimeEventTemplate();
    RegisterPOPUP_PurchaseItemTemplate();
    ASSERT_TRUE(shell_.InitGame());
    ASSERT_TRUE(shell_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
  }
  void TearDown() override {
    // Capture is static and would outlast the fixture, so it is cleared before the rest is taken
    // down.
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  void Open(DateTime now, const CS_PlayerEventData& event) {
    // A test may open several times. The old popup is closed and given frames to go away, so that
    // later lookups find the new one.
    if (Popup() != nullptr) {
      Popup()->Close();
      h_.Frames(30);
    }
    requests.clear();
    // The clock is set before opening because the popup sorts rewards into current, next and
    // passed against server time.
    TolvTime::set_SERVER_TIME(now);
    POPUP_TimeEvent::OpenPopup(event, nullptr);
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
  }
  // Returns null for an inactive popup as well as a missing one.
  POPUP_TimeEvent* Popup() {
    auto* popup = h_.Find<POPUP_TimeEvent>("**/POPUP_TimeEvent");
    return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
  }
  // Finds a row by its reward's idx, not by its place in the list, so the tests don't depend on
  // row order. Rows without a reward are skipped.
  UIPopupTimeEventContent* Row(int idx) {
    std::vector<UIPopupTimeEventContent*> rows;
    Popup()->gameObject().GetComponentsInChildren(rows, false);
    for (UIPopupTimeEventContent* row : rows) {
      if (row->Reward() != nullptr && row->Reward()->idx == idx) return row;
    }
    return nullptr;
  }
  // Taps the button's screen position instead of calling the row's handler, so the input path is
  // covered too.
  void TapTake(int idx) {
    engine::Transform* button = Row(idx)->transform().Find("Btn_Take");
    ASSERT_NE(button, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(button->gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }
  std::string NextText() {
    return Popup()->m_NextRewardText->gameObject().GetComponent<UILabel>()->text();
  }

  // Declared before shell_, which is built from it and so must also be destroyed first.
  engine::testing::Harness h_;
  shell_testing::ShellScene shell_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

TEST_F(TimeEventTest, ADailyWindowIsCurrentInsideItNextBeforeItAndPassedAfterIt) {
  const CS_PlayerEventData event = Event({Reward(0, 12, 13, true), Reward(1, 15, 16, true)});
  const struct {
    // At 13:30 reward 0 has passed and reward 1 opens at 15:00, giving no current and next 1. At
    // 17:00 both have passed and next is -1, although the windows return tomorrow.
    DateTime now;
    int current;  // -1: none
    int next;
    const char* text;
    int timeIcon;   // row 0's
    int nextFrame;  // row 0's
  } cases[] = {{DateTime(2026, 5, 3, 12, 30, 0), 0, 1, "POPUP_TimeEvent_NowTakeEnable", 1, 0},
               {DateTime(2026, 5, 3, 11, 0, 0), -1, 0, "POPUP_TimeEvent_NextReward", 0, 1},
               {DateTime(2026, 5, 3, 13, 30, 0), -1, 1, "POPUP_TimeEvent_NextReward", 0, 0},
               {DateTime(2026, 5, 3, 17, 0, 0), -1, -1, "POPUP_TimeEvent_NotNextReward", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.Hour());
    Open(c.now, event);
    POPUP_TimeEvent& popup = *Popup();
    EXPECT_EQ(popup.CurrentReward() != nullptr ? popup.CurrentReward()->idx : -1, c.current);
    EXPECT_EQ(popup.NextReward() != nullptr ? popup.NextReward()->idx : -1, c.next);
    EXPECT_EQ(NextText(), c.text);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->m_TimeIcon->activeIndex(), c.timeIcon);
    EXPECT_EQ(Row(0)->m_NextFrames[0]->activeIndex(), c.nextFrame);
    // Neither reward has a price, so row 0 can be taken only while its window is open.
    EXPECT_EQ(Row(0)->EnableTake(), c.current == 0);
  }
  // Before the window the time left is the largest unit: an hour and a half shows in hours.
  Open(DateTime(2026, 5, 3, 10, 30, 0), event);
  // 10:30 to 12:00 is 90 minutes, and the expected text is built from exactly one hour, so the
  // half hour is dropped and not rounded up.
  EXPECT_EQ(Popup()->m_NextRewardTimeText->text(),
            TolvTime::ParserShort(KVL::TimeSpan::FromHours(1), false));
}

TEST_F(TimeEventTest,
       WhenTheOpenWindowClosesThePopupRefreshesAndThePassedRewardsShowPriceOrMissedMark) {
  // Starts two seconds before 13:00. The test never calls Refresh, so the popup has to notice the
  // end of the window itself. Both rewards share that window and differ only in the price of 30.
  Open(DateTime(2026, 5, 3, 12, 59, 58),
       Event({Reward(0, 12, 13, true, 30), Reward(1, 12, 13, true)}));
  ASSERT_NE(Popup()->CurrentReward(), nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return Popup()->CurrentReward() == nullptr; }, 60 * 5,
                          "the window closed"));
  // The priced reward can still be bought; the other one was missed.
  EXPECT_TRUE(Row(0)->EnableTake());
  EXPECT_TRUE(Row(0)->IsPassedReward());
  // Price and caption share the button and are switched by alpha, so one must be hidden when the
  // other shows.
  EXPECT_EQ(Row(0)->m_PriceRoot->alpha(), 1.0f);
  EXPECT_EQ(Row(0)->m_TakeButtonText->alpha(), 0.0f);
  EXPECT_FALSE(Row(1)->EnableTake());
  EXPECT_EQ(Row(1)->m_ResultCircle->alpha(), 1.0f);
  // Index 0 is the missed mark; a taken reward shows index 1.
  EXPECT_EQ(Row(1)->m_ResultCircle->activeIndex(), 0);
  EXPECT_EQ(Row(1)->m_Disable->alpha(), 1.0f);
}

TEST_F(TimeEventTest,
       AnOpenRewardIsTakenAndStampedAndAPassedOneIsBoughtThroughThePurchaseConfirmation) {
  // At 12:30 reward 0 is open, while reward 1 closed at 9:00 and costs 30.
  Open(DateTime(2026, 5, 3, 12, 30, 0),
       Event({Reward(0, 12, 13, true), Reward(1, 8, 9, true, 30)}));
  TapTake(0);
  ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake")[0]->As<C2G_PlayerEventRewardTake>().event_idn, 31);
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake")[0]->As<C2G_PlayerEventRewardTake>().reward_idx, 0);
  // The time check is off while the answer is pending, and is expected back on once the row is
  // stamped.
  EXPECT_FALSE(Popup()->IsTimeCheck());
  G2C_PlayerEventRewardTakeAck ack;
  ack.result = ePlayerEventRewardTakeResult::Success;
  ack.event_idn = 31;
  ack.reward_idx = 0;
  Answer("C2G_PlayerEventRewardTake", ack);
  ASSERT_TRUE(h_.RunUntil([&] { return Row(0)->m_ResultCircle->alpha() == 1.0f; }, 120,
                          "the circle is stamped"));
  EXPECT_EQ(Row(0)->m_ResultCircle->activeIndex(), 1);
  EXPECT_FALSE(Row(0)->EnableTake());
  EXPECT_TRUE(Popup()->IsTimeCheck());

  // The morning reward has passed: its price asks for a confirmation first.
  TapTake(1);
  // The count is still 1 from the first take: tapping a passed reward sends nothing until the
  // purchase is confirmed.
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
  ASSERT_TRUE(shell_.RunUntilPopup());
  ASSERT_NE(h_.Find<POPUP_PurchaseItem>("**/POPUP_PurchaseItem"), nullptr);
}

}  // namespace
