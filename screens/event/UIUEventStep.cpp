/*
 * Shows a step event as a scrolling list of steps with progress, rewards, locks and an optional
 * paid pass. UIUEventStep::Setup stores the detail, chooses one of two scroll panels and works out
 * the pass state, after which RefreshViewList fills the rows and centres the list. A row derives
 * its state from the player's record and hands it to its normal or its pass part for drawing.
 * Clicks travel back up: rewards to the parent root, shortcuts to GameMain. Init has to come
 * before Setup, and both the row and the view recount their remaining time about once a second.
 */
#include "screens/event/UIUEventStep.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "screens/event/UIUEventMileage.h"
#include "screens/event/UIUEventRoot.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "ui/SoundPort.h"

using KVL::DateTime;
using PF = eUEventObjectPlayerFlag;

namespace {

std::string Parse(const std::string& text) {
  return GlobalData::GetLocalizeTextParse(text, true, false, false, "");
}

// The value a step shows: capped at its target, but an account level shows as it is.
int32_t ShownValue(const CS_UEventObject_Step& step, const CS_UEventObjectPlayerData* record) {
  if (record == nullptr) return 0;
  // With a target of 5 and a current value of 7 an ordinary step reads 5 / 5, while an account
  // level of 37 against a target of 30 reads 37 / 30.
  if (step.object_type == eUEventObjectType::AccountLevel) return record->current_value;
  return std::min(record->current_value, step.complete_value);
}

void ShowProgress(int32_t event_idn, const CS_UEventObject_Step& step, UIProgressBar& bar,
                  UILabel& text) {
  const CS_UEventObjectPlayerData* record =
      PlayerEventData::Instance().UEvent_FindObjectPlayerData(event_idn, step.idx);
  const int32_t value = ShownValue(step, record);
  // Without a record the bar is empty and the text still names the target, for example 0 / 5.
  bar.set_value(record != nullptr ? UIUEventMileageItem::Fraction(value, step.complete_value)
                                  : 0.0f);
  text.set_text(KVL::Format("{0} / {1}", value, step.complete_value));
}

// The take and go-to look of a step's button; true when the button stays enabled.
bool SetupButton(const CS_UEventObject_Step& step, const UEventStepRowState& state,
                 UISpriteMulti& sprite, UISpriteMulti& icon, LocalizeText& text) {
  // Index 1 is the take look and index 0 the go-to look. The take look is set first because it
  // also serves a step that is unfinished and has no shortcut, where the button is merely
  // disabled.
  sprite.set_activeIndex(1);
  icon.set_activeIndex(1);
  text.SetText("PAGE_UEvent_TakeEnableBtn");
  // A completed step whose reward is waiting returns true; once the reward is taken it returns
  // false, whatever its shortcut.
  if (state.completed || state.taked) return !state.taked;
  if (!step.shortcut_jump) return false;
  sprite.set_activeIndex(0);
  icon.set_activeIndex(0);
  text.SetText("PAGE_UEvent_GotoBtn");
  return true;
}

// The first step is never hidden, and neither is a step without kind_data or an event that sets
// InfoShow.
bool HidesLockedInfo(const CS_UEventObject_Step& step, bool locked, bool info_show) {
  return locked && step.idx >= 2 && step.kind_data && !info_show;
}

// Acts on the state last drawn. A waiting reward comes first, the shortcut serves only an
// unfinished step, and a locked or already taken step does nothing, not even a sound.
void TakeOrGo(UIUEventRoot* root, int32_t event_idn, const CS_UEventObject_Step& step,
              const UEventStepRowState& state) {
  if (state.locked) return;
  if (state.completed && !state.taked) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    if (root != nullptr) root->OnRewardTake({event_idn, step.idx});
    return;
  }
  if (!state.completed && step.shortcut_jump) {
    // Recorded before the jump so that the next RefreshViewList centres on this step.
    PlayerEventData::Instance().UEvent_LAST_SELECTED_OBJECT = step.idx;
    SoundPort::Get().PlayOneShot("UI_Button_A");
    if (GameMain* main = GameMain::Instance()) main->ShortcutJump(&*step.shortcut_jump);
  }
}

}  // namespace

