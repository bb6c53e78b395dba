/*
 * Fetches the missions, copies the model's sorted list into the popup and shows one row per copy.
 * A tap travels from the row back to the popup with the mission's id, and there becomes a shortcut
 * jump or a take request. Both requests lock the screen, and every path that ends one has to
 * unlock it again. While a fetch is waiting or rewards are being shown, dontCheckTime stops the
 * once-a-second day check from starting another fetch. The last part builds the object tree that
 * fills the references used by the popup and its rows.
 */
#include "screens/event/POPUP_Mission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "ui/IconAlarmManager.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

using namespace event_steps;

// ---- a row

void UIMissionContent::Init(POPUP_Mission& popup) {
  mPopupMission = &popup;
  m_Reward->Init(nullptr, nullptr, false);
}

void UIMissionContent::UnInit() {
  mPopupMission = nullptr;
  m_Reward->UnInit();
}

// Keeps only the id; the rest goes straight into the widgets. Sprite and label follow
// is_completed, while the button's state and the dimming follow is_taked. So 1 of 4 gives the link
// look and an enabled button, 3 of 3 the take look, and a taken 9 of 9 the take look, disabled and
// dimmed to 0.5.
void UIMissionContent::Setup(const CS_MissionData& mission) {
  mIDN = mission.mission_idn;
  m_MissionIcon->SetupMissionIcon(PlayerMissionData::GetMissionIconName(mission.mission_idn));
  m_MissionDescription->set_text(
      PlayerMissionData::GetMissionDescription(mission.mission_idn, mission.mission_value));
  m_MissionReward->set_text(GlobalData::GetLocalizeText(
      "POPUP_Mission_RewardDesc", GlobalData::GetRewardText(&mission.reward_info, false)));
  m_Reward->Setup(mission.reward_info);
  // Both text keys are built from the mission's data, so a new cycle type or mission needs its own
  // text entry. Mission 10 reads its title from TBL_Mission_Title_10.
  const std::string cycle =
      GlobalData::GetLocalizeText("POPUP_Mission_" + ToName(mission.cycle_type));
  const std::string title =
      GlobalData::GetLocalizeText(KVL::Format("TBL_Mission_Title_{0}", mission.mission_idn));
  const std::string complete =
      mission.is_completed ? GlobalData::GetLocalizeText("POPUP_Mission_Complete") : std::string();
  m_MissionName->set_text(KVL::Format("{0} {1} {2}", cycle, title, complete));
  m_TakeBTNMulti->set_activeIndex(mission.is_completed ? 1 : 0);
  m_TakeBTNTXT->SetText(mission.is_completed ? "POPUP_Mission_TakeEnable" : "POPUP_Mission_Link");
  m_TakeBtn->set_isEnabled(!mission.is_taked);
  // Progress is capped at the target: 7 of 5 is shown as 5 / 5.
  m_Progress->set_text(KVL::Format("( {0} / {1} )",
                                   std::min(mission.progress_value, mission.mission_value),
                                   mission.mission_value));
  m_Disable->set_alpha(mission.is_taked ? 0.5f : 0.0f);
}

void UIMissionContent::OnClickedTake() {
  if (mPopupMission) mPopupMission->OnClickedTake(mIDN);
}

// ---- the popup

void POPUP_Mission::OpenPopup() {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Mission::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Rows pull their content through SetupRow by index; Refresh later hands the list nothing but a
  // count.
  m_MissionScrollview->InitBoundRows<UIMissionContent>(*this, &POPUP_Mission::SetupRow);
}

void POPUP_Mission::Begin() {
  PopupBase::Begin();
  GetMissionData();
}

// Used on opening, on reactivation and at a day change. The answer's handler ignores the message
// and rereads PlayerMissionData, so the model must already be updated when it runs.
void POPUP_Mission::GetMissionData() {
  dontCheckTime = true;
  engine::Ref<POPUP_Mission> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_MissionGet, G2C_MissionGetAck>(
          C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
            // Unlocks before looking at self, because the lock must end even if the popup was
            // destroyed while waiting.
            Unlock();
            if (!self) return;
            self->dontCheckTime = false;
            if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
            self->Refresh();
          })) {
    // A request that did not go out gets no answer, so the lock and the paused day check are
    // undone here.
    Unlock();
    dontCheckTime = false;
  }
}

// Copies the missions by value, so the rows keep matching their indexes while the model changes
// between two refreshes.
void POPUP_Mission::Refresh() {
  mMissionSortedList.clear();
  for (const CS_MissionData* mission : PlayerMissionData::Instance().GetSortedMissionList()) {
    mMissionSortedList.push_back(*mission);
  }
  m_MissionScrollview->Refresh(static_cast<int>(mMissionSortedList.size()));
}

void POPUP_Mission::SetupRow(UIMissionContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mMissionSortedList.size())) return;
  row.Setup(mMissionSortedList[static_cast<size_t>(index)]);
}

void POPUP_Mission::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  if (PlayerMissionData::Instance().HasCompleteMission) GetMissionData();
}

