/*
 * Declares the in-page popups of the dispatch page and the panels, rows and buttons they are built
 * from. A popup gets its back reference in Init where it needs one, and OpenPopup then loads the
 * data and raises the alpha of m_root. Closing lowers that alpha and leaves the objects alive, so
 * per-frame work has to be switched off separately, as the cancel popup does with a flag. In the
 * mission start popup the chosen card ids sit in the popup itself, and its child panels reach it
 * through the reference given to their Init. Mission, slot and grade data are held as copies in
 * optionals, where empty means that nothing was loaded.
 */
#pragma once
// The dispatch page's in-page popups (panels shown by alpha): the mission start with its card
// picker, the quick setting of all missions, the grade, the slot unlock and the mission cancel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_DispatchGradeData.h"
#include "net/messages/CS_DispatchMissionData.h"
#include "net/messages/CS_DispatchMissionProgressData.h"
#include "net/messages/CS_DispatchSlotData.h"
#include "player/PlayerCardData.h"
#include "player/eDISPATCH_MISSION_STATE_TYPE.h"
#include "ui/UIBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardSmall.h"

// Forward declarations are enough for the references and parameters below. A source file that
// calls into these classes must include their full headers itself.
class PAGE_Dispatch;
class UIDispatchMissionType;
class UIDispatchMissionCondition;
class UIDispatchMissionDeck;
class UIPageDispatchPopupMission;
class UIPageDispatchPopupCardInfo;
class UIPageDispatchPopupQuickSetting;

// ---- mission start ------------------------------------------------------------------------------

class UIPageDispatchPopupMissionInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupMissionInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_lblMissionGrade;
  engine::Ref<UIDispatchMissionType> m_missionType;
  engine::Ref<UILabel> m_lblName;
  engine::Ref<UIDispatchMissionCondition> m_missionCondition;
  engine::Ref<UILabel> m_lblTime;
  engine::Ref<UIRewardListItem> m_rewardListItem;
  ENGINE_REFS(m_lblMissionGrade, m_missionType, m_lblName, m_missionCondition, m_lblTime,
              m_rewardListItem)
  ENGINE_OPTIONAL_REFS(mPOPUP_DispatchMission)

  void Init(UIPageDispatchPopupMission& popup);
  void UnInit();
  // The mission arrives here and the picked card ids arrive through Refresh, so a change of
  // selection can be passed on without handing over the mission again.
  void Setup(const CS_DispatchMissionData& mission);
  void Refresh(const std::vector<int32_t>& cards);
  void Begin() {}

 private:
  engine::Ref<UIPageDispatchPopupMission> mPOPUP_DispatchMission;
  bool mIsInit = false;
};

// One card of the picker. Whether it is selected or out on a mission is decided by the caller and
// passed to Setup, so a change of either has to be handed in again.
class UIPageDispatchPopupCardInfoItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupCardInfoItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_cardParent;
  engine::Ref<UIWidget> m_selectCard;
  engine::Ref<UIWidget> m_sprProgress;
  engine::Ref<UIWidget> m_dim;
  ENGINE_REFS(m_cardParent, m_selectCard, m_sprProgress, m_dim)
  ENGINE_OPTIONAL_REFS(m_popupDispatchMission, m_cardSmall)
  ENGINE_METHODS(OnClickCard)

  void Init(UIPageDispatchPopupMission& popup);
  void UnInit();
  void Setup(const CardPairDataInfo& card, bool selected, bool outOnMission);
  void OnClickCard();
  int CardIdn() const { return m_cardIdn; }
  bool IsSelect() const { return m_isSelect; }

 private:
  engine::Ref<UIPageDispatchPopupMission> m_popupDispatchMission;
  engine::Ref<UI_CardSmall> m_cardSmall;
  // Stays 0 until a card is set, so CardIdn() must not be read as a real card before Setup.
  int m_cardIdn = 0;
  bool m_isSelect = false;
};

// One filter button of the card list. It is described by a condition kind together with an index
// into that kind, so the index says little without the kind.
class UIPageDispatchPopupCardFilter : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupCardFilter, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_sprite;
  engine::Ref<UIButton> m_button;
  ENGINE_REFS(m_sprite, m_button)
  ENGINE_OPTIONAL_REFS(m_CardInfo)
  ENGINE_METHODS(OnClickFilter)

  void Init(UIPageDispatchPopupCardInfo& list);
  void UnInit();
  void Setup(eDISPATCH_MISSION_CONDITION_TYPE kind, int index, bool enabled);
  void SetSelect(bool selected);
  void OnClickFilter();
  // Reports a stored flag, unlike the popups' functions of the same name, which test the alpha of
  // their root panel.
  bool IsShow() const { return m_isShow; }
  int Index() const { return m_index; }

 private:
  engine::Ref<UIPageDispatchPopupCardInfo> m_CardInfo;
  eDISPATCH_MISSION_CONDITION_TYPE m_conditionType = eDISPATCH_MISSION_CONDITION_TYPE::CardRace;
  int m_index = 0;
  bool m_isShow = false;
};

class UIPageDispatchPopupCardInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupCardInfo, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_btnQuickSetting;
  engine::Ref<UILabel> m_lblQuickSetting;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UITable> m_tableFilter;
  // Listed under the optional references, apart from the four single widgets of this panel, which
  // are in the required list.
  std::vector<engine::Ref<UIPageDispatchPopupCardFilter>> m_cardFilterList;
  ENGINE_REFS(m_btnQuickSetting, m_lblQuickSetting, m_scrollView, m_tableFilter)
  ENGINE_OPTIONAL_REFS(m_cardFilterList, mPOPUP_DispatchMission)
  ENGINE_METHODS(OnClickQuickSetting)

  void Init(UIPageDispatchPopupMission& popup);
  void UnInit();
  void Setup(const CS_DispatchMissionData& mission);
  void Refresh(bool rebuild);
  // Takes the index alone. The condition kind it counts in is the list's own, readable through
  // FilterKind().
  void SetFilter(int index);
  void OnClickQuickSetting();

  // Returned by reference, so iterators and element pointers taken from it do not outlive a
  // rebuild of the list. Copy the list if it must be kept.
  const std::vector<CardPairDataInfo>& ShownCards() const { return mCardPairInfoList; }
  const std::vector<CardPairDataInfo>& MissionCards() const { return mCardPairMissionList; }
  int SelectTypeIndex() const { return m_selectTypeIndex; }
  eDISPATCH_MISSION_CONDITION_TYPE FilterKind() const { return m_missionConditionType; }

 private:
  engine::Ref<UIPageDispatchPopupMission> mPOPUP_DispatchMission;
  bool mIsInit = false;
  // A copy of the mission, empty until one is set. Later changes to the player's mission list do
  // not reach it by themselves.
  std::optional<CS_DispatchMissionData> m_missionData;
  // These three lists hold their own card values and are not views of one another. Filtering or
  // sorting one leaves the others as they are, and a changed card has to be brought into each list
  // that should show it.
  std::vector<CardPairDataInfo> mCardPairOriginalList;
  std::vector<CardPairDataInfo> mCardPairMissionList;
  std::vector<CardPairDataInfo> mCardPairInfoList;
  eDISPATCH_MISSION_CONDITION_TYPE m_missionConditionType =
      eDISPATCH_MISSION_CONDITION_TYPE::CardRace;
  int m_selectTypeIndex = 0;
};

class UIPageDispatchPopupMission : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupMission, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UIPageDispatchPopupMissionInfo> mMissionInfo;
  engine::Ref<UIPageDispatchPopupCardInfo> mCardInfo;
  engine::Ref<UIDispatchMissionDeck> mDeck;
  ENGINE_REFS(m_root, mMissionInfo, mCardInfo, mDeck)
  ENGINE_OPTIONAL_REFS(m_pageDispatch)
  ENGINE_METHODS(OnClickMissionStart, OnClickPopupClose)

  void Init(PAGE_Dispatch& page);
  void UnInit();
  // Full alpha is required, so a panel still fading in at 0.5 counts as not shown.
  bool IsShow() const { return m_root->alpha() >= 1.0f; }
  void OpenPopup(int32_t mission_idn);
  void Refresh();
  void SetCardSelect(int32_t card_idn, bool select);
  // Takes a whole list of card ids at once, while the overload above takes a single id with its
  // new state.
  void SetCardSelect(const std::vector<int32_t>& cards);
  bool IsSelectMissionCard(int32_t card_idn) const;
  // Takes the clicked widget as an argument and is not in the ENGINE_METHODS list, which names the
  // two click handlers without parameters.
  void OnClickSmallCard(UIBase& widget);
  void OnClickMissionStart();
  void OnClickPopupClose();
  // Changes just the alpha. The mission and the selected ids stay in their members after hiding,
  // so Selection() and MissionData() can still return them.
  void Hide() { m_root->set_alpha(0.0f); }

  const std::vector<int32_t>& Selection() const { return m_selectCardIdnList; }
  const std::optional<CS_DispatchMissionData>& MissionData() const { return m_missionData; }

 private:
  engine::Ref<PAGE_Dispatch> m_pageDispatch;
  std::optional<CS_DispatchMissionData> m_missionData;
  // Card ids rather than card records, so the cards themselves must be looked up again when their
  // current data is needed.
  std::vector<int32_t> m_selectCardIdnList;
  std::vector<CS_DispatchMissionConditionData> conditionDataListRight;
};