// ---- the row part without a pass

void UIUEventStepItemNormal::Setup(UIUEventRoot* root, int32_t event_idn,
                                   const CS_UEventObject_Step& step, bool info_show) {
  mParentRoot = root;
  mEventIDN = event_idn;
  // Held as a copy, so the part does not depend on the view's list, which is replaced on each
  // Setup. Progress and button are not drawn here; that is left to RefreshUI.
  mData = step;
  mIsInfoShow = info_show;
  m_Root->set_alpha(1.0f);
  if (step.reward) m_Reward->Setup(*step.reward);
}

void UIUEventStepItemNormal::RefreshUI(const UEventStepRowState& state) {
  // Kept for OnBtnClicked, which decides by this snapshot and does not look the record up again.
  mState = state;
  ShowProgress(mEventIDN, mData, *m_Progress, *m_ProgressText);
  m_Completed->set_alpha(state.taked ? 1.0f : 0.0f);
  const bool enabled = SetupButton(mData, state, *m_BtnSprite, *m_BtnIcon, *m_BtnText);
  m_BtnDisabler->SetDisable(!enabled);
  if (HidesLockedInfo(mData, state.locked, mIsInfoShow) && !(state.completed || state.taked)) {
    m_MainIcon->SetupEventTypeIcon("unknown");
    m_Title->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_Step_LockTitle"));
  } else {
    m_MainIcon->SetupEventTypeIcon(mData.icon_name);
    m_Title->set_text(Parse(mData.title));
  }
}

void UIUEventStepItemNormal::OnBtnClicked() {
  TakeOrGo(mParentRoot, mEventIDN, mData, mState);
}

// ---- the row part with a pass

void UIUEventStepItemPass::Setup(UIUEventRoot* root, UIUEventStep* step_view, int32_t event_idn,
                                 const CS_UEventObject_Step& step, bool info_show) {
  mParentRoot = root;
  mParentStep = step_view;
  mEventIDN = event_idn;
  mData = step;
  mIsInfoShow = info_show;
  m_Root->set_alpha(1.0f);
  if (step.reward) m_Reward->Setup(*step.reward);
  if (step.dcpass_object_data) m_PassReward->Setup(step.dcpass_object_data->pass_reward);
}

void UIUEventStepItemPass::RefreshUI(const UEventStepRowState& state) {
  mState = state;
  ShowProgress(mEventIDN, mData, *m_Progress, *m_ProgressText);
  m_Completed_Normal->set_alpha(state.taked ? 1.0f : 0.0f);
  m_Completed_Pass->set_alpha(state.pass_taked ? 1.0f : 0.0f);
  // Asked of the view at every refresh, so the view must know the pass state before its rows are
  // drawn.
  const bool bought = mParentStep != nullptr && mParentStep->IsPassPurchased();
  m_PassLockIcon->set_alpha(bought ? 0.0f : 1.0f);
  const bool enabled = SetupButton(mData, state, *m_BtnSprite, *m_BtnIcon, *m_BtnText);
  m_BtnDisabler->SetDisable(!enabled);
  // The pass reward needs the step finished and the pass bought. A completed step without the pass
  // therefore keeps this button disabled while its normal button is enabled.
  if (state.completed || state.taked) {
    m_PassBtnDisabler->SetDisable(state.pass_taked || !bought);
  } else {
    m_PassBtnDisabler->SetDisable(true);
  }
  const bool hidden =
      HidesLockedInfo(mData, state.locked, mIsInfoShow) && !(state.completed || state.taked);
  m_Title->set_text(hidden ? GlobalData::GetLocalizeText("PAGE_UEvent_Step_LockTitle")
                           : Parse(mData.title));
}

void UIUEventStepItemPass::OnBtnClicked() {
  TakeOrGo(mParentRoot, mEventIDN, mData, mState);
}