// Looks the mission up again by id instead of using the row's copy, so a mission that was taken or
// removed since the last Refresh is ignored.
void POPUP_Mission::OnClickedTake(int32_t mission_idn) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const CS_MissionData* mission = PlayerMissionData::Instance().GetMissionData(mission_idn);
  if (mission == nullptr || mission->is_taked) return;
  if (!mission->is_completed) {
    // A mission without a shortcut passes null; otherwise the pointer leads into the model's own
    // mission.
    if (GameMain* main = GameMain::Instance())
      main->ShortcutJump(mission->shortcut_data ? &*mission->shortcut_data : nullptr);
    return;
  }
  C2G_MissionTakeReward request;
  request.mission_idn = mission_idn;
  engine::Ref<POPUP_Mission> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_MissionTakeReward, G2C_MissionTakeRewardAck>(
          request, [self](const G2C_MissionTakeRewardAck& ack) {
            // With the popup alive the lock is handed on to OnTake, which keeps it until the
            // rewards have been shown. With the popup gone nobody else would release it.
            if (self) {
              self->OnTake(ack);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

// Each way out must release the lock: the two early returns do it here, the third leaves it to the
// end of ShowRewards.
void POPUP_Mission::OnTake(const G2C_MissionTakeRewardAck& ack) {
  SetHasInteraction();
  if (!ack.reward_data) {
    Unlock();
    return;
  }
  // Without a reward list there is nothing to present, so the rows are rebuilt at once.
  if (!ack.real_reward_list) {
    Refresh();
    dontCheckTime = false;
    Unlock();
    return;
  }
  StartTask(ShowRewards(*ack.real_reward_list, *ack.reward_data));
}

// Takes its arguments by value because the task runs on over later frames, when the answer they
// came from may be gone.
engine::Task POPUP_Mission::ShowRewards(std::vector<CS_RewardData> rewards,
                                        CS_RewardApplyData apply) {
  dontCheckTime = true;
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Refresh();
  dontCheckTime = false;
  Unlock();
}

void POPUP_Mission::LateUpdate() {
  if (dontCheckTime) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  // Compares calendar days, not 24 hours: data from 23:59:58 is already a day old two seconds
  // later.
  if (record_time::DaysBetween(PlayerMissionData::Instance().LastUpdatedTIme,
                               TolvTime::REAL_TIME()) >= 1) {
    GetMissionData();
  }
}

void POPUP_Mission::UnInit() {
  m_MissionScrollview->ItemDestroy();
  mMissionSortedList.clear();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

// Builds the single row that the list uses as its template, and fills every reference Setup writes
// to.
void Row(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 900, 120, 3).set_spriteName("img_mission_row");
  UIMissionContent& item = row.Add<UIMissionContent>();
  engine::TemplateNode icon = Child(row, "MissionIcon", {-390, 0, 0});
  Widget<UISprite>(icon, 90, 90, 4);
  item.m_MissionIcon = &icon.Add<UIIcon>();
  item.m_MissionName = &Widget<UILabel>(Child(row, "Name", {-120, 35, 0}), 420, 28, 5);
  item.m_MissionDescription = &Widget<UILabel>(Child(row, "Description", {-120, 0, 0}), 420, 24, 5);
  item.m_MissionReward = &Widget<UILabel>(Child(row, "RewardText", {-120, -35, 0}), 420, 24, 5);
  item.m_Progress = &Widget<UILabel>(Child(row, "Progress", {160, -35, 0}), 160, 24, 5);
  engine::TemplateNode reward = Child(row, "Reward", {160, 10, 0});
  UIRewardListItem& shown = reward.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(reward, 70, 70, 5);
  shown.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  item.m_RewardIconBG = &Widget<UISprite>(Child(reward, "IconBG"), 74, 74, 4);
  item.m_RewardIcon = &Widget<UISprite>(rewardIcon, 60, 60, 6);
  shown.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -30, 0}), 70, 20, 7);
  shown.m_AddWidgetDepth = 5;
  item.m_Reward = &shown;
  engine::TemplateNode take =
      ClickButton(row, "Btn_Take", {350, 0, 0}, 150, 70, 6, item, "OnClickedTake");
  take.object().GetComponent<UISprite>()->set_spriteName("btn_mission_take");
  item.m_TakeBtn = take.Get<UIButton>();
  // The order is the meaning: index 0 is the link look and 1 the take look, as Setup selects them.
  item.m_TakeBTNMulti = &SpriteStates(take, {"btn_mission_link", "btn_mission_take"});
  engine::TemplateNode label = Child(take, "Label");
  Widget<UILabel>(label, 140, 28, 7);
  item.m_TakeBTNTXT = &label.Add<LocalizeText>();
  // Has the same 900 by 120 size as the row's own sprite, so its alpha dims the whole row.
  item.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 900, 120, 9);
  item.m_Disable->set_spriteName("img_mission_disable");
  list.TemplatePrefab = &row.object();
}

void BuildMission(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Mission>(b, POPUP_Mission::kPopupName, 1000, 720);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  engine::TemplateNode scroll = Child(frame, "Missions", {0, -20, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 940, 600, 940, 130, 1, 3);
  Row(scroll, list);
  popup.m_MissionScrollview = &list;
}

}  // namespace

void RegisterPOPUP_MissionTemplate() {
  // OpenPopup asks for the popup by the same kPopupName, so this registration has to come before
  // the first opening.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Mission::kPopupName),
                                     BuildMission);
}
