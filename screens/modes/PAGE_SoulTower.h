#pragma once
// PAGE_SoulTower: the page of both soul towers. Tower 1 is a seasonal climb in runs: the entry
// counts and their reset, the escalating require items (or TP without counts), the start and the
// quick clear with its floor-by-floor animation, the best record (all-time or of the season), the
// season's remaining time and ranking, the players of each floor and the tower's own decks.
// Tower 2 is a set of single floors with stars, card limits, defeat buffs, sweeps and the
// clear-star achievement; its battles start through the support page.
//
// Parameters: [0] the ePORTAL_CONTENS (SoulTower1 when absent), [1] whether the opening effect
// plays (false when absent). Loaded by PlayerSoulTowerData after its information answer.
//
// Sections of the implementation: PAGE_SoulTower.cpp (set-up, tick, tower 1);
// PAGE_SoulTowerTower2.cpp (tower 2); PAGE_SoulTowerTemplate.cpp (the template).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AchievementInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

class POPUP_QuickSelection;
class UI_SoulTower;
class UISoulTowerDeck;
class UISoulTower2Achievement;
class UISoulTower2DefeatBuffContent;
class UISoulTower2Limit;
struct CS_RewardApplyData;
struct G2C_SoulTowerStartAck;
struct G2C_SoulTowerQuickClearAck;

// An entry button: its text and, in a table beside it, the cost (icon and count).
class EnterBtnBase : public engine::Behaviour {
  ENGINE_COMPONENT(EnterBtnBase, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UILabel> m_Text;
  engine::Ref<UITable> m_TableEntier;
  engine::Ref<UITable> m_CostTable;
  engine::Ref<UIIcon> m_CostIcon;
  engine::Ref<UILabel> m_CostText;
  engine::Ref<UIWidget> m_GuideEnterBtn;
  engine::Ref<engine::GameObject> m_QuickClearRoot;
  ENGINE_REFS(m_Root, m_Text, m_TableEntier, m_CostTable, m_CostIcon, m_CostText, m_GuideEnterBtn)
  ENGINE_OPTIONAL_REFS(m_QuickClearRoot)

  // No cost hides the cost table; a cost shows its icon and "-{0}", red while the player holds
  // less.
  virtual void SetupCost(const CS_RewardData* cost);
};

// The tower-1 entry with entry counts: the time to the next reset on a bar below the button.
class EnterBtnWithTimeGauge : public EnterBtnBase {
  ENGINE_COMPONENT(EnterBtnWithTimeGauge, EnterBtnBase)

 public:
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UILabel> m_ProgressText;
  ENGINE_REFS(m_Progress, m_ProgressText)
};

// The tower-2 sweep: the sweep tickets it takes and holds, then its TP cost.
class SweepEnterCost : public EnterBtnBase {
  ENGINE_COMPONENT(SweepEnterCost, EnterBtnBase)

 public:
  engine::Ref<UIIcon> m_SweepIcon;
  engine::Ref<UILabel> m_SweepText;
  engine::Ref<UIIcon> m_SweepHaveIcon;
  engine::Ref<UILabel> m_SweepHaveText;
  ENGINE_REFS(m_SweepIcon, m_SweepText, m_SweepHaveIcon, m_SweepHaveText)

  void SetupWithSweep(int32_t sweep_count, const CS_RewardData* cost);
};

// The best record of a tower without season ranking.
class TowerInfoBase : public engine::Behaviour {
  ENGINE_COMPONENT(TowerInfoBase, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_InfoRoot;
  engine::Ref<UILabel> m_BestRecordValueText;
  engine::Ref<UILabel> m_BestRecordTimeText;
  ENGINE_REFS(m_InfoRoot, m_BestRecordValueText, m_BestRecordTimeText)
};

// With season ranking: the ranking, the season's remaining time and a titled best record.
class TowerSeasonRankInfo : public TowerInfoBase {
  ENGINE_COMPONENT(TowerSeasonRankInfo, TowerInfoBase)

