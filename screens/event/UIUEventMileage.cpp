/*
 * Shows a mileage event and its mission rows, reading progress from PlayerEventData at each
 * refresh. Setup stores the detail, then RefreshViewList sorts the missions, refreshes the scroll,
 * whose rows are filled by SetupRow, and works out the capped point total and the end time. A
 * click on a finished row goes to the root's OnRewardTake; an unfinished one may jump away,
 * leaving its number in UEvent_LAST_SELECTED_OBJECT for the next RefreshViewList to centre on.
 * Init must come first, as it binds the rows and point callbacks. Update then follows the time
 * left and the daily change once a second.
 */
#include "screens/event/UIUEventMileage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UEventProgressNotifyData.h"
#include "player/PlayerEventData.h"
#include "screens/event/UIUEventRoot.h"
#include "ui/SoundPort.h"

using KVL::DateTime;
using PF = eUEventObjectPlayerFlag;

namespace {

std::string Parse(const std::string& text) {
  return GlobalData::GetLocalizeTextParse(text, true, false, false, "");
}

}  // namespace

// ---- a mission row

float UIUEventMileageItem::Fraction(int64_t value, int64_t target) {
  // Keeps the division below away from zero: 0 of 0 gives a full bar, -1 of 0 an empty one.
  if (target <= 0) return value >= target ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f);
}

void UIUEventMileageItem::Init(UIUEventRoot* root) {
  mRoot = root;
  if (m_Reward) m_Reward->Init(nullptr, nullptr, false);
}

// Copies the owner's root pointer, so the owner must have its own set before its rows are
// initialised.
void UIUEventMileageItem::Init(UIUEventMileage& owner) {
  Init(owner.ParentRoot());
}

void UIUEventMileageItem::UnInit() {
  if (m_Reward) m_Reward->UnInit();
  // Without data RefreshItem and OnClickRow return early, so a released row no longer reaches the
  // root.
  mEventIDN = 0;
  mHasData = false;
  mRoot = nullptr;
}

void UIUEventMileageItem::Setup(int32_t event_idn, const CS_UEventObject_Mileage& object,
                                bool blocked, bool active) {
  // The row keeps its own copy, so RefreshItem can run again later without the list it came from.
  mData = object;
  mHasData = true;
  mEventIDN = event_idn;
  mIsCustomActived = active;
  const auto flag = [&](int index, const char* key) {
    if (m_FlagSprite) m_FlagSprite->set_activeIndex(index);
    if (m_FlagText) m_FlagText->set_text(GlobalData::GetLocalizeText(key));
  };
  switch (object.kind) {
    case eUEventObjectKindType::Daily:
      flag(0, "PAGE_UEvent_Mileage_Kind_Daily");
      break;
    case eUEventObjectKindType::Once:
      flag(1, "PAGE_UEvent_Mileage_Kind_Once");
      break;
    case eUEventObjectKindType::Repeat:
      flag(2, "PAGE_UEvent_Mileage_Kind_Repeat");
      break;
    default:
      break;
  }
  if (m_Title) m_Title->set_text(Parse(object.title));
  if (m_PointValue)
    m_PointValue->set_text(
        GlobalData::GetLocalizeText("PAGE_UEvent_MileagePointValue", object.complete_add_point));
  if (m_Reward && object.reward) m_Reward->Setup(*object.reward);
  // Set before RefreshItem, which raises the veil to full for an unfinished row that is not
  // active; the other order would undo that.
  if (m_Block) m_Block->set_alpha(blocked ? 0.5f : 0.0f);
  RefreshItem();
}

