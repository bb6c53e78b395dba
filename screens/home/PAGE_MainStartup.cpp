// PAGE_Main's start-up sequence: the raid and soul-tower resumes, the forced nickname, the server
// check, the refresh from its answer and the chain of automatic popups. Each step opens something
// and goes on when it closes, or goes on at once.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/RaidInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/P_SoulTowerFinishedData.h"
#include "net/messages/P_SoulTowerResumeData.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/home/HomeDayMission.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"

#include "framework/core/WaitEventDelegate.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerPackageData.h"
#include "screens/home/POPUP_NoticeAlert.h"
#include "screens/home/UI_Menu.h"
#include "startup/POPUP_Nickname.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"

namespace {

// Daily-alarm key shared by two uses in StepUEventPages: with id 0 it marks the day's general
// event page, and with a uevent_idn it marks that one event's mission page.
constexpr const char* kUEventDailyAlarm = "UEvent_DailyAlarm";

// Null in two cases, when there is no GameMain or when its game menu is not a UI_Menu, so callers
// test the result before use.
UI_Menu* Menu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// The resumed floor is fought with the account's own copies of the cards the run started with.
bool SetupResumedSoulTower(const P_SoulTowerResumeData& resume) {
  const PlayerCardData& held = PlayerCardData::Instance();
  // Cards the account no longer holds are left out without an error. With card_list {5, 8, 9} and
  // no card 8, two cards are passed on, in the run's order, and it is up to
  // SetupResumeBattleSoulTower to accept or refuse them.
  std::vector<CS_CardData> cards;
  for (int32_t idn : resume.card_list) {
    if (const CS_CardData* card = held.GetCard(idn)) cards.push_back(*card);
  }
  return BattleData::Instance().SetupResumeBattleSoulTower(resume, cards);
}

// Handles three outcomes. A finished last floor shows its result, a successful resume that also
// sets up its battle loads the battle page, and the rest gives up the run with a toast. It touches
// no page object, so it works even if PAGE_Main has gone by the time the answer arrives.
void OnSoulTowerResumeAnswer(const G2C_SoulTowerResumeAck& answer) {
  using R = eSoulTowerResumeResult;
  Unlock();
  PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
  if (answer.result == R::LastFloorFinished && answer.finished_data) {
    tower.ResumeSoulTower = false;
    const P_SoulTowerFinishedData& finished = *answer.finished_data;
    // The reward pointer refers into the answer itself, so it is good for as long as the answer
    // is. A missing reward list becomes an empty one, while missing apply data becomes null.
    HomeScreensPort::Get().OpenSoulTowerResult(
        finished.last_clear_floor, finished.last_clear_time_seconds,
        finished.real_reward_list.value_or(std::vector<CS_RewardData>{}),
        finished.reward_apply_data ? &*finished.reward_apply_data : nullptr);
    return;
  }
  if (answer.result == R::Success && answer.resume_data &&
      SetupResumedSoulTower(*answer.resume_data)) {
    // Set before the page load so that the battle page can already read it. ResumeSoulTower is
    // left as it is on this path, unlike on the two others.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_SoulTower";
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
    return;
  }
  // Reached also by a Success without resume data or with a failed battle setup, and by
  // LastFloorFinished without its data. Clearing the flag keeps StepSoulTowerResume from asking
  // about the same run again.
  tower.ResumeSoulTower = false;
  switch (answer.result) {
    case R::SeasonExpired:
      Toast("PAGE_SoulTower_ResumeResult_SeasonExpired");
      break;
    case R::InvalidResumeData:
      Toast("PAGE_SoulTower_ResumeResult_InvalidResumeData");
      break;
    // Takes the mixed cases too: a Success whose SetupResumedSoulTower returned false has no case
    // of its own and shows the general error text.
    default:
      Toast("PAGE_SoulTower_ResumeResult_Error");
      break;
  }
}

// Input stays locked from here until OnSoulTowerResumeAnswer unlocks it. When the request cannot
// be sent no answer will come, so the failure branch has to unlock instead.
void ResumeSoulTower() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  if (!PlayerNetwork::SendAwaited<C2G_SoulTowerResume, G2C_SoulTowerResumeAck>(
          C2G_SoulTowerResume{}, OnSoulTowerResumeAnswer)) {
    // The run stays resumable: the next visit asks again.
    engine::Log::Warning("the soul tower's resume was not sent");
    Unlock();
  }
}

