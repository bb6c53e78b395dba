/*
 * Drives the attendance popup end to end in a booted shell, with the test playing the server. A
 * test fills the attendance records in PlayerData, opens the popup from them, taps a day or a
 * sequence row, inspects the request held in the log and then delivers an answer by hand. As the
 * popup reads the records rather than the answer alone, the record has to be updated before the
 * answer is delivered, in the order the dispatch uses. The popup's state is then read from its
 * widgets, and the button its callback received tells how it closed.
 */
#include "screens/event/POPUP_Attendance.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

using KVL::DateTime;

// The hour SetUp gives the server clock. Record() puts the last check exactly one day earlier, so
// with the defaults today is still unchecked.
const DateTime kNoon(2026, 5, 1, 12, 0, 0);

// The count is derived from the day, so a reward shown in the wrong slot is noticed: day 3 carries
// 300, day 4 carries 400.
CS_AttendanceRewardData DayReward(int day) {
  CS_AttendanceRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = 100 * day;
  reward.attendance_num = day;
  return reward;
}

// Five days, two checked before today, today open.
CS_AttendnaceData Record(int max = 5, int last = 2) {
  CS_AttendnaceData data;
  data.is_today_enabled = true;
  data.attendance_type = eATTENDANCE_TYPE::GeneralUser;
  // The day after this one is today's: with last = 2 the open day is 3, which sits at grid index
  // 2.
  data.last_checked_num = static_cast<uint8_t>(last);
  data.last_checked_time = kNoon.AddDays(-1);
  data.max_checked_num = static_cast<uint8_t>(max);
  for (int d = 1; d <= max; ++d) data.reward_list.push_back(DayReward(d));
  data.attendance_kind = eATTENDANCE_KIND::Continue;
  return data;
}

// seq_num is how far the run of days has come, take_num the last reward already taken. With
// Sequence(8, 3) reward 3 is taken, 5 and 7 can be taken, and 10 is still beyond reach.
CS_SequenceAttendanceData Sequence(int seq_num, int take_num) {
  CS_SequenceAttendanceData seq;
  seq.table_idn = 9;
  seq.seq_num = seq_num;
  seq.take_num = take_num;
  for (int n : {3, 5, 7, 10}) seq.reward_list.push_back(DayReward(n));
  return seq;
}

