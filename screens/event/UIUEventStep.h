/*
 * Splits the step view into three levels: UIUEventStep holds the event's data and the scroll
 * panels, UIUEventStepItem is one row, and the row draws itself through either a normal or a pass
 * part. Data goes down by Setup and RefreshUI, with UEventStepRowState carrying the progress from
 * the row to its part. Clicks and questions about the pass go up through plain parent pointers,
 * which own nothing and are cleared in the UnInit of the row and of the view.
 */
#pragma once
// UIUEventStep: the detail of a step event: a ladder of steps, each with a target and a reward, a
// later step possibly locked until the previous one is done (and a time after it), and an optional
// paid pass that adds a second reward to every step.
#include <cstdint>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObject_Step.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

class UIUEventRoot;
class UIUEventStep;

// What both row parts show of a step's progress.
struct UEventStepRowState {
  // Excludes the other three: the row checks for a lock only when the step is neither completed
  // nor taken in any form.
  bool locked = false;
  // The target is reached; whether a reward was collected is told by the next two alone.
  bool completed = false;
  bool taked = false;
  bool pass_taked = false;
};

// Draws a step that has no dcpass_object_data.
class UIUEventStepItemNormal : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventStepItemNormal, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIIcon> m_MainIcon;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIDisable> m_BtnDisabler;
  engine::Ref<UISpriteMulti> m_BtnSprite;
  engine::Ref<UISpriteMulti> m_BtnIcon;
  engine::Ref<LocalizeText> m_BtnText;
  // Shown once the reward is taken, not when the step is merely completed.
  engine::Ref<UIWidget> m_Completed;
  ENGINE_REFS(m_Root, m_MainIcon, m_Title, m_Progress, m_ProgressText, m_Reward, m_BtnDisabler,
              m_BtnSprite, m_BtnIcon, m_BtnText, m_Completed)
  ENGINE_METHODS(OnBtnClicked)

  void Setup(UIUEventRoot* root, int32_t event_idn, const CS_UEventObject_Step& step,
             bool info_show);
  void RefreshUI(const UEventStepRowState& state);
  void OnBtnClicked();

 private:
  // May be null; a reward click then plays its sound but sends nothing.
  UIUEventRoot* mParentRoot = nullptr;
  int32_t mEventIDN = 0;
  CS_UEventObject_Step mData;
  UEventStepRowState mState;
  bool mIsInfoShow = false;
};

// Draws a step with a second reward for the pass, which has its own button and its own completed
// mark. It has no main icon, so a hidden locked step differs only in its title.
class UIUEventStepItemPass : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventStepItemPass, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIDisable> m_BtnDisabler;
  engine::Ref<UISpriteMulti> m_BtnSprite;
  engine::Ref<UISpriteMulti> m_BtnIcon;
  engine::Ref<LocalizeText> m_BtnText;
  engine::Ref<UIRewardListItem> m_PassReward;
  engine::Ref<UIDisable> m_PassBtnDisabler;
  // Follows the purchase alone: it stays visible until the pass is bought, however far the step
  // has come.
  engine::Ref<UIWidget> m_PassLockIcon;
  engine::Ref<UIWidget> m_Completed_Normal;
  engine::Ref<UIWidget> m_Completed_Pass;
  ENGINE_REFS(m_Root, m_Title, m_Progress, m_ProgressText, m_Reward, m_BtnDisabler, m_BtnSprite,
              m_BtnIcon, m_BtnText, m_PassReward, m_PassBtnDisabler, m_PassLockIcon,
              m_Completed_Normal, m_Completed_Pass)
  ENGINE_METHODS(OnBtnClicked, OnPassBtnClicked)

  void Setup(UIUEventRoot* root, UIUEventStep* step_view, int32_t event_idn,
             const CS_UEventObject_Step& step, bool info_show);
  void RefreshUI(const UEventStepRowState& state);
  void OnBtnClicked();
  void OnPassBtnClicked();

 private:
  UIUEventRoot* mParentRoot = nullptr;
  // Asked whether the pass is bought, both when drawing and on a click. Null counts as not bought.
  UIUEventStep* mParentStep = nullptr;
  int32_t mEventIDN = 0;
  CS_UEventObject_Step mData;
  UEventStepRowState mState;
  bool mIsInfoShow = false;
};