// The local flag is dropped before the send, so the question does not return in this session's
// next run even if the message fails to go out. No answer is awaited and input is not locked.
void CancelSoulTowerResume() {
  PlayerSoulTowerData::Instance().ResumeSoulTower = false;
  if (!PlayerNetwork::Send(C2G_SoulTowerResumeCanceled{}))
    engine::Log::Warning("the soul tower's resume cancel was not sent");
}

}  // namespace

// Turns what the client holds into the set of things to ask the server for. It depends on its
// arguments alone. Most conditions are negated because a bit is set when something is missing; the
// package name list and the crack boss already arrive as "needs update". With everything held, no
// arena lab round and crackBossNeedsUpdate true, the result is CheckArenaLabOpenTime |
// CrackBossBegin.
eCheckUpdateRequestFlag PAGE_Main::CheckUpdateRequestFlags(
    const home_account::CheckUpdateState& state, bool hasArenaLabRound, bool crackBossNeedsUpdate) {
  using F = eCheckUpdateRequestFlag;
  // The bits are gathered in an integer because a scoped enum has no built-in |=; the cast back
  // happens once, at the return.
  auto flags = static_cast<int32_t>(F::None);
  const auto set = [&](bool condition, F bit) {
    if (condition) flags |= static_cast<int32_t>(bit);
  };
  set(!state.hasWebViewList, F::WebViewForced);
  set(state.needUpdatePackageNameList, F::PackageForced);
  set(!state.hasPackagePopupList, F::PackageGroupForced);
  set(!state.equipSkillStandbyCompleted, F::CheckEquipSkillStandby);
  set(!state.hasGemStoreEventList, F::CheckUEventGemStore);
  set(!hasArenaLabRound, F::CheckArenaLabOpenTime);
  set(crackBossNeedsUpdate, F::CrackBossBegin);
  set(!state.addictionAlarmRegistered, F::AddictionAlarm);
  return static_cast<F>(flags);
}

// Entry point of the sequence, also used by ForgetRaidAndRestart to start over. Both end markers
// are cleared before the first step, since that step may run straight through to the end of the
// sequence within this call.
void PAGE_Main::BeginForcedContents() {
  // Each callback captures the run number it was created in and does nothing if it no longer
  // matches. If a request goes out in run 3 and the sequence restarts as run 4, the late answer
  // compares 3 with 4 and is dropped, so two chains do not advance side by side.
  ++mSequenceRun;
  mAutoProcessFinished = false;
  mSequenceEndedAtRefresh = false;
  StepRaidResume();
}

// While the remembered raid room has its table row, this step replaces the rest of the run.
void PAGE_Main::StepRaidResume() {
  const SaveUserData& save = SaveData::Instance();
  // Both the id and the key must be above 0, which is why ForgetRaidAndRestart sets both to 0. An
  // id without a table row counts as no raid, and the saved values are then left alone.
  const RaidInfo* raid = save.mLastRaidIdn() > 0 && save.mLastRaidKey() > 0
                             ? RaidInfoManager::Instance().FindRaidInfo(save.mLastRaidIdn())
                             : nullptr;
  if (raid == nullptr) {
    StepSoulTowerResume();
    return;
  }
  // The room check needs the configuration of the raid's content type to be loaded. If it is
  // already held, the request below is skipped.
  if (PlayerRaidData::Instance().FindBaseConfig(raid->ContentType) != nullptr) {
    CheckRaidRoom();
    return;
  }
  C2G_RaidInfoGet request;
  request.forced = true;
  request.content_type = raid->ContentType;
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  if (!PlayerNetwork::SendAwaited<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(
          request, [self, run](const G2C_RaidInfoGetAck&) {
            // The answer's content is not read here. CheckRaidRoom builds its request from the
            // save data, and the input lock carries over to the room check, whose answer releases
            // it.
            if (self && self->mSequenceRun == run) self->CheckRaidRoom();
          })) {
    // Without a game server the page still comes up, with the rest of its sequence.
    engine::Log::Warning("the home page's raid configuration request was not sent");
    Unlock();
    StepSoulTowerResume();
  }
}