// ---- quick setting ------------------------------------------------------------------------------

struct DispatchQuickSettingData {
  // Both parts are held by value. A record is therefore a snapshot, and new mission or progress
  // data needs a new record or an explicit update.
  CS_DispatchMissionData missionData;
  CS_DispatchMissionProgressData progressData;
  bool isCheck = false;
  bool isEnable = false;
};

class UIPageDispatchPopupQuickSettingMissionInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupQuickSettingMissionInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_lblMissionGrade;
  engine::Ref<UIDispatchMissionCondition> m_missionCondition;
  engine::Ref<UIDispatchMissionDeck> m_missionDeck;
  engine::Ref<UILabel> m_lblTime;
  engine::Ref<UIRewardListItem> m_rewardListItem;
  engine::Ref<UIWidget> m_sprCheck;
  engine::Ref<UIWidget> m_sprDisable;
  ENGINE_REFS(m_lblMissionGrade, m_missionCondition, m_missionDeck, m_lblTime, m_rewardListItem,
              m_sprCheck, m_sprDisable)
  ENGINE_OPTIONAL_REFS(m_popupQuickSetting)
  ENGINE_METHODS(OnClickMissionCheck)

  void Init(UIPageDispatchPopupQuickSetting& popup);
  void UnInit();
  void Setup(const DispatchQuickSettingData& record);
  void SetCheck(bool check);
  void OnClickMissionCheck();
  int32_t MissionIdn() const {
    // Gives 0 while no record has been set, so a caller can ask a fresh row without checking
    // first.
    return m_quickSettingData ? m_quickSettingData->missionData.mission_idn : 0;
  }

 private:
  engine::Ref<UIPageDispatchPopupQuickSetting> m_popupQuickSetting;
  // The row's own copy of the record, with a separate tick state beside it. The popup's list is
  // another copy, so a tick changed in one place has to be passed to the other to keep them equal.
  std::optional<DispatchQuickSettingData> m_quickSettingData;
  bool m_isCheck = false;
};

class UIPageDispatchPopupQuickSetting : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupQuickSetting, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UILabel> m_errorText;
  ENGINE_REFS(m_root, m_scrollView, m_errorText)
  ENGINE_OPTIONAL_REFS(m_pageDispatch)
  ENGINE_METHODS(OnClickMissionStart, OnClickPopupClose)

  void Init(PAGE_Dispatch& page);
  void UnInit();
  bool IsShow() const { return m_root->alpha() >= 1.0f; }
  void OpenPopup();
  void Refresh();
  // A record without a full card set stays unticked.
  void SetCheck(int32_t mission_idn, bool check);
  void OnClickMissionStart();
  void OnClickPopupClose();

  const std::vector<DispatchQuickSettingData>& Records() const { return m_quickSettingDataList; }

 private:
  engine::Ref<PAGE_Dispatch> m_pageDispatch;
  std::vector<CardPairDataInfo> mCardPairInfoList;
  std::vector<CardPairDataInfo> mCardPairOriginalList;
  std::vector<DispatchQuickSettingData> m_quickSettingDataList;
};

// ---- grade --------------------------------------------------------------------------------------

class UIPageDispatchPopupGradeInfo : public engine::Behaviour {
  // The grade popup uses two of these panels, one for the current grade and one for the next.
  // Given no grade, the panel switches its own root object off.
  ENGINE_COMPONENT(UIPageDispatchPopupGradeInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_root;
  engine::Ref<UILabel> m_lblGrade;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  ENGINE_REFS(m_root, m_lblGrade, m_scrollView)

  void Init();
  void UnInit();
  void SetUp(const std::optional<CS_DispatchGradeData>& grade);
  void Refresh();
  // Gives the scroll view the number of texts now in the list and returns it to its start. The
  // list must be filled before this is called.
  void RefreshScroll();
  const std::vector<std::string>& Rows() const { return m_scrollviewStringList; }

 private:
  std::optional<CS_DispatchGradeData> m_gradeData;
  // The texts of the scroll rows. A row finds its text by its own index, so the order here is the
  // order on screen.
  std::vector<std::string> m_scrollviewStringList;
};

class UIPageDispatchPopupGrade : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchPopupGrade, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UITable> m_table;
  engine::Ref<UIPageDispatchPopupGradeInfo> m_popupGradeInfoCurrent;
  engine::Ref<UIPageDispatchPopupGradeInfo> m_popupGradeInfoNext;
  engine::Ref<UILabel> m_localizeTextGradeUp;
  engine::Ref<UIProgressBar> m_progressGradeExp;
  engine::Ref<UILabel> m_lblGradeExp;
  // The widget handed to the tooltip as its place when help is clicked.
  engine::Ref<UIWidget> widgetHelpTooltip;
  ENGINE_REFS(m_root, m_table, m_popupGradeInfoCurrent, m_popupGradeInfoNext, m_localizeTextGradeUp,
              m_progressGradeExp, m_lblGradeExp, widgetHelpTooltip)
  ENGINE_METHODS(OnClickHelp, OnClickPopupClose)

