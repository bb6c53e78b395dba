/*
 * Declares the page in layers, each holding references to the next: the page, its main view, the
 * board element and the board's rows. The public Refs are assigned by the page's template, whereas
 * the links back up to the parent are set in Init, so Init has to run before a tap or a refresh
 * can travel upward. The row and the main view each keep their own one-second timer with the same
 * pair of flags, one for ticking and one for a valid time span.
 */
#pragma once
// PAGE_Dispatch: the dispatch page: the dispatcher grade with its experience, the countdown to the
// day's mission reset, the mission board (one row per mission slot) and the buttons that change the
// missions, take every finished reward and quick-set all missions; five in-page popups (mission
// start, cancel, grade, slot unlock, quick setting) live with the page. Every state shown is read
// from the dispatch model.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_DispatchMissionData.h"
#include "net/messages/CS_DispatchMissionProgressData.h"
#include "net/messages/CS_DispatchSlotData.h"
#include "player/eDISPATCH_MISSION_STATE_TYPE.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

// Names alone are enough for the Refs and references below; a source file that calls into these
// types includes their own headers.
class PAGE_Dispatch;
class UIPageDispatchMain;
class UIDispatchMissionType;
class UIDispatchMissionCondition;
class UIDispatchMissionDeck;
class UIPageDispatchPopupMission;
class UIPageDispatchPopupMissionCancel;
class UIPageDispatchPopupGrade;
class UIPageDispatchPopupQuickSetting;
class UIPageDispatchPopupUnlock;
struct G2C_DispatchInfoGetAck;
struct G2C_DispatchMissionRewardTakeAck;
struct G2C_DispatchMissionChangeAck;

// Base for the parts of the main view, which calls Init, Begin, Refresh and UnInit on its elements
// through this type. The hooks do nothing by default, except that Init stores the main view, so an
// override of Init must call this one.
class UIPageDispatchElement : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchElement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_REFS(m_Root)
  ENGINE_OPTIONAL_REFS(mUIPageDispatchMain)

  virtual void Init(UIPageDispatchMain& main) { mUIPageDispatchMain = &main; }
  virtual void UnInit() {}
  virtual void Begin() {}
  // Changes only the transparency. The object stays active, so its components go on running while
  // it can't be seen.
  virtual void SetShow(bool show) { m_Root->set_alpha(show ? 1.0f : 0.0f); }
  virtual void Refresh() {}
  virtual void SetEmpty() {}

 protected:
  engine::Ref<UIPageDispatchMain> mUIPageDispatchMain;
};

