#include "screens/home/PAGE_Main.h"

#include <gtest/gtest.h>

#include "engine/ui/UICamera.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "data/LocalizeManager.h"
#include "data/MainContentsIconInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "net/messages/CS_ItemShopShortData.h"
#include "net/messages/CS_PageMainBGConfigData.h"
#include "net/messages/CS_PageMainConfig.h"
#include "net/messages/CS_PlayerUEventNameData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/P_SoulTowerFinishedData.h"
#include "net/messages/P_SoulTowerResumeData.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/home/HomeModels_test.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/POPUP_NoticeAlert.h"
#include "screens/home/UIGatchaAlarm.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "startup/POPUP_Nickname.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using home_testing::Contains;

// The account as the login and its post notice leave it: every icon flag on, collections switched
// on and one deck guide, so that every flagged button is there to tap.
struct Account {
  G2C_AccountLoginAck login;
  G2C_AccountLoginPostNotify post;
  Account() {
    login.game_config.collecion_config.emplace().enable = true;
    login.card_deckguide_config_list.emplace_back();
    post.main_ui_bottom_flags = eMainUI_Bottom::_ALL_;
    post.main_ui_etc_flags = eMainUI_EtcIconFlag::_ALL_;
  }
  // The contents open from level 20, above the account's.
  void Lock(const std::vector<std::string>& contents) {
    post.locked_content_list.emplace();
    for (const std::string& content : contents) {
      CS_ClientUnlockContent entry;
      entry.unlock_content = content;
      entry.unlocked_level = 20;
      post.locked_content_list->push_back(entry);
    }
  }
  void Apply() const {
    home_testing::AccountModels::Login<PlayerCardData, PlayerCollectionData>(login);
    home_testing::AccountModels::LoginPost<PlayerCardData, PlayerCollectionData>(post);
  }
};

// The highest notice alert the account has had.
constexpr int64_t kLastAlert = 41;

// Records the requests and keeps their listeners, so that a test answers as the server would.
class FakeNetwork : public home_testing::HomeRequests {
 public:
  // Where the requests that open other screens are noted ("request.UEventListGet").
  home_testing::Calls* calls = nullptr;
  std::vector<C2G_CheckUpdateData> checks;
  CheckUpdateAnswer checkAnswer;
  std::vector<C2G_NoticeReadOrTake> reads;
  NoticeReadOrTakeAnswer readAnswer;

  bool Send(const C2G_CheckUpdateData& request, CheckUpdateAnswer answer) override {
    checks.push_back(request);
    checkAnswer = std::move(answer);
    return true;
  }
  std::vector<C2G_RaidInfoGet> raidInfos;
  RaidInfoAnswer raidInfoAnswer;
  std::vector<C2G_RaidRoomEnter> roomChecks;
  RaidRoomEnterAnswer roomAnswer;
  bool Send(const C2G_RaidInfoGet& request, RaidInfoAnswer answer) override {
    raidInfos.push_back(request);
    raidInfoAnswer = std::move(answer);
    return true;
  }
  bool Send(const C2G_RaidRoomEnter& request, RaidRoomEnterAnswer answer) override {
    roomChecks.push_back(request);
    roomAnswer = std::move(answer);
    return true;
  }
  int resumes = 0;
  SoulTowerResumeAnswer resumeAnswer;
  int resumeCancels = 0;
  bool Send(const C2G_SoulTowerResume&, SoulTowerResumeAnswer answer) override {
    ++resumes;
    resumeAnswer = std::move(answer);
    return true;
  }
  bool Send(const C2G_SoulTowerResumeCanceled&) override {
    ++resumeCancels;
    return true;
  }
  // An event-list request that cannot leave, or the answer kept.
  bool refuseEventList = false;
  UEventListAnswer eventListAnswer;
  bool Send(const C2G_UEventListGet&, UEventListAnswer answer) override {
    if (refuseEventList) return false;
    calls->push_back("request.UEventListGet");
    eventListAnswer = std::move(answer);
    return true;
  }
  // A day-mission request that cannot leave (the connection is down), or the answer kept.
  bool refuseDayMission = false;
  UEventDayMissionAnswer dayMissionAnswer;
  bool Send(const C2G_UEventDayMissionInfoDetailGet& request,
            UEventDayMissionAnswer answer) override {
    if (refuseDayMission) return false;
    calls->push_back("request.UEventDayMissionInfoDetailGet:" + std::to_string(request.uevent_idn));
    dayMissionAnswer = std::move(answer);
    return true;
  }
  // The event fetch of the first visit of the day.
  int eventGets = 0;
  PlayerEventAnswer eventAnswer;
  bool Send(const C2G_PlayerEventGet&, PlayerEventAnswer answer) override {
    ++eventGets;
    eventAnswer = std::move(answer);
    return true;
  }
  // Every package offer fetches the package records first.
  int packageFetches = 0;
  PackagePageInfoAnswer packageAnswer;
  bool Send(const C2G_InAppPackagePageInfoListGet&, PackagePageInfoAnswer answer) override {
    ++packageFetches;
    packageAnswer = std::move(answer);
    return true;
  }
  bool Send(const C2G_NoticeReadOrTake& request, NoticeReadOrTakeAnswer answer) override {
    reads.push_back(request);
    if (request.is_read_only) {
      // A read is answered at once, as the server does.
      G2C_NoticeReadOrTakeAck ack;
      ack.notice_idx = request.notice_idx;
      ack.is_read_only = true;
      answer(ack);
    } else {
      readAnswer = std::move(answer);
    }
    return true;
  }
};

CS_NoticeAlertData Alert(int64_t idx, bool readOnce, bool reward = false) {
  CS_NoticeAlertData alert;
  alert.notice_idx = idx;
  alert.title = "title " + std::to_string(idx);
  alert.description = "text " + std::to_string(idx);
  alert.is_read_once = readOnce;
  if (reward) alert.reward.emplace();
  return alert;
}

// Where a page button is: the content icons stand on the background art, under their own parent.
std::string IconPath(std::string_view button) {
  const char* under = button.starts_with("Content_") ? "Icons/LobbyItems/" : "Icons/";
  return std::string("**/PAGE_Main/") + under + std::string(button);
}

class PAGE_MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto network = std::make_unique<FakeNetwork>();
    network_ = network.get();
    network_->calls = &s_.calls;
    home_testing::HomeRequests::Install(std::move(network));
    // The day mission the deck-guide icon needs, so that every flagged button is there to tap.
    CS_UEventDayMissionInfo deckGuideMission;
    deckGuideMission.uevent_idn = PAGE_Main::kDeckGuideDayMission;
    PlayerEventData::Instance().UpdateUEventDayMissionInfo({deckGuideMission}, true);
    ASSERT_TRUE(s_.Start());
    Apply();
  }
  // The account's login and post notice; then the notice model's state of the visit.
  void Apply() {
    account_.Apply();
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    notices.NoticeAlertLastIdx = kLastAlert;
    // Today's event pages were offered already: the sequence runs to its end.
    notices.AddDailyAlarmData("UEvent_DailyAlarm", 0);
    notices.AddDailyAlarmData("UEvent_DailyAlarm", PAGE_Main::kDeckGuideDayMission);
  }
  // No server check is due.
  static void CheckedJustNow() {
    PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
  }
  long RewardPopups() const {
    return std::count_if(s_.calls.begin(), s_.calls.end(), [](const std::string& call) {
      return call.starts_with("ui.RewardPopup:");
    });
  }
  static std::vector<int64_t> ShownAgain() {
    std::vector<int64_t> shown;
    for (const CS_NoticeAlertData& alert : PlayerNoticeData::Instance().NoneReadOnceAlerts())
      shown.push_back(alert.notice_idx);
    return shown;
  }
  void TearDown() override { home_testing::HomeRequests::Reset(); }

  PAGE_Main* Page() const { return PAGE_Main::Current(); }
  POPUP_NoticeAlert* NoticeAlert() const {
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_NoticeAlert*>(popup) : nullptr;
  }
  void AnswerCheck(std::vector<CS_NoticeAlertData> alerts) {
    ASSERT_TRUE(network_->checkAnswer);
    G2C_CheckUpdateDataAck answer;
    if (!alerts.empty()) answer.notice_alert_list = std::move(alerts);
    auto listener = std::move(network_->checkAnswer);
    listener(answer);
  }
  // Presses a button of the message box through the box itself: on the home page the first
  // popup's panels share the page's panel depth, so a tap can land on a page icon below.
  void AnswerMessage(int button) {
    auto* box = dynamic_cast<POPUP_Message*>(s_.shell.objects.popups->CurrentPopup());
    ASSERT_NE(box, nullptr);
    box->OnBtnClicked(PopupMessageButton(button, "", true));
    h_.Frames(30);
  }
  void Settle() {
    h_.Frames(2);
    ASSERT_TRUE(
        h_.RunUntil([&] { return !s_.shell.main->PageLoadProgress(); }, 120, "the load ended"));
    h_.Frames(6);
  }
  // Taps a button that closes its popup: the popup may be gone before the tap's own check.
  void TapClosing(const std::string& path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
  }
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  Account account_;
  FakeNetwork* network_ = nullptr;
};

TEST_F(PAGE_MainTest, TheFirstVisitAsksTheServerAndShowsItsNoticeAlertsThenTheSequenceEnds) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_EQ(network_->checks.size(), 1u);
  EXPECT_EQ(network_->checks[0].notice_alert_last_idx, kLastAlert);
  EXPECT_FALSE(Page()->IsAutoProcessFinished());

  AnswerCheck({Alert(42, false)});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  ASSERT_NE(NoticeAlert(), nullptr);
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 42);
  EXPECT_FALSE(Page()->IsAutoProcessFinished()) << "the sequence waits for the alerts";

  TapClosing("**/POPUP_NoticeAlert/Frame/Btn_Next");
  ASSERT_TRUE(
      h_.RunUntil([&] { return Page()->IsAutoProcessFinished(); }, 60, "the sequence ended"));
}