void UIUEventStepItemPass::OnPassBtnClicked() {
  // Checked again at the click, since the purchase state belongs to the view and can change after
  // the row was drawn.
  const bool bought = mParentStep != nullptr && mParentStep->IsPassPurchased();
  if (!mState.completed || mState.locked || mState.pass_taked || !bought) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The trailing 1 is what tells this request from the one TakeOrGo sends for the normal reward.
  if (mParentRoot != nullptr) mParentRoot->OnRewardTake({mEventIDN, mData.idx, 1});
}

// ---- a row

void UIUEventStepItem::Init(UIUEventStep& step_view) {
  mParentStep = &step_view;
  mParentRoot = step_view.ParentRoot();
  // The reward items of both parts are initialised, because the data given to Setup later decides
  // which part the row uses.
  m_NormalRoot->m_Reward->Init(nullptr, nullptr, false);
  m_PassRoot->m_Reward->Init(nullptr, nullptr, false);
  m_PassRoot->m_PassReward->Init(nullptr, nullptr, false);
}

void UIUEventStepItem::UnInit() {
  m_NormalRoot->m_Reward->UnInit();
  m_PassRoot->m_Reward->UnInit();
  m_PassRoot->m_PassReward->UnInit();
  mParentRoot = nullptr;
  mParentStep = nullptr;
  // Stops Update from refreshing a row that no longer has parents.
  mHasUnlockTime = false;
}

void UIUEventStepItem::Setup(int32_t event_idn, const CS_UEventObject_Step& step, bool info_show) {
  mEventIDN = event_idn;
  mData = step;
  mIsInfoShow = info_show;
  // Only the part in use receives the step; the other is made transparent. RefreshUI picks the
  // same part through HasPass, which reads the copy stored above.
  if (step.dcpass_object_data) {
    m_NormalRoot->m_Root->set_alpha(0.0f);
    m_PassRoot->Setup(mParentRoot, mParentStep, event_idn, step, info_show);
  } else {
    m_NormalRoot->Setup(mParentRoot, event_idn, step, info_show);
    m_PassRoot->m_Root->set_alpha(0.0f);
  }
  RefreshUI();
}

void UIUEventStepItem::RefreshUI() {
  // The state is built afresh from the player's record each time, so the row can be refreshed on
  // its own without another Setup.
  mState = {};
  mHasUnlockTime = false;
  m_DisableWaitTimeText->set_text("");
  const PlayerEventData& events = PlayerEventData::Instance();
  if (const CS_UEventObjectPlayerData* record =
          events.UEvent_FindObjectPlayerData(mEventIDN, mData.idx)) {
    // Completion is judged here by value against target, 5 of 5 being enough, while
    // RefreshViewList goes by the IsCompleted flag.
    mState.completed = record->current_value >= mData.complete_value;
    mState.taked = record->HasFlag(PF::IsTaked);
    mState.pass_taked = record->HasFlag(PF::IsPassTaked);
  }
  // Reaching the target or having taken a reward rules out the lock, so the lock check is skipped
  // altogether.
  if (mState.completed || mState.taked || mState.pass_taked) {
    m_Lock->set_alpha(0.0f);
    // With a pass on the step, taking the normal reward alone does not grey the row out, because
    // the second reward is still open.
    const bool done = mState.taked && (!HasPass() || mState.pass_taked);
    m_Disable->set_alpha(done ? 1.0f : 0.0f);
  } else {
    m_Disable->set_alpha(0.0f);
    m_Lock->set_alpha(0.0f);
    if (mData.idx > 1 && mData.kind_data) {
      // The greatest value stands for a lock without a known time; the query can replace it
      // through the reference.
      DateTime unlock = DateTime::MaxValue();
      mState.locked = events.UEvent_IsStepLocked(mEventIDN, mData, unlock);
      const DateTime now = TolvTime::REAL_TIME();
      // The countdown starts only for a time still ahead. A step locked without such a time is
      // greyed out with an empty time text.
      if (mState.locked && unlock != DateTime::MaxValue() && unlock > now) {
        mUnlockTime = unlock;
        m_DisableWaitTimeText->set_text(TolvTime::ParserTimeFormat(unlock - now));
        mHasUnlockTime = true;
        // Starts the first recount a full second from now, as the text has just been written.
        _tmponesec = 0.0f;
      }
      if (mState.locked) {
        m_Disable->set_alpha(1.0f);
        m_Lock->set_alpha(1.0f);
      }
    }
  }
  if (HasPass()) {
    m_PassRoot->RefreshUI(mState);
  } else {
    m_NormalRoot->RefreshUI(mState);
  }
}

