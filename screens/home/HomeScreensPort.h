#pragma once
// HomeScreensPort: the screens, widgets and scripts of other subsystems that the home screen opens
// or drives: the event, mission and mail popups, the package popups and the new-package ticker,
// the equipment skill choice, the soul tower's result, the PvP block list, the
// profile area, the chat button, the raid-invitation alarm and the page's tutorial script. Those
// subsystems install the implementation. Without them a popup is not built: the call is logged and
// refused, and its close callback runs at once with -1, so that a chain waiting for it goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Vector3.h"
#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

namespace engine {
class GameObject;
class TemplateNode;
}  // namespace engine
struct CS_EventBannerShortcutData;
struct CS_PlayerEventData;
struct CS_EquipmentExpandData;
struct CS_EquipmentSkillData;
struct CS_NewPackageNotice;
struct CS_RewardData;
struct CS_RewardApplyData;
struct EquipmentPairDataInfo;
class UIMainContentsIconItem;
class UIPageMainSlidingBase;
enum class eFORCED_DIALOGUE_TYPE : std::int32_t;

class HomeScreensPort : public ServicePort<HomeScreensPort> {
 public:
  // ---- popups of the events, missions and mail
  virtual void OpenAttendance(delegatePopupCallback callback) {
    Refuse("POPUP_Attendance", callback);
  }
  virtual void OpenEvent(delegatePopupCallback callback) { Refuse("POPUP_Event", callback); }
  virtual void OpenWeekAttendance(const CS_PlayerEventData& /*event*/,
                                  delegatePopupCallback callback) {
    Refuse("POPUP_WeekAttendance", callback);
  }
  virtual void OpenTimeEvent(const CS_PlayerEventData& /*event*/, delegatePopupCallback callback) {
    Refuse("POPUP_TimeEvent", callback);
  }
  virtual void OpenEventProgress(delegatePopupCallback callback) {
    Refuse("POPUP_EventProgress", callback);
  }
  virtual void OpenMission() { Refuse("POPUP_Mission", {}); }
  // The notice board over the player's notices.
  virtual void OpenUNotice(delegatePopupCallback callback) { Refuse("POPUP_UNotice", callback); }
  virtual void OpenPost() { Refuse("POPUP_Post", {}); }

  // ---- shop and packages
  virtual void OpenEventShortcut(const CS_EventBannerShortcutData& /*shortcut*/,
                                 delegatePopupCallback callback) {
    Refuse("POPUP_IAPPackage", callback);
  }
  // The new-package ticker of the home page (UIPageMainNewPackageNotice).
  virtual void NewPackageNoticeInit(engine::GameObject& /*ticker*/) {}
  virtual void NewPackageNoticeSetup(engine::GameObject& /*ticker*/,
                                     const CS_NewPackageNotice* /*notice*/) {}
  virtual void NewPackageNoticeNextRun(engine::GameObject& /*ticker*/) {}
  virtual void NewPackageNoticeStop(engine::GameObject& /*ticker*/) {}

  // ---- inventory, towers, PvP
  virtual void OpenEquipmentSkillChangeSelect(int32_t /*cardIdn*/,
                                              const CS_EquipmentExpandData& /*equipment*/,
                                              const CS_EquipmentSkillData& /*newSkill*/,
                                              delegatePopupCallback callback) {
    Refuse("POPUP_EquipmentSkillChangeSelect", callback);
  }
  // The card screens' quick selection over equipment, one pick: `chosen` gets the picked equipment
  // idn and a call that closes the picker without its sound.
  using EquipmentChosen =
      std::function<void(int32_t equipmentIdn, std::function<void()> closePicker)>;
  virtual void OpenEquipmentQuickSelection(std::string /*title*/,
                                           std::vector<EquipmentPairDataInfo> /*equipment*/,
                                           EquipmentChosen /*chosen*/) {
    Refuse("POPUP_QuickSelection", {});
  }
  // POPUP_BattleResult with a Popup_SoulTowerProperty.
  virtual void OpenSoulTowerResult(int32_t /*clearFloor*/, float /*timeSeconds*/,
                                   const std::vector<CS_RewardData>& /*rewards*/,
                                   const CS_RewardApplyData* /*delta*/) {
    Refuse("POPUP_BattleResult", {});
  }
  virtual void OpenPvPBlockUser() { Refuse("POPUP_PvPBlockUser", {}); }

  // ---- widgets of other subsystems on the home page and the menu bar
  virtual void ProfileInit(engine::GameObject& /*profile*/) {}
  virtual void ProfileUnInit(engine::GameObject& /*profile*/) {}
  virtual void ProfileBegin(engine::GameObject& /*profile*/) {}
  virtual void ProfileUpdateImage(engine::GameObject& /*profile*/) {}
  virtual void ProfileUpdateGameBuffs(engine::GameObject& /*profile*/) {}
  virtual void ChattingButtonInit(engine::GameObject& /*button*/) {}
  // ChattingManager.SetNotificationPosition.
  virtual void SetChatNotificationPosition(const engine::Vector3& /*world*/) {}
  virtual void RaidRequestAlarmInit(engine::GameObject& /*alarm*/) {}
  virtual void RaidRequestAlarmUnInit(engine::GameObject& /*alarm*/) {}
  // The page's template step for the event icon group under `node`; null when the event screens
  // are not there (the page then has no event group).
  virtual UIPageMainSlidingBase* BuildEventGroup(const engine::TemplateNode& /*node*/) {
    return nullptr;
  }
  // The same for the sliding event menu (the progress events and their popup) under `node`.
  virtual UIPageMainSlidingBase* BuildEventMenu(const engine::TemplateNode& /*node*/) {
    return nullptr;
  }

  // ---- the page's tutorial script (DialogueManager, Dialogue_Main)
  // True when it started a dialogue.
  virtual bool CheckAllDialogue() { return false; }
  virtual void CheckForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) {}
  virtual bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) { return false; }
  virtual bool IsDialogueShowing() { return false; }
  virtual void Guide(int /*scene*/, int /*step*/, engine::GameObject* /*target*/,
                     bool /*autoClose*/) {}
  // Opens the first pending unlock popup with the callback; false when none opened.
  virtual bool CheckAllUnlockedPopup(delegatePopupCallback /*closed*/) { return false; }
  virtual void SetupMainDialogue(const std::vector<UIMainContentsIconItem*>& /*contentIcons*/) {}

 protected:
  static void Refuse(std::string_view popup, const delegatePopupCallback& callback) {
    engine::Log::Warning(std::string(popup) + " is not built yet");
    if (callback) callback(-1, {});
  }
};