// The server check asks for what the content models lack and names the day-mission events whose
// plans they hold.
TEST_F(PAGE_MainTest, TheServerCheckAsksForWhatTheContentModelsLack) {
  using F = eCheckUpdateRequestFlag;
  struct Case {
    const char* name;
    bool arenaLabRound;
    bool crackBossDue;
    std::vector<int32_t> dayMissionPlans;
    bool asksArenaLab;
    bool asksCrackBoss;
  };
  const Case cases[] = {
      {"nothing held", false, false, {}, true, false},
      {"the arena lab round held", true, false, {}, false, false},
      {"the guild's crack boss season due", false, true, {}, true, true},
      {"day-mission plans", true, false, {60005, 60001}, false, false},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    if (c.arenaLabRound) {
      G2C_ArenaLabDataGetAck lab;
      lab.res_flags = eArenaLabDataResFlag::ResetRoundData;
      lab.round_data.emplace();
      PlayerArenaData::Instance().UpdateArenaLabData(lab);
    }
    if (c.crackBossDue) {
      PlayerGuildData& guild = PlayerGuildData::Instance();
      guild.SetCheckedGuildIdx(12);
      guild.UpdateRaidCrackBossNextBegin(TolvTime::REAL_TIME().AddMinutes(-1));
    }
    for (int32_t idn : c.dayMissionPlans) {
      CS_UEventDayMissionInfoDetail plan;
      plan.uevent_idn = idn;
      PlayerEventData::Instance().UpdateUEventDayMissionDetail(idn, plan, std::nullopt);
    }
    const size_t before = network_->checks.size();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_EQ(network_->checks.size(), before + 1);
    const C2G_CheckUpdateData& check = network_->checks.back();
    const auto has = [&](F bit) { return HasAnyFlag(check.request_flag, bit); };
    EXPECT_EQ(has(F::CheckArenaLabOpenTime), c.asksArenaLab);
    EXPECT_EQ(has(F::CrackBossBegin), c.asksCrackBoss);
    EXPECT_EQ(check.has_uevent_day_mission_list.value_or(std::vector<int32_t>{}),
              c.dayMissionPlans);
  }
}

// The daily reminders of the events the account has not seen today.
// At its end the start-up sequence opens, once a day, the event list the event model announces or
// a running day mission it holds; otherwise the sequence finishes.
TEST_F(PAGE_MainTest, TheSequenceOpensTheEventsDueTodayFromTheEventModel) {
  struct Case {
    const char* name;
    std::set<int32_t> due;
    bool announced;  // the event model has event names
    bool expired;    // day mission 60003 is over
    const char* request;
  };
  const Case cases[] = {
      {"a day mission due", {60003}, false, false, "request.UEventDayMissionInfoDetailGet:60003"},
      {"its reminder shown today", {}, false, false, nullptr},
      {"an expired day mission", {60003}, false, true, nullptr},
      {"announced events", {0}, true, false, "request.UEventListGet"},
      {"no event announced", {0}, false, false, nullptr},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    // The reminders not shown today: 0 the event list, else a day mission.
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    notices.ClearDailyAlarmData("UEvent_DailyAlarm");
    for (int32_t reminder : {0, 60003})
      if (!c.due.contains(reminder)) notices.AddDailyAlarmData("UEvent_DailyAlarm", reminder);
    PlayerEventData& events = PlayerEventData::Instance();
    CS_UEventDayMissionInfo mission;
    mission.uevent_idn = 60003;
    if (c.expired) {
      mission.time_data.emplace();
      mission.time_data->close_time = TolvTime::REAL_TIME().AddMinutes(-1);
    }
    events.UpdateUEventDayMissionInfo({mission}, true);
    if (c.announced) {
      CS_PlayerUEventNameData name;
      name.event_idn = 7;
      events.UpdateUEventName(std::vector{name});
    }
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    AnswerCheck({});
    Settle();
    const bool opened = c.request != nullptr;
    if (opened) {
      EXPECT_TRUE(Contains(s_.calls, c.request));
    }
    EXPECT_EQ(home_testing::Count(s_.calls, "request.UEventDayMissionInfoDetailGet:60003") +
                  home_testing::Count(s_.calls, "request.UEventListGet"),
              opened ? 1 : 0);
    EXPECT_EQ(Page()->IsAutoProcessFinished(), !opened) << "an opened event page takes over";
  }
}

// An event page due today that does not open (its request cannot leave, or its answer brings no
// events or lacks the plan) ends the sequence instead of leaving the home page waiting for good:
// the collection and event-progress toasts come back and the login's hold on the column ends.
TEST_F(PAGE_MainTest, AnEventPageThatOpensNothingEndsTheSequence) {
  struct Case {
    const char* name;
    bool eventList;  // the list of events is due, else day mission 60003
    bool refused;
  };
  const Case cases[] = {
      {"the event list cannot be asked for", true, true},
      {"the event list is empty", true, false},
      {"the day mission cannot be asked for", false, true},
      {"the day mission's answer lacks the plan", false, false},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    PlayerData::Instance().PageMainFromLogin = true;
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    notices.ClearDailyAlarmData("UEvent_DailyAlarm");
    if (!c.eventList) notices.AddDailyAlarmData("UEvent_DailyAlarm", 0);
    PlayerEventData& events = PlayerEventData::Instance();
    if (c.eventList) {
      CS_PlayerUEventNameData name;
      name.event_idn = 7;
      events.UpdateUEventName(std::vector{name});
    } else {
      CS_UEventDayMissionInfo mission;
      mission.uevent_idn = 60003;
      events.UpdateUEventDayMissionInfo({mission}, true);
    }
    network_->refuseEventList = c.eventList && c.refused;
    network_->refuseDayMission = !c.eventList && c.refused;
    network_->eventListAnswer = nullptr;
    network_->dayMissionAnswer = nullptr;
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    AlarmManager& alarms = *s_.shell.objects.alarms;
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    EXPECT_FALSE(alarms.EnabledCollectionNotification()) << "held back while the sequence runs";
    AnswerCheck({});
    Settle();
    if (!c.refused) {
      EXPECT_FALSE(Page()->IsAutoProcessFinished()) << "the answer is awaited";
      if (c.eventList) {
        ASSERT_TRUE(network_->eventListAnswer);
        network_->eventListAnswer(G2C_UEventListGetAck{});
      } else {
        ASSERT_TRUE(network_->dayMissionAnswer);
        G2C_UEventDayMissionInfoDetailGetAck ack;
        ack.uevent_idn = 60003;
        network_->dayMissionAnswer(ack);
      }
      Settle();
    }
    EXPECT_TRUE(Page()->IsAutoProcessFinished());
    EXPECT_TRUE(alarms.EnabledCollectionNotification());
    EXPECT_TRUE(alarms.EnabledUEventProgressNotification());
    EXPECT_FALSE(PlayerData::Instance().PageMainFromLogin);
    EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
    EXPECT_FALSE(UICamera::LockInputNotify) << "input is free";
  }
}

TEST_F(PAGE_MainTest, AVisitWithinTheCheckIntervalSendsNothing) {
  PlayerData::Instance().NextCheckUpdateTime = TolvTime::REAL_TIME().AddMinutes(10);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  EXPECT_TRUE(network_->checks.empty());
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  // The sequence ends at the refresh: over, without the finishing steps of a full run.
  EXPECT_FALSE(Page()->IsAutoProcessFinished());
  EXPECT_TRUE(Page()->IsStartupSequenceOver());
}

// The attendance is offered over an attendance record, when it is open today or its sequence
// attendance has a reward to take; a sequence attendance without the record offers nothing.
TEST_F(PAGE_MainTest, AnAnswerWithoutAlertsGoesOnToTheAttendance) {
  struct Case {
    const char* name;
    bool record;
    bool openToday;
    bool sequenceTakeable;
    bool offered;
  };
  const Case cases[] = {
      {"a record open today", true, true, false, true},
      {"a record taken today with a sequence reward due", true, false, true, true},
      {"a record taken today", true, false, false, false},
      {"a sequence reward due without a record", false, false, true, false},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    account_.post.attendance_data.reset();
    account_.post.seq_attendance_data.reset();
    if (c.record) {
      CS_AttendnaceData& record = account_.post.attendance_data.emplace();
      record.is_today_enabled = c.openToday;
      record.last_checked_time = TolvTime::REAL_TIME();
    }
    if (c.sequenceTakeable) {
      CS_SequenceAttendanceData& sequence = account_.post.seq_attendance_data.emplace();
      sequence.seq_num = 2;
      sequence.take_num = 1;
      sequence.reward_list.emplace_back().attendance_num = 2;
    }
    Apply();
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    AnswerCheck({});
    Settle();
    EXPECT_EQ(Contains(s_.calls, "screens.Attendance"), c.offered);
    if (c.offered) {
      EXPECT_FALSE(Page()->IsAutoProcessFinished());
      s_.screens->Close("Attendance", 2);
    }
    EXPECT_TRUE(Page()->IsAutoProcessFinished());
  }
}

TEST_F(PAGE_MainTest, AnAnswerForAPageThatWasLeftChangesNothing) {
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_Friend"));
  AnswerCheck({Alert(7, false)});
  h_.Frames(10);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
}

// A forced rename comes before the server check, which waits for the name popup to close.
TEST_F(PAGE_MainTest, AForcedRenameOpensTheNamePopupBeforeTheServerCheck) {
  RegisterPOPUP_NicknameTemplate();
  account_.post.login_post_has_flag = eLOGINPOST_HAS_FLAG::NicknameChangeForced;
  Apply();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupName(), "POPUP_Nickname");
  h_.Frames(10);
  EXPECT_TRUE(network_->checks.empty()) << "the check waits for the new name";

  popup->Close();
  ASSERT_TRUE(h_.RunUntil([&] { return !network_->checks.empty(); }, 120, "the server check"));
  EXPECT_EQ(network_->checks.size(), 1u);
}

// ---- the automatic popups after the attendance

// A reward that can be taken now, as the server lists it.
CS_PlayerEventData RewardEvent(int32_t idn, ePlayerEventType type, bool takeable = true) {
  CS_PlayerEventData event;
  event.event_idn = idn;
  event.event_type = type;
  CS_PlayerEventRewardData reward;
  reward.take_enable = takeable;
  reward.already_taked = !takeable;
  event.reward_list = std::vector{reward};
  return event;
}

// A package popup rule that waits for one event; value 0 waits for any.
CS_IAPPackagePopupData PackageRule(int32_t packageIdn, eIAPPackagePopupCondition condition,
                                   int32_t value, std::string name = {}) {
  CS_IAPPackagePopupData rule;
  rule.package_idn = packageIdn;
  CS_IAPPackagePopupConditionData entry;
  entry.condition = condition;
  entry.value = value;
  entry.str_value = std::move(name);
  rule.condition_list.push_back(entry);
  return rule;
}

class PAGE_MainAutoPopupTest : public PAGE_MainTest {
 protected:
  // The event fetch answered as the game protocol does: the model takes the answer, then the
  // listener runs.
  void AnswerEvents(std::vector<CS_PlayerEventData> events) {
    ASSERT_TRUE(network_->eventAnswer);
    G2C_PlayerEventGetAck ack;
    ack.is_reset = true;
    ack.player_event_list = std::move(events);
    PlayerEventData::Instance().Apply(ack);
    auto listener = std::move(network_->eventAnswer);
    listener(ack);
  }
  // A package offer's record fetch answered without a record that can be bought: no popup.
  void AnswerPackages() {
    ASSERT_TRUE(network_->packageAnswer);
    auto listener = std::move(network_->packageAnswer);
    listener(G2C_InAppPackagePageInfoListGetAck{});
    h_.Frames(3);
  }
  std::vector<std::string> ScreenCalls() const {
    std::vector<std::string> opened;
    // The menu bar's own set-up at the first home page is no popup.
    for (const std::string& call : s_.calls)
      if (call.starts_with("screens.") && call != "screens.RaidAlarmInit") opened.push_back(call);
    return opened;
  }
};