// Asks with enter type Check about the remembered room, using the id, key and content server from
// the save data. The sequence now waits for OnRaidRoomCheckAnswer; if nothing could be sent, it
// unlocks and moves on to the soul tower.
void PAGE_Main::CheckRaidRoom() {
  const SaveUserData& save = SaveData::Instance();
  C2G_RaidRoomEnter request;
  request.enter_type = eRAID_ROOM_ENTER_TYPE::Check;
  request.raid_idn = save.mLastRaidIdn();
  request.raid_key = save.mLastRaidKey();
  request.content_server_id = save.mLastRaidContentServerID();
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  if (!PlayerNetwork::SendAwaited<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(
          request, [self, run](const G2C_RaidRoomEnterAck& answer) {
            if (self && self->mSequenceRun == run) self->OnRaidRoomCheckAnswer(answer);
          })) {
    engine::Log::Warning("the home page's raid room check was not sent");
    Unlock();
    StepSoulTowerResume();
  }
}

// Without a connection the room cannot be joined, and a toast names its state. With one, the
// player is asked whether to return, and the sequence waits on that choice.
void PAGE_Main::OnRaidRoomCheckAnswer(const G2C_RaidRoomEnterAck& answer) {
  Unlock();
  if (!answer.raid_room_connection) {
    // The text key is the prefix plus the state's enum text, so a new room state needs a localized
    // text under its own key.
    Toast("PAGE_RaidLobby_StateAlarm_" + std::string(KVL::EnumText::ToString(answer.room_state)));
    // A room that is gone is forgotten; any other state ends this run.
    if (answer.room_state == eRAID_ROOM_STATE_TYPE::Destroyed) ForgetRaidAndRestart();
    return;
  }
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  POPUP_Message::OpenNoYesPopup(
      "Main_CheckRaid",
      [self, run, connection = *answer.raid_room_connection](int button, const ValueArray&) {
        if (!self || self->mSequenceRun != run) return;
        // Button 1 is yes. Anything else, closing the popup included, counts as a refusal and
        // forgets the raid.
        if (button != 1) {
          self->ForgetRaidAndRestart();
          return;
        }
        PlayerRaidData::Instance().DoRaidRoomBattleConnect(
            connection, [self, run](bool success, int32_t code) {
              if (self && self->mSequenceRun == run) self->OnRaidBattleConnected(success, code);
            });
      });
}

// Success leaves for the battle page and keeps the remembered raid, so a later visit can check it
// again. Failure shows a message and restarts the sequence without waiting for that message to
// close.
void PAGE_Main::OnRaidBattleConnected(bool success, int32_t code) {
  if (success) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
    return;
  }
  std::string text = GlobalData::GetLocalizeText("Main_NotFoundRaidBattle");
  // Code 0 adds nothing; a code of 17 appends "(17)" to the localized text.
  if (code != 0) text += KVL::Format("({0})", code);
  POPUP_Message::OpenPopup(text, POPUP_Message::OkButton(), nullptr);
  ForgetRaidAndRestart();
}

// Clearing the id and key first is what ends the loop: the new run finds 0 in StepRaidResume and
// goes straight to the soul tower step. The new run number also silences callbacks still pending
// from the old run.
void PAGE_Main::ForgetRaidAndRestart() {
  SaveUserData& save = SaveData::Instance();
  save.set_LastRaidIdn(0);
  save.set_LastRaidKey(0);
  BeginForcedContents();
}

// The question ends this run: either answer leaves the sequence to the next visit.
void PAGE_Main::StepSoulTowerResume() {
  if (!PlayerSoulTowerData::Instance().ResumeSoulTower) {
    StepForcedNickname();
    return;
  }
  // The callback captures neither page nor run number, because both answers work on the account's
  // data and do not continue this page's sequence.
  POPUP_Message::OpenNoYesPopup("Main_ResumeSoulTower", [](int button, const ValueArray&) {
    if (button == 1) {
      ResumeSoulTower();
    } else {
      CancelSoulTowerResume();
    }
  });
}

// The server check starts once the nickname popup closes, whichever button closed it.
void PAGE_Main::StepForcedNickname() {
  if (!PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced)) {
    StepServerCheck();
    return;
  }
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  POPUP_Nickname::OpenPopupChangeForced([self, run](int, const ValueArray&) {
    if (self && self->mSequenceRun == run) self->StepServerCheck();
  });
}