 public:
  engine::Ref<UILabel> m_RankingText;
  engine::Ref<UIProgressBar> m_SeasonRemainProgress;
  engine::Ref<UILabel> m_SeasonRemainText;
  engine::Ref<UILabel> m_BestRecordTitle;
  engine::Ref<UILabel> m_BestRecordTimeTitle;
  ENGINE_REFS(m_RankingText, m_SeasonRemainProgress, m_SeasonRemainText, m_BestRecordTitle,
              m_BestRecordTimeTitle)
};

class PAGE_SoulTower : public PageBase {
  ENGINE_COMPONENT(PAGE_SoulTower, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_SoulTower";

  // Lives for the run: the card whose detail popup was open, reopened when the page is entered
  // again.
  struct CSoulTowerMemory {
    int32_t OpenPopupCardDetailIDN = 0;
  };
  static CSoulTowerMemory& SoulTowerMemory();

  // ---- fixed values (set on the page object) ----
  static constexpr float kBackgroundWidth = 1280.0f;
  static constexpr float kBackgroundHeight = 2250.0f;
  // x without the quick clear, y with it.
  engine::Vector2 m_EnterBtnWidth{475, 290};
  int m_Tower2_LimitMaxCountLine = 6;
  // x for full-size icons, y for half-size ones.
  engine::Vector2 m_Tower2_LimitGridCellWidth{108, 60};
  engine::Vector2 m_BGEffectDelayTimeMinMax{4, 8};
  engine::Vector2 m_TowerEffectDelayTimeMinMax{3, 6};

  // ---- widgets ----
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_TowerRoot;
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  engine::Ref<UIPanel> m_BGEffectPanel;
  engine::Ref<UIPanel> m_TowerEffectPanel;
  engine::Ref<UISoulTowerDeck> m_CardDeck;
  engine::Ref<UISpriteMulti> m_TowerJumpButton;
  engine::Ref<engine::GameObject> m_Tower1Info;
  engine::Ref<engine::GameObject> m_Tower2Info;
  engine::Ref<TowerInfoBase> m_TowerInfoBase;
  engine::Ref<TowerSeasonRankInfo> m_TowerRankInfo;
  engine::Ref<EnterBtnBase> m_EnterBtnBase;
  engine::Ref<EnterBtnWithTimeGauge> m_EnterBtnWithTime;
  // Tower 2's floor panel.
  engine::Ref<UILabel> m_Tower2_Title;
  engine::Ref<engine::GameObject> m_Tower2_LimitRoot;
  engine::Ref<engine::GameObject> m_Tower2_NoLimit;
  engine::Ref<UIGrid> m_Tower2_LimitGrid;
  engine::Ref<UISoulTower2Limit> m_Tower2_LimitTemplate;
  engine::Ref<UIRewardListItem> m_Tower2_FirstReward;
  engine::Ref<engine::GameObject> m_Tower2_FirstCleared;
  engine::Ref<UIRewardListItem> m_Tower2_RepeatReward;
  engine::Ref<UILabel> m_Tower2_DefeatBuffTitle;
  engine::Ref<UIDraggablePanel2> m_Tower2_DefeatBuffList;
  engine::Ref<engine::GameObject> m_Tower2_NoDefeatBuff;
  engine::Ref<engine::GameObject> m_Tower2_EnterRoot;
  engine::Ref<EnterBtnBase> m_Tower2_EnterBtn;
  engine::Ref<engine::GameObject> m_Tower2_SweepRoot;
  engine::Ref<EnterBtnBase> m_Tower2_EnterBtn2;
  engine::Ref<SweepEnterCost> m_Tower2_SweepBtn;
  engine::Ref<UISoulTower2Achievement> m_Tower2_Achievement;
  engine::Ref<engine::GameObject> m_Guide_Tower2_Rank;
  engine::Ref<UIWidget> m_Tower2_HelpTooltipTarget;
  ENGINE_REFS(m_Root, m_TowerRoot, m_BGImageLoader, m_BGEffectPanel, m_TowerEffectPanel, m_CardDeck,
              m_TowerJumpButton, m_Tower1Info, m_Tower2Info, m_TowerInfoBase, m_TowerRankInfo,
              m_EnterBtnBase, m_EnterBtnWithTime, m_Tower2_Title, m_Tower2_LimitRoot,
              m_Tower2_NoLimit, m_Tower2_LimitGrid, m_Tower2_LimitTemplate, m_Tower2_FirstReward,
              m_Tower2_FirstCleared, m_Tower2_RepeatReward, m_Tower2_DefeatBuffTitle,
              m_Tower2_DefeatBuffList, m_Tower2_NoDefeatBuff, m_Tower2_EnterRoot, m_Tower2_EnterBtn,
              m_Tower2_SweepRoot, m_Tower2_EnterBtn2, m_Tower2_SweepBtn, m_Tower2_Achievement,
              m_Guide_Tower2_Rank, m_Tower2_HelpTooltipTarget)
  ENGINE_OPTIONAL_REFS(mUITower1, mUITower2, mTower2LimitObjects, mQuickSelectionPopup)
  ENGINE_METHODS(OnEnterClicked, OnQuickClearClick, OnBestRecordLeftClicked,
                 OnBestRecordRightClicked, OnRankRewardOpenClicked, OnTowerJumpClicked,
                 OnClickedChangeKeyCard, OnClickedChangeUseItem, OnTower2_RankingClicked,
                 OnTower2_EnterClicked, OnTower2_SweepEnterClicked, OnTower2_HelpTooltipClicked,
                 OnTower2_HelpTooltipBonusFunctionClicked)

  // ---- page life ----
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  void CheckMenu() override;
  engine::Task PostInit() override;
  void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) override;
  void Begin() override;
  void UnInit() override;
  void OnCloseUnlockPopup(int btn_id, const ValueArray& params);