// The reward events the event model holds are offered in order: the reward-take popup, then the
// weekly and the time events by event id; those with nothing to take or no reward are left out.
// The first visit of the day fetches them first.
TEST_F(PAGE_MainAutoPopupTest, TheEventsWithARewardDueAreOfferedOneAfterAnother) {
  using T = ePlayerEventType;
  const std::vector<CS_PlayerEventData> events = {
      RewardEvent(5, T::RewardTake),
      RewardEvent(31, T::WeeklyRewardTake),
      RewardEvent(42, T::DailyTimeRewardTake),
      RewardEvent(22, T::WeeklyRewardTake),
      RewardEvent(25, T::WeeklyRewardTake, false),
      RewardEvent(41, T::DailyTimeRewardTake),
  };
  struct Case {
    const char* name;
    bool firstOfDay;
    bool heldBefore;  // the model held the events before the visit
    std::vector<CS_PlayerEventData> answered;
    std::vector<std::string> popups;
    std::vector<int32_t> eventIdns;
  };
  const Case cases[] = {
      {"first visit of the day",
       true,
       true,
       events,
       {"screens.Event", "screens.WeekAttendance", "screens.WeekAttendance", "screens.TimeEvent",
        "screens.TimeEvent"},
       {22, 31, 41, 42}},
      {"a later visit",
       false,
       true,
       {},
       {"screens.Event", "screens.WeekAttendance", "screens.WeekAttendance", "screens.TimeEvent",
        "screens.TimeEvent"},
       {22, 31, 41, 42}},
      {"the fetch brings no reward", true, true, {CS_PlayerEventData{}}, {}, {}},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    s_.screens->eventIdns.clear();
    PlayerEventData& model = PlayerEventData::Instance();
    if (c.heldBefore) model.UpdatePlayerEventData(true, events);
    model.IsOpenWhenFirst = c.firstOfDay;
    const int fetches = network_->eventGets;
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    AnswerCheck({});
    EXPECT_EQ(network_->eventGets, fetches + (c.firstOfDay ? 1 : 0));
    if (c.firstOfDay) {
      EXPECT_TRUE(ScreenCalls().empty()) << "the popups wait for the fetch";
      // Input is locked until the answer: an unanswered fetch must end in the disconnect.
      const auto& sent = network_->sentRequests;
      const auto fetch = std::find_if(sent.rbegin(), sent.rend(),
                                      [](const auto& r) { return r.name == "C2G_PlayerEventGet"; });
      ASSERT_NE(fetch, sent.rend());
      EXPECT_TRUE(fetch->awaited) << "the event fetch is sent in the bounded form";
      AnswerEvents(c.answered);
    }
    // Each popup opens only when the one before it has closed.
    for (size_t i = 0; i < c.popups.size(); ++i) {
      h_.Frames(3);
      ASSERT_EQ(ScreenCalls().size(), i + 1);
      EXPECT_EQ(ScreenCalls()[i], c.popups[i]);
      EXPECT_FALSE(Page()->IsAutoProcessFinished());
      s_.screens->Close(c.popups[i].substr(std::string("screens.").size()), 0);
    }
    h_.Frames(3);
    EXPECT_EQ(ScreenCalls(), c.popups);
    EXPECT_EQ(s_.screens->eventIdns, c.eventIdns);
    EXPECT_TRUE(Page()->IsAutoProcessFinished());
    EXPECT_FALSE(model.IsOpenWhenFirst) << "the first visit of the day is over";
  }
}

// Every request the home page sends under locked input is sent in the bounded form, so that a
// server that never answers ends in the disconnect handling instead of a page locked for good.
TEST_F(PAGE_MainTest, TheHomePagesRequestsUnderLockedInputAreAwaited) {
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  CS_PlayerUEventNameData takeable;
  takeable.event_idn = 9;
  takeable.object_idx = 3;
  takeable.is_take_enable = true;
  PlayerEventData::Instance().UpdateUEventName(std::vector{takeable});
  struct Case {
    const char* what;
    std::function<void(PAGE_Main&)> click;
    const char* request;
  };
  const Case cases[] = {
      {"the value event", [](PAGE_Main& p) { p.OnAttendanceRewardClickCallback(-2); },
       "C2G_PlayerEventValueGet"},
      {"the general reward event", [](PAGE_Main& p) { p.OnAttendanceRewardClickCallback(-1); },
       "C2G_PlayerEventGet"},
      {"a user event's reward", [](PAGE_Main& p) { p.OnUEventShortCutClickCallback(9); },
       "C2G_UEventRewardTake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    network_->sentRequests.clear();
    ASSERT_NE(Page(), nullptr);
    c.click(*Page());
    const auto& sent = network_->sentRequests;
    const auto found =
        std::find_if(sent.begin(), sent.end(), [&](const auto& r) { return r.name == c.request; });
    ASSERT_NE(found, sent.end());
    EXPECT_TRUE(found->awaited);
  }
}

// The event shortcut's own popup follows the reward events once a day per event; a button that
// leads elsewhere ends the sequence.
TEST_F(PAGE_MainAutoPopupTest, TheEventShortcutIsOfferedOnceADayAndAButtonEndsTheSequence) {
  struct Case {
    const char* name;
    bool shownToday;
    int button;
    bool offered;
    bool finished;
  };
  const Case cases[] = {
      {"closed", false, 0, true, true},
      {"a button that leads elsewhere", false, 2, true, false},
      {"already offered today", true, 0, false, true},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    PlayerEventData& model = PlayerEventData::Instance();
    model.UpdatePlayerEventData(true, std::vector{RewardEvent(5, ePlayerEventType::RewardTake)});
    _P_EventBannerShortcutContainer banners;
    CS_EventBannerShortcutData shortcut;
    shortcut.event_idn = 77;
    shortcut.flags = eEventBannerShortcutFlag::DailyPopup;
    shortcut.main_icon_name = "banner77";
    banners.event_banner_shortcut_list = std::vector{shortcut};
    model.UpdateEventBannerShortcut(banners);
    if (c.shownToday) PlayerNoticeData::Instance().AddDailyAlarmData("EventShortcut_77", 0);
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    AnswerCheck({});
    h_.Frames(3);
    s_.screens->Close("Event", 0);
    h_.Frames(3);
    EXPECT_EQ(Contains(s_.calls, "screens.EventShortcut"), c.offered);
    if (c.offered) {
      EXPECT_FALSE(PlayerNoticeData::Instance().IsEnableDailyAlarmData("EventShortcut_77", 0))
          << "recorded for today";
      s_.screens->Close("EventShortcut", c.button);
      h_.Frames(3);
    }
    EXPECT_EQ(Page()->IsAutoProcessFinished(), c.finished);
  }
}

// How the attendance popup was closed picks its package offer; the first visit of the day adds
// the daily-login offer. Each offer is awaited before the sequence goes on.
TEST_F(PAGE_MainAutoPopupTest, ThePackageOffersFollowTheAttendanceAndTheFirstVisitOfTheDay) {
  using C = eIAPPackagePopupCondition;
  struct Case {
    const char* name;
    bool attendance;
    int closeButton;
    bool firstOfDay;
    int offers;
  };
  const Case cases[] = {
      {"attendance closed with button 2", true, 2, false, 1},
      {"attendance closed with another button", true, 3, false, 0},
      {"no attendance shown", false, -1, false, 0},
      {"first visit of the day", false, -1, true, 1},
      {"both", true, 2, true, 2},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    account_.post.attendance_data.reset();
    if (c.attendance) account_.post.attendance_data.emplace().is_today_enabled = true;
    Apply();
    PlayerPackageData& packages = PlayerPackageData::Instance();
    packages.UpdatePackagePopupData(
        std::vector{PackageRule(901, C::AttendanceClose, 2), PackageRule(902, C::DailyLogin, 0)});
    PlayerEventData::Instance().IsOpenWhenFirst = c.firstOfDay;
    const int before = network_->packageFetches;
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    AnswerCheck({});
    if (c.attendance) s_.screens->Close("Attendance", c.closeButton);
    for (int offer = 1; offer <= c.offers; ++offer) {
      h_.Frames(3);
      ASSERT_EQ(network_->packageFetches, before + offer);
      EXPECT_FALSE(Page()->IsAutoProcessFinished()) << "the offer is awaited";
      AnswerPackages();
    }
    h_.Frames(3);
    EXPECT_EQ(network_->packageFetches, before + c.offers);
    EXPECT_TRUE(Page()->IsAutoProcessFinished());
    EXPECT_EQ(packages.tmp_attendance_close_btn_idn, -1);
  }
}

// The skill changes the login left pending are offered once per equipment still held, after a
// notice; then the list is gone and the next server check no longer asks for it.
TEST_F(PAGE_MainAutoPopupTest, PendingSkillChangesAreOfferedForTheEquipmentStillHeld) {
  const auto piece = [](int32_t expandIdn, std::vector<uint8_t> slots) {
    CS_EquipmentExpandData equipment;
    equipment.expand_idn = expandIdn;
    equipment.equipment_idn = 3001;
    std::vector<CS_EquipmentSkillData> skills;
    for (uint8_t slot : slots) {
      CS_EquipmentSkillData skill;
      skill.slot_idx = slot;
      skill.skill_idn = 500 + slot;
      skills.push_back(skill);
    }
    equipment.equip_skill_list = skills;
    return equipment;
  };
  const auto change = [](int32_t cardIdn, int32_t expandIdn, uint8_t slot) {
    CS_EquipChangeSkillStandByData entry;
    entry.card_idn = cardIdn;
    entry.expand_idn = expandIdn;
    entry.update_skill_data.slot_idx = slot;
    entry.update_skill_data.skill_idn = 900;
    return entry;
  };
  PlayerEquipData& equips = PlayerEquipData::Instance();
  equips.UpdateEquipmentExpandData(piece(-5, {1}));
  equips.UpdateEquipmentExpandData(piece(-6, {1}));
  CS_CardData card;
  card.card_idn = 77;
  card.equipment_list = std::vector{piece(-7, {2})};
  PlayerCardData::Instance().UpdateCard(card);
  equips.EquipSkillChangeStandbyList = std::vector{
      change(0, -5, 1),   // held, with a skill in the slot
      change(0, -9, 1),   // no longer held
      change(77, -7, 2),  // worn by a card
      change(0, -6, 3),   // held, nothing in that slot
      change(78, -8, 1),  // the card is gone
  };
  equips.EquipSkilChangeStandbyCompleted = false;

  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_EQ(network_->checks.size(), 1u);
  EXPECT_TRUE(HasAnyFlag(network_->checks[0].request_flag,
                         eCheckUpdateRequestFlag::CheckEquipSkillStandby));
  AnswerCheck({});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  EXPECT_TRUE(s_.screens->skillChoiceExpandIdns.empty()) << "the notice comes first";
  AnswerMessage(0);
  for (size_t i = 0; i < 2; ++i) {
    h_.Frames(3);
    ASSERT_EQ(s_.screens->skillChoiceExpandIdns.size(), i + 1);
    EXPECT_FALSE(Page()->IsAutoProcessFinished());
    s_.screens->Close("EquipmentSkillChangeSelect", 0);
  }
  h_.Frames(3);
  EXPECT_EQ(s_.screens->skillChoiceExpandIdns, (std::vector<int32_t>{-5, -7}));
  EXPECT_TRUE(Page()->IsAutoProcessFinished());
  EXPECT_FALSE(equips.EquipSkillChangeStandbyList.has_value());
  EXPECT_TRUE(equips.EquipSkilChangeStandbyCompleted);

  shell_testing::RegisterRecordingPage("PAGE_Friend");
  PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MinValue();
  ASSERT_TRUE(s_.Load("PAGE_Friend"));
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_EQ(network_->checks.size(), 2u);
  EXPECT_FALSE(HasAnyFlag(network_->checks[1].request_flag,
                          eCheckUpdateRequestFlag::CheckEquipSkillStandby));
}

// The end of the sequence offers the home page's own package popup and lays out the left column
// that a visit from the login held back; later visits lay it out at once.
TEST_F(PAGE_MainAutoPopupTest, TheEndOffersThePagePackageAndReleasesTheColumnHeldForTheLogin) {
  PlayerPackageData::Instance().UpdatePackagePopupData(
      std::vector{PackageRule(903, eIAPPackagePopupCondition::PAGEOpen, 0, "PAGE_Main")});
  ASSERT_TRUE(PlayerData::Instance().PageMainFromLogin) << "the login set it";
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  EXPECT_EQ(Page()->m_UEventDayMission->IDN(), 0) << "held for the sequence";
  EXPECT_EQ(network_->packageFetches, 0);
  AnswerCheck({});
  h_.Frames(3);
  EXPECT_TRUE(Page()->IsAutoProcessFinished());
  EXPECT_EQ(network_->packageFetches, 1) << "the PAGEOpen offer of PAGE_Main";
  EXPECT_FALSE(PlayerData::Instance().PageMainFromLogin);
  EXPECT_EQ(Page()->m_UEventDayMission->IDN(), PAGE_Main::kDeckGuideDayMission);
}

// The refresh after the server check shows what the answer brought: the event shortcut, the shop
// icon and the new-package ticker; the ticker waits while notice alerts are shown.
TEST_F(PAGE_MainAutoPopupTest, TheRefreshShowsWhatTheAnswerBrought) {
  struct Case {
    const char* name;
    bool alerts;
    int postEndDateCount;
    bool tickerSet;
    bool tickerRuns;
  };
  const Case cases[] = {
      {"no mail about to expire", false, 0, true, true},
      {"mail about to expire", false, 2, true, false},
      {"notice alerts first", true, 0, false, false},
  };
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    EXPECT_FALSE(Page()->m_EventShortcutParent->activeSelf());
    // What the answer's handler stores before the refresh runs.
    _P_EventBannerShortcutContainer banners;
    CS_EventBannerShortcutData shortcut;
    shortcut.event_idn = 8;
    shortcut.main_icon_name = "banner8";
    banners.event_banner_shortcut_list = std::vector{shortcut};
    PlayerEventData::Instance().UpdateEventBannerShortcut(banners);
    CS_ItemShopMainData shop;
    shop.main_icon_name = "shop_spring";
    shop.begin_time = TolvTime::REAL_TIME().AddDays(-1);
    shop.end_time = TolvTime::REAL_TIME().AddDays(1);
    PlayerShopData::Instance().UpdateShopMainData(std::vector{shop}, true);
    CS_NewPackageNotice notice;
    notice.max_show_sec = 60;
    CS_NewPackageNoticeData entry;
    entry.notice = "new";
    entry.end_notice_time = TolvTime::REAL_TIME().AddDays(1);
    notice.notice_list = std::vector{entry};
    PlayerPackageData::Instance().mNewPackageNotice = notice;

    ASSERT_TRUE(network_->checkAnswer);
    G2C_CheckUpdateDataAck answer;
    answer.post_enddate_count = c.postEndDateCount;
    if (c.alerts) answer.notice_alert_list = std::vector{Alert(42, false)};
    auto listener = std::move(network_->checkAnswer);
    listener(answer);
    EXPECT_TRUE(Page()->m_EventShortcutParent->activeSelf());
    EXPECT_EQ(Page()->ShopIconName(), "shop_spring");
    EXPECT_EQ(Page()->m_NewPackageNotice->Notices().has_value(), c.tickerSet);
    EXPECT_EQ(Page()->m_NewPackageNotice->IsRunning(), c.tickerRuns);
  }
}

