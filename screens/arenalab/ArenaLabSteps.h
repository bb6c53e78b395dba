#pragma once
// The arena lab page's step panels and their elements. The page shows exactly one step panel
// (Enter, Ready or InBattle); each panel initialises its elements with the page, hands them the
// page's one-second tick and keeps the list of countdowns its previous/next buttons walk.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_ArenaLabMode_PointCard_Data.h"
#include "net/messages/Enums.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "ui/UITabManager.h"

class UIRewardListItem;
class UIPageArenaLabElementDeck;

class UIPageArenaLabElement : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabElement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_OPTIONAL_REFS(m_Root, mPageArenaLab)

  virtual void Init(PAGE_ArenaLab& page);
  virtual void UnInit();
  virtual void Refresh() {}
  virtual void UpdateTime() {}
  virtual void OnChagneDeckGroupIDX() {}
  void SetAlpha(float alpha);

 protected:
  engine::Ref<PAGE_ArenaLab> mPageArenaLab;
};

// One grade-point row: "[colour]grade[-] : point".
class UIPageArenaLabGradePoint : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabGradePoint, engine::Behaviour)

 public:
  engine::Ref<UITable> m_Table;
  engine::Ref<UILabel> m_Grade;
  ENGINE_OPTIONAL_REFS(m_Table, m_Grade)
  void Setup(const CS_ArenaLabMode_PointCard_Data& entry);
  static std::string Text(const CS_ArenaLabMode_PointCard_Data& entry);
};

// One row per card-grade entry of the mode (the first row is the template, the others copies of
// it in the table), then the table laid out; the copies are destroyed again on release.
void FillGradePoints(const CS_ArenaLabModeData_PointCard& mode, UIPageArenaLabGradePoint& first,
                     UITable& table, std::vector<engine::Ref<UIPageArenaLabGradePoint>>& copies);
void DestroyGradePoints(std::vector<engine::Ref<UIPageArenaLabGradePoint>>& copies);

// The Enter step's entry panel: the mode rules, the theme, the countdown and the enter button
// with its free entries or its cost.
class UIPageArenaLabElementEnterInformation : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementEnterInformation, UIPageArenaLabElement)

 public:
  struct EnterBtnBase {
    engine::Ref<UILabel> m_BigEnterTxt;
    engine::Ref<UITable> m_EnterTable;
    engine::Ref<UILabel> m_SmallEnterTxt;
    engine::Ref<UIRewardListItem> m_EnterCostReward;
    engine::Ref<UILabel> m_EnterCostText;
    void VisitRefs(engine::RefVisitor& visitor);
  };

  float m_DescriptionSize[2] = {202, 260};
  engine::Ref<UILabel> m_InfoTxt;
  engine::Ref<UIWidget> m_TablePointsWidget;
  engine::Ref<UITable> m_TablePoints;
  engine::Ref<UIPageArenaLabGradePoint> m_TemplateGradePoint;
  engine::Ref<UIWidget> m_Description;
  engine::Ref<UILabel> m_DescriptionText;
  engine::Ref<UIProgressBar> m_RoundTimeBar;
  engine::Ref<UILabel> m_RoundTimeBarText;
  engine::Ref<UIWidget> m_DisablePlayNoteButton;
  EnterBtnBase m_EnterBtnBase;
  ENGINE_REFS(m_InfoTxt, m_TablePointsWidget, m_TablePoints, m_TemplateGradePoint,
              m_DescriptionText, m_RoundTimeBar, m_RoundTimeBarText, m_EnterBtnBase)
  ENGINE_OPTIONAL_REFS(m_Description, m_DisablePlayNoteButton, mCopiedGradePointList)
  ENGINE_METHODS(OnClickedEnter, OnClicekdVoteBanCard, OnArenaLabPlayNoteClick,
                 OnThemeDescriptionClicked)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void UpdateTime() override { UpdateRoundTime(); }
  void UpdateRoundTime();
  void UpdateEnterCost(PAGE_ArenaLab::eTimeCheckResult state);
  void OnClickedEnter();
  void OnClicekdVoteBanCard();
  void OnArenaLabPlayNoteClick();
  // The tooltip of the link under the touch, when there is one.
  void OnThemeDescriptionClicked();
  eREWARD_TYPE SelectedRequireItem() const { return mTmpReqItemType; }

 private:
  void RequestEnter();
  std::vector<engine::Ref<UIPageArenaLabGradePoint>> mCopiedGradePointList;
  bool mCheckTime = false;
  eREWARD_TYPE mTmpReqItemType = eREWARD_TYPE::None;
  PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
};