  void Init();
  void UnInit();
  bool IsShow() const { return m_root->alpha() >= 1.0f; }
  void OpenPopup();
  void Refresh();
  void OnClickHelp();
  void OnClickPopupClose();
};

// ---- slot unlock --------------------------------------------------------------------------------

class UIPageDispatchPopupUnlock : public engine::Behaviour {
  // Asks for confirmation before a slot is opened at a cost. The slot data is copied on opening,
  // so the cost displayed and the slot requested come from the same record.
  ENGINE_COMPONENT(UIPageDispatchPopupUnlock, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UIIcon> m_iconReward;
  engine::Ref<UILabel> m_lblRewardType;
  engine::Ref<UILabel> m_lblRewardCount;
  ENGINE_REFS(m_root, m_iconReward, m_lblRewardType, m_lblRewardCount)
  ENGINE_OPTIONAL_REFS(m_pageDispatch)
  ENGINE_METHODS(OnClickYes, OnClickPopupClose)

  void Init(PAGE_Dispatch& page);
  // Empty because Init just stores the page and sets the alpha, which leaves nothing to release.
  void UnInit() {}
  void OpenPopup(int32_t slot);
  void SetUp();
  // Empty because the cost is filled in by OpenPopup through SetUp and comes from the copied slot
  // data.
  void Refresh() {}
  void OnClickYes();
  void OnClickPopupClose();
  // The same full-alpha test that the other popups offer as IsShow().
  bool Shown() const { return m_root->alpha() >= 1.0f; }

 private:
  engine::Ref<PAGE_Dispatch> m_pageDispatch;
  // Empty if the requested slot was not in the model's list. In that case Yes closes the popup
  // without sending anything.
  std::optional<CS_DispatchSlotData> m_slotData;
};

// ---- mission cancel -----------------------------------------------------------------------------

class UIPageDispatchPopupMissionCancel : public engine::Behaviour {
  // Shows a mission with its deck and remaining time and lets the player call it off. The
  // countdown is driven by Update, about once a second.
  ENGINE_COMPONENT(UIPageDispatchPopupMissionCancel, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UILabel> m_lblMissionGrade;
  engine::Ref<UIDispatchMissionType> m_missionType;
  engine::Ref<UILabel> m_lblName;
  engine::Ref<UIDispatchMissionCondition> m_missionCondition;
  engine::Ref<UIDispatchMissionDeck> mDeck;
  engine::Ref<UIProgressBar> m_gaugeTime;
  engine::Ref<UILabel> m_lblTime;
  engine::Ref<UIRewardListItem> m_rewardListItem;
  ENGINE_REFS(m_root, m_lblMissionGrade, m_missionType, m_lblName, m_missionCondition, mDeck,
              m_gaugeTime, m_lblTime, m_rewardListItem)
  ENGINE_OPTIONAL_REFS(m_pageDispatch)
  ENGINE_METHODS(OnClickPopupYes, OnClickPopupClose)

  void Init(PAGE_Dispatch& page);
  void UnInit();
  bool IsShow() const { return m_root->alpha() >= 1.0f; }
  void OpenPopup(int32_t mission_idn);
  void Refresh();
  void OnClickPopupYes();
  void OnClickPopupClose();
  bool HasResetTime() const { return mHasResetTime; }

 protected:
  // Also called while the popup is hidden by alpha, so it returns at once unless a countdown is
  // on.
  void Update() override;

 private:
  engine::Ref<PAGE_Dispatch> m_pageDispatch;
  std::optional<CS_DispatchMissionData> m_missionData;
  // Copied apart from the mission, since a mission can be found without having any progress data.
  std::optional<CS_DispatchMissionProgressData> m_progressData;
  // True while the countdown has to be redrawn. OpenPopup sets it once progress data is found, and
  // it is cleared on closing, on the cancel answer, in UnInit and when the end time is reached.
  bool mHasResetTime = false;
  KVL::DateTime m_missionBeginTime = KVL::DateTime::MinValue();
  // MinValue stands for no time loaded. Compared with the current time it counts as already past.
  KVL::DateTime m_missionEndTime = KVL::DateTime::MinValue();
  // Unscaled seconds gathered since the last redraw of the countdown.
  float tmpCheckSeconds = 0.0f;
};
