// PAGE_Main's start-up sequence: the server check, the refresh from its answer and the chain of
// automatic popups. Each step opens something and goes on when it closes, or goes on at once.
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UrlConfig.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNoticeData.h"
#include "screens/home/HomeDayMission.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/POPUP_NoticeAlert.h"
#include "screens/home/UI_Menu.h"
#include "ui/IconAlarmManager.h"

namespace {

constexpr const char* kUEventDailyAlarm = "UEvent_DailyAlarm";

UI_Menu* Menu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

eCheckUpdateRequestFlag PAGE_Main::CheckUpdateRequestFlags(
    const home_account::CheckUpdateState& state, bool hasArenaLabRound, bool crackBossNeedsUpdate) {
  using F = eCheckUpdateRequestFlag;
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

void PAGE_Main::BeginForcedContents() {
  ++mSequenceRun;
  mAutoProcessFinished = false;
  mSequenceEndedAtRefresh = false;
  StepServerCheck();
}

void PAGE_Main::StepServerCheck() {
  if (PlayerData::Instance().NextCheckUpdateTime > TolvTime::REAL_TIME()) {
    G2C_CheckUpdateDataAckHandler(nullptr);
    return;
  }
  C2G_CheckUpdateData request;
  request.notice_alert_last_idx = PlayerNoticeData::Instance().NoticeAlertLastIdx;
  request.request_flag = CheckUpdateRequestFlags(
      home_account::CurrentCheckUpdateState(),
      PlayerArenaData::Instance().ArenaLab_round_data().has_value(),
      PlayerGuildData::Instance().IsNeedUpdateRaidCrackBossNextBegin());
  if (const auto& details = PlayerEventData::Instance().UEventDayMissionInfoDetailList();
      !details.empty()) {
    std::vector<int32_t> events;
    events.reserve(details.size());
    for (const CS_UEventDayMissionInfoDetail& detail : details)
      events.push_back(detail.uevent_idn);
    request.has_uevent_day_mission_list = std::move(events);
  }
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  const bool sent = PlayerNetwork::Send<C2G_CheckUpdateData, G2C_CheckUpdateDataAck>(
      request, [self, run](const G2C_CheckUpdateDataAck& answer) {
        if (self && self->mSequenceRun == run) self->G2C_CheckUpdateDataAckHandler(&answer);
      });
  if (!sent) {
    // Without a game server the page still comes up: the refresh runs as if nothing was due.
    engine::Log::Warning("the home page's server check was not sent");
    G2C_CheckUpdateDataAckHandler(nullptr);
  }
}

void PAGE_Main::G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck* answer) {
  Unlock();
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
  HomeScreensPort::Get().ProfileUpdateGameBuffs(m_Root->gameObject());
  UI_Menu* menu = Menu();
  if (menu != nullptr) menu->CheckUpdate();
  UpdateMembershipIcon();
  UpdateFolderableAttendenceIcon();
  UpdateFolderableUEventIcon();

  if (answer != nullptr && answer->notice_alert_list && !answer->notice_alert_list->empty()) {
    engine::Ref<PAGE_Main> self(this);
    const int run = mSequenceRun;
    POPUP_NoticeAlert::OpenPopup(*answer->notice_alert_list, [self, run](int, const ValueArray&) {
      if (self && self->mSequenceRun == run) self->StepAttendance();
    });
    return;
  }
  if (answer == nullptr) {  // nothing new this visit: the sequence ends here
    mSequenceEndedAtRefresh = true;
    return;
  }
  if (menu != nullptr) menu->SetPostMessage(answer->post_enddate_count);
  StepAttendance();
}

void PAGE_Main::StepAttendance() {
  if (!PlayerData::Instance().IsAttendanceEnabled()) {
    StepPurchaseRestore();
    return;
  }
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  HomeScreensPort::Get().OpenAttendance([self, run](int, const ValueArray&) {
    if (self && self->mSequenceRun == run) self->StepPurchaseRestore();
  });
}

void PAGE_Main::StepPurchaseRestore() {
  GameMain* main = GameMain::Instance();
  engine::Ref<PAGE_Main> self(this);
  const int run = mSequenceRun;
  const bool started = main != nullptr && main->CheckIAPRestoreSilent(
                                              [self, run] {
                                                if (self && self->mSequenceRun == run)
                                                  self->StepWebView();
                                              },
                                              false, false);
  if (!started) StepWebView();
}

void PAGE_Main::StepWebView() {
  PlayerData& account = PlayerData::Instance();
  if (account.ShowWebViewWhenFirst) {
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
  if (!StepUEventPages()) PostPageMainAutoProcessFinished();
}

bool PAGE_Main::StepUEventPages() {
  HomeScreensPort& screens = HomeScreensPort::Get();
  PlayerNoticeData& notices = PlayerNoticeData::Instance();
  PlayerEventData& events = PlayerEventData::Instance();
  if (screens.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission)) return false;
  events.UEvent_RemoveExpired();
  if (notices.IsEnableDailyAlarmData(kUEventDailyAlarm, 0)) {
    if (screens.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
        screens.IsDialogueShowing())
      return false;
    notices.AddDailyAlarmData(kUEventDailyAlarm, 0);
    const auto& names = events.UEventNameList();
    if (PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEvent) ||
        (names && !names->empty())) {
      events.LoadUEvent({});
      return true;
    }
  }
  for (const CS_UEventDayMissionInfo& mission : events.UEventDayMissionInfoList()) {
    if (!notices.IsEnableDailyAlarmData(kUEventDailyAlarm, mission.uevent_idn)) continue;
    notices.AddDailyAlarmData(kUEventDailyAlarm, mission.uevent_idn);
    if (home_day_mission::Load(mission.uevent_idn, {})) return true;
  }
  return false;
}

void PAGE_Main::PostPageMainAutoProcessFinished() {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCollectionNotification(true);
  UpdateMainUILeftWidget();
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(true);
  mAutoProcessFinished = true;
}