// The recommended-package group opens again at the refresh while the player left it open.
TEST_F(PAGE_MainAutoPopupTest, TheRecommendedPackageGroupReopensAsThePlayerLeftIt) {
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  // The group opens only with packages to offer.
  PlayerPackageData::Instance().UpdatePackageNameList(std::vector<CS_IAPPackageNameData>(1));
  for (const bool leftOpen : {true, false}) {
    SCOPED_TRACE(leftOpen ? "left open" : "closed by the player");
    PAGE_Main::PAGEMainMemory().OpenShortCutRecommandPackage = leftOpen;
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    EXPECT_FALSE(Page()->m_RecommandPackegeGroup->IsShow());
    AnswerCheck({});
    EXPECT_EQ(Page()->m_RecommandPackegeGroup->IsShow(), leftOpen);
    PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MinValue();
  }
  PAGE_Main::PAGEMainMemory().OpenShortCutRecommandPackage = true;
}

class PAGE_MainSoulTowerTest : public PAGE_MainTest {
 protected:
  // The login that left a soul-tower run unfinished; the page asks whether to go on with it.
  void LoadWithRunToResume() {
    PlayerDataBaseManager::Reset();
    account_.login.has_flags = eLOGIN_HAS_FLAG::ResumeSoultower;
    PlayerSoulTowerData::Instance();  // a model hears the login only once it exists
    Apply();
    ASSERT_TRUE(PlayerSoulTowerData::Instance().ResumeSoulTower);
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.shell.RunUntilPopup(120));
    ASSERT_EQ(s_.shell.MessageText(), GlobalData::GetLocalizeText("Main_ResumeSoulTower"));
    Settle();  // the box takes presses once it has begun
    ASSERT_NE(s_.shell.Message(), nullptr);
  }
  void SetUp() override {
    PAGE_MainTest::SetUp();
    shell_testing::RegisterRecordingPage("PAGE_Friend");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    // The designs the resumed floor's battle is built from.
    SkillDesign attack;
    attack.idn = BattleContent::kNormalAttackIdn;
    attack.type = eSKILL_TYPE::Active;
    attack.target = eSKILL_TARGET_TYPE::Enemy;
    content_.Add(attack);
    for (int32_t idn : {101, 201}) {
      CardDesign card;
      card.idn = idn;
      content_.Add(card);
    }
    BattleData::Instance().mContent = &content_;
  }
  void TearDown() override {
    BattleData::Instance().Clear();
    BattleData::Instance().mContent = nullptr;
    PAGE_MainTest::TearDown();
  }
  ContentCatalogue content_;
};

TEST_F(PAGE_MainSoulTowerTest, NoDropsTheRunAndTheSequenceEndsWithTheQuestion) {
  LoadWithRunToResume();
  AnswerMessage(0);
  h_.Frames(10);
  EXPECT_EQ(network_->resumeCancels, 1);
  EXPECT_EQ(network_->resumes, 0);
  EXPECT_FALSE(PlayerSoulTowerData::Instance().ResumeSoulTower);
  EXPECT_TRUE(network_->checks.empty()) << "the question ends this run";
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
}

// Yes asks the server; its answer shows the finished run, goes back into the battle or explains
// why the run is gone.
TEST_F(PAGE_MainSoulTowerTest, YesAsksTheServerAndItsAnswerDecides) {
  using R = eSoulTowerResumeResult;
  struct Case {
    const char* name;
    R result;
    bool finished;      // finished_data: floor 7 in 95 s, two rewards and their delta
    bool resume;        // resume_data
    bool buildable;     // resume_data with the held card and the floor's monster
    const char* page;   // loaded, else PAGE_Main stays
    const char* popup;  // the port call
    const char* toast;
    bool flagKept;
  };
  // The toast stays up a while: the cases that show none come first.
  const Case cases[] = {
      {"the last floor finished", R::LastFloorFinished, true, false, false, "PAGE_Main",
       "screens.SoulTowerResult:7:95:2:delta", nullptr, false},
      {"resumed", R::Success, false, true, true, "PAGE_Battle", nullptr, nullptr, true},
      {"finished without its record", R::LastFloorFinished, false, false, false, "PAGE_Main",
       nullptr, "PAGE_SoulTower_ResumeResult_Error", false},
      {"the season is over", R::SeasonExpired, false, false, false, "PAGE_Main", nullptr,
       "PAGE_SoulTower_ResumeResult_SeasonExpired", false},
      {"the resume data is invalid", R::InvalidResumeData, false, false, false, "PAGE_Main",
       nullptr, "PAGE_SoulTower_ResumeResult_InvalidResumeData", false},
      {"resumed without its record", R::Success, false, false, false, "PAGE_Main", nullptr,
       "PAGE_SoulTower_ResumeResult_Error", false},
      {"resumed with a battle that cannot be built", R::Success, false, true, false, "PAGE_Main",
       nullptr, "PAGE_SoulTower_ResumeResult_Error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    LoadWithRunToResume();
    const int resumes = network_->resumes;
    AnswerMessage(1);
    ASSERT_EQ(network_->resumes, resumes + 1);
    ASSERT_TRUE(network_->resumeAnswer);

    G2C_SoulTowerResumeAck ack;
    ack.result = c.result;
    if (c.finished) {
      P_SoulTowerFinishedData& finished = ack.finished_data.emplace();
      finished.last_clear_floor = 7;
      finished.last_clear_time_seconds = 95;
      finished.real_reward_list = std::vector<CS_RewardData>(2);
      finished.reward_apply_data.emplace();
    }
    if (c.resume) {
      P_SoulTowerResumeData& resume = ack.resume_data.emplace();
      resume.soultower_key = 55;
      resume.last_clear_floor = 4;
      if (c.buildable) {
        // One held card and the next floor's monster, with their stats.
        CS_CardData card;
        card.card_idn = 101;
        card.level = 1;
        card.max_hp = 1000;
        card.attack_power = 100;
        card.defense_power = 50;
        card.active_time = 10;
        PlayerCardData::Instance().UpdateCardList({}, {card}, {}, {});
        resume.card_list = {101, 999};  // a card no longer held does not stop the battle
        CS_MonsterCardData monster;
        static_cast<CS_CardBaseData&>(monster) = card;
        monster.card_idn = 201;
        monster.stage_step = 5;
        resume.monster_card_list = std::vector<CS_MonsterCardData>{monster};
      }
    }
    auto answer = std::move(network_->resumeAnswer);
    answer(ack);
    Settle();
    EXPECT_EQ(s_.CurrentPage(), c.page);
    EXPECT_EQ(home_testing::Count(s_.calls, "screens.SoulTowerResult:7:95:2:delta"),
              c.popup != nullptr ? 1 : 0);
    EXPECT_EQ(Toast(), c.toast != nullptr ? GlobalData::GetLocalizeText(c.toast) : std::string());
    EXPECT_EQ(PlayerSoulTowerData::Instance().ResumeSoulTower, c.flagKept);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE,
              std::string(c.page) == "PAGE_Battle" ? "PAGE_SoulTower" : "");
    EXPECT_TRUE(network_->checks.empty()) << "the question ends this run";
  }
}