// The Ready step's mode panels' base: a clock that, once a second of unscaled time (or at once when
// forced), fills the step's countdown and names a time state other than Normal on the start button;
// the round's end stops it and ends the run on the page.
class UIPageArenaLabModeBase : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabModeBase, UIPageArenaLabElement)

 public:
  engine::Ref<UIProgressBar> m_RoundTimeBar;
  engine::Ref<UILabel> m_RoundTimeBarText;
  engine::Ref<UILabel> m_StartBtnText;
  ENGINE_OPTIONAL_REFS(m_RoundTimeBar, m_RoundTimeBarText, m_StartBtnText)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void UpdateTime() override;
  bool IsCheckingTime() const { return mCheckTime; }

 protected:
  void LateUpdate() override;

 private:
  bool mCheckTime = false;
  bool mForceCheckTimeUpdate = false;
  PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
  float tmpCheckSeconds = 0;
};

// The Ready step's point-card panel: the points left of the season's budget.
class UIPageArenaLabElementPointCard : public UIPageArenaLabModeBase {
  ENGINE_COMPONENT(UIPageArenaLabElementPointCard, UIPageArenaLabModeBase)

 public:
  // The season's points per card grade, as the entry panel shows them.
  engine::Ref<UITable> m_PointTable;
  engine::Ref<UIPageArenaLabGradePoint> m_TemplateGradePoint;
  engine::Ref<UILabel> m_LeftPointText;
  engine::Ref<UITable> m_LeftPoitTable;
  ENGINE_OPTIONAL_REFS(m_PointTable, m_TemplateGradePoint, m_LeftPointText, m_LeftPoitTable,
                       mCopiedGradePointList)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void OnChagneDeckGroupIDX() override;
  uint8_t CurrentGroupIDX() const { return mCurrentGroupIDX; }
  size_t GradePointRows() const {
    return mCopiedGradePointList.size() + (m_TemplateGradePoint ? 1 : 0);
  }
  void Refresh() override;
  void UpdateLeftPoint(int32_t used);
  // "PAGE_ArenaLab_Desc_PointCard" with the points left, RedGra when below 0, inside White.
  static std::string LeftPointText(int32_t max_point, int32_t used);

 private:
  std::vector<engine::Ref<UIPageArenaLabGradePoint>> mCopiedGradePointList;
  uint8_t mCurrentGroupIDX = 1;
};

// The Ready step's duplicate-card panel: the largest number of copies of one card in the deck and
// the penalty skill that count brings.
class UIPageArenaLabElementDupCard : public UIPageArenaLabModeBase {
  ENGINE_COMPONENT(UIPageArenaLabElementDupCard, UIPageArenaLabModeBase)

 public:
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<UILabel> m_DupCardDescription;
  ENGINE_OPTIONAL_REFS(m_InfoText, m_DupCardDescription)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void Refresh() override;
  // A link in the penalty text opens its tooltip at the touch; a touch beside the links closes it.
  void UpdateDupCardCount(int32_t count);
  // The most copies of one card_idn among the deck's cards (0 for an empty deck).
  static int32_t MostCopies();
  // The penalty skill's description for that count, or "PAGE_ArenaLab_NoPanelty".
  static std::string PenaltyText(int32_t count);
};

// The Ready and InBattle steps' tab buttons: each opens its tab body small, a second touch closes
// it.
class UIPageArenaLabElementBigTabButtons : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementBigTabButtons, UIPageArenaLabElement)

 public:
  engine::Ref<UITabManager> m_TabManager;
  ENGINE_REFS(m_TabManager)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void OnChangedTabCallback(UITabButton* button, bool is_first);
};

// The Enter step's season picture with the tab buttons that open the tab bodies large over it.
class UIPageArenaLabElementBigPicture : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementBigPicture, UIPageArenaLabElement)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_Picture;
  engine::Ref<UISprite> m_BlockPicture;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIWidget> m_RewardDisable;
  engine::Ref<UIWidget> m_MissionDisable;
  engine::Ref<UIWidget> m_RankingDisable;
  ENGINE_REFS(m_Picture, m_BlockPicture, m_TabManager)
  ENGINE_OPTIONAL_REFS(m_RewardDisable, m_MissionDisable, m_RankingDisable)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void OnChangedTabCallback(UITabButton* button, bool is_first);
};

class UIPageArenaLabStep : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabStep, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_OPTIONAL_REFS(m_Root, mPageArenaLab)

  virtual void Init(PAGE_ArenaLab& page);
  virtual void UnInit();
  virtual void Refresh() {}
  virtual void OnChagneDeckGroupIDXCallback() {}
  virtual void UpdateTime() {}
  void SetHide();
  void OnPrevTimeInfo();
  void OnNextTimeInfo();
  PAGE_ArenaLab::eTimeCheckType CurrentShowTimeInfo() const { return mCurrentShowTimeInfo; }
  const std::vector<PAGE_ArenaLab::eTimeCheckType>& ShowTimeInfoList() const {
    return mShowTimeInfoList;
  }

 protected:
  // RoundOpen (with daily windows) then Round, the first shown.
  void ShowRoundTimes();
  // The countdown delta entries on in the list, round from either end.
  void StepTimeInfo(int delta);
  engine::Ref<PAGE_ArenaLab> mPageArenaLab;
  std::vector<PAGE_ArenaLab::eTimeCheckType> mShowTimeInfoList;
  PAGE_ArenaLab::eTimeCheckType mCurrentShowTimeInfo = PAGE_ArenaLab::eTimeCheckType::RoundOpen;
};