// One board row: a mission slot with its mission, or the slot's lock.
class UIDispatchMissionInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIDispatchMissionInfo, engine::Behaviour)

 public:
  // Setup leaves exactly one of these three active: the mission for an open slot, m_Lock for a
  // slot that can be unlocked now and m_Disable for the other closed ones.
  engine::Ref<engine::GameObject> m_Mission;
  engine::Ref<engine::GameObject> m_Lock;
  engine::Ref<engine::GameObject> m_Disable;
  engine::Ref<UILabel> m_lblMissionGrade;
  engine::Ref<UIDispatchMissionType> m_missionType;
  engine::Ref<UILabel> m_lblName;
  // Shares its place in the row with m_missionDeck; SetupMissionFrame hides one whenever it shows
  // the other.
  engine::Ref<UIDispatchMissionCondition> m_missionCondition;
  engine::Ref<UIDispatchMissionDeck> m_missionDeck;
  engine::Ref<UIProgressBar> m_gaugeTime;
  engine::Ref<UILabel> m_lblTime;
  engine::Ref<UIRewardListItem> m_rewardListItem;
  engine::Ref<UISpriteMulti> m_sprMultiRewardBtn;
  engine::Ref<UISpriteMulti> m_sprMultiRewardIcon;
  engine::Ref<UILabel> m_lblDisable;
  engine::Ref<engine::GameObject> m_objLockBtn;
  engine::Ref<engine::GameObject> m_objTakeBtn;
  ENGINE_REFS(m_Mission, m_Lock, m_Disable, m_lblMissionGrade, m_missionType, m_lblName,
              m_missionCondition, m_missionDeck, m_gaugeTime, m_lblTime, m_rewardListItem,
              m_sprMultiRewardBtn, m_sprMultiRewardIcon, m_lblDisable, m_objLockBtn, m_objTakeBtn)
  ENGINE_OPTIONAL_REFS(m_dispatchMain)
  ENGINE_METHODS(OnClickMissionStart, OnClickUnlock)

  void Init(UIPageDispatchMain& main);
  void UnInit();
  void Setup(const CS_DispatchSlotData& slot, const CS_DispatchMissionData& mission);
  void SetupMissionFrame();
  void UpdateResetTime();
  void SetupRewardBtn();
  // Gives 0 as long as Setup hasn't run.
  int GetSlot() const { return m_slotData ? m_slotData->slot : 0; }
  bool IsLockMission() const;
  bool IsOpenMission() const;
  void OnClickMissionStart();
  void OnClickUnlock();

  // The state as of the last SetupRewardBtn; it doesn't change by itself when the mission's time
  // runs out.
  eDISPATCH_MISSION_STATE_TYPE StateType() const { return m_stateType; }
  const std::optional<CS_DispatchMissionData>& MissionData() const { return m_missionData; }

 protected:
  void Update() override;

 private:
  engine::Ref<UIPageDispatchMain> m_dispatchMain;
  // Copies, so a row stays valid while the board rebuilds its list. The first two are empty until
  // Setup; m_progressData is also empty for a mission that has no progress.
  std::optional<CS_DispatchSlotData> m_slotData;
  std::optional<CS_DispatchMissionData> m_missionData;
  std::optional<CS_DispatchMissionProgressData> m_progressData;
  // True while Update should tick once a second, which is the case for a running mission.
  bool mTimeCheck = false;
  // Lets UpdateResetTime draw. Update clears it when the end time has passed, and
  // SetupMissionFrame sets it again.
  bool mHasResetTime = false;
  KVL::DateTime m_missionBeginTime = KVL::DateTime::MinValue();
  KVL::DateTime m_missionEndTime = KVL::DateTime::MinValue();
  eDISPATCH_MISSION_STATE_TYPE m_stateType = eDISPATCH_MISSION_STATE_TYPE::None;
  float tmpCheckSeconds = 0.0f;
};

// The board: pairs each active slot with its mission, sorts the pairs and feeds them to the scroll
// list, whose row index is the index into scrollDataList.
class UIPageDispatchElementMission : public UIPageDispatchElement {
  ENGINE_COMPONENT(UIPageDispatchElementMission, UIPageDispatchElement)

 public:
  struct DispatchMissionScrollData {
    CS_DispatchSlotData m_slotData;
    CS_DispatchMissionData m_missionData;
    // Taken at Refresh for the sort order; the row asks the model for the state itself.
    eDISPATCH_MISSION_STATE_TYPE m_stateType = eDISPATCH_MISSION_STATE_TYPE::None;
  };

  // Index 1 is the look for a sufficient grade, 0 the one for a grade that is too low.
  engine::Ref<UISpriteMulti> m_btnQuickSettingAll;
  engine::Ref<UILabel> m_lblQuickSettingAll;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UILabel> m_errorText;
  ENGINE_REFS(m_btnQuickSettingAll, m_lblQuickSettingAll, m_scrollView, m_errorText)

  void Init(UIPageDispatchMain& main) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;

  const std::vector<DispatchMissionScrollData>& ScrollDataList() const { return scrollDataList; }
  // The board's rows in the list now, in pool order.
  std::vector<UIDispatchMissionInfo*> Rows() const;

 private:
  std::vector<DispatchMissionScrollData> scrollDataList;
};