void PAGE_Main::StepServerCheck() {
  // While the next check time is still ahead, no request is made. The handler is called with null,
  // which refreshes the page and ends the sequence there, without the attendance or later popups.
  if (PlayerData::Instance().NextCheckUpdateTime > TolvTime::REAL_TIME()) {
    G2C_CheckUpdateDataAckHandler(nullptr);
    return;
  }
  C2G_CheckUpdateData request;
  request.notice_alert_last_idx = PlayerNoticeData::Instance().NoticeAlertLastIdx;
  request.request_flag =
      CheckUpdateRequestFlags(home_account::CurrentCheckUpdateState(),
                              PlayerArenaData::Instance().ArenaLab_round_data().has_value(),
                              PlayerGuildData::Instance().IsNeedUpdateRaidCrackBossNextBegin());
  // Tells the server which event mission details are already held. Details of events 12 and 15
  // send {12, 15}; with none held the field stays unset instead of carrying an empty list.
  if (const auto& details = PlayerEventData::Instance().UEventDayMissionInfoDetailList();
      !details.empty()) {
    std::vector<int32_t> events;
    events.reserve(details.size());
    for (const CS_UEventDayMissionInfoDetail& detail : details) events.push_back(detail.uevent_idn);
    request.has_uevent_day_mission_list = std::move(events);
  }
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  const bool sent = PlayerNetwork::SendAwaited<C2G_CheckUpdateData, G2C_CheckUpdateDataAck>(
      request, [self, run](const G2C_CheckUpdateDataAck& answer) {
        if (self && self->mSequenceRun == run) self->G2C_CheckUpdateDataAckHandler(&answer);
      });
  if (!sent) {
    // Without a game server the page still comes up: the refresh runs as if nothing was due.
    engine::Log::Warning("the home page's server check was not sent");
    // No unlock is needed here, because the handler starts by releasing the lock taken above.
    G2C_CheckUpdateDataAckHandler(nullptr);
  }
}

// Runs with the server's answer, or with null when the check was not due or could not be sent. The
// page refresh happens in both cases; the popup chain goes on only with an answer.
void PAGE_Main::G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck* answer) {
  Unlock();
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
  HomeScreensPort::Get().ProfileUpdateGameBuffs(m_Root->gameObject());
  // The icons follow what the answer's handler stored.
  CheckEventShortcutIcon();
  m_RecommandPackegeGroup->UpdateButtons();
  if (UIPageMainSlidingBase* eventGroup = UEventGroup()) eventGroup->UpdateButtons();
  if (UIPageMainSlidingBase* eventMenu = EventMenu()) eventMenu->UpdateButtons();
  UI_Menu* menu = Menu();
  if (menu != nullptr) menu->CheckUpdate();
  if (PAGEMainMemory().OpenShortCutRecommandPackage) m_RecommandPackegeGroup->Open();
  CheckShopIconAndEffect(false);
  UpdateMembershipIcon();
  UpdateFolderableAttendenceIcon();
  UpdateFolderableUEventIcon();

  // The alerts come first, and their close continues with the attendance. Returning here keeps
  // StepAttendance from being started a second time below.
  if (answer != nullptr && answer->notice_alert_list && !answer->notice_alert_list->empty()) {
    engine::Ref<PAGE_Main> self(this);
    const int run = mSequenceRun;
    POPUP_NoticeAlert::OpenPopup(*answer->notice_alert_list, [self, run](int, const ValueArray&) {
      if (self && self->mSequenceRun == run) self->StepAttendance();
    });
    return;
  }
  if (m_NewPackageNotice) {
    const auto& notice = PlayerPackageData::Instance().mNewPackageNotice;
    // Null tells the widget that there is no notice. Otherwise it gets a pointer into the stored
    // notice, not a copy.
    m_NewPackageNotice->Setup(notice ? &*notice : nullptr);
  }
  if (answer == nullptr) {  // nothing new this visit: the sequence ends here
    // mAutoProcessFinished stays false on this path, since PostPageMainAutoProcessFinished is not
    // reached; this flag is what tells such an ending from a sequence still under way.
    mSequenceEndedAtRefresh = true;
    return;
  }
  // The package notice is set going when no post is counted: 0 runs it, 3 leaves it still. The
  // menu gets the count either way.
  if (answer->post_enddate_count < 1 && m_NewPackageNotice) m_NewPackageNotice->NextRunNotice();
  if (menu != nullptr) menu->SetPostMessage(answer->post_enddate_count);
  StepAttendance();
}