// Derives the completed and taken states afresh from the player's record, then the bar and the
// button from them. A mission without a record counts as 0 and not taken.
void UIUEventMileageItem::RefreshItem() {
  mIsCompleted = false;
  mIsTaked = false;
  if (!mHasData) return;
  const PlayerEventData& events = PlayerEventData::Instance();
  const CS_UEventObjectPlayerData* record =
      events.UEvent_FindObjectPlayerData(mEventIDN, mData.idx);
  const bool repeat = mData.kind == eUEventObjectKindType::Repeat;
  if (record != nullptr) {
    int32_t shown = record->current_value;
    // A Repeat mission may show more than its target, 12 / 10 for instance, where the other kinds
    // stop at 10 / 10. The bar is full in both cases, as Fraction clamps.
    if (!repeat) shown = std::min(shown, mData.complete_value);
    std::string suffix;
    if (repeat && !events.HasUEventFlag(eUEventFlag::HideRepeatCount) &&
        record->mileage_point_data) {
      const int32_t added = record->mileage_point_data->added_point;
      int32_t count = 0;
      // The repeat count is the points added so far divided by the points per completion: 30 added
      // at 10 each gives " (3)". At -1 per completion the sign is turned, so -3 also gives 3. A
      // value of 0 is skipped to avoid dividing by it, and counts below 2 show nothing.
      if (mData.complete_add_point == -1) {
        count = -added;
      } else if (mData.complete_add_point != 0) {
        count = added / mData.complete_add_point;
      }
      if (count >= 2) suffix = KVL::Format(" ({0})", count);
    }
    if (m_Progress) m_Progress->set_value(Fraction(shown, mData.complete_value));
    if (m_ProgressText)
      m_ProgressText->set_text(KVL::Format("{0} / {1}", shown, mData.complete_value) + suffix);
    mIsCompleted = record->current_value >= mData.complete_value;
    mIsTaked = record->HasFlag(PF::IsTaked);
  } else {
    if (m_Progress) m_Progress->set_value(0.0f);
    if (m_ProgressText) m_ProgressText->set_text(KVL::Format("{0} / {1}", 0, mData.complete_value));
  }
  if (m_DisableWhenTaked) m_DisableWhenTaked->set_alpha(mIsTaked ? 1.0f : 0.0f);
  // Index 1 is the look for taking a reward; only an unfinished mission with a jump switches to
  // index 0 below.
  if (m_BtnSprite) m_BtnSprite->set_activeIndex(1);
  if (m_BtnIcon) m_BtnIcon->set_activeIndex(1);
  bool disabled = false;
  // A finished mission keeps its button enabled until the reward is taken. An unfinished one needs
  // both an active row and a jump to be clickable.
  if (mIsCompleted || mIsTaked) {
    disabled = mIsTaked;
  } else {
    const bool shortcut = mData.shortcut_jump.has_value();
    if (shortcut) {
      if (m_BtnSprite) m_BtnSprite->set_activeIndex(0);
      if (m_BtnIcon) m_BtnIcon->set_activeIndex(0);
    }
    if (mIsCustomActived) {
      disabled = !shortcut;
    } else {
      if (m_Block) m_Block->set_alpha(1.0f);
      disabled = true;
    }
  }
  if (m_BtnDisabler) m_BtnDisabler->SetDisable(disabled);
}

void UIUEventMileageItem::SetupUEventNotify(const CS_UEventProgressNotifyData& notice) {
  // A notice has no mission behind it: with this flag off, Object() is null and clicks or
  // refreshes leave the row as it is drawn here.
  mHasData = false;
  mEventIDN = 0;
  if (m_Title) m_Title->set_text(Parse(notice.title));
  if (m_Reward) m_Reward->Setup(notice.reward_data);
  const int32_t shown = std::min(notice.update_count, notice.complete_value);
  if (m_Progress) m_Progress->set_value(Fraction(shown, notice.complete_value));
  if (m_ProgressText)
    m_ProgressText->set_text(KVL::Format("{0} / {1}", shown, notice.complete_value));
}

void UIUEventMileageItem::SetupCollider(bool on) {
  if (!m_Collider) return;
  m_Collider->set_enabled(on);
  // The reward's tooltip follows the row's collider, so a row with input switched off does not
  // answer through its reward either. A layout without a collider keeps its tooltip setting.
  if (m_Reward) m_Reward->m_TooltipEnabled = on;
}

// Finished and untaken asks the root for the reward; unfinished with a jump leaves for it. A
// mission that is finished and taken does nothing, even if it has a jump.
void UIUEventMileageItem::OnClickRow() {
  if (!mHasData) return;
  if (mIsCompleted && mRoot != nullptr && !mIsTaked) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    mRoot->OnRewardTake({mEventIDN, mData.idx});
    return;
  }
  if (!mIsCompleted && mData.shortcut_jump) {
    // Remembered before leaving, so that the list can come back centred on this mission.
    PlayerEventData::Instance().UEvent_LAST_SELECTED_OBJECT = mData.idx;
    SoundPort::Get().PlayOneShot("UI_Button_A");
    if (GameMain* main = GameMain::Instance()) main->ShortcutJump(&*mData.shortcut_jump);
  }
}

