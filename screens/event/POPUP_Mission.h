#pragma once
// POPUP_Mission: every quest mission of every cycle in one compact list, from the home page's
// mission button. It fetches the missions when it opens and again when the server's calendar day
// changes while it is open; a tap takes a completed mission's reward or follows an uncompleted
// mission's shortcut.
//
// Sections: a row; the popup.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_MissionData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class LocalizeText;
class POPUP_Mission;
class UIButton;
class UIIcon;
struct G2C_MissionTakeRewardAck;

class UIMissionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIMissionContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_MissionIcon;
  engine::Ref<UISprite> m_RewardIconBG;
  engine::Ref<UISprite> m_RewardIcon;
  engine::Ref<UILabel> m_MissionName;
  engine::Ref<UILabel> m_MissionDescription;
  engine::Ref<UILabel> m_MissionReward;
  engine::Ref<UILabel> m_Progress;
  engine::Ref<UIButton> m_TakeBtn;
  engine::Ref<UISpriteMulti> m_TakeBTNMulti;
  engine::Ref<LocalizeText> m_TakeBTNTXT;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UISprite> m_Disable;
  ENGINE_REFS(m_MissionIcon, m_MissionName, m_MissionDescription, m_MissionReward, m_Progress,
              m_TakeBtn, m_TakeBTNMulti, m_TakeBTNTXT, m_Reward, m_Disable)
  ENGINE_OPTIONAL_REFS(m_RewardIconBG, m_RewardIcon, mPopupMission)
  ENGINE_METHODS(OnClickedTake)

  void Init(POPUP_Mission& popup);
  void UnInit();
  void Setup(const CS_MissionData& mission);
  void OnClickedTake();

  int32_t IDN() const { return mIDN; }

 private:
  engine::Ref<POPUP_Mission> mPopupMission;
  int32_t mIDN = 0;
};

class POPUP_Mission : public PopupBase {
  ENGINE_COMPONENT(POPUP_Mission, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Mission";

  engine::Ref<UIDraggablePanel2> m_MissionScrollview;
  ENGINE_REFS(m_MissionScrollview)

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void UnInit() override;
  void LateUpdate() override;

  void GetMissionData();
  void Refresh();
  void OnClickedTake(int32_t mission_idn);

  const std::vector<CS_MissionData>& MissionSortedList() const { return mMissionSortedList; }

 private:
  void SetupRow(UIMissionContent& row, int index);
  void OnTake(const G2C_MissionTakeRewardAck& ack);
  engine::Task ShowRewards(std::vector<CS_RewardData> rewards, CS_RewardApplyData apply);

  std::vector<CS_MissionData> mMissionSortedList;
  float tmpCheckSeconds = 0.0f;
  bool dontCheckTime = false;
};

void RegisterPOPUP_MissionTemplate();