void PAGE_Main::StepAttendance() {
  // -1 means that no attendance popup was closed in this run. It is reset before the enabled check
  // so that PackageOffers cannot act on a button left from an earlier run.
  PlayerPackageData::Instance().tmp_attendance_close_btn_idn = -1;
  if (!PlayerData::Instance().IsAttendanceEnabled()) {
    StepPurchaseRestore();
    return;
  }
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  HomeScreensPort::Get().OpenAttendance([self, run](int button, const ValueArray&) {
    if (!self || self->mSequenceRun != run) return;
    // The package offers after the attendance depend on how it was closed.
    PlayerPackageData::Instance().tmp_attendance_close_btn_idn = button;
    self->StepPurchaseRestore();
  });
}

void PAGE_Main::StepPurchaseRestore() {
  GameMain* main = GameMain::Instance();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  // The return value decides who goes on: if the restore started, its callback does, otherwise the
  // line below does. This relies on the callback not being called when the result is false, or the
  // next step would run twice.
  const bool started = main != nullptr && main->CheckIAPRestoreSilent(
                                              [self, run] {
                                                if (self && self->mSequenceRun == run)
                                                  self->StepEventRewards();
                                              },
                                              false, false);
  if (!started) StepEventRewards();
}

void PAGE_Main::StepEventRewards() {
  PlayerEventData& events = PlayerEventData::Instance();
  // With no reward to take, both the fetch and the event popups are skipped. StepPackageOffers
  // clears IsOpenWhenFirst, so later visits use the events already held.
  if (!events.ExistRewardTakeTakeEnable()) {
    StepPackageOffers();
    return;
  }
  if (!events.IsOpenWhenFirst) {
    StartTask(EventPopupRoutine(), "EventPopupRoutine");
    return;
  }
  // The first visit of the day fetches the events before offering them.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  // Awaited: input is locked until the answer, so a silent server must end in a disconnect.
  const bool sent = PlayerNetwork::SendAwaited<C2G_PlayerEventGet, G2C_PlayerEventGetAck>(
      C2G_PlayerEventGet{}, [self, run](const G2C_PlayerEventGetAck&) {
        // The unlock comes before the page and run checks, so that input is freed even when the
        // rest of the answer is ignored.
        Unlock();
        if (!self || self->mSequenceRun != run) return;
        const auto& list = PlayerEventData::Instance().EventDataList();
        // The list may be unset even after an answer; that counts as no reward and leads to the
        // package offers.
        const bool anyReward =
            list && std::any_of(list->begin(), list->end(),
                                [](const CS_PlayerEventData& e) { return e.IsRewardValid(); });
        if (anyReward) {
          self->StartTask(self->EventPopupRoutine(), "EventPopupRoutine");
        } else {
          self->StepPackageOffers();
        }
      });
  if (!sent) {
    engine::Log::Warning("the home page's event request was not sent");
    Unlock();
    StepPackageOffers();
  }
}

namespace {

// A popup's close, awaited by a frame-stepped task: the callback may outlive the task.
struct PopupClosed {
  bool closed = false;
  // -1 until the popup closes, then the number of the button that closed it.
  int button = -1;
};

delegatePopupCallback CloseInto(const std::shared_ptr<PopupClosed>& state) {
  return [state](int button, const ValueArray&) {
    state->closed = true;
    state->button = button;
  };
}

// The result points into the given list, which must outlive it and stay unchanged. Without byIdn
// the list's order is kept; with it, ids 30, 10, 20 come out as 10, 20, 30, and entries with equal
// ids keep their relative order.
std::vector<const CS_PlayerEventData*> RewardEventsOf(const std::vector<CS_PlayerEventData>& list,
                                                      ePlayerEventType type, bool byIdn) {
  std::vector<const CS_PlayerEventData*> found;
  for (const CS_PlayerEventData& event : list)
    if (event.event_type == type && event.IsRewardValid()) found.push_back(&event);
  if (byIdn) {
    std::stable_sort(found.begin(), found.end(),
                     [](const CS_PlayerEventData* a, const CS_PlayerEventData* b) {
                       return a->event_idn < b->event_idn;
                     });
  }
  return found;
}

}  // namespace

