#pragma once
// UI_BattleResult_WorldDungeon: the panel of a won world or heavenial dungeon battle (not a sweep).
// It presents the stars, the account exp bar with its level-ups, the exp of every deck card, the
// rewards one by one, the card and achievement reward popups, then the buttons; afterwards the
// tutorial step that follows a campaign battle, the level-up popup, the unlock popups and the
// package offers. Its buttons lead to the world map, the main page, the same stage again or the
// next stage (both through WorldDungeonStageRestart).
//
// The popup calls, in this order: Init (on creation), AddPanelsDepth, the close action,
// m_StarCount, SetPlayerInfo, SetReward, SetShow(false), PostInit, SetShow(true) when its opening
// ends; the loop countdown calls RetryDungeon. BattleData's before-battle records must be set
// before the popup opens; the panel clears PrevBattleInfo when it is released.
//
// Sections: life cycle · set-up · presentation · tutorial · buttons.
#include <cstdint>
#include <optional>
#include <string>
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
#include "engine/ui/UITable.h"
#include "net/messages/CS_AchievementReward.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "player/eGameBuffIconCategory.h"
#include "screens/results/ResultAccountExp.h"
#include "screens/results/ResultRewardRow.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIPWDR_CardResultGroup.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "screens/results/WorldDungeonStageRestart.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIGameBuffTip.h"

class UI_BattleResult_WorldDungeon : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_WorldDungeon, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_WorldDungeon";
  static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";
  static constexpr const char* STAR_EFFECT_ID = "UI_BattleResultStar";
  static constexpr float NUMERIC_COUNTING_TIME = 0.5f;
  static constexpr float DelayAniTime = 0.07f;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::Animation> m_Animation;
  std::vector<engine::Ref<engine::Animation>> m_StarAnimaition;
  std::vector<engine::Ref<UISprite>> m_StarSprite;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIScrollView> m_RewardScoll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPWDR_RewardResult> m_RewardResultSrc;
  std::vector<engine::Ref<UIGameBuffTip>> m_GameBuffTips;
  engine::Ref<UIGameBuffTip> m_CardExpBuffTip;
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UILabel> m_PlayerLevel;
  engine::Ref<UILabel> m_PlusExp;
  engine::Ref<UILabel> m_ExpPercent;
  engine::Ref<UIProgressBar> m_ExpProgressBar;
  engine::Ref<UIWidget> m_NextStageButton;
  engine::Ref<UITable> m_ButtonTable;
  engine::Ref<UIDraggablePanel2> m_CardScroll;  // one row: the deck's UIPWDR_CardResultGroup
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIPanel> m_StarPanel;
  engine::Ref<UIPanel> m_CardPanel;
  engine::Ref<UIPanel> m_RewardPanel;
  engine::Ref<engine::GameObject> m_Guide_GoToWorldDungeon;
  engine::Ref<engine::GameObject> m_Guide_GoToMainLobby;
  engine::Ref<engine::GameObject> m_Guide_NextDungeon;
  ENGINE_REFS(m_Root, m_StarSprite, m_ButtonWidget, m_RewardScoll, m_RewardGrid, m_RewardResultSrc,
              m_PlayerName, m_PlayerLevel, m_PlusExp, m_ExpPercent, m_ExpProgressBar,
              m_NextStageButton, m_ButtonTable, m_CardScroll, m_EffectPanel, m_StarPanel,
              m_CardPanel, m_RewardPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_StarAnimaition, m_GameBuffTips, m_CardExpBuffTip,
                       m_Guide_GoToWorldDungeon, m_Guide_GoToMainLobby, m_Guide_NextDungeon,
                       mRewardList, mGuide_Reward, mGuide_Reward2)
  ENGINE_METHODS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick, OnNextStageClick)

  int m_StarCount = 0;

  // ---- life cycle
  void Init() override;
  void PostInit() override;
  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  // ---- set-up
  void SetGradeInfo(int starCount) { m_StarCount = starCount; }
  void SetPlayerInfo(const CS_ExpData& exp, eBattleMode mode);
  void SetReward(int dungeonRuneCount, const std::vector<CS_RewardData>& rewards,
                 const std::optional<CS_RewardApplyData>& applyData,
                 const std::vector<CS_AchievementReward>& achievements);

  // ---- tutorial
  void OnDialogueTalkFinished(int scene);
  void OnDialogueCallback(int scene, int step);
  void AccountLevelUpClose(int button, const ValueArray& parameters);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);
  bool IsLoopBattle(int level, int upLevel) const;
  bool IsCheckFastNextDungeonGuideEnable() const;

  // ---- buttons
  void OnWorldMapClick();
  void OnMainLobbyClick();
  void OnRetryClick();
  void OnNextStageClick();
  // The loop countdown's retry: no sound, the loop flag left as it is.
  void RetryDungeon();

  eBattleMode BattleMode() const { return mBattleMode; }
  const std::vector<engine::Ref<UIPWDR_RewardResult>>& RewardEntries() const { return mRewardList; }
  const std::optional<std::vector<CS_RewardData>>& RealRewardList() const {
    return mRealRewardList;
  }
  const std::optional<CS_RewardApplyData>& RewardApplyData() const { return mRewardApplyData; }
  bool PresentationEnded() const { return mPresentationEnded; }
  UIPWDR_RewardResult* GuideReward() const { return mGuide_Reward.get(); }

 private:
  ResultRewardRow RewardRow();
  ResultAccountExp AccountExp() const;
  void AddTutorialRewards(ResultRewardRow& row);
  engine::Task PlayAnimation();
  void UpdateCardRow();
  void RunTutorialAndLevelUp();
  void Restart(std::int32_t dungeonIdn, std::uint8_t stageIdx, eDUNGEON_DIFFICULTY difficulty);
  void GuideOn(int scene, int step, engine::GameObject* target);
  void TalkTo(int scene);
  int CurrentDungeonIdn() const { return mPrevStageInfo ? mPrevStageInfo->m_DungeonIdn : 0; }
  std::uint8_t CurrentStageIdx() const {
    return mPrevStageInfo ? static_cast<std::uint8_t>(mPrevStageInfo->m_StageIdx) : 0;
  }
  eDUNGEON_DIFFICULTY CurrentDifficulty() const {
    return mPrevStageInfo ? mPrevStageInfo->m_Difficulty : eDUNGEON_DIFFICULTY::Normal;
  }

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  std::optional<BattleData::PrevBattleInfo> mPrevBattleInfo;
  std::optional<BattleData::PrevStageInfo> mPrevStageInfo;
  std::optional<CS_ExpData> mCardExpData;
  std::optional<std::vector<CS_RewardData>> mRealRewardList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  std::optional<std::vector<CS_AchievementReward>> mCompleteAchievementList;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  engine::Ref<UIPWDR_RewardResult> mGuide_Reward;
  engine::Ref<UIPWDR_RewardResult> mGuide_Reward2;
  std::string mCustomHardCodePackagePopupCondition;
  std::optional<WorldDungeonStageRestart> mRestart;
  bool mPresentationEnded = false;
};