  // ---- buttons ----
  void OnEnterClicked();
  void OnQuickClearClick();
  void OnCardClicked(int32_t card_idn);
  void OnChangeDeck(uint8_t deck);
  void OnBestRecordLeftClicked() { ToggleBestRecord(); }
  void OnBestRecordRightClicked() { ToggleBestRecord(); }
  void OnRankRewardOpenClicked();
  void OnTowerJumpClicked();
  void OnClickedChangeKeyCard();
  void OnClickedChangeUseItem();
  void OnTower2_RankingClicked();
  void OnTower2_EnterClicked();
  void OnTower2_SweepEnterClicked();
  void OnTower2_HelpTooltipClicked();
  void OnTower2_HelpTooltipBonusFunctionClicked();

  // ---- for the floor rows, the deck and the tutorial ----
  void OnFloorUserDetailClicked(int32_t floor);
  void Tower2_InfoUpdateFloor(int32_t floor);
  bool IsOtherUserUpdateEnable() const { return mOtherUserUpdateEnable; }
  ePORTAL_CONTENS ContentType() const { return mContentType; }
  int32_t CurrentSelectedFloor() const { return mCurrentSelectedFloor; }
  // min(last_clear_floor, max_floor) of tower 1; 0 without play data.
  int32_t LastFloor() const;
  engine::GameObject* Dialogue_GetEnterBtn() const;
  void RefreshDeck();
  UI_SoulTower* Tower() const;
  bool IsSeasonView() const { return mCurrBestRecordIsSeason; }
  // The defeat-buff list's rows drawn and given back.
  void OnChangeBattleBuffCallback(UIDraggablePanel2::Rows rows);
  void OnUnInitBattleBuffCallback(UIDraggablePanel2::Rows rows);
  const std::optional<std::vector<CS_DeckBuffFuctionData>>& DefeatBuffList() const {
    return mDefeatBuffList;
  }
  const std::vector<engine::Ref<UISoulTower2Limit>>& Tower2LimitObjects() const {
    return mTower2LimitObjects;
  }

 protected:
  void Update() override;

 private:
  enum class eRequest { None = 0, Reset = 1, Season = 2 };

  // ---- tower 1 ----
  void LoadBackground(const std::string& image_id);
  void RequestPlayData(eRequest kind);
  void UpdatePlayData(bool first);
  void UpdateResetProgress();
  void UpdateSeasonRemain();
  void UpdateRanking();
  void UpdateBestRecord(bool first);
  void ToggleBestRecord();
  void RequestFloorUsers();
  void RunSeasonRankReward();
  bool DeckHasCard();
  void EntryCheck(bool quick_clear);
  void StartWith(int button);
  void SendEntry(bool quick_clear, eREWARD_TYPE paid);
  void OnStartAnswer(const G2C_SoulTowerStartAck& ack);
  void OnQuickClearAnswer(const G2C_SoulTowerQuickClearAck& ack);
  void OnQuickClearResult(int btn_id);
  void OpenCardDetail(int32_t card_idn, bool from_picker);
  void OpenCardPicker();
  void OnCardDetailClosed(int btn_id);
  void SelectTower(ePORTAL_CONTENS content);
  // ---- tower 2 ----
  engine::Task PostInitTower2();
  void BeginTower2();
  void SetupTower2Limits(int32_t floor);
  void OnSweepAnswer(int32_t floor, std::vector<CS_RewardData> rewards,
                     std::optional<CS_RewardApplyData> delta);
  void UpdateEffects();

  ePORTAL_CONTENS mContentType = ePORTAL_CONTENS::SoulTower1;
  bool mShowOpenEffect = false;
  bool mEnableBGMove = false;
  float mBGScrollDelta = 0.0f;
  bool mOtherUserUpdateEnable = false;
  int32_t mCurrentSelectedFloor = 0;
  bool mPauseLateUpdateTime = false;
  float mOneSecond = 0.0f;
  eRequest mNotedRequest = eRequest::None;
  bool mPlayDataDrawn = false;
  // The tower transform's position the background last followed.
  engine::Vector3 mTowerPosition;
  bool mHasResetTime = false;
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  bool mAutoUpdateReset = false;
  bool mHasSeasonTime = false;
  bool mHasSeasonStartTime = false;
  KVL::DateTime mSeasonStartTime = KVL::DateTime::MinValue();
  KVL::DateTime mSeasonFinishTime = KVL::DateTime::MinValue();
  bool mAutoUpdateSeason = false;
  bool mCurrBestRecordIsSeason = false;
  bool mIsQuickClear = false;
  eREWARD_TYPE mTmpReqItemType = eREWARD_TYPE::None;
  engine::Ref<POPUP_QuickSelection> mQuickSelectionPopup;
  engine::Ref<UI_SoulTower> mUITower1;
  engine::Ref<UI_SoulTower> mUITower2;
  std::optional<std::vector<CS_DeckBuffFuctionData>> mDefeatBuffList;
  std::vector<engine::Ref<UISoulTower2Limit>> mTower2LimitObjects;
  eACHIEVE_GROUP_TYPE mAchievementGroup = eACHIEVE_GROUP_TYPE::None;
  std::string mBGEffectId;
  std::string mTowerEffectId;
  float mBGEffectDelay = 0.0f;
  float mTowerEffectDelay = 0.0f;
};

void RegisterPAGE_SoulTowerTemplate();
