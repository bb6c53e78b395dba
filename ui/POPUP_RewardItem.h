#pragma once
// POPUP_RewardItem: announces one reward, with an optional particle effect, and answers the pressed
// button's id (one "POPUP_Ok" button, id 0, when the caller gives none).
//
//   POPUP_RewardItem::OpenPopup(reward, eREWARD_EFFECT_ID::UI_GetItem, [](int, const ValueArray&)
//   {});
//
// With an effect the buttons appear once the frame's "Open" sequences end; without one they show
// as the popup begins. The reward is only shown: the caller applies it to the player.
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_RewardData.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/UIButtonOnCenterAlign.h"
#include "ui/UIRewardListItem.h"
#include "ui/eREWARD_EFFECT_ID.h"

class PopupRewardItemProperty;

class POPUP_RewardItem : public PopupBase {
  ENGINE_COMPONENT(POPUP_RewardItem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RewardItem";

  engine::Ref<UIPanel> m_EffectBackPanel;
  engine::Ref<UIPanel> m_EffectFrontPanel;
  std::vector<engine::Ref<FlitterMiniContainer>> m_FrameAnims;
  engine::Ref<UILabel> m_ItemText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<LocalizeText> m_GainText;
  engine::Ref<UIWidget> m_ButtonRoot;
  engine::Ref<UIGrid> m_ButtonGrid;
  engine::Ref<LocalizeText> m_achievementTitle;

  ENGINE_REFS(m_EffectBackPanel, m_EffectFrontPanel, m_ItemText, m_Reward, m_GainText, m_ButtonRoot,
              m_ButtonGrid, m_achievementTitle)
  ENGINE_OPTIONAL_REFS(m_FrameAnims, mCurrentEffectPanel)

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void UnInit() override;
  void OnBtnClicked(const PopupMessageButton& button);
  const std::string& EffectID() const { return mEffectID; }

  static void OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                        delegatePopupCallback callback);
  static void OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                        std::string customGainText, delegatePopupCallback callback);
  static void OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                        std::string customGainText, std::vector<PopupMessageButton> buttons,
                        delegatePopupCallback callback);
  // Titled "POPUP_CardMake_Achievement" with the name of the achievement that gave the reward.
  static void OpenAchievementPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                                   std::string achievementNameKey, delegatePopupCallback callback);

  // The centre-aligned buttons under a grid from the records, in order; the rest deactivated.
  static void SetupButtons(UIGrid& grid, const std::vector<PopupMessageButton>& buttons,
                           std::function<void(const PopupMessageButton&)> onClick);

 protected:
  void LateUpdate() override;

 private:
  engine::Task ShowEffect();
  void ShowButtons();

  PopupRewardItemProperty* mProp = nullptr;
  std::string mEffectID;
  int mLastUpdateEffectRenderQ = -1;
  engine::Ref<UIPanel> mCurrentEffectPanel;
  int mShowCount = 0;
};

class PopupRewardItemProperty : public PopupProperty {
 public:
  PopupRewardItemProperty() { m_PopupName = POPUP_RewardItem::kPopupName; }

  std::string m_CustomGainText;
  CS_RewardData m_RewardData;
  eREWARD_EFFECT_ID m_EffectID = eREWARD_EFFECT_ID::None;
  // The achievement the reward is for: its name key shows as a title.
  std::optional<std::string> m_AchievementInfo;
  std::vector<PopupMessageButton> m_Btns;
};

// Registers "Prefabs/POPUP/POPUP_RewardItem".
void RegisterPOPUP_RewardItemTemplate();
