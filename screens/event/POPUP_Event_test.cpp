/*
 * Tests the reward event popup from opening to taking rewards, with the server's part played by
 * hand-made answers. Open fills the player model and shows the popup, TapRow presses a reward,
 * Sent reads back the requests, and AnswerTaken changes the model and delivers the reply. Between
 * these steps the tests run frames until the popup has caught up. They cover which event and
 * reward are shown first, how the selection moves after a take, refusals and the countdown.
 */
#include "screens/event/POPUP_Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPath.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/event/EventScene_test.h"

namespace {

using KVL::DateTime;

// An event of `rewards` rewards: the first `taken` taken, the ones listed takeable.
CS_PlayerEventData Event(int idn, int rewards, int taken, std::vector<int> takeable = {},
                         ePlayerEventType type = ePlayerEventType::RewardTake) {
  CS_PlayerEventData event;
  event.event_idn = idn;
  event.title = "Event " + std::to_string(idn);
  event.description = "About " + std::to_string(idn);
  event.image_url = "https://cdn.example/event" + std::to_string(idn) + ".png";
  event.event_type = type;
  // The list is created even for zero rewards, so such an event has an empty list and not a
  // missing one.
  event.reward_list.emplace();
  for (int i = 0; i < rewards; ++i) {
    CS_PlayerEventRewardData& reward = event.reward_list->emplace_back();
    reward.idx = i;
    reward.title = "R" + std::to_string(i);
    reward.key_reward.reward_type = eREWARD_TYPE::Gold;
    reward.key_reward.reward_count = 100;
    // Taken and takeable are set independently: with taken 1 and takeable {1}, reward 0 is taken,
    // reward 1 can be taken and reward 2 is neither.
    reward.already_taked = i < taken;
    reward.take_enable = std::find(takeable.begin(), takeable.end(), i) != takeable.end();
  }
  return event;
}

class EventPopupTest : public event_testing::LiveShellTest<C2G_PlayerEventRewardTake> {
 protected:
  void SetUp() override {
    RegisterPOPUP_EventTemplate();
    // The clock starts at a fixed noon, which the countdown test needs for its expected end.
    Boot(DateTime(2026, 5, 1, 12, 0, 0));
  }