// One row of the list. It alone reads the player's record and works out the lock, so its two parts
// need no rules of their own for that.
class UIUEventStepItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventStepItem, engine::Behaviour)

 public:
  engine::Ref<UIUEventStepItemNormal> m_NormalRoot;
  engine::Ref<UIUEventStepItemPass> m_PassRoot;
  // Lies over a row that is locked and also over one with nothing left to take; m_Lock is for the
  // locked case only.
  engine::Ref<UIWidget> m_Disable;
  engine::Ref<UIWidget> m_Lock;
  engine::Ref<UILabel> m_DisableWaitTimeText;
  ENGINE_REFS(m_NormalRoot, m_PassRoot, m_Disable, m_Lock, m_DisableWaitTimeText)

  void Init(UIUEventStep& step_view);
  void UnInit();
  void Setup(int32_t event_idn, const CS_UEventObject_Step& step, bool info_show);
  void RefreshUI();

  const CS_UEventObject_Step& Data() const { return mData; }
  // Answers for the last RefreshUI, not for this very moment.
  bool IsLocked() const { return mState.locked; }
  bool HasPass() const { return mData.dcpass_object_data.has_value(); }

 protected:
  void Update() override;

 private:
  UIUEventRoot* mParentRoot = nullptr;
  UIUEventStep* mParentStep = nullptr;
  int32_t mEventIDN = 0;
  CS_UEventObject_Step mData;
  UEventStepRowState mState;
  bool mIsInfoShow = false;
  // True only while a lock with a known end is counting down. Update does nothing otherwise, and
  // mUnlockTime has meaning only then.
  bool mHasUnlockTime = false;
  KVL::DateTime mUnlockTime = KVL::DateTime::MaxValue();
  float _tmponesec = 0.0f;
};

// The detail view for one event at a time. Setup may be called repeatedly, for the same event as
// well, but only between Init and UnInit.
class UIUEventStep : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventStep, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_RemainTimeText;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIWidget> m_ScrollRoot;
  // Used when the event has no picture. m_ScrollSmall takes its place when there is one, and each
  // has its own locked panel.
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UIWidget> m_DCPassLockedPanel;
  engine::Ref<UIWidget> m_ScrollSmallRoot;
  engine::Ref<UIDraggablePanel2> m_ScrollSmall;
  engine::Ref<UIWidget> m_DCPassLockedSmallPanel;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIWidget> m_DCPassPurchaseRoot;
  engine::Ref<UIDisable> m_DCPassPurchaseBtnDisabler;
  engine::Ref<UILabel> m_DCPassDescription;
  engine::Ref<UILabel> m_DCPassPriceText;
  ENGINE_REFS(m_Root, m_Title, m_RemainTimeText, m_ImageLoader, m_ScrollRoot, m_Scroll,
              m_DCPassLockedPanel, m_ScrollSmallRoot, m_ScrollSmall, m_DCPassLockedSmallPanel,
              m_Description, m_DCPassPurchaseRoot, m_DCPassPurchaseBtnDisabler, m_DCPassDescription,
              m_DCPassPriceText)
  ENGINE_OPTIONAL_REFS(mSelectedScroll)
  ENGINE_METHODS(OnDCPassPurchaseClicked, OnDCPurchaseDescClicked)

  void Init(UIUEventRoot* root);
  void SetHide();
  void UnInit();
  void Setup(const CS_UEventDetailData& detail);
  void RefreshViewList();
  void OnDCPassPurchaseClicked();
  void OnDCPurchaseDescClicked();

  bool IsShow() const { return mIsShow; }
  // As found by the last Setup, so a purchase shows here only after the view is set up again.
  bool IsPassPurchased() const { return mIsPassPurchased; }
  UIUEventRoot* ParentRoot() const { return mParentRoot; }
  // Points into mData, so the result must not be kept across another Setup. Null before the first
  // Setup, after UnInit, and for a detail without step_data.
  const CS_UEventData_Step* StepData() const {
    return mHasData && mData.step_data ? &*mData.step_data : nullptr;
  }
  int32_t EventIdn() const { return mData.event_idn; }
  // Null until the first Setup and again after UnInit.
  UIDraggablePanel2* SelectedScroll() const { return mSelectedScroll.get(); }
  // The row the list centres on: the shortcut's step, else the first with a reward to take.
  int HeadIndex() const { return mHeadIndex; }

 protected:
  void LateUpdate() override;

 private:
  void SetupRow(UIUEventStepItem& row, int index);
  void UpdateRemainText();

  // Separate from mIsShow, because a pending purchase stops the countdown while the view stays
  // visible.
  bool mUpdateEnable = false;
  bool mHasData = false;
  CS_UEventDetailData mData;
  // The steps in row order: the row index the scroll panel passes to SetupRow is an index into
  // this list.
  std::vector<CS_UEventObject_Step> mObjectList;
  UIUEventRoot* mParentRoot = nullptr;
  bool mIsPassPurchased = false;
  bool mIsShow = false;
  // Refers to m_Scroll or m_ScrollSmall and to no panel of its own.
  engine::Ref<UIDraggablePanel2> mSelectedScroll;
  // The greatest value means the event has no end, and then no countdown is written.
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  float _tmponesec = 0.0f;
  int mHeadIndex = 0;
};
