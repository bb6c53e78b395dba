#pragma once
// UI_BattleResult_WorldDungeonSweep: the panel of a world or heavenial dungeon sweep. The rewards
// and the account exp are applied when it opens; the card exp is not: the panel shows the gain the
// sweep deck would have, lets the player browse the other non-empty decks (each deck's preview is
// asked of the game server once, then kept), and gives the exp to the deck confirmed with OK.
// After the apply, an account level-up opens the level-up popup; otherwise the popup closes.
//
// The decks lie in a list of one row a deck, paged by swipes and by the arrows (endless with more
// than one deck): a change is announced as begun (OK greyed, every row's counts reset) and then as
// finished (the row's preview counts, or its request goes out).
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
#include "net/messages/CS_AccountLevelData.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardExpData_Level.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/DungeonMessages.h"
#include "screens/results/ResultAccountExp.h"
#include "screens/results/ResultRewardRow.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIPWDR_CardResultGroup.h"
#include "ui/PopupProperty.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIGameBuffTip.h"

class UI_BattleResult_WorldDungeonSweep : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_WorldDungeonSweep, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_WorldDungeonSweep";
  static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";
  static constexpr float LEVELUP_COUNTING_TIME = 0.2f;
  static constexpr float NUMERIC_COUNTING_TIME = 0.5f;

  struct CachedCardPairForSweep {
    BattleData::PrevBattleCardData m_PrevCard;
    std::optional<CS_CardExpData_Level> m_ExpData;
  };
  struct CachedDeckCardForSweep {
    CS_CardDeckData m_Deck;
    bool m_IsCached = false;
    int m_MaxCardLevelUpCount = 0;
    std::vector<CachedCardPairForSweep> m_CardPairDatas;
    std::optional<std::vector<CS_CardExpData_Level>> m_ExpList;
    std::vector<BattleData::PrevBattleCardData> m_PrevCardList;
  };

  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIDisable> m_OkBtnDisabler;
  engine::Ref<UISprite> m_LeftBtn;
  engine::Ref<UISprite> m_RightBtn;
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
  engine::Ref<UIDraggablePanel2> m_CardScroll;  // rows hold a UIPWDR_CardResultGroup
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIPanel> m_CardPanel;
  engine::Ref<UIPanel> m_RewardPanel;
  ENGINE_REFS(m_Root, m_ButtonWidget, m_OkBtnDisabler, m_LeftBtn, m_RightBtn, m_RewardScoll,
              m_RewardGrid, m_RewardResultSrc, m_PlayerName, m_PlayerLevel, m_PlusExp, m_ExpPercent,
              m_ExpProgressBar, m_CardScroll, m_EffectPanel, m_CardPanel, m_RewardPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_GameBuffTips, m_CardExpBuffTip, mRewardList)
  ENGINE_METHODS(OnOkBtnClick, OnLeftDeckClick, OnRightDeckClick)

  void Init() override;
  void PostInit() override;
  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetReward(int dungeonRuneCount, const std::vector<CS_RewardData>& rewards,
                 const std::optional<CS_RewardApplyData>& applyData);
  void SetPlayerInfo(const CS_ExpData& exp, const std::optional<CS_AccountLevelData>& levelUp,
                     std::uint8_t sweepDeckIdx, std::int64_t applyKey, eBattleMode mode);

  void OnOkBtnClick();
  void OnLeftDeckClick();
  void OnRightDeckClick();
  void OnSweepDeckChanged(int index, bool begin, bool finished);
  void G2C_WorldDungeonSweepDeckChangeAckHandler(const G2C_WorldDungeonSweepDeckChangeAck& ack);
  void G2C_WorldDungeonSweepCardExpApplyAckHandler(const G2C_WorldDungeonSweepCardExpApplyAck& ack);
  void OnCloseAccountLevelUpPopup(int button, const ValueArray& parameters);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

  const std::vector<CachedDeckCardForSweep>& CachedDecks() const { return mCachedDeckCardForSweep; }
  std::uint8_t CurrentSelectedDeckIdx() const { return mCurrentSelectedDeckIdx; }
  bool PresentationEnded() const { return mPresentationEnded; }
  bool IsDeckChanging() const { return mIsDeckChanging; }
  // The counting time of a deck's preview: 0.2 s per level of its largest gain, plus 0.5 s.
  static float CountingTime(const CachedDeckCardForSweep& deck) {
    return LEVELUP_COUNTING_TIME * static_cast<float>(deck.m_MaxCardLevelUpCount) +
           NUMERIC_COUNTING_TIME;
  }
  // A card's gauge fraction of its level; 0 where the level has no exp range (a capped card).
  static float LevelFraction(const CS_CardExpData_Level& exp);

 private:
  ResultRewardRow RewardRow();
  ResultAccountExp AccountExp() const;
  engine::Task PlayAnimation();
  // The row showing that record counts its preview, when the record has one.
  void Preview(int index);
  void Step(int delta);
  int IndexOfDeck(std::uint8_t deckIdx) const;

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  std::optional<BattleData::PrevBattleInfo> mPrevBattleInfo;
  std::optional<BattleData::PrevStageInfo> mPrevStageInfo;
  CS_ExpData mCardExpData;
  bool mDeckChangeClickEnable = false;
  bool mIsDeckChanging = false;
  std::optional<std::vector<CS_RewardData>> mRealRewardList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  std::vector<CachedDeckCardForSweep> mCachedDeckCardForSweep;
  std::uint8_t mCurrentSelectedDeckIdx = 0;
  std::int64_t mSweepApplyKey = -1;
  bool mAlreadyApply = false;
  std::optional<CS_AccountLevelData> mAccountLevelUpData;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  bool mPresentationEnded = false;
};
