#pragma once
// UI_BattleResult_EventDungeon: the panel of a won event dungeon battle. It presents the account
// exp as it was before the battle, the deck cards' exp, the rewards one by one (the first gold, the
// other rewards, then the battle-event rewards with their mark), the buff tips, the card rewards,
// the account level-up popup, and then fades in Retry, Event dungeon and Main lobby. Every exit
// writes the return marker and closes the popup.
//
// UI_BattleResult_EventDungeonSweep is its twin for a sweep record: one OK that leaves the marker
// alone, a tutorial equipment entry after the gold while the basic guide is due, and an exp bar
// without a level counter.
//
// The popup calls, in this order: Init (on creation), AddPanelsDepth, SetStageInfo (not the sweep),
// SetReward, SetPlayerInfo, SetShow(false), PostInit, SetShow(true) when its opening ends.
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/results/ResultAccountExp.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIPWDR_CardResultGroup.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/PopupProperty.h"
#include "ui/UIGameBuffTip.h"

class UI_BattleResult_EventDungeon : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_EventDungeon, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_EventDungeon";
  static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIScrollView> m_RewardScoll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPWDR_RewardResult> m_RewardResultSrc;
  std::vector<engine::Ref<UIGameBuffTip>> m_GameBuffTips;
  engine::Ref<UIGameBuffTip> m_CardExpBuffTip;
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UILabel> m_PlayerLevel;
  engine::Ref<UISprite> m_PlusExpIcon;
  engine::Ref<UILabel> m_PlusExp;
  engine::Ref<UILabel> m_ExpPercent;
  engine::Ref<UIProgressBar> m_ExpProgressBar;
  engine::Ref<UIPWDR_CardResultGroup> m_CardGroup;
  engine::Ref<UIWidget> m_CardRow;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIPanel> m_CardPanel;
  engine::Ref<UIPanel> m_RewardPanel;
  ENGINE_REFS(m_Root, m_ButtonWidget, m_RewardScoll, m_RewardGrid, m_RewardResultSrc, m_PlayerName,
              m_PlayerLevel, m_PlusExp, m_ExpPercent, m_ExpProgressBar, m_CardGroup, m_CardRow,
              m_EffectPanel, m_CardPanel, m_RewardPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_GameBuffTips, m_CardExpBuffTip, m_PlusExpIcon, mRewardList)
  ENGINE_METHODS(OnRetryClick, OnWorldMapClick, OnMainLobbyClick, OnOkClick)

  void Init() override;
  void PostInit() override;
  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx);
  void SetReward(const std::vector<CS_RewardData>& rewards,
                 const std::vector<CS_RewardData>& battleEventRewards,
                 const std::optional<CS_RewardApplyData>& applyData);
  void SetPlayerInfo(const std::optional<CS_ExpData>& exp);

  void OnRetryClick();
  void OnWorldMapClick();
  void OnMainLobbyClick();
  // The sweep's one button.
  void OnOkClick();
  void OnCheckCallback(int button, const ValueArray& parameters);
  void OnDungeonStartCallback(bool success);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

  const std::vector<engine::Ref<UIPWDR_RewardResult>>& RewardEntries() const { return mRewardList; }
  const std::optional<std::vector<CS_RewardData>>& RealRewardList() const {
    return mRealRewardList;
  }
  bool PresentationEnded() const { return mPresentationEnded; }

 protected:
  // The sweep twin's differences.
  virtual bool IsSweep() const { return false; }
  virtual const char* LevelKey() const { return "POPUP_BattleResult_EventDungeon_Level"; }

 private:
  ResultAccountExp AccountExp() const;
  void AddReward(const CS_RewardData& reward, bool battleEvent);
  void UpdateCardResult();
  engine::Task PlayAnimation();
  engine::Task PlaySweepExpAni();

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  std::optional<BattleData::PrevBattleInfo> mPrevBattleInfo;
  std::int32_t mDungeonIndx = 0;
  std::uint8_t mStageIndex = 0;
  std::optional<CS_ExpData> mCardExpData;
  std::optional<std::vector<CS_RewardData>> mRealRewardList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  bool mPresentationEnded = false;
};

class UI_BattleResult_EventDungeonSweep : public UI_BattleResult_EventDungeon {
  ENGINE_COMPONENT(UI_BattleResult_EventDungeonSweep, UI_BattleResult_EventDungeon)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_EventDungeonSweep";

 protected:
  bool IsSweep() const override { return true; }
  const char* LevelKey() const override { return "POPUP_BattleResult_EventDungeonSweep_Level"; }
};