void UIUEventStepItem::Update() {
  if (!mHasUnlockTime) return;
  // Unscaled time keeps the countdown independent of the game's time scale.
  _tmponesec += engine::Time::unscaledDeltaTime();
  if (_tmponesec < 1.0f) return;
  _tmponesec = 0.0f;
  const DateTime now = TolvTime::REAL_TIME();
  if (mUnlockTime <= now) {
    mHasUnlockTime = false;
    // A full refresh is needed and not just an empty text, since the lock, the button and the
    // title all depend on the locked state.
    RefreshUI();
    return;
  }
  m_DisableWaitTimeText->set_text(TolvTime::ParserTimeFormat(mUnlockTime - now));
}

// ---- the step view

void UIUEventStep::Init(UIUEventRoot* root) {
  // Has to precede the binding of the rows, as a row's Init copies the root out of this view.
  mParentRoot = root;
  mUpdateEnable = false;
  // Both panels are bound up front, because the choice between them is made per event in Setup.
  m_Scroll->InitBoundRows<UIUEventStepItem>(*this, &UIUEventStep::SetupRow);
  m_ScrollSmall->InitBoundRows<UIUEventStepItem>(*this, &UIUEventStep::SetupRow);
  SetHide();
}

// Hides the view but keeps its data: StepData still answers afterwards, while the countdown stands
// still.
void UIUEventStep::SetHide() {
  m_Root->set_alpha(0.0f);
  mUpdateEnable = false;
  mIsShow = false;
}

void UIUEventStep::UnInit() {
  mUpdateEnable = false;
  mHasData = false;
  // With the list empty, SetupRow turns down any index it is still given.
  mObjectList.clear();
  mParentRoot = nullptr;
  m_ImageLoader->UnSet();
  m_Scroll->ItemDestroy();
  m_ScrollSmall->ItemDestroy();
  mSelectedScroll = nullptr;
}