class PAGE_MainRaidTest : public PAGE_MainTest {
 protected:
  void SetUp() override {
    PAGE_MainTest::SetUp();
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="3" ID="Prison" ContentType="PrisonBoss" Stage="1" Step="1"/>)");
    shell_testing::RegisterRecordingPage("PAGE_Friend");
  }
  void TearDown() override {
    RememberRoom(0, 0);
    RaidInfoManager::ClearInstance();
    PAGE_MainTest::TearDown();
  }
  // The raid room the account was last in.
  static void RememberRoom(int32_t idn, int64_t key) {
    SaveUserData& save = SaveData::Instance();
    save.set_LastRaidIdn(idn);
    save.set_LastRaidKey(key);
    save.set_mLastRaidContentServerID(9);
  }
  static void HoldPrisonConfig() {
    G2C_RaidInfoGetAck config;
    config.content_type = eRAID_CONTENT_TYPE::PrisonBoss;
    config.is_reset = true;
    config.prison_boss_config.emplace();
    PlayerRaidData::Instance().UpdateRaidConfig(config);
  }
  void Revisit() {
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
  static bool RoomForgotten() {
    return SaveData::Instance().mLastRaidIdn() == 0 && SaveData::Instance().mLastRaidKey() == 0;
  }
};

// The remembered room is checked first, after fetching its raid's configuration when none is held;
// a room without its table row, or none remembered, leaves the sequence to the server check.
TEST_F(PAGE_MainRaidTest, TheRememberedRoomIsCheckedBeforeAnythingElse) {
  struct Case {
    const char* name;
    int32_t idn;
    int64_t key;
    bool configHeld;
    bool asksConfig;
    bool checksRoom;
  };
  const Case cases[] = {
      {"none remembered", 0, 0, false, false, false},
      {"no key", 3, 0, false, false, false},
      {"no table row", 4, 77, false, false, false},
      {"its configuration missing", 3, 77, false, true, true},
      {"its configuration held", 3, 77, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    if (c.configHeld) HoldPrisonConfig();
    RememberRoom(c.idn, c.key);
    network_->raidInfos.clear();
    network_->roomChecks.clear();
    const size_t checks = network_->checks.size();
    Revisit();
    if (c.asksConfig) {
      ASSERT_EQ(network_->raidInfos.size(), 1u);
      EXPECT_TRUE(network_->raidInfos[0].forced);
      EXPECT_EQ(network_->raidInfos[0].content_type, eRAID_CONTENT_TYPE::PrisonBoss);
      EXPECT_TRUE(network_->roomChecks.empty()) << "the room waits for the configuration";
      auto answer = std::move(network_->raidInfoAnswer);
      answer(G2C_RaidInfoGetAck{});
    } else {
      EXPECT_TRUE(network_->raidInfos.empty());
    }
    if (c.checksRoom) {
      ASSERT_EQ(network_->roomChecks.size(), 1u);
      const C2G_RaidRoomEnter& check = network_->roomChecks[0];
      EXPECT_EQ(check.enter_type, eRAID_ROOM_ENTER_TYPE::Check);
      EXPECT_EQ(check.raid_idn, 3);
      EXPECT_EQ(check.raid_key, 77);
      EXPECT_EQ(check.content_server_id, 9);
    } else {
      EXPECT_TRUE(network_->roomChecks.empty());
    }
    EXPECT_EQ(network_->checks.size(), checks + (c.checksRoom ? 0 : 1))
        << "the raid step replaces the rest of the run";
  }
}

// A room that is gone is forgotten and the sequence runs again; another state ends the run; an open
// room is offered, and No forgets it.
TEST_F(PAGE_MainRaidTest, TheRoomCheckAnswerEndsRestartsOrOffersTheRoom) {
  struct Case {
    const char* name;
    eRAID_ROOM_STATE_TYPE state;
    bool connection;
    const char* toast;
    bool forgotten;  // and the sequence ran again, up to the server check
  };
  const Case cases[] = {
      {"a full room", eRAID_ROOM_STATE_TYPE::Full, false, "PAGE_RaidLobby_StateAlarm_Full", false},
      {"a room in battle", eRAID_ROOM_STATE_TYPE::InBattle, false,
       "PAGE_RaidLobby_StateAlarm_InBattle", false},
      {"a destroyed room", eRAID_ROOM_STATE_TYPE::Destroyed, false,
       "PAGE_RaidLobby_StateAlarm_Destroyed", true},
      {"an open room, declined", eRAID_ROOM_STATE_TYPE::Available, true, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    HoldPrisonConfig();
    RememberRoom(3, 77);
    network_->roomChecks.clear();
    const size_t checks = network_->checks.size();
    Revisit();
    ASSERT_EQ(network_->roomChecks.size(), 1u);
    G2C_RaidRoomEnterAck ack;
    ack.room_state = c.state;
    if (c.connection) ack.raid_room_connection.emplace().raid_key = 77;
    auto answer = std::move(network_->roomAnswer);
    answer(ack);
    if (c.toast != nullptr) {
      EXPECT_EQ(Toast(), GlobalData::GetLocalizeText(c.toast));
    }
    if (c.connection) {
      ASSERT_TRUE(s_.shell.RunUntilPopup(120));
      EXPECT_EQ(s_.shell.MessageText(), GlobalData::GetLocalizeText("Main_CheckRaid"));
      h_.Frames(30);
      EXPECT_EQ(network_->checks.size(), checks) << "the question holds the sequence";
      AnswerMessage(0);
    }
    EXPECT_EQ(RoomForgotten(), c.forgotten);
    EXPECT_EQ(network_->checks.size(), checks + (c.forgotten ? 1 : 0));
    EXPECT_EQ(network_->roomChecks.size(), 1u) << "a forgotten room is not checked again";
  }
}

TEST(PAGE_MainFlagsTest, EachModelNotYetFilledAsksForItsData) {
  using F = eCheckUpdateRequestFlag;
  struct Case {
    const char* name;
    home_account::CheckUpdateState state;
    bool arenaLab;
    bool crackBoss;
    int32_t flags;
  };
  home_account::CheckUpdateState filled{.hasWebViewList = true,
                                        .needUpdatePackageNameList = false,
                                        .hasPackagePopupList = true,
                                        .equipSkillStandbyCompleted = true,
                                        .hasGemStoreEventList = true,
                                        .addictionAlarmRegistered = true};
  home_account::CheckUpdateState names = filled;
  names.needUpdatePackageNameList = true;
  home_account::CheckUpdateState skills = filled;
  skills.equipSkillStandbyCompleted = false;
  const Case cases[] = {
      {"a fresh login asks for all", {}, false, false, 1 | 8 | 16 | 32 | 64 | 256},
      {"everything filled asks nothing", filled, true, false, 0},
      {"package names", names, true, false, static_cast<int32_t>(F::PackageForced)},
      {"skill standby", skills, true, false, static_cast<int32_t>(F::CheckEquipSkillStandby)},
      {"crack boss and arena lab", filled, false, true, 64 | 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        static_cast<int32_t>(PAGE_Main::CheckUpdateRequestFlags(c.state, c.arenaLab, c.crackBoss)),
        c.flags);
  }
}

// The server check asks for what the models lack, as the models themselves tell it.
TEST(PAGE_MainFlagsTest, TheModelsTellWhatTheyHold) {
  using F = eCheckUpdateRequestFlag;
  shell_testing::Calls calls;
  home_testing::AccountModels models(calls);
  const auto flags = [] {
    return static_cast<int32_t>(
        PAGE_Main::CheckUpdateRequestFlags(home_account::CurrentCheckUpdateState(), true, false));
  };
  const int32_t fresh = flags();
  EXPECT_EQ(fresh, static_cast<int32_t>(F::WebViewForced) | static_cast<int32_t>(F::PackageForced) |
                       static_cast<int32_t>(F::PackageGroupForced) |
                       static_cast<int32_t>(F::CheckEquipSkillStandby) |
                       static_cast<int32_t>(F::CheckUEventGemStore) |
                       static_cast<int32_t>(F::AddictionAlarm));

  PlayerNoticeData::Instance().mWebViewDataList.emplace();
  EXPECT_EQ(flags(), fresh & ~static_cast<int32_t>(F::WebViewForced));
  PlayerPackageData& packages = PlayerPackageData::Instance();
  packages.UpdatePackageNameList(std::vector<CS_IAPPackageNameData>{});
  packages.UpdatePackagePopupData(std::vector<CS_IAPPackagePopupData>(1));
  packages.UpdateGemStoreEventList(std::vector<CS_UEventData_GemStore>{});
  PlayerEquipData::Instance().EquipSkilChangeStandbyCompleted = true;
  EXPECT_EQ(flags(), static_cast<int32_t>(F::AddictionAlarm));
  PlayerData::Instance().AddictionAlarmGlobalNotifyID = 9;
  EXPECT_EQ(flags(), 0);
}

// An empty list from the server is an answer too: the check stops asking for it until the models
// drop their lists again.
TEST(PAGE_MainFlagsTest, AnEmptyListFromTheServerEndsItsRequest) {
  using F = eCheckUpdateRequestFlag;
  shell_testing::Calls calls;
  home_testing::AccountModels models(calls);
  const auto asks = [](F bit) {
    return HasAnyFlag(
        PAGE_Main::CheckUpdateRequestFlags(home_account::CurrentCheckUpdateState(), true, false),
        bit);
  };
  PlayerPackageData& packages = PlayerPackageData::Instance();
  packages.UpdatePackagePopupData(std::nullopt);
  EXPECT_TRUE(asks(F::PackageGroupForced)) << "no list in the answer";
  packages.UpdatePackagePopupData(std::vector<CS_IAPPackagePopupData>{});
  packages.UpdateGemStoreEventList(std::vector<CS_UEventData_GemStore>{});
  EXPECT_FALSE(asks(F::PackageGroupForced));
  EXPECT_FALSE(asks(F::CheckUEventGemStore));
  packages.DataReset();
  EXPECT_TRUE(asks(F::PackageGroupForced));
  EXPECT_TRUE(asks(F::CheckUEventGemStore));
}

TEST(PAGE_MainBackgroundTest, TheLocalHourChoosesDayOrNightUnlessAConfiguredWindowHoldsIt) {
  shell_testing::Calls calls;
  home_testing::AccountModels models(calls);
  const KVL::DateTime now = KVL::DateTime(2026, 12, 31, 12, 0, 0);
  CS_PageMainBGConfigData overnight;
  overnight.bg_name = "winter";
  overnight.effect_name = "SC_Snow";
  overnight.begin_hourofday = 22;
  overnight.end_hourofday = 4;
  overnight.end_time = now.AddDays(1);
  CS_PageMainBGConfigData expired = overnight;
  expired.bg_name = "autumn";
  expired.begin_hourofday = 0;
  expired.end_hourofday = 0;
  expired.end_time = now.AddDays(-1);
  CS_PageMainConfig configured;
  configured.main_bg_config_list = std::vector<CS_PageMainBGConfigData>{expired, overnight};
  struct Case {
    bool configured;
    int hour;
    const char* background;
    const char* effect;
  };
  const Case cases[] = {
      {false, 5, "main_6", "SC_LobbyMainNight4"},
      {false, 6, "main_5", "SC_LobbyMain3"},
      {false, 17, "main_5", "SC_LobbyMain3"},
      {false, 18, "main_6", "SC_LobbyMainNight4"},
      {true, 23, "winter", "SC_Snow"},
      {true, 3, "winter", "SC_Snow"},
      {true, 4, "main_6", "SC_LobbyMainNight4"},
      {true, 12, "main_5", "SC_LobbyMain3"},
      {true, 21, "main_6", "SC_LobbyMainNight4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + (c.configured ? " configured" : ""));
    G2C_AccountLoginPostNotify post;
    if (c.configured) post.page_main_config = configured;
    home_testing::AccountModels::LoginPost(post);
    const PAGE_Main::Background choice = PAGE_Main::ChooseBackground(c.hour, now);
    EXPECT_EQ(choice.bg_name, c.background);
    EXPECT_EQ(choice.effect_name, c.effect);
  }
}

// A configured background whose art is not in the bundles falls back to the day art; the art covers
// the screen, and the lobby effect and the content icons follow its screen-fit ratio.
TEST_F(PAGE_MainTest, TheBackgroundFallsBackToTheDayArtAndTheEffectAndIconsFollowItsScreenFit) {
  // The bundles hold the day art only, 2400 x 1200: on the 1440 x 960 root the height fits at 0.8,
  // 1920 wide.
  struct DayArtOnly : URLData::BundleSource {
    std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view,
                                                  std::string_view image) override {
      if (kind != eBUNDLE_IMAGE_KIND::ui || image != PAGE_Main::MAIN_BG_NAME) return std::nullopt;
      return engine::Texture2D(2400, 1200, engine::TextureFormat::ARGB32, false).EncodeToPNG();
    }
    std::optional<std::string> MakeText(std::string_view, std::string_view) override {
      return std::nullopt;
    }
  };
  URLData::SetBundleSource(std::make_shared<DayArtOnly>());
  CS_PageMainBGConfigData festival;
  festival.bg_name = "festival_unshipped";
  festival.effect_name = "SC_Festival";
  festival.begin_hourofday = 0;
  festival.end_hourofday = 0;  // the whole day
  festival.end_time = TolvTime::REAL_TIME().AddDays(1);
  account_.post.page_main_config.emplace().main_bg_config_list =
      std::vector<CS_PageMainBGConfigData>{festival};
  Apply();
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(10);
  PAGE_Main& page = *Page();
  WQYarrow_ImageLoader& background = *page.m_BackgroundImage;
  EXPECT_EQ(background.ImageTag(), "uiimage_main_5");
  EXPECT_TRUE(background.MakeScreenPerfect());
  EXPECT_FLOAT_EQ(background.ScreenPerfectRatio(), 0.8f);
  EXPECT_EQ(background.UITexture()->width(), 1920);
  EXPECT_EQ(background.UITexture()->height(), 960);

  EXPECT_EQ(page.CurrentEffectID(), "SC_Festival") << "the configured effect stays";
  ASSERT_TRUE(s_.effects->played.contains("SC_Festival"));
  EXPECT_EQ(s_.effects->played["SC_Festival"].parent, page.m_EffectParent.get());
  EXPECT_FLOAT_EQ(s_.effects->played["SC_Festival"].scale, 0.8f);
  EXPECT_FLOAT_EQ(page.m_EffectParent->transform().localPosition().x, 960.0f)
      << "the effect sits at the middle of the art";
  const engine::Vector3 scale = page.m_LobbyItemParent->localScale();
  EXPECT_FLOAT_EQ(scale.x, 0.8f);
  EXPECT_FLOAT_EQ(scale.y, 0.8f);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);
  URLData::SetBundleSource(nullptr);
}

// Each button's mark shows exactly while its model holds something for the player: set up by the
// page's template with its key, evaluated when the page begins.
TEST_F(PAGE_MainTest, TheButtonsMarksShowWhatTheirModelsHold) {
  struct Case {
    const char* name;
    const char* mark;  // under the page
    std::function<void()> setup;
    bool shows;
  };
  const auto shopLine = [] {
    CS_ItemShopShortAlarmData alarm;
    alarm.alarm_text = "New stock!";
    alarm.begin_time = TolvTime::REAL_TIME().AddDays(-1);
    alarm.end_time = TolvTime::REAL_TIME().AddDays(1);
    CS_ItemShopShortData shop;
    shop.alarm_data_list.emplace(1, alarm);
    PlayerShopData::Instance().mShopShortDatas.push_back(shop);
  };
  const auto seenPackagesToday = [] {
    PlayerNoticeData::Instance().AddDailyAlarmData("main_recommendpackage", 0);
  };
  const Case cases[] = {
      {"a new web notice", "Icons/Btn_Notice/Alarm",
       [] { PlayerData::Instance().HasWebNoticeNew = true; }, true},
      {"no web notice", "Icons/Btn_Notice/Alarm", [] {}, false},
      {"a guild alarm", "Icons/Btn_Guild/Alarm",
       [] { PlayerData::Instance().CheckUpdateDataFlag2 = eCheckUpdateDataFlag2::HasGuildAlarm; },
       true},
      {"friend points to send", "Icons/Btn_Friend/Alarm",
       [] { PlayerData::Instance().CheckUpdateDataFlag3 = eCheckUpdateDataFlag3::ExistBPSending; },
       true},
      {"no friend news", "Icons/Btn_Friend/Alarm", [] {}, false},
      {"a free draw", "Icons/Btn_Gacha/Alarm",
       [] {
         CS_GachaShopGoods goods;
         goods.gacha_type = 1;
         goods.free_cooltime = 600;
         PlayerGachaShopData::Instance().mGachaShopGoodsList.push_back(goods);
       },
       true},
      {"no free draw", "Icons/Btn_Gacha/Alarm", [] {}, false},
      {"the package page not seen today", "Icons/Btn_RecommandPackage/Alarm", [] {}, true},
      {"the package page seen today", "Icons/Btn_RecommandPackage/Alarm", seenPackagesToday, false},
      {"news on the package page seen today", "Icons/Btn_RecommandPackage/Alarm",
       [&] {
         seenPackagesToday();
         PlayerPackageData::Instance().HasPackagePageAlarm = true;
       },
       true},
      {"a shop's line", "Icons/Btn_Shop/Alarm", shopLine, true},
      {"new collection entries", "Icons/Btn_Collection/Alarm",
       [] { PlayerCollectionData::Instance().mNewUpdated = true; }, true},
      {"a day mission's reward to take", "Grid_DayMission/000/Alarm",
       [] {
         CS_UEventDayMissionInfo mission;
         mission.uevent_idn = PAGE_Main::kDeckGuideDayMission;
         mission.flags = eDayMissionInfoFlag::HasEnableTake;
         PlayerEventData::Instance().UpdateUEventDayMissionInfo({mission}, true);
       },
       true},
      {"a day mission with nothing to take", "Grid_DayMission/000/Alarm", [] {}, false},
  };
  CheckedJustNow();
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    Apply();
    CS_UEventDayMissionInfo mission;
    mission.uevent_idn = PAGE_Main::kDeckGuideDayMission;
    PlayerEventData::Instance().UpdateUEventDayMissionInfo({mission}, true);
    CheckedJustNow();
    PlayerData::Instance().PageMainFromLogin = false;  // the column is filled at the begin
    c.setup();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    h_.Frames(3);
    auto* mark = h_.Find<UISimpleIconAlarm>(std::string("**/PAGE_Main/") + c.mark);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->m_Icon, nullptr);
    EXPECT_EQ(mark->m_Icon->alpha(), c.shows ? 1.0f : 0.0f);
  }
  // The shop's mark speaks the line in its frame.
  auto* shop = h_.Find<UISimpleIconAlarm>("**/PAGE_Main/Icons/Btn_Shop/Alarm");
  ASSERT_NE(shop, nullptr);
  PlayerDataBaseManager::Reset();
  Apply();
  shopLine();
  IconAlarmManager::SimpleAlarmUpdate("main_itemshop");
  EXPECT_EQ(shop->m_AdditionalFrame->alpha(), 1.0f);
  EXPECT_EQ(shop->m_AdditionalText->text(), "New stock!");
  PlayerShopData::Instance().mShopShortDatas.clear();
  IconAlarmManager::SimpleAlarmUpdate("main_itemshop");
  EXPECT_EQ(shop->m_AdditionalFrame->alpha(), 0.0f);
}