// ---- the mileage object

void UIUEventMileage::Init(UIUEventRoot* root) {
  // Rows read this through ParentRoot() in their own Init, so it is set before the scroll is bound
  // to them.
  mParentRoot = root;
  mUpdateEnable = false;
  engine::Ref<UIUEventMileage> self(this);
  m_PointManager->Init(
      [self] {
        if (self) self->RefreshPoints();
      },
      [root](const std::vector<int>& values) {
        if (root != nullptr) root->OnRewardTake(values);
      });
  m_Scroll->InitBoundRows<UIUEventMileageItem>(*this, &UIUEventMileage::SetupRow);
  SetHide();
}

// Hides by alpha alone, so Update still has to be held back by mUpdateEnable.
void UIUEventMileage::SetHide() {
  m_Root->set_alpha(0.0f);
  mUpdateEnable = false;
  mIsShow = false;
}

void UIUEventMileage::UnInit() {
  mUpdateEnable = false;
  mObjectList.clear();
  mParentRoot = nullptr;
  mHasDetail = false;
  m_PointManager->UnInit();
  m_Scroll->ItemDestroy();
  m_ImageLoader->UnSet();
}

void UIUEventMileage::Setup(const CS_UEventDetailData& detail) {
  PlayerEventData& events = PlayerEventData::Instance();
  // Runs before anything is sorted or drawn, so that the list below is built on the state this
  // check leaves.
  events.UEvent_CheckMileageObjectDailyCheck();
  m_Root->set_alpha(1.0f);
  mData = detail;
  mHasDetail = true;
  mObjectList = detail.mileage_data ? detail.mileage_data->value_list
                                    : std::vector<CS_UEventObject_Mileage>{};
  // RefreshViewList replaces the end time only if the event has time data, and otherwise only
  // lowers it. Without this reset an event with no end would inherit the previous one's.
  mEndTime = DateTime::MaxValue();
  const std::string tag = KVL::Format("UEvent_IMAGE_{0}", detail.event_idn);
  // The same tag means this event's picture is already set, so a repeated Setup does not load it
  // again.
  if (m_ImageLoader->ImageTag() != tag && detail.mileage_data) {
    m_ImageLoader->UnSet();
    const std::string& url = detail.mileage_data->image_url;
    m_ImageLoader->Setup(tag, url, GlobalData::WebImageSavePath("uevent", url));
  }
  RefreshViewList();
  m_Title->set_text(detail.mileage_data ? detail.mileage_data->title : std::string());
  UpdateRemainTime();
  // UpdateRemainTime returns without touching the label when there is no end, so the text for that
  // case is set here.
  if (mEndTime == DateTime::MaxValue())
    m_RemainTimeText->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_AllTimeEvent"));
  mHasDailyObject = std::any_of(mObjectList.begin(), mObjectList.end(),
                                [](const CS_UEventObject_Mileage& object) {
                                  return object.kind == eUEventObjectKindType::Daily;
                                });
  // The start of the next day on the REAL_TIME clock: 18:30 on a Monday gives Tuesday 00:00.
  mNextRefreshTimeForDailyObject =
      mHasDailyObject ? TolvTime::REAL_TIME().AddDays(1).Date() : DateTime::MaxValue();
  mUpdateEnable = true;
  mIsShow = true;
}