void UIUEventStep::Setup(const CS_UEventDetailData& detail) {
  m_Root->set_alpha(1.0f);
  mData = detail;
  mHasData = true;
  mObjectList =
      detail.step_data ? detail.step_data->value_list : std::vector<CS_UEventObject_Step>{};
  // Stands for an event without an end. RefreshViewList lowers it when the event or the player's
  // own duration sets one.
  mEndTime = DateTime::MaxValue();
  const std::string image = detail.step_data ? detail.step_data->image_url : std::string();
  UIWidget* lockedPanel = nullptr;
  // An event without a picture gets the full list, one with a picture the small list beside it.
  // The locked panel of the layout not chosen is hidden here, because the code below touches only
  // the chosen one.
  if (image.empty()) {
    m_ImageLoader->UnSet();
    m_ScrollSmallRoot->set_alpha(0.0f);
    m_ScrollRoot->set_alpha(1.0f);
    mSelectedScroll = m_Scroll;
    lockedPanel = m_DCPassLockedPanel.get();
    m_DCPassLockedSmallPanel->set_alpha(0.0f);
  } else {
    const std::string tag = KVL::Format("UEvent_IMAGE_{0}", detail.event_idn);
    // Setup runs again for the same event after a purchase; the tag comparison then keeps the
    // picture that is already loaded.
    if (m_ImageLoader->ImageTag() != tag) {
      m_ImageLoader->UnSet();
      m_ImageLoader->Setup(tag, image, GlobalData::WebImageSavePath("uevent", image));
    }
    m_ScrollSmallRoot->set_alpha(1.0f);
    m_ScrollRoot->set_alpha(0.0f);
    mSelectedScroll = m_ScrollSmall;
    lockedPanel = m_DCPassLockedSmallPanel.get();
    m_DCPassLockedPanel->set_alpha(0.0f);
  }
  mIsPassPurchased = false;
  const std::string description = detail.step_data ? detail.step_data->description : std::string();
  if (detail.dcpass_data) {
    PlayerPackageData& packages = PlayerPackageData::Instance();
    // Has to be settled before RefreshViewList, since both the rows and the choice of the head row
    // depend on it.
    mIsPassPurchased = packages.IsDCPassPurchased(detail.dcpass_data->dcpass_idn);
    lockedPanel->set_alpha(mIsPassPurchased ? 0.0f : 1.0f);
    m_DCPassPurchaseRoot->set_alpha(1.0f);
    m_DCPassPriceText->set_text(packages.GetPriceText(detail.dcpass_data->product_id,
                                                      detail.dcpass_data->currency,
                                                      detail.dcpass_data->cash_price));
    m_DCPassPurchaseBtnDisabler->SetDisable(mIsPassPurchased);
    // The Korean purchase warning takes precedence over the event's own description until the pass
    // is bought. After that, the description is shown, or the standard success text if there is
    // none.
    if (!mIsPassPurchased && SaveData::Instance().Localize() == "Korean") {
      m_DCPassDescription->set_text(GlobalData::GetLocalizeText("COMMON_PurchaseWarningKorean"));
    } else if (description.empty()) {
      m_DCPassDescription->set_text(GlobalData::GetLocalizeText(
          mIsPassPurchased ? "COMMON_DCPassPurchaseSuccessDesc" : "COMMON_DCPassPurchaseDesc"));
    } else {
      m_DCPassDescription->set_text(description);
    }
    m_Description->set_text("");
  } else {
    m_DCPassPurchaseRoot->set_alpha(0.0f);
    lockedPanel->set_alpha(0.0f);
    m_Description->set_text(description);
  }
  // Comes before the remaining time is written, because mEndTime gets its value in there.
  RefreshViewList();
  m_Title->set_text(detail.step_data ? detail.step_data->title : std::string());
  UpdateRemainText();
  // UpdateRemainText leaves the label untouched when there is no end, so the fixed text is written
  // here.
  if (mEndTime == DateTime::MaxValue())
    m_RemainTimeText->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_AllTimeEvent"));
  mUpdateEnable = true;
  mIsShow = true;
}

void UIUEventStep::RefreshViewList() {
  if (!mSelectedScroll) return;
  PlayerEventData& events = PlayerEventData::Instance();
  mSelectedScroll->Refresh(static_cast<int>(mObjectList.size()));
  int head = -1;
  for (size_t i = 0; i < mObjectList.size(); ++i) {
    // The step whose shortcut was followed wins over any waiting reward.
    if (mObjectList[i].idx == events.UEvent_LAST_SELECTED_OBJECT) {
      head = static_cast<int>(i);
      break;
    }
  }
  // Finds the first step with a reward to take, else the one after the last completed step. With
  // four steps, the first two completed and taken, head moves to 1 and then 2, so the third step
  // is centred. If step 2 still had its reward, the search would stop at index 1. An empty list
  // leaves 0.
  if (head < 0) {
    head = 0;
    for (size_t i = 0; i < mObjectList.size(); ++i) {
      const CS_UEventObjectPlayerData* record =
          events.UEvent_FindObjectPlayerData(mData.event_idn, mObjectList[i].idx);
      if (record == nullptr || !record->HasFlag(PF::IsCompleted)) continue;
      // With the pass bought, a step whose normal reward is taken still counts as open until its
      // pass reward is taken too.
      const bool passOpen = mIsPassPurchased && mObjectList[i].dcpass_object_data &&
                            !record->HasFlag(PF::IsPassTaked);
      if (!record->HasFlag(PF::IsTaked) || passOpen) {
        head = static_cast<int>(i);
        break;
      }
      if (i + 1 < mObjectList.size()) head = static_cast<int>(i + 1);
    }
  }
  mHeadIndex = head;
  mSelectedScroll->UpdateHeadIndexMoveOnCenter(head, true);
  // The remembered step serves one refresh only; later ones go by the rewards again.
  events.UEvent_LAST_SELECTED_OBJECT = 0;
  if (mData.time_data) mEndTime = mData.time_data->end_time;
  // The least value means no end of duration, as the greatest does.
  const DateTime duration = events.UEvent_FindEndDurationTime(mData.event_idn);
  // The earlier end wins: an event ending on the 10th with a player duration up to the 5th counts
  // down to the 5th.
  if (duration != DateTime::MaxValue() && duration != DateTime::MinValue() && duration < mEndTime)
    mEndTime = duration;
}