// Shows the event popups one after another, each waiting for the previous to close: one shared
// popup for the plain rewards, one per weekly event, one per timed event, then the shortcut. It
// hands over to StepPackageOffers itself, so whoever starts it must not continue the sequence as
// well.
engine::Task PAGE_Main::EventPopupRoutine() {
  const auto& held = PlayerEventData::Instance().EventDataList();
  if (!held || held->empty()) {
    StepPackageOffers();
    co_return;
  }
  // Copies: a popup's take updates the model's list while the routine walks it.
  const std::vector<CS_PlayerEventData> list = *held;
  HomeScreensPort& screens = HomeScreensPort::Get();
  // The waits hold a plain pointer to the state: GCC 12 destroys the awaiter of a co_await twice,
  // which a captured shared_ptr does not survive (the state itself lives in this frame).

  const auto rewardTakes = RewardEventsOf(list, ePlayerEventType::RewardTake, false);
  // A single popup covers this whole group, so one takeable event is enough to open it.
  if (std::any_of(rewardTakes.begin(), rewardTakes.end(), [](const CS_PlayerEventData* e) {
        return e->HasTakeEnable(TolvTime::REAL_TIME());
      })) {
    auto state = std::make_shared<PopupClosed>();
    screens.OpenEvent(CloseInto(state));
    co_await engine::WaitUntil{[closed = state.get()] { return closed->closed; }};
  }
  for (const CS_PlayerEventData* event :
       RewardEventsOf(list, ePlayerEventType::WeeklyRewardTake, true)) {
    // The time is read again on each pass, because the popup before may have stayed open long
    // enough to change what can be taken.
    if (!event->HasTakeEnable(TolvTime::REAL_TIME())) continue;
    auto state = std::make_shared<PopupClosed>();
    screens.OpenWeekAttendance(*event, CloseInto(state));
    co_await engine::WaitUntil{[closed = state.get()] { return closed->closed; }};
  }
  for (const CS_PlayerEventData* event :
       RewardEventsOf(list, ePlayerEventType::DailyTimeRewardTake, true)) {
    if (!event->HasTakeEnable(TolvTime::REAL_TIME())) continue;
    auto state = std::make_shared<PopupClosed>();
    screens.OpenTimeEvent(*event, CloseInto(state));
    co_await engine::WaitUntil{[closed = state.get()] { return closed->closed; }};
  }

  // The event shortcut's own popup, once a day per event.
  if (const CS_EventBannerShortcutData* shortcut =
          PlayerEventData::Instance().GetEventBannerShortcut();
      shortcut != nullptr && shortcut->HasFlag(eEventBannerShortcutFlag::DailyPopup)) {
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    const std::string alarm =
        PlayerEventData::EVENT_SHORTCUT_PREFIX + std::to_string(shortcut->event_idn);
    // The dialogue tests stand beside the alarm test so that a blocked popup does not use up its
    // daily showing; it can still come on a later visit the same day.
    if (notices.IsEnableDailyAlarmData(alarm, 0) &&
        !screens.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) &&
        !screens.IsDialogueShowing()) {
      notices.AddDailyAlarmData(alarm, 0);
      auto state = std::make_shared<PopupClosed>();
      // Copied because the pointer leads into the event data, which can change while the popup is
      // open.
      const CS_EventBannerShortcutData copy = *shortcut;
      screens.OpenEventShortcut(copy, CloseInto(state));
      co_await engine::WaitUntil{[closed = state.get()] { return closed->closed; }};
      // A button of the shortcut's popup led somewhere else.
      if (state->button > 0) co_return;
    }
  }
  StepPackageOffers();
}

// Reads the first-of-day flag and clears it before starting the task, so the daily login offer and
// the event fetch are not repeated on the next visit.
void PAGE_Main::StepPackageOffers() {
  PlayerEventData& events = PlayerEventData::Instance();
  const bool firstOfDay = events.IsOpenWhenFirst;
  events.IsOpenWhenFirst = false;
  StartTask(PackageOffers(firstOfDay), "PackageOffers");
}