// Sits between the page and the board: it draws grade and countdown, sends the requests and passes
// popup calls up to the page.
class UIPageDispatchMain : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDispatchMain, engine::Behaviour)

 public:
  engine::Ref<UIPageDispatchElementMission> m_Mission;
  engine::Ref<UILabel> m_lblGrade;
  engine::Ref<UIProgressBar> m_progressGradeExp;
  engine::Ref<UILabel> m_lblGradeExp;
  engine::Ref<UIIcon> m_iconMissionChange;
  engine::Ref<UIProgressBar> m_progressRemainTime;
  engine::Ref<UILabel> m_lblRemainTime;
  engine::Ref<UIWidget> widgetHelpTooltip;
  ENGINE_REFS(m_Mission, m_lblGrade, m_progressGradeExp, m_lblGradeExp, m_iconMissionChange,
              m_progressRemainTime, m_lblRemainTime, widgetHelpTooltip)
  ENGINE_OPTIONAL_REFS(m_pageDispatch, mUsingElementList)
  ENGINE_METHODS(OnClickHelp, OnClickRewardAll, OnClickMissionChange)

  void Init(PAGE_Dispatch& page);
  void UnInit();
  void Begin();
  void Refresh();
  void UpdateUI();
  void UpdateResetTime();
  void GetDispatchInfoGetData();
  void OnDispatchMissionRewardTake(int32_t mission_idn);
  void OnDispatchMissionRewardTakeAll();
  void OpenPopupMissionStart(int32_t mission_idn);
  void OpenPopupMissionCancel(int32_t mission_idn);
  void OpenPopupUnlock(int32_t slot);
  void OnClickHelp();
  void OnClickRewardAll();
  void OnClickMissionChange();

  // Called from the answer callbacks when the view still exists. Each must release the input lock,
  // because its callback does so only when the view is gone.
  void G2C_DispatchInfoGetAckHandler(const G2C_DispatchInfoGetAck& ack);
  void G2C_DispatchMissionRewardTakeAckHandler(const G2C_DispatchMissionRewardTakeAck& ack);
  void G2C_DispatchMissionChangeAckHandler(const G2C_DispatchMissionChangeAck& ack);

  PAGE_Dispatch* Page() const { return m_pageDispatch.get(); }
  bool TimeCheck() const { return mTimeCheck; }
  bool HasResetTime() const { return mHasResetTime; }

 protected:
  void Update() override;

 private:
  void SendRewardTake(std::vector<int32_t> missions);

  engine::Ref<PAGE_Dispatch> m_pageDispatch;
  // Filled in Init with m_Mission; a further element has to be added there to take part in Begin,
  // Refresh and UnInit.
  std::vector<engine::Ref<UIPageDispatchElement>> mUsingElementList;
  // False before Begin, after UnInit and while a request for dispatch info is pending.
  bool mTimeCheck = false;
  // False until the first Refresh, which keeps the MinValue defaults below out of the countdown,
  // and again once the day's end has passed.
  bool mHasResetTime = false;
  // Start and end of the current day as set by Refresh, always one day apart once set.
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  float tmpCheckSeconds = 0.0f;
};

// Owner of the main view and the popups. It passes the page's Begin, Refresh and UnInit down to
// the main view and opens the popups for the rows and buttons.
class PAGE_Dispatch : public PageBase {
  ENGINE_COMPONENT(PAGE_Dispatch, PageBase)

 public:
  // Serves as the template's root name, as m_PageName and as part of the prefab path, so all three
  // change together.
  static constexpr const char* kPageName = "PAGE_Dispatch";

  engine::Ref<UIPageDispatchMain> m_dispatchMain;
  engine::Ref<UIPageDispatchPopupMission> m_popupMission;
  engine::Ref<UIPageDispatchPopupMissionCancel> m_popupMissionCancel;
  engine::Ref<UIPageDispatchPopupGrade> m_popupGrade;
  engine::Ref<UIPageDispatchPopupQuickSetting> m_popupQuickSetting;
  engine::Ref<UIPageDispatchPopupUnlock> m_popupUnLock;
  ENGINE_REFS(m_dispatchMain, m_popupMission, m_popupMissionCancel, m_popupGrade,
              m_popupQuickSetting, m_popupUnLock)
  ENGINE_METHODS(OnClickPopupGrade, OnClickPopupQuickSetting)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  // Returns true when a popup took the key press; otherwise the base page's result.
  bool HandleBackKeyClicked() override;

  void OpenPopupMissionStart(int32_t mission_idn);
  void OpenPopupMissionCancel(int32_t mission_idn);
  void OpenPopupUnlock(int32_t slot);
  void OnClickPopupGrade();
  void OnClickPopupQuickSetting();
};

void RegisterPAGE_DispatchTemplate();