void UIUEventStep::SetupRow(UIUEventStepItem& row, int index) {
  if (index < 0 || index >= static_cast<int>(mObjectList.size())) return;
  const bool info =
      mData.step_data && HasAnyFlag(mData.step_data->flags, eUEventData_Step_Flag::InfoShow);
  row.Setup(mData.event_idn, mObjectList[static_cast<size_t>(index)], info);
}

void UIUEventStep::UpdateRemainText() {
  if (mEndTime == DateTime::MaxValue()) return;
  const DateTime now = TolvTime::REAL_TIME();
  // Held at zero so that an event already over does not show a negative time.
  const KVL::TimeSpan left = mEndTime > now ? mEndTime - now : KVL::TimeSpan(0);
  m_RemainTimeText->set_text(
      GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime", TolvTime::Parser(left, false)));
  if (mEndTime <= now) {
    // Switched off before the root is told, so LateUpdate does not report the expiry again every
    // second.
    mUpdateEnable = false;
    if (mParentRoot != nullptr) mParentRoot->CheckExpired(mData.event_idn);
  }
}

void UIUEventStep::LateUpdate() {
  if (!mUpdateEnable || !mHasData) return;
  _tmponesec += engine::Time::unscaledDeltaTime();
  if (_tmponesec < 1.0f) return;
  _tmponesec = 0.0f;
  UpdateRemainText();
}

void UIUEventStep::OnDCPassPurchaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mHasData || !mData.dcpass_data) return;
  // A bought pass is not sold again, and an unfinished store purchase is restored first.
  if (PlayerPackageData::Instance().IsDCPassPurchased(mData.dcpass_data->dcpass_idn)) return;
  // The callbacks can arrive after the view is gone, so they hold this checked reference instead
  // of a bare this.
  engine::Ref<UIUEventStep> self(this);
  GameMain* main = GameMain::Instance();
  // When the restore takes over, no new purchase is started, and its callback redraws the view
  // with the pass state of that moment.
  if (main != nullptr && main->CheckIAPRestoreSilent(
                             [self] {
                               // Setup takes a reference and assigns mData while still reading
                               // from it, so it is given a copy.
                               if (self && self->mHasData)
                                 self->Setup(CS_UEventDetailData(self->mData));
                             },
                             false, false)) {
    return;
  }
  // Pauses the countdown, and with it the expiry check, while the purchase is pending. The
  // callback resumes it on success and failure alike.
  mUpdateEnable = false;
  // Copied so that the arguments stay valid even if Setup replaces mData from within the callback.
  const CS_UEventDCPassData pass = *mData.dcpass_data;
  PlayerPackageData::Instance().DoDCPassPurchase(
      pass.product_id, pass.dcpass_idn, [self](bool success, const std::string& /*error*/) {
        if (!self) return;
        self->mUpdateEnable = true;
        if (success && self->mHasData) self->Setup(CS_UEventDetailData(self->mData));
      });
}

void UIUEventStep::OnDCPurchaseDescClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string url = m_DCPassDescription->GetUrlAtPosition(UICamera::lastWorldPosition);
  if (url.empty()) return;
  // This word is a marker in the text and not an address: it opens the purchase information popup,
  // whereas any other link goes to GameMain.
  if (url == "iappopup") {
    POPUP_GemPurchaseInformation::OpenPopup(nullptr);
    return;
  }
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(url, nullptr);
}