class UIPageArenaLabStepEnter : public UIPageArenaLabStep {
  ENGINE_COMPONENT(UIPageArenaLabStepEnter, UIPageArenaLabStep)

 public:
  engine::Ref<UIPageArenaLabElementEnterInformation> m_EnterInformation;
  engine::Ref<UIPageArenaLabElementBigPicture> m_BigPcitrue;
  ENGINE_REFS(m_EnterInformation)
  ENGINE_OPTIONAL_REFS(m_BigPcitrue)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void UpdateTime() override;
  void SetupTimeList(PAGE_ArenaLab::eTimeCheckResult state);

 private:
  PAGE_ArenaLab::eTimeCheckResult mCurrentTimeSaveListType =
      PAGE_ArenaLab::eTimeCheckResult::Normal;
};

// The Ready step: the deck under the season's rules and the start button's countdown.
class UIPageArenaLabStepReady : public UIPageArenaLabStep {
  ENGINE_COMPONENT(UIPageArenaLabStepReady, UIPageArenaLabStep)

 public:
  engine::Ref<UIPageArenaLabElementDeck> m_Deck;
  engine::Ref<UIPageArenaLabElementPointCard> m_PointCard;
  engine::Ref<UIPageArenaLabElementDupCard> m_DupCard;
  engine::Ref<UIPageArenaLabElementBigTabButtons> m_TabButtons;
  ENGINE_OPTIONAL_REFS(m_Deck, m_PointCard, m_DupCard, m_TabButtons)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void Refresh() override;
  void UpdateTime() override;
  // The deck and both mode panels follow the page's deck group.
  void OnChagneDeckGroupIDXCallback() override;
  // On the first entry into a new round: the banned cards not announced yet this season, in the
  // card picker, each marked and refused.
  static void AnnounceBanCards();
};

// The InBattle step's run panel: the run's wins and defeats, the countdown, the stop button and the
// automatic end of a run that has reached its win or defeat limit.
class UIPageArenaLabElementInBattle : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementInBattle, UIPageArenaLabElement)

 public:
  engine::Ref<UIWidget> m_BackShining;
  engine::Ref<UILabel> m_WinCount;
  engine::Ref<engine::GameObject> m_GridDefeats;
  engine::Ref<UIProgressBar> m_RoundTimeBar;
  engine::Ref<UILabel> m_RoundTimeBarText;
  engine::Ref<UILabel> m_StartBtnText;
  // Two-state marks under the defeat grid: state 1 for each defeat of the run.
  std::vector<engine::Ref<UISpriteMulti>> mDefeats;
  ENGINE_OPTIONAL_REFS(m_BackShining, m_WinCount, m_GridDefeats, m_RoundTimeBar, m_RoundTimeBarText,
                       m_StartBtnText, mDefeats)
  ENGINE_METHODS(OnClickedStopBattle, OnClickedTakeReward, OnClickedRightRewardBox)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  // At the run's win or defeat limit: the start is blocked and Doctor G's line shows, then the
  // reward is claimed.
  void Refresh() override;
  void UpdateTime() override;
  // A No/Yes question; Yes claims the run's reward, No lets the countdown run again.
  void OnClickedStopBattle();
  void OnClickedTakeReward();
  void OnClickedRightRewardBox();
  bool IsCheckingTime() const { return mCheckTime; }

 private:
  void ShowRun();

  bool mCheckTime = false;
  PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
};

// The InBattle step: the deck, the tab buttons and the run panel.
class UIPageArenaLabStepInBattle : public UIPageArenaLabStep {
  ENGINE_COMPONENT(UIPageArenaLabStepInBattle, UIPageArenaLabStep)

 public:
  engine::Ref<UIPageArenaLabElementDeck> m_Deck;
  engine::Ref<UIPageArenaLabElementBigTabButtons> m_TabButtons;
  engine::Ref<UIPageArenaLabElementInBattle> m_InBattle;
  ENGINE_REFS(m_InBattle)
  ENGINE_OPTIONAL_REFS(m_Deck, m_TabButtons)

  void Init(PAGE_ArenaLab& page) override;
  void UnInit() override;
  void Refresh() override;
  void UpdateTime() override;
  void OnChagneDeckGroupIDXCallback() override;
};