  void Open(std::vector<CS_PlayerEventData> events) {
    // A test may call Open several times. The earlier popup is closed and given 30 frames to go
    // away, so that the wait below sees the new one.
    if (Popup() != nullptr) {
      Popup()->Close();
      h_.Frames(30);
    }
    // Earlier requests are forgotten, so the counts from Sent start at zero for each opening.
    requests.clear();
    PlayerEventData::Instance().UpdatePlayerEventData(true, std::move(events));
    POPUP_Event::OpenPopup(nullptr);
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(3);
  }
  POPUP_Event* Popup() {
    auto* popup = h_.Find<POPUP_Event>("**/POPUP_Event");
    // A popup object that still exists but is inactive counts as closed, which lets tests check
    // closing by comparing with null.
    return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
  }
  // Gives the sprite index of each dot in order; 1 marks the event being shown.
  std::vector<int> DotFrames() {
    std::vector<int> frames;
    for (const auto& dot : Popup()->Dots()) frames.push_back(dot->activeIndex());
    return frames;
  }
  // Looks a row up by its reward's id, not by its place on screen. Null means that no row found
  // holds that reward, for example because it is scrolled out.
  UIEventRewardContents* Row(int idx) {
    std::vector<UIEventRewardContents*> rows;
    Popup()->gameObject().GetComponentsInChildren(rows, false);
    for (UIEventRewardContents* row : rows) {
      if (row->Reward() != nullptr && row->Reward()->idx == idx) return row;
    }
    return nullptr;
  }
  void TapRow(int idx) {
    UIEventRewardContents* row = Row(idx);
    ASSERT_NE(row, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(row->gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }
  // An empty string means that no alarm is showing or that it has no text.
  std::string Toast() {
    Alarm* alarm = s_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // The take answered as the dispatch leaves the model first.
  void AnswerTaken(int idn, int idx) {
    PlayerEventData::Instance().UpdateTaked(idn, idx, std::nullopt);
    G2C_PlayerEventRewardTakeAck ack;
    ack.result = ePlayerEventRewardTakeResult::Success;
    ack.event_idn = idn;
    ack.reward_idx = idx;
    // The granted reward repeats the 100 gold that Event puts on each reward.
    ack.real_reward_list = std::vector<CS_RewardData>{CS_RewardData{}};
    ack.real_reward_list->back().reward_type = eREWARD_TYPE::Gold;
    ack.real_reward_list->back().reward_count = 100;
    ack.reward_apply_data.emplace();
    Answer("C2G_PlayerEventRewardTake", ack);
  }
};

TEST_F(EventPopupTest, ItOpensOnTheFirstEventWithATakeableRewardAndTheArrowsStopAtTheEnds) {
  // Event 4 is left out for its weekly type and event 5 for having no rewards. Of the three
  // listed, event 1 is fully taken, so the popup opens on event 2 at index 1.
  Open({Event(1, 3, 3), Event(2, 3, 1, {1}), Event(3, 3, 0),
        Event(4, 3, 0, {0}, ePlayerEventType::WeeklyRewardTake), Event(5, 0, 0)});
  ASSERT_EQ(Popup()->EventList().size(), 3u);
  EXPECT_EQ(Popup()->CurrentSelectedIdx(), 1);
  EXPECT_EQ(DotFrames(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Popup()->m_Title->text(), "Event 2");
  EXPECT_EQ(Popup()->m_Description->text(), "About 2");
  EXPECT_EQ(Popup()->m_ImageLoader->ImageTag(), "https://cdn.example/event2.png");
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(1)->m_Lights[0]->alpha(), 1.0f);
  EXPECT_EQ(Row(0)->m_TakedBG->alpha(), 1.0f);

  // The second left tap at index 0 and the last right tap at index 2 must change nothing: the
  // arrows stop at the ends and do not wrap round.
  const struct {
    const char* arrow;
    int index;
  } steps[] = {
      {"Btn_Left", 0}, {"Btn_Left", 0}, {"Btn_Right", 1}, {"Btn_Right", 2}, {"Btn_Right", 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.arrow);
    h_.Tap(std::string("**/POPUP_Event/Frame/") + s.arrow);
    EXPECT_EQ(Popup()->CurrentSelectedIdx(), s.index);
  }
  EXPECT_EQ(DotFrames(), (std::vector<int>{0, 0, 1}));
}

TEST_F(EventPopupTest, OneEventShowsOneDotAndNoArrows) {
  Open({Event(7, 2, 0, {0})});
  EXPECT_EQ(Popup()->Dots().size(), 1u);
  EXPECT_FALSE(Popup()->m_LeftArrowBtn->isEnabled());
  EXPECT_FALSE(Popup()->m_RightArrowBtn->isEnabled());
}

TEST_F(EventPopupTest, AWideListStartsAtTheFirstTakeableOrAfterTheLastTaken) {
  // Of 12 rewards, a takeable one at 4 wins over the first untaken one at 2. With none takeable,
  // three taken put the head at 3. With all taken, 12 would be past the end, so the last index,
  // 11, is expected.
  const struct {
    int taken;
    std::vector<int> takeable;
    int head;
  } cases[] = {{2, {4}, 4}, {3, {}, 3}, {12, {}, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    Open({Event(9, 12, c.taken, c.takeable)});
    EXPECT_EQ(Popup()->m_RewardScroll->RestrictHeadIDX(), c.head);
    EXPECT_NE(Row(c.head), nullptr);
  }
}

TEST_F(EventPopupTest, ATakeMovesToTheNextTakeableEventAndTheLastOneStampsItsRow) {
  Open({Event(1, 3, 0, {0}), Event(2, 3, 0, {2})});
  EXPECT_EQ(Popup()->CurrentSelectedIdx(), 0);
  // Reward 1 is not takeable yet, so the tap must bring up a message and send no request.
  TapRow(1);
  EXPECT_EQ(Toast(), "POPUP_Event_TakeResultAlarm_NotEnabled");
  EXPECT_TRUE(Sent("C2G_PlayerEventRewardTake").empty());
  TapRow(0);
  ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake")[0]->As<C2G_PlayerEventRewardTake>().event_idn, 1);
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake")[0]->As<C2G_PlayerEventRewardTake>().reward_idx, 0);
  AnswerTaken(1, 0);
  // The take leaves event 1 with nothing takeable while event 2 still has reward 2, so the popup
  // moves on by itself.
  ASSERT_TRUE(h_.RunUntil([&] { return Popup()->CurrentSelectedIdx() == 1; }, 300,
                          "moved to the other event"));

  TapRow(2);
  ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 2u);
  AnswerTaken(2, 2);
  // No event has a takeable reward now, so the popup stays and marks the row instead. The circle
  // is awaited separately because it may appear after the background.
  ASSERT_TRUE(
      h_.RunUntil([&] { return Row(2)->m_TakedBG->alpha() == 1.0f; }, 300, "the row is marked"));
  EXPECT_EQ(Popup()->CurrentSelectedIdx(), 1);
  ASSERT_TRUE(h_.RunUntil([&] { return Row(2)->m_TakedCircle->alpha() == 1.0f; }, 120,
                          "the circle is stamped"));
  EXPECT_EQ(Row(2)->m_Lights[0]->alpha(), 0.0f);
}

TEST_F(EventPopupTest, ATakeThatLeavesTheShownEventTakeableMarksItsRowTaken) {
  // Two takeable rewards keep the event takeable after the first take, so the selection must not
  // move and reward 1 must stay unmarked.
  Open({Event(1, 3, 0, {0, 1})});
  TapRow(0);
  ASSERT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u);
  AnswerTaken(1, 0);
  ASSERT_TRUE(
      h_.RunUntil([&] { return Row(0)->m_TakedBG->alpha() == 1.0f; }, 300, "the row is marked"));
  EXPECT_EQ(Popup()->CurrentSelectedIdx(), 0);
  EXPECT_EQ(Row(1)->m_TakedBG->alpha(), 0.0f);
  // The second tap meets a reward already taken, so the request count has to stay at 1.
  TapRow(0);
  EXPECT_EQ(Sent("C2G_PlayerEventRewardTake").size(), 1u) << "a taken reward is not asked again";
}

TEST_F(EventPopupTest, ARefusedTakeIsToldAndARefreshedListClosesThePopup) {
  Open({Event(1, 3, 0, {0})});
  TapRow(0);
  G2C_PlayerEventRewardTakeAck ack;
  ack.result = ePlayerEventRewardTakeResult::AlreadyTaked;
  // The refreshed list is present but empty, which differs from leaving it unset: here it makes
  // the popup close, while the refusal still gets its message.
  ack.refresh_event_list = std::vector<CS_PlayerEventData>{};
  Answer("C2G_PlayerEventRewardTake", ack);
  h_.Frames(30);
  EXPECT_EQ(Toast(), "POPUP_Event_TakeResultAlarm_AlreadyTaked");
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(EventPopupTest, ATimedEventCountsDownWhileNothingCanBeTaken) {
  // All three rewards are taken, so nothing is left to take and the countdown runs while the
  // description stays blank.
  CS_PlayerEventData event = Event(1, 3, 3);
  event.use_time_progress = true;
  Open({event});
  EXPECT_EQ(Popup()->m_Description->text(), "");
  EXPECT_TRUE(Popup()->Countdown().Running());
  // From the fixed noon start, the countdown has to end at the following midnight.
  EXPECT_EQ(Popup()->Countdown().End(), DateTime(2026, 5, 2));
}

}  // namespace