engine::Task PAGE_Main::PackageOffers(bool firstOfDay) {
  PlayerPackageData& packages = PlayerPackageData::Instance();
  // One wait group serves both offers in turn, and goes back through Release after the last wait.
  // Each offer is waited out before the next is made, so the two popups do not overlap.
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  // Offers the popup of the condition and waits for its close; at once when none opens.
  const auto offer = [&packages](WaitEventDelegate& group, eIAPPackagePopupCondition condition,
                                 int32_t value) {
    group.IgnoreWaitingTimeout = true;
    std::function<void()> done = group.GetCallbackTween();
    if (!packages.CheckPackagePopupShowCondition(condition, value, 0, 0, {},
                                                 [done](int) { done(); })) {
      // No popup opened, so its callback will not come. Completing the group by hand keeps the
      // wait loops from running on without end.
      done();
    }
  };
  // Takes the button and resets it in one step, so it is offered once. Button 0 is a valid close
  // and leads to an offer; -1 means that there was no attendance popup.
  const int32_t closeButton = std::exchange(packages.tmp_attendance_close_btn_idn, -1);
  if (closeButton >= 0) {
    offer(*wait, eIAPPackagePopupCondition::AttendanceClose, closeButton);
    while (wait->IsWaitting()) co_await engine::NextFrame{};
  }
  if (firstOfDay) {
    offer(*wait, eIAPPackagePopupCondition::DailyLogin, 0);
    while (wait->IsWaitting()) co_await engine::NextFrame{};
  }
  WaitEventDelegate::Release(std::move(wait));
  StepWebView();
}

void PAGE_Main::StepWebView() {
  PlayerData& account = PlayerData::Instance();
  if (account.ShowWebViewWhenFirst) {
    // Cleared before the view opens, so a restarted sequence does not show it again.
    account.ShowWebViewWhenFirst = false;
    engine::Ref<PAGE_Main> self(this);
    const int run = mSequenceRun;
    GameMain* main = GameMain::Instance();
    if (main != nullptr && main->CheckWebView(eWebViewCondition::None, "", true, [self, run] {
          if (self && self->mSequenceRun == run) self->OpenWebNotice(true, true);
        })) {
      return;
    }
  }
  OpenWebNotice(true, true);
}

// With isMainPageAuto false it just opens the notice. With true it also carries the sequence on,
// and does so at once, without waiting for the notice page to close.
void PAGE_Main::OpenWebNotice(bool checkHideToday, bool isMainPageAuto) {
  PlayerData& account = PlayerData::Instance();
  account.HasWebNoticeNew = false;
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
  if (const CS_UrlConfig* link = account.mAppConfig().GetLinkUrl(eLinkURLType::WebNotice);
      link != nullptr) {
    if (GameMain* main = GameMain::Instance())
      main->OpenURLText(link->url, checkHideToday, nullptr);
  }
  if (!isMainPageAuto) return;
  // A true result from either step means that step now owns the rest of the sequence. Only when
  // both decline is the sequence closed here.
  if (StepEquipSkillChanges()) return;
  if (!StepUEventPages()) PostPageMainAutoProcessFinished();
}

// Returns true when a popup was opened; closing it starts the walk through the pending choices,
// which later continues the sequence itself.
bool PAGE_Main::StepEquipSkillChanges() {
  const auto& standby = PlayerEquipData::Instance().EquipSkillChangeStandbyList;
  if (!standby || standby->empty()) return false;
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  POPUP_Message::OpenPopup(
      "POPUP_EquipmentSkillChangeSelect_StandbyExistMessage", [self, run](int, const ValueArray&) {
        if (self && self->mSequenceRun == run)
          self->StartTask(self->WalkEquipSkillChanges(), "WalkEquipSkillChanges");
      });
  return true;
}