// Requests the popup sends stay in the log until a test calls Answer, so what is on screen between
// a tap and its answer can be checked as well.
class AttendanceTest
    : public ::testing::Test,
      public player_testing::RequestLog<C2G_AttendanceCheck, C2G_SeqAttendanceCheck,
                                        C2G_AttendanceRefresh> {
 protected:
  void SetUp() override {
    RegisterPOPUP_AttendanceTemplate();
    ASSERT_TRUE(shell_.InitGame());
    ASSERT_TRUE(shell_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
    TolvTime::set_SERVER_TIME(kNoon);
  }
  // The capture hook, the ports, the player data and the save data are reached through statics and
  // outlive the fixture, so they are put back here; otherwise one test's records would show up in
  // the next.
  void TearDown() override {
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }

  // The records are written first because the popup copies them at Init. closedWith is emptied so
  // that a value left by an earlier opening can't pass for this one's; it stays empty until the
  // callback runs.
  void Open(const CS_AttendnaceData& data,
            const std::optional<CS_SequenceAttendanceData>& seq = std::nullopt) {
    PlayerData::Instance().AttendanceUpdate(data, seq);
    closedWith.reset();
    POPUP_Attendance::OpenPopup([this](int button, const ValueArray&) { closedWith = button; });
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
  }
  // Null also when the popup object exists but is inactive, so a closed popup counts as absent.
  // Helpers that go through it without a check, such as Day() and SeqRow(), need an open popup.
  POPUP_Attendance* Popup() {
    POPUP_Attendance* popup = h_.Find<POPUP_Attendance>("**/POPUP_Attendance");
    return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
  }
  // The index counts from 0 and the days from 1: Day(2) is the slot of day 3.
  UIAttendanceReward& Day(int index) { return *Popup()->Days()[static_cast<size_t>(index)]; }
  // The popup holds two complete sets of widgets, and a tap must go to the visible one. A test
  // with a sequence therefore sets seqShown before its first TapDay.
  std::string Set() const { return seqShown ? "WithSeq" : "WithoutSeq"; }
  void TapDay(int index) {
    h_.Tap("**/POPUP_Attendance/Frame/" + Set() + "/Rewards/Day" + std::to_string(index));
  }
  // Finds the row by its reward number rather than its position, then taps its point on screen so
  // that the press travels through the real input path. A failed assertion in here leaves only
  // this helper; the calling test goes on.
  void TapSeqRow(int num) {
    std::vector<UISeqAttendanceItem*> rows;
    Popup()->gameObject().GetComponentsInChildren(rows, false);
    for (UISeqAttendanceItem* row : rows) {
      if (row->RewardNum() != num) continue;
      engine::Vector2 point;
      std::string why;
      ASSERT_TRUE(UIPath::ScreenPointOf(row->gameObject(), point, &why)) << why;
      h_.TapAt(point);
      return;
    }
    FAIL() << "no row for " << num;
  }
  UISeqAttendanceItem* SeqRow(int num) {
    std::vector<UISeqAttendanceItem*> rows;
    Popup()->gameObject().GetComponentsInChildren(rows, false);
    for (UISeqAttendanceItem* row : rows) {
      if (row->RewardNum() == num) return row;
    }
    return nullptr;
  }
  std::string Toast() {
    Alarm* alarm = shell_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Looks at the set without a sequence only, so it says nothing about the focus while seqShown is
  // true.
  bool FocusShown() { return Popup()->m_FocusSprites[0]->alpha() == 1.0f; }
  // What the dispatch records for a check before the popup's listener.
  static G2C_AttendanceCheckAck Checked(int day, eAttendanceResult result, bool withRewards) {
    // Not just a builder: calling it changes PlayerData. The check is recorded first and the
    // answer is made afterwards, so the listener finds the day already checked when Answer runs.
    PlayerData::Instance().AttendanceChecked(static_cast<uint8_t>(day), TolvTime::REAL_TIME(),
                                             std::nullopt);
    G2C_AttendanceCheckAck ack;
    ack.last_checked_num = static_cast<uint8_t>(day);
    ack.result = result;
    // Left out, real_reward_list and reward_data stay as the answer's defaults, which gives the
    // case of a check that succeeds with no rewards to show.
    if (withRewards) {
      ack.real_reward_list = std::vector<CS_RewardData>{DayReward(day)};
      ack.reward_data.emplace();
    }
    return ack;
  }

  // shell_ is built on h_, so h_ has to be declared before it; members are constructed in this
  // order and destroyed in reverse.
  engine::testing::Harness h_;
  shell_testing::ShellScene shell_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
  std::optional<int> closedWith;
  bool seqShown = false;
};

TEST_F(AttendanceTest, TheGridPlacesTheRecordsDaysAndFocusesToday) {
  Open(Record(5, 2));
  POPUP_Attendance& popup = *Popup();
  EXPECT_TRUE(popup.m_WithoutSeq->gameObject().activeSelf());
  EXPECT_FALSE(popup.m_WithSeq->gameObject().activeSelf());
  EXPECT_EQ(popup.m_Title->gameObject().GetComponent<UILabel>()->text(),
            "POPUP_Attendance_Title_GeneralUser");
  ASSERT_GT(popup.Days().size(), 5u);
  // Days 1 and 2 are checked, day 3 is open and day 5 is still ahead. Indexes 5 and 6 lie past the
  // five days: day 0, an invisible frame and no tap.
  const struct {
    int index;
    int day;
    float frame;
    bool checked;
    bool clickable;
  } cases[] = {{0, 1, 1, true, false},  {1, 2, 1, true, false},  {2, 3, 1, false, true},
               {4, 5, 1, false, false}, {5, 0, 0, false, false}, {6, 0, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    UIAttendanceReward& day = Day(c.index);
    EXPECT_EQ(day.AttendanceNum(), c.day);
    EXPECT_EQ(day.m_Frame->alpha(), c.frame);
    if (c.day > 0) {
      EXPECT_EQ(day.m_AlreadyCheck->alpha() == 1.0f, c.checked);
    }
    EXPECT_EQ(day.IsClickEnabled(), c.clickable);
    if (c.day > 0) {
      EXPECT_EQ(day.m_Day->text(), std::to_string(c.day));
      ASSERT_TRUE(day.RewardData());
      EXPECT_EQ(day.RewardData()->reward_count, 100 * c.day);
    }
  }
  // The last day's light, and the focus on today's reward.
  EXPECT_EQ(Day(4).m_LightIf->activeIndex(), 1);
  EXPECT_EQ(Day(0).m_LightIf->activeIndex(), 0);
  EXPECT_TRUE(FocusShown());
  EXPECT_EQ(popup.m_FocusSprites[0]->width(), 144);
  EXPECT_EQ(popup.m_FocusSprites[0]->transform().position(),
            Day(2).m_RewardParent->transform().position());
  EXPECT_EQ(popup.m_LeftInitDay->gameObject().GetComponent<UILabel>()->text(),
            "POPUP_Attendance_LeftTime_Continue");
  EXPECT_FALSE(popup.m_TimeProgress->gameObject().activeSelf());

  // Days not today take no tap; slots beyond the record cannot be seen.
  TapDay(3);
  // The handler is called directly because an invisible slot offers nothing to tap; it must refuse
  // by itself.
  Day(5).OnClicked();
  EXPECT_TRUE(Sent("C2G_AttendanceCheck").empty());
}

TEST_F(AttendanceTest, CheckingTodayShowsTheRewardsThenMarksTheDayAndAnswersOneOnClose) {
  Open(Record(5, 2));
  TapDay(2);
  ASSERT_EQ(Sent("C2G_AttendanceCheck").size(), 1u);
  const auto& asked = Sent("C2G_AttendanceCheck")[0]->As<C2G_AttendanceCheck>();
  EXPECT_EQ(asked.check_num, 3);
  // Both flags stay false because the record has no interrupted sequence, so no offer was made.
  EXPECT_FALSE(asked.check_maintance_seq);
  EXPECT_FALSE(asked.use_maintance_seq);
  Answer("C2G_AttendanceCheck", Checked(3, eAttendanceResult::Success, true));
  ASSERT_TRUE(h_.RunUntil([&] { return Popup() != nullptr && Popup()->IsTaked(); }, 300,
                          "the day is checked"));
  EXPECT_EQ(Day(2).m_AlreadyCheckBG->alpha(), 1.0f);
  // The background is there as soon as the day counts as checked, but the mark is stamped by a
  // clip and needs more frames.
  ASSERT_TRUE(h_.RunUntil([&] { return Day(2).m_AlreadyCheck->alpha() == 1.0f; }, 120,
                          "the mark is stamped"));
  EXPECT_FALSE(FocusShown());

  // A second tap on the day sends nothing.
  TapDay(2);
  EXPECT_EQ(Sent("C2G_AttendanceCheck").size(), 1u);
  Popup()->Close();
  ASSERT_TRUE(h_.RunUntil([&] { return closedWith.has_value(); }, 60, "closed"));
  // 1 tells the caller that a day was checked during this opening; closing without a check gives
  // 0.
  EXPECT_EQ(*closedWith, 1);
}

TEST_F(AttendanceTest, AnAnswerWithoutRewardsIsToldByItsResult) {
  const struct {
    eAttendanceResult result;
    const char* toast;
    bool closes;
    bool marked;
  } cases[] = {{eAttendanceResult::Reset, "POPUP_Attendance_ErrNeedReset", true, false},
               {eAttendanceResult::CannotTake, "POPUP_Attendance_ErrCannotTake", false, false},
               // The dispatch recorded the check: the day shows it checked.
               {eAttendanceResult::Success, "", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // PlayerData outlives each round, and the Reset row leaves this flag set, so it is cleared
    // before the next opening.
    PlayerData::Instance().set_AttendanceNeedReset(false);
    if (Popup() != nullptr) Popup()->Close();
    h_.Frames(30);
    // Without this the requests of earlier rounds would still be counted, and the size of 1 below
    // would hold in the first round only.
    requests.clear();
    Open(Record(5, 2));
    TapDay(2);
    ASSERT_EQ(Sent("C2G_AttendanceCheck").size(), 1u);
    G2C_AttendanceCheckAck ack;
    ack.result = c.result;
    // Only the successful row goes through Checked(), since it alone must leave a recorded check
    // in PlayerData. The other two deliver a bare result over an unchanged record.
    if (c.result == eAttendanceResult::Success) ack = Checked(3, c.result, false);
    Answer("C2G_AttendanceCheck", ack);
    h_.Frames(30);
    if (*c.toast != '\0') {
      EXPECT_EQ(Toast(), c.toast);
    }
    EXPECT_EQ(Popup() == nullptr, c.closes);
    EXPECT_EQ(PlayerData::Instance().AttendanceNeedReset(), c.result == eAttendanceResult::Reset);
    if (c.closes) {
      ASSERT_TRUE(closedWith.has_value());
      EXPECT_EQ(*closedWith, 0);
      // The popup is gone in this case, and the checks below would dereference a null Popup().
      continue;
    }
    EXPECT_FALSE(FocusShown());
    EXPECT_EQ(Popup()->IsTaked(), c.marked);
    EXPECT_EQ(Day(2).m_AlreadyCheckBG->alpha() == 1.0f, c.marked);
    EXPECT_FALSE(Day(2).IsClickEnabled());
  }
}

TEST_F(AttendanceTest, TheCountdownRunsToTheServersMidnightAndThenThePopupCloses) {
  // Three seconds before the reset. With today already checked, the popup counts down instead of
  // offering a tap.
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 1, 23, 59, 57));
  CS_AttendnaceData data = Record(5, 3);
  data.is_today_enabled = false;
  data.last_checked_time = DateTime(2026, 5, 1, 8, 0, 0);
  data.use_reset_progress = true;
  Open(data);
  POPUP_Attendance& popup = *Popup();
  EXPECT_TRUE(popup.HasResetTime());
  EXPECT_TRUE(popup.m_TimeProgress->gameObject().activeSelf());
  // The bar fills as the day passes: at 23:59:57, 86397 of 86400 seconds are over, about 0.99997.
  EXPECT_GT(popup.m_TimeProgress->value(), 0.99f);
  EXPECT_EQ(popup.m_LeftInitDay->gameObject().GetComponent<UILabel>()->text(), "");
  EXPECT_FALSE(FocusShown());
  ASSERT_TRUE(h_.RunUntil([&] { return closedWith.has_value(); }, 60 * 6, "closed at midnight"));
  EXPECT_EQ(*closedWith, 0);
  EXPECT_GE(TolvTime::REAL_TIME(), DateTime(2026, 5, 2));
  // The upper bound shows that the popup closed within two seconds of midnight, not merely at some
  // time after it.
  EXPECT_LT(TolvTime::REAL_TIME(), DateTime(2026, 5, 2, 0, 0, 2));
}

TEST_F(AttendanceTest, TodayCheckableShowsNowAndAFullBar) {
  CS_AttendnaceData data = Record(5, 2);
  data.use_reset_progress = true;
  Open(data);
  // With a check still open there is nothing to wait for, so no reset time is kept even though the
  // record asks for the progress bar.
  EXPECT_FALSE(Popup()->HasResetTime());
  EXPECT_EQ(Popup()->m_TimeProgressText->text(), "POPUP_Attendance_NowTakeEnable");
  EXPECT_EQ(Popup()->m_TimeProgress->value(), 1.0f);
}

TEST_F(AttendanceTest, TheKeepSequenceOfferSaysWhetherItWasShownAndTaken) {
  seqShown = true;
  CS_SequenceAttendanceData seq = Sequence(0, 0);
  // The presence of this block is what brings up the offer when today is tapped.
  seq.seq_attendacne_maintain_info.emplace();
  seq.seq_attendacne_maintain_info->prev_seq_attedance_num = 6;
  seq.seq_attendacne_maintain_info->seq_paused_day = 3;
  seq.seq_attendacne_maintain_info->continue_reward.reward_type = eREWARD_TYPE::Gem;
  seq.seq_attendacne_maintain_info->continue_reward.reward_count = 50;
  Open(Record(5, 2), seq);
  EXPECT_TRUE(Popup()->m_WithSeq->gameObject().activeSelf());
  EXPECT_FALSE(Popup()->m_WithoutSeq->gameObject().activeSelf());
  TapDay(2);
  ASSERT_TRUE(shell_.RunUntilPopup());
  EXPECT_NE(shell_.Message(), nullptr);
  // The check waits for the player's choice, as the request has to carry it.
  EXPECT_TRUE(Sent("C2G_AttendanceCheck").empty());
  shell_.Answer(2, 0);  // no
  ASSERT_EQ(Sent("C2G_AttendanceCheck").size(), 1u);
  const auto& asked = Sent("C2G_AttendanceCheck")[0]->As<C2G_AttendanceCheck>();
  EXPECT_EQ(asked.check_num, 3);
  // A refusal still reports that the offer was shown: true and false here, against false and false
  // when there was no offer.
  EXPECT_TRUE(asked.check_maintance_seq);
  EXPECT_FALSE(asked.use_maintance_seq);
}

TEST_F(AttendanceTest, SequenceRewardsAreTakenInOrder) {
  seqShown = true;
  Open(Record(5, 5), Sequence(8, 3));
  // The lowest reward that can be taken now: 3 is taken already, so 5 comes before 7.
  EXPECT_EQ(Popup()->SeqAttendanceMinNum(), 5);
  // The frame follows from seq_num 8 and take_num 3: 3 is taken (2), 5 and 7 are within 8 (1), 10
  // is not (0). Both 5 and 7 count as takeable, but the focus goes to the lowest alone.
  const struct {
    int num;
    int frame;
    bool take;
    bool checked;
    bool focus;
  } cases[] = {{3, 2, false, true, false},
               {5, 1, true, false, true},
               {7, 1, true, false, false},
               {10, 0, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    UISeqAttendanceItem* row = SeqRow(c.num);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Frame->activeIndex(), c.frame);
    EXPECT_EQ(row->TakeEnable(), c.take);
    EXPECT_EQ(row->m_Checked->alpha() == 1.0f, c.checked);
    EXPECT_EQ(row->m_FocusRoot->alpha() == 1.0f, c.focus);
  }
  // A later reward first: told, nothing sent.
  TapSeqRow(7);
  EXPECT_EQ(Toast(), "POPUP_Attendance_SeqAttendancePrevTakeFirstAlarm");
  EXPECT_TRUE(Sent("C2G_SeqAttendanceCheck").empty());
  TapSeqRow(5);
  ASSERT_EQ(Sent("C2G_SeqAttendanceCheck").size(), 1u);
  EXPECT_EQ(Sent("C2G_SeqAttendanceCheck")[0]->As<C2G_SeqAttendanceCheck>().table_idn, 9);
  EXPECT_EQ(Sent("C2G_SeqAttendanceCheck")[0]->As<C2G_SeqAttendanceCheck>().take_num, 5);
  // As the dispatch leaves the record.
  PlayerData::Instance().AttendanceUpdate(PlayerData::Instance().AttendanceData(), Sequence(8, 5));
  G2C_SeqAttendanceCheckAck ack;
  ack.take_num = 5;
  Answer("C2G_SeqAttendanceCheck", ack);
  h_.Frames(2);
  // With 5 taken, 7 is the lowest reward left within the 8 days, and the focus moves on to it.
  EXPECT_EQ(Popup()->SeqAttendanceMinNum(), 7);
  EXPECT_EQ(SeqRow(5)->m_Frame->activeIndex(), 2);
  EXPECT_EQ(SeqRow(7)->m_FocusRoot->alpha(), 1.0f);
}

TEST_F(AttendanceTest, AStaleRecordIsRefreshedBeforeThePopupOpens) {
  PlayerData::Instance().AttendanceUpdate(Record(5, 2), std::nullopt);
  PlayerData::Instance().set_AttendanceNeedReset(true);
  std::optional<int> closed;
  POPUP_Attendance::OpenRefreshed([&](int button, const ValueArray&) { closed = button; });
  h_.Frames(3);
  ASSERT_EQ(Sent("C2G_AttendanceRefresh").size(), 1u);
  // Nothing opens until the refresh is answered.
  EXPECT_EQ(Popup(), nullptr);
  Answer("C2G_AttendanceRefresh", G2C_AttendanceRefreshAck{});
  ASSERT_TRUE(shell_.RunUntilPopup());
  EXPECT_NE(Popup(), nullptr);
  EXPECT_FALSE(PlayerData::Instance().AttendanceNeedReset());

  // A fresh record opens at once; no record answers -1 without a popup.
  Popup()->Close();
  h_.Frames(30);
  ASSERT_EQ(closed, 0);
  POPUP_Attendance::OpenRefreshed([&](int button, const ValueArray&) { closed = button; });
  // The count is still 1, so the second opening asked the server for nothing.
  EXPECT_EQ(Sent("C2G_AttendanceRefresh").size(), 1u);
  ASSERT_TRUE(shell_.RunUntilPopup());
  Popup()->Close();
  h_.Frames(30);
  PlayerData::Instance().AttendanceUpdate(std::nullopt, std::nullopt);
  closed.reset();
  POPUP_Attendance::OpenRefreshed([&](int button, const ValueArray&) { closed = button; });
  // No frame runs between the call and this line: without a record the callback is answered at
  // once.
  EXPECT_EQ(closed, -1);
}

}  // namespace