// The free-draw mark looks again once a second while hidden, and stops once it shows.
TEST_F(PAGE_MainTest, TheFreeDrawMarkLooksAgainEachSecondUntilItShows) {
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(3);
  auto* mark = h_.Find<UIGatchaAlarm>("**/PAGE_Main/Icons/Btn_Gacha/Alarm");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_Icon->alpha(), 0.0f);
  EXPECT_TRUE(mark->IsPolling());
  CS_GachaShopGoods goods;
  goods.gacha_type = 1;
  goods.free_cooltime = 600;
  PlayerGachaShopData::Instance().mGachaShopGoodsList.push_back(goods);
  h_.Seconds(1.2f);
  EXPECT_EQ(mark->m_Icon->alpha(), 1.0f) << "seen within the second";
  EXPECT_FALSE(mark->IsPolling());
  PlayerGachaShopData::Instance().mGachaShopGoodsList.clear();
  h_.Seconds(2.0f);
  EXPECT_EQ(mark->m_Icon->alpha(), 1.0f) << "a shown mark waits to be asked";
}

// A list's arrow points the other way while the list is unfolded; the event list's dot shows only
// while it is folded.
TEST_F(PAGE_MainTest, TheFoldArrowsTurnWithTheirLists) {
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(3);
  PAGE_Main& page = *Page();
  using Flip = UIBasicSprite::Flip;
  EXPECT_EQ(page.m_UEventFolderableArrow->flip(), Flip::Nothing);
  EXPECT_EQ(page.m_CardBookFolderableArrow->flip(), Flip::Nothing);
  h_.Tap("**/PAGE_Main/Btn_UEventFolder");
  EXPECT_EQ(page.m_UEventFolderableArrow->flip(), Flip::Horizontally);
  EXPECT_EQ(page.m_CardBookFolderableArrow->flip(), Flip::Nothing);
  h_.Tap("**/PAGE_Main/Btn_CardBookFolder");
  EXPECT_EQ(page.m_CardBookFolderableArrow->flip(), Flip::Horizontally);
  h_.Tap("**/PAGE_Main/Btn_UEventFolder");
  EXPECT_EQ(page.m_UEventFolderableArrow->flip(), Flip::Nothing);
  EXPECT_EQ(page.m_UEventFolderAlarm->m_AlarmTypeText, "main_folderbutton");
  EXPECT_EQ(page.mCardBookFolderAlarm->m_AlarmTypeText, "card_folderbutton");
}