engine::Task PAGE_Main::WalkEquipSkillChanges() {
  PlayerEquipData& equips = PlayerEquipData::Instance();
  // A copy: the choices change the equipment the list points at.
  const std::vector<CS_EquipChangeSkillStandByData> standby =
      equips.EquipSkillChangeStandbyList.value_or(std::vector<CS_EquipChangeSkillStandByData>{});
  for (const CS_EquipChangeSkillStandByData& entry : standby) {
    const CS_EquipmentExpandData* equipment = nullptr;
    // An id below 1 means the equipment is on no card, so it is looked up among the loose pieces;
    // otherwise it is looked up on the card that wears it.
    if (entry.card_idn < 1) {
      equipment = equips.FindExpandEquipData(entry.expand_idn);
    } else if (const CS_CardData* card = PlayerCardData::Instance().GetCard(entry.card_idn)) {
      equipment = card->GetEquipmentExpandDataById(entry.expand_idn);
    }
    // An entry whose card, equipment or skill slot no longer exists is passed over, and the walk
    // goes on with the next.
    if (equipment == nullptr || equipment->GetSkill(entry.update_skill_data.slot_idx) == nullptr)
      continue;
    auto state = std::make_shared<PopupClosed>();
    const CS_EquipmentExpandData held = *equipment;
    HomeScreensPort::Get().OpenEquipmentSkillChangeSelect(
        entry.card_idn, held, entry.update_skill_data, CloseInto(state));
    co_await engine::WaitUntil{[closed = state.get()] { return closed->closed; }};
  }
  // The whole list is dropped after the walk, skipped entries included, so the next run finds
  // nothing pending.
  equips.EquipSkillChangeStandbyList.reset();
  equips.EquipSkilChangeStandbyCompleted = true;
  if (!StepUEventPages()) PostPageMainAutoProcessFinished();
}

// Opens at most one event page per visit. True means a load is under way and its callback ends the
// sequence if no page opens; false leaves the ending to the caller. The general page comes first,
// then the missions of single events.
bool PAGE_Main::StepUEventPages() {
  HomeScreensPort& screens = HomeScreensPort::Get();
  PlayerNoticeData& notices = PlayerNoticeData::Instance();
  PlayerEventData& events = PlayerEventData::Instance();
  if (screens.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission)) return false;
  events.UEvent_RemoveExpired();
  if (notices.IsEnableDailyAlarmData(kUEventDailyAlarm, 0)) {
    // Tested before the alarm is recorded, so a visit taken up by a dialogue does not cost the
    // day's event page.
    if (screens.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
        screens.IsDialogueShowing())
      return false;
    notices.AddDailyAlarmData(kUEventDailyAlarm, 0);
    const auto& names = events.UEventNameList();
    if (PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEvent) ||
        (names && !names->empty())) {
      // A fetch that finds no events, or cannot leave, opens no page: the sequence ends here.
      engine::Ref<PAGE_Main> self(this);
      const int run = mSequenceRun;
      events.LoadUEvent([self, run](bool opened) {
        if (!opened && self && self->mSequenceRun == run) self->PostPageMainAutoProcessFinished();
      });
      return true;
    }
  }
  for (const CS_UEventDayMissionInfo& mission : events.UEventDayMissionInfoList()) {
    if (!notices.IsEnableDailyAlarmData(kUEventDailyAlarm, mission.uevent_idn)) continue;
    // Recorded before the load, so an event whose load fails does not hold up the ones after it on
    // later visits. With missions 7 and 9 pending, one visit takes 7 and the next takes 9.
    notices.AddDailyAlarmData(kUEventDailyAlarm, mission.uevent_idn);
    // An answer that opens no event page ends the sequence here.
    engine::Ref<PAGE_Main> self(this);
    const int run = mSequenceRun;
    if (home_day_mission::Load(mission.uevent_idn, [self, run](bool opened) {
          if (!opened && self && self->mSequenceRun == run) self->PostPageMainAutoProcessFinished();
        })) {
      return true;
    }
  }
  return false;
}

// Last step of a full run. It turns on the notifications held back until now, and sets
// mAutoProcessFinished at the very end, when the rest has been done.
void PAGE_Main::PostPageMainAutoProcessFinished() {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCollectionNotification(true);
  // No callback is passed, so a package popup opened here is not waited for.
  PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::PAGEOpen,
                                                               0, 0, 0, "PAGE_Main");
  PlayerData::Instance().PageMainFromLogin = false;
  UpdateMainUILeftWidget();
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(true);
  mAutoProcessFinished = true;
}