void UIUEventMileage::RefreshViewList() {
  PlayerEventData& events = PlayerEventData::Instance();
  const int32_t idn = mData.event_idn;
  // Orders by the player's state of each mission, then by idx so that ties stay in a fixed order:
  // idx 4, 7 and 2 with orders 1, 0 and 1 become 7, 2, 4. It must precede the scroll's refresh,
  // since SetupRow looks missions up by position.
  std::stable_sort(mObjectList.begin(), mObjectList.end(),
                   [&](const CS_UEventObject_Mileage& a, const CS_UEventObject_Mileage& b) {
                     const int oa = events.UEvent_OrderBy(idn, a.idx);
                     const int ob = events.UEvent_OrderBy(idn, b.idx);
                     return oa != ob ? oa < ob : a.idx < b.idx;
                   });
  m_Scroll->Refresh(static_cast<int>(mObjectList.size()));
  const auto last = std::find_if(mObjectList.begin(), mObjectList.end(),
                                 [&](const CS_UEventObject_Mileage& object) {
                                   return object.idx == events.UEvent_LAST_SELECTED_OBJECT;
                                 });
  if (last != mObjectList.end()) {
    m_Scroll->UpdateHeadIndexMoveOnCenter(static_cast<int>(last - mObjectList.begin()), true);
  } else {
    m_Scroll->ResetPosition();
  }
  // Used once: a later refresh starts from the top unless another mission was chosen meanwhile.
  events.UEvent_LAST_SELECTED_OBJECT = 0;

  const int max = mData.mileage_data ? mData.mileage_data->GetMaxMileage() : 0;
  // Capped so the bar cannot pass its end: 130 points with a maximum of 100 count as 100. It is
  // stored before the point manager is refreshed because RefreshPoints compares each mark with it.
  mCurrentAllPoint = std::min(events.UEvent_GetAllMileagePoints(idn), max);
  m_PointManager->Refresh(mCurrentAllPoint, max);

  // The earlier of the event's end and the player's own duration wins, for both the shown time and
  // the expiry.
  if (mData.time_data) mEndTime = mData.time_data->end_time;
  // The least value means no end of duration, as the greatest does.
  const DateTime duration = events.UEvent_FindEndDurationTime(idn);
  if (duration != DateTime::MaxValue() && duration != DateTime::MinValue() && duration < mEndTime)
    mEndTime = duration;
}

void UIUEventMileage::RefreshPoints() {
  if (!mData.mileage_data) return;
  const PlayerEventData& events = PlayerEventData::Instance();
  const std::vector<CS_UEventMileagePointData>& points = mData.mileage_data->mileage_reward_list;
  for (size_t i = 0; i < points.size(); ++i) {
    const CS_UEventMileagePointData& point = points[i];
    UIRewardProgressItem* item =
        m_PointManager->GetPointItem(static_cast<int>(i), point.complete_point);
    if (item == nullptr) continue;
    const CS_UEventObjectPlayerData* record =
        events.UEvent_FindObjectPlayerData(mData.event_idn, point.object_idx);
    // A mark is reached at its exact value: 300 points reach the marks at 100 and 300, not 400.
    // The last argument has the event and object order that OnClickRow also uses for OnRewardTake.
    item->Setup(point.reward, KVL::Format("{0:N0}", point.complete_point),
                record != nullptr && record->HasFlag(PF::IsTaked),
                mCurrentAllPoint >= point.complete_point, {mData.event_idn, point.object_idx});
  }
}

void UIUEventMileage::SetupRow(UIUEventMileageItem& row, int index) {
  if (index < 0 || index >= static_cast<int>(mObjectList.size())) return;
  // Rows here are unblocked and active, so an unfinished mission without a jump only gets a
  // disabled button, not the full veil.
  row.Setup(mData.event_idn, mObjectList[static_cast<size_t>(index)], false, true);
}

void UIUEventMileage::UpdateRemainTime() {
  if (mEndTime == DateTime::MaxValue()) return;
  const DateTime now = TolvTime::REAL_TIME();
  const KVL::TimeSpan left = mEndTime > now ? mEndTime - now : KVL::TimeSpan(0);
  m_RemainTimeText->set_text(
      GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime", TolvTime::Parser(left, false)));
  if (mEndTime <= now) {
    // Cleared before the root is told, so that a Setup or SetHide called from there keeps the last
    // word on this flag.
    mUpdateEnable = false;
    if (mParentRoot != nullptr) mParentRoot->CheckExpired(mData.event_idn);
  }
}

void UIUEventMileage::Update() {
  if (!mUpdateEnable || !mHasDetail) return;
  // Unscaled time keeps the countdown running while game time is slowed or paused.
  mSeconds += engine::Time::unscaledDeltaTime();
  if (mSeconds < 1.0f) return;
  mSeconds = 0.0f;
  UpdateRemainTime();
  // The call above may have found the event expired, in which case the daily check is dropped.
  if (!mUpdateEnable) return;
  const DateTime now = TolvTime::REAL_TIME();
  if (mHasDailyObject && mNextRefreshTimeForDailyObject <= now) {
    // Moved on first, so the check runs once per day change and not every second. Rows are then
    // redrawn in place, without sorting again.
    mNextRefreshTimeForDailyObject = mNextRefreshTimeForDailyObject.AddDays(1);
    if (PlayerEventData::Instance().UEvent_CheckMileageObjectDailyCheck()) m_Scroll->Refresh();
  }
}