// The menu bar keeps the lobby effect it loaded; leaving home only stops it, so that every later
// visit plays it again from the cache.
TEST_F(PAGE_MainTest, TheLobbyEffectPlaysAgainOnEveryVisit) {
  CheckedJustNow();
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    h_.Frames(10);
    const std::string effect = Page()->CurrentEffectID();
    ASSERT_FALSE(effect.empty());
    EXPECT_TRUE(Contains(s_.calls, "effect.Play:" + effect));
    EXPECT_TRUE(s_.effects->playedUnloaded.empty())
        << "played without its effect: " << s_.effects->playedUnloaded.front();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    EXPECT_TRUE(Contains(s_.calls, "effect.Halt:" + effect)) << "the effect stops with the page";
    EXPECT_TRUE(s_.effects->loaded.contains(effect)) << "the menu bar keeps it";
  }
}

// A touch on the profile: the key card's leader buff as a tooltip at the profile's tooltip widget
// while the key-card icon stands apart; otherwise the key-card change, the image refreshed after
// it.
TEST_F(PAGE_MainTest, TheProfileTouchShowsTheLeaderBuffOrChangesTheKeyCardByTheIconBit) {
  AddToStringTable({{"Main_KeyCardTooltipTitle", "Key card: {0}"}});
  account_.post.main_ui_etc_flags = eMainUI_EtcIconFlag::Notice;  // the key-card icon not apart
  Apply();
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  UIWidget& at = *Page()->m_Root;

  s_.calls.clear();
  Page()->OnProfileClick(&at);
  h_.Frames(2);
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_Button_A"));
  EXPECT_TRUE(Contains(s_.calls, "ui.KeyCardSet"));
  EXPECT_TRUE(Contains(s_.calls, "screens.ProfileUpdateImage")) << "the change answered 1";
  Tooltip* layer = TooltipManager::Instance()->FirstLayer();
  EXPECT_TRUE(layer == nullptr || layer->CurrentProperty() == nullptr);

  account_.post.main_ui_etc_flags = eMainUI_EtcIconFlag::KeyCardSet;
  Apply();
  s_.calls.clear();
  Page()->OnProfileClick(&at);
  h_.Frames(2);
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_ToolTip"));
  EXPECT_FALSE(Contains(s_.calls, "ui.KeyCardSet"));
  layer = TooltipManager::Instance()->FirstLayer();
  ASSERT_NE(layer, nullptr);
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(layer->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ClickedWidget(), &at);
  const std::string buff = GlobalData::GetLeaderBuffDesc(PlayerData::Instance().AccountKeyCardIDN);
  EXPECT_EQ(shown->mTexts, (std::vector<std::string>{"Key card: " + buff}));
  EXPECT_FLOAT_EQ(shown->mSpacing.x, 0.0f);
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 4.0f);
}

TEST_F(PAGE_MainTest, EveryButtonReachesItsDestinationOrTheLockToast) {
  struct Case {
    const char* button;
    std::vector<std::string> locked;
    const char* page;  // the page reached, or PAGE_Main
    const char* call;  // a call made instead (a port's or a popup the models open), or null
    bool lockToast;
  };
  const Case cases[] = {
      {"Btn_Friend", {}, "PAGE_Friend", nullptr, false},
      {"Btn_CardManagement", {}, "PAGE_CardManagement", nullptr, false},
      {"Btn_Achievement", {}, "PAGE_Achievement", nullptr, false},
      {"Btn_Quest", {}, "PAGE_Quest", nullptr, false},
      {"Btn_Shop", {}, "PAGE_Shop", nullptr, false},
      {"Btn_Shop", {"ItemShop"}, "PAGE_Main", nullptr, true},
      {"Btn_EquipmentManagement", {}, "PAGE_Inventory", nullptr, false},
      {"Btn_EquipmentManagement", {"Equipment"}, "PAGE_Main", nullptr, true},
      {"Btn_CardBook", {}, "PAGE_CardBook", nullptr, false},
      {"Btn_Collection", {}, "PAGE_Collection", nullptr, false},
      {"Btn_ContentStats", {}, "PAGE_ContentStats", nullptr, false},
      {"Btn_DeckGuide", {}, "PAGE_UEvent", nullptr, false},
      {"Content_WorldDungeon", {}, "PAGE_WorldDungeonMap", nullptr, false},
      {"Btn_Mission", {}, "PAGE_Main", "screens.Mission", false},
      {"Btn_Event", {}, "PAGE_Main", "request.UEventListGet", false},
      {"Btn_Attendance", {}, "PAGE_Main", "screens.Attendance", false},
      {"Btn_KeyCardSet", {}, "PAGE_Main", "ui.KeyCardSet", false},
  };
  for (const char* page :
       {"PAGE_Friend", "PAGE_CardManagement", "PAGE_Achievement", "PAGE_Quest", "PAGE_Shop",
        "PAGE_GachaShop", "PAGE_Inventory", "PAGE_CardBook", "PAGE_Collection", "PAGE_ContentStats",
        "PAGE_UEvent", "PAGE_WorldDungeonMap"}) {
    shell_testing::RegisterRecordingPage(page);
  }
  CheckedJustNow();
  // The regions without a gacha shop sell through the item shop, whatever the gacha shop's gate.
  const bool itemShopRegion = GlobalData::IsGlobal({eGlobalType::CN, eGlobalType::WL});
  const char* gachaPage = itemShopRegion ? "PAGE_Shop" : "PAGE_GachaShop";
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({"Btn_Gacha", {}, gachaPage, nullptr, false});
  all.push_back(
      {"Btn_Gacha", {itemShopRegion ? "ItemShop" : "GachaShop"}, "PAGE_Main", nullptr, true});
  all.push_back(
      {"Btn_Gacha", {itemShopRegion ? "GachaShop" : "ItemShop"}, gachaPage, nullptr, false});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.button) + (c.locked.empty() ? "" : " locked " + c.locked[0]));
    account_.Lock(c.locked);
    Apply();
    s_.calls.clear();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    h_.Tap(IconPath(c.button));
    Settle();
    EXPECT_EQ(s_.CurrentPage(), c.page);
    if (c.call != nullptr) {
      EXPECT_TRUE(Contains(s_.calls, c.call));
    }
    EXPECT_EQ(Toast().find("COMMON_LevelLockedContent") != std::string::npos, c.lockToast)
        << Toast();
    if (s_.shell.objects.alarms->GetAlarm() != nullptr)
      s_.shell.objects.alarms->GetAlarm()->Close();
  }
}

// The content icons and the guild button open their content through its model: the request of
// its entrance, or the page it loads.
TEST_F(PAGE_MainTest, TheContentIconsAndTheGuildButtonOpenTheirContentThroughItsModel) {
  struct Case {
    const char* button;
    const char* request;  // the entrance's request, or null
    const char* page;     // the page loaded, or null
  };
  const Case cases[] = {
      {"Content_Raid", "C2G_RaidPortalListGet", nullptr},
      {"Content_Duel", "C2G_Duel2PortalListGet", nullptr},
      {"Content_Arena", "C2G_ArenaPortalListGet", nullptr},
      {"Content_SoulTower", "C2G_SoulTowerPortalListGet", nullptr},
      {"Btn_Guild", "C2G_GuildInfoGet", nullptr},
      {"Content_EventDungeon", nullptr, "PAGE_EventDungeon"},
      // The account has the heavenial dungeons: their portal list is asked first (its answer
      // opens the portal popup, or the map without portals).
      {"Content_WorldDungeon", "C2G_DungeonPortalListGet", nullptr},
  };
  for (const char* page : {"PAGE_EventDungeon", "PAGE_WorldDungeonMap"})
    shell_testing::RegisterRecordingPage(page);
  MainContentsIconInfoManager::ClearInstance();
  MainContentsIconInfoManager::Instance().UseXMLReader = true;
  MainContentsIconInfoManager::Instance().ImmediateLoad(TableXml(
      "TBC_MainContentsIcon", R"(<Row ContentType="WorldDungeon" IconPosition="-450,250"/>)"
                              R"(<Row ContentType="EventDungeon" IconPosition="-150,-250"/>)"
                              R"(<Row ContentType="Raid" IconPosition="-450,-150"/>)"
                              R"(<Row ContentType="Duel" IconPosition="450,250"/>)"
                              R"(<Row ContentType="Arena" IconPosition="150,-250"/>)"
                              R"(<Row ContentType="SoulTower" IconPosition="450,-150"/>)"));
  CheckedJustNow();
  std::vector<std::string> requests;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    requests.emplace_back(request.name);
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The models lock input while their request is out, and no answer comes: a new shell UI
    // for each button.
    home_testing::ShellModelUi ui;
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    requests.clear();
    h_.Tap(IconPath(c.button));
    Settle();
    EXPECT_EQ(requests, c.request != nullptr ? std::vector<std::string>{c.request}
                                             : std::vector<std::string>{});
    EXPECT_EQ(s_.CurrentPage(), c.page != nullptr ? c.page : "PAGE_Main");
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
  MainContentsIconInfoManager::ClearInstance();
}

