#pragma once
// The soul tower panels.
//
// UI_BattleResult_SoulTower (tower 1): the last cleared floor and the clear time, the reward row
// with the soul tower buff tips, the card rewards, then the buttons; when this result first opened
// soul tower 2, its unlock popup comes before any pending content-unlocked popup. OK and Main lobby
// answer the opener with button id 1 and 2.
//
// UI_BattleResult_SoulTower2: the floor, its clear stars one by one with their effect (at once
// after a sweep), the rewards and the first-clear or repeat-reward note, and OK. A server star
// count above the template's stars plays the stars there are.
//
// UI_BattleDefeat_SoulTower2: the floor and its failure help, and OK.
//
// None of them sets the return marker on OK; the opener decides where the player goes.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_SoulTower2_FloorData.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/PopupProperty.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIRewardListItem.h"

class UI_BattleResult_SoulTower : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_SoulTower, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_SoulTower";

  engine::Ref<engine::Animation> m_Animation;
  // The result popup's own property (it outlives the panel); the buttons write its button id.
  PopupProperty* m_PopupProperty = nullptr;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UILabel> m_Floor;
  engine::Ref<UILabel> m_Time;
  engine::Ref<UIScrollView> m_RewardScoll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPWDR_RewardResult> m_RewardResultSrc;
  std::vector<engine::Ref<UIGameBuffTip>> m_GameBuffTips;
  engine::Ref<UIPanel> m_RewardScollPanel;
  ENGINE_REFS(m_Root, m_ButtonWidget, m_Floor, m_Time, m_RewardScoll, m_RewardGrid,
              m_RewardResultSrc, m_RewardScollPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_GameBuffTips, mRewardList)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetClearInfo(std::int32_t floor, float seconds);
  void SetReward(const std::vector<CS_RewardData>& rewards,
                 const std::optional<CS_RewardApplyData>& applyData);

  void OnOkClick();
  void OnMainLobbyClick();
  void OnCheckTower2Unlock(int button, const ValueArray& parameters);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

  const std::vector<engine::Ref<UIPWDR_RewardResult>>& RewardEntries() const { return mRewardList; }
  bool ButtonsShown() const { return mButtonsShown; }

 private:
  engine::Task PlayAnimation();
  void Answer(int button);

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  std::optional<std::vector<CS_RewardData>> mRealRewardList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  bool mButtonsShown = false;
};

class UI_BattleResult_SoulTower2 : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_SoulTower2, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_SoulTower2";
  static constexpr const char* STAR_EFFECT_ID = "UI_BattleResultStar";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::Animation> m_Animation;
  std::vector<engine::Ref<engine::Animation>> m_StarAnimaition;
  std::vector<engine::Ref<UISprite>> m_StarSprite;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIScrollView> m_RewardScoll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIRewardListItem> m_RewardResultSrc;
  engine::Ref<UITable> m_FloorTable;
  engine::Ref<LocalizeText> m_FloorText;
  engine::Ref<LocalizeText> m_RepeatRewardText;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIPanel> m_StarPanel;
  engine::Ref<UIPanel> m_RewardPanel;
  ENGINE_REFS(m_Root, m_StarSprite, m_ButtonWidget, m_RewardScoll, m_RewardGrid, m_RewardResultSrc,
              m_FloorTable, m_FloorText, m_RepeatRewardText, m_EffectPanel, m_StarPanel,
              m_RewardPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_StarAnimaition, mRewardList)
  ENGINE_METHODS(OnOKClicked)

  void Init() override;
  void PostInit() override;
  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void Setup(const CS_SoulTower2_FloorData& floor, bool sweep);
  void SetReward(bool firstClear, const std::vector<CS_RewardData>& rewards,
                 const std::optional<CS_RewardApplyData>& applyData);

  void OnOKClicked();

  const std::vector<engine::Ref<UIRewardListItem>>& RewardEntries() const { return mRewardList; }
  bool RewardsShown() const { return mRewardsShown; }

 private:
  engine::Task PlayAnimation();

  std::vector<engine::Ref<UIRewardListItem>> mRewardList;
  CS_SoulTower2_FloorData mClearFloorData;
  std::optional<std::vector<CS_RewardData>> mRealRewardList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  bool mIsSweep = false;
  bool mRewardsShown = false;
};

class UI_BattleDefeat_SoulTower2 : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_SoulTower2, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_SoulTower2";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UITable> m_FloorTable;
  engine::Ref<LocalizeText> m_FloorText;
  engine::Ref<UILabel> m_HelpMessage;
  ENGINE_REFS(m_Root, m_FloorTable, m_FloorText, m_HelpMessage)
  ENGINE_METHODS(OnOKClicked)

  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void Setup(std::int32_t floor);
  void OnOKClicked();
};