TEST_F(PAGE_MainTest, TheFlagWordsShowTheirButtons) {
  using E = eMainUI_EtcIconFlag;
  using B = eMainUI_Bottom;
  struct Case {
    const char* name;
    B bottom;
    E etc;
    bool collection;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {"everything", B::_ALL_, E::_ALL_, true, {"Btn_Friend", "Btn_Collection", "Btn_Notice"}, {}},
      {"no collection bit",
       B::_ALL_,
       E::Notice,
       true,
       {"Btn_Notice"},
       {"Btn_Collection", "Btn_CS"}},
      {"the bit without the configuration", B::_ALL_, E::_ALL_, false, {}, {"Btn_Collection"}},
      {"no friend bit",
       B::Card,
       E::_ALL_,
       true,
       {"Btn_CardManagement"},
       {"Btn_Friend", "Btn_Shop"}},
      {"no Google Play bit", B::_ALL_, E::Notice, true, {}, {"Btn_GooglePlay"}},
  };
  CheckedJustNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account_.post.main_ui_bottom_flags = c.bottom;
    account_.post.main_ui_etc_flags = c.etc;
    account_.login.game_config.collecion_config->enable = c.collection;
    Apply();
    shell_testing::RegisterRecordingPage("PAGE_Friend");
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    for (const std::string& button : c.shown)
      EXPECT_TRUE(h_.Find("**/PAGE_Main/Icons/" + button)->activeSelf()) << button;
    for (const std::string& button : c.hidden)
      EXPECT_FALSE(h_.Find("**/PAGE_Main/Icons/" + button)->activeSelf()) << button;
    if (HasAnyFlag(c.etc, E::GooglePlay)) {
      EXPECT_EQ(h_.Find("**/PAGE_Main/Icons/Btn_GooglePlay")->activeSelf(),
                GlobalData::g_IsGooglePlaySupport())
          << "the bit shows it only on a build with Google Play";
    }
  }
}

// The questionnaire button stands only while the configuration links a questionnaire.
TEST_F(PAGE_MainTest, TheQuestionnaireButtonNeedsItsLink) {
  CheckedJustNow();
  shell_testing::RegisterRecordingPage("PAGE_Friend");
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    account_.login.app_config.url_list.reset();
    if (linked) {
      CS_UrlConfig link;
      link.url_type = eLinkURLType::Questionnaire;
      link.url = "https://example.invalid/q";
      account_.login.app_config.url_list.emplace().push_back(link);
    }
    Apply();
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    EXPECT_EQ(h_.Find("**/PAGE_Main/Icons/Btn_Questionnaire")->activeSelf(), linked);
  }
}

TEST_F(PAGE_MainTest, ADestinationNotBuiltIsRefusedAndThePageStays) {
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Tap("**/PAGE_Main/Icons/Btn_Friend");
  Settle();
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
}

// ---- the notice alerts ----

class POPUP_NoticeAlertTest : public PAGE_MainTest {
 protected:
  void Open(std::vector<CS_NoticeAlertData> alerts) {
    CheckedJustNow();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    POPUP_NoticeAlert::OpenPopup(std::move(alerts),
                                 [this](int, const ValueArray&) { closed_ = true; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    ASSERT_NE(NoticeAlert(), nullptr);
  }
  std::string NextText() const {
    return h_.Find<UILabel>("**/POPUP_NoticeAlert/Frame/Btn_Next/Label")->text();
  }
  bool PrevDisabled() const { return NoticeAlert()->m_PrevBtnDisabler->IsDisabled(); }
  void Next() {
    h_.Tap("**/POPUP_NoticeAlert/Frame/Btn_Next");
    h_.Frames(2);
  }
  // A greyed-out button takes no tap.
  void Prev() {
    h_.TryTap("**/POPUP_NoticeAlert/Frame/Btn_Prev");
    h_.Frames(2);
  }
  bool closed_ = false;
};

TEST_F(POPUP_NoticeAlertTest, ASingleAlertOffersCloseAndNextClosesThePopup) {
  Open({Alert(1, false)});
  EXPECT_TRUE(home_testing::OpensWith(*NoticeAlert(), *s_.shell.objects.popups,
                                      ePOPUP_ANIMATION_TYPE::Default));
  EXPECT_NE(NextText().find("POPUP_NoticeAlert_CloseBtn"), std::string::npos) << NextText();
  EXPECT_TRUE(PrevDisabled());
  EXPECT_EQ(ShownAgain(), (std::vector<int64_t>{1}));
  s_.calls.clear();
  TapClosing("**/POPUP_NoticeAlert/Frame/Btn_Next");
  ASSERT_TRUE(h_.RunUntil([&] { return closed_; }, 60, "closed"));
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_Button_A"));
  EXPECT_FALSE(Contains(s_.calls, "sound.UI_Button_C")) << "the close makes no sound of its own";
}

TEST_F(POPUP_NoticeAlertTest, PagingPastAReadOnceAlertRemovesItAndReportsItRead) {
  Open({Alert(1, true), Alert(2, false), Alert(3, false)});
  ASSERT_EQ(network_->reads.size(), 1u);
  EXPECT_EQ(network_->reads[0].notice_idx, 1);
  EXPECT_TRUE(network_->reads[0].is_read_only);
  EXPECT_NE(NextText().find("POPUP_NoticeAlert_NextBtn"), std::string::npos);
  Next();
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 2);
  EXPECT_EQ(NoticeAlert()->AlertCount(), 2u);
  EXPECT_TRUE(PrevDisabled()) << "the read-once alert before it is gone";
  Prev();
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 2);
  Next();
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 3);
  EXPECT_NE(NextText().find("POPUP_NoticeAlert_CloseBtn"), std::string::npos);
  EXPECT_FALSE(PrevDisabled());
}

TEST_F(POPUP_NoticeAlertTest, AnUntakenRewardHoldsThePlayerUntilTakenAndARefusedTakeStillMarksIt) {
  Open({Alert(1, false, true), Alert(2, false)});
  Next();
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 1);
  EXPECT_NE(Toast().find("POPUP_NoticeAlert_RewardTakeAlarm"), std::string::npos) << Toast();

  h_.Tap("**/POPUP_NoticeAlert/Frame/Scroll/Table/2.Reward/Btn_RewardTake");
  h_.Frames(2);
  ASSERT_EQ(network_->reads.size(), 1u);
  EXPECT_FALSE(network_->reads[0].is_read_only);
  G2C_NoticeReadOrTakeAck answer;
  answer.notice_idx = 1;
  answer.take_result = eNoticeTakeResult::Expired;
  auto listener = std::move(network_->readAnswer);
  listener(answer);
  EXPECT_NE(Toast().find("NOTICE_TEXT_TakeExpired"), std::string::npos) << Toast();
  EXPECT_TRUE(NoticeAlert()->CurrentAlert().is_reward_taked);
  h_.Frames(2);
  EXPECT_EQ(RewardPopups(), 0) << "a refusal carries no reward";
  Next();
  EXPECT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 2);
}

TEST_F(POPUP_NoticeAlertTest, ATakenRewardIsPresentedAndTheButtonSaysSo) {
  Open({Alert(1, false, true)});
  h_.Tap("**/POPUP_NoticeAlert/Frame/Scroll/Table/2.Reward/Btn_RewardTake");
  h_.Frames(2);
  ASSERT_EQ(network_->reads.size(), 1u);
  G2C_NoticeReadOrTakeAck answer;
  answer.notice_idx = 1;
  answer.real_reward_list.emplace(1);
  auto listener = std::move(network_->readAnswer);
  listener(answer);
  h_.Frames(2);
  EXPECT_EQ(RewardPopups(), 1);
  EXPECT_TRUE(Contains(s_.calls, "ui.RewardPopup:1"));
  EXPECT_TRUE(NoticeAlert()->CurrentAlert().is_reward_taked);
}

// The reward row shows the alert's reward itself (its icon and count), not only the take button.
TEST_F(POPUP_NoticeAlertTest, TheRewardRowShowsTheAlertsRewardAndIsHiddenWithoutOne) {
  CS_NoticeAlertData withGold = Alert(2, false);
  withGold.reward = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 1500);
  Open({Alert(1, false), withGold});
  UIRewardListItem& row = *NoticeAlert()->m_Reward;
  engine::GameObject& rewardRow = *NoticeAlert()->m_RewardRow;
  EXPECT_FALSE(rewardRow.activeInHierarchy()) << "the first alert has no reward, nor a take button";
  Next();
  ASSERT_EQ(NoticeAlert()->CurrentAlert().notice_idx, 2);
  EXPECT_TRUE(rewardRow.activeInHierarchy());
  EXPECT_TRUE(row.gameObject().activeInHierarchy());
  EXPECT_EQ(row.m_RewardIcon->IconName(), "icon_rewardtype_Gold");
  EXPECT_EQ(row.m_RewardValue->text(), "1,500");
  EXPECT_GT(row.m_RewardRoot->alpha(), 0.0f);
}

// A web text arrives after the alert shows: the content is laid out again for it, once, and a long
// description then scrolls inside the frame by a drag anywhere on it.
TEST_F(POPUP_NoticeAlertTest, ALateWebDescriptionIsLaidOutOnceAndALongOneScrolls) {
  CS_NoticeAlertData alert = Alert(1, false);
  alert.description = "_wt_notice_alert_1_desc";  // not cached, and no web address: it comes later
  Open({alert});
  POPUP_NoticeAlert& popup = *NoticeAlert();
  UIWidget& drag = *popup.m_ScrollDrag;
  const int shortHeight = drag.height();
  EXPECT_FALSE(popup.m_Scroll->shouldMoveVertically());

  std::string text;
  for (int k = 1; k <= 40; ++k) text += "Maintenance step " + std::to_string(k) + "\n";
  // What the fetch does when the answer comes.
  LocalizeManager::SetTextToComponet(text, engine::Ref<UILabel>(popup.m_DescriptionText.get()));
  h_.Frames(2);
  EXPECT_GT(drag.height(), shortHeight + 400) << "the drag area did not follow the new text";
  EXPECT_GE(drag.height(), popup.m_DescriptionText->height());
  EXPECT_TRUE(popup.m_Scroll->shouldMoveVertically());

  // The content is the scroll view's own object: a drag upwards moves it up, in the popup's pixels.
  const engine::Transform& content = popup.m_Scroll->transform();
  const float before = content.localPosition().y;
  h_.Drag("**/POPUP_NoticeAlert/Frame/Scroll/ScrollDrag", {0, 200});
  h_.Frames(60);
  EXPECT_GT(content.localPosition().y, before + 100.0f) << "a drag on the alert did not scroll it";

  // The hook went with its one re-layout: a later text change lays nothing out again.
  const int grown = drag.height();
  popup.m_DescriptionText->set_text("short");
  h_.Frames(2);
  EXPECT_EQ(drag.height(), grown);
}

TEST_F(POPUP_NoticeAlertTest, AnEmptyListOpensNothingAndCallsBack) {
  CheckedJustNow();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  int button = 0;
  POPUP_NoticeAlert::OpenPopup({}, [&](int id, const ValueArray&) { button = id; });
  EXPECT_EQ(button, -1);
  h_.Frames(5);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
}

}  // namespace
