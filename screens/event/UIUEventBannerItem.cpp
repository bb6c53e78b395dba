/*
 * Shows the event screen's banners and its image-only panel, both with images loaded from the web.
 * A banner's Init goes through Reset, which stores its kind, id and address; kind and id make up
 * the image tag, and a load is needed only while the loader's tag differs. LoadBannersInTurn runs
 * those loads one by one, moving on when OnLoaded reports the end of each. Update matters only for
 * a day that is visible but not yet open, where it counts down and then lifts the block. The panel
 * compares tags in the same way and tells its root when what it shows has expired.
 */
#include "screens/event/UIUEventBannerItem.h"

#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_CardDeckGuideConfig.h"
#include "net/messages/CS_UEventDayMissionInfoDay.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UNoticeImageData.h"
#include "player/PlayerEventData.h"
#include "screens/event/UIUEventRoot.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/SoundPort.h"

using KVL::DateTime;

namespace {

constexpr const char* kEventFolder = "uevent";
constexpr const char* kNoticeFolder = "unotice";

// Every mission of every group but the shop completed and taken.
bool DayCleared(int32_t uevent_idn, const CS_UEventDayMissionInfoDay& day) {
  const PlayerEventData& events = PlayerEventData::Instance();
  // The caller has to check that the group list exists. Groups without missions count as cleared,
  // so a day with nothing but a shop does too.
  for (const CS_UEventDayMissionInfoGroup& group : *day.group_data_list) {
    if (group.sub_type == eUEVENT_DAYS_MISSION_SUB_TYPE::Shop) continue;
    for (int32_t idx : group.valuse.value_or(std::vector<int32_t>{})) {
      const CS_UEventObjectPlayerData* record = events.UEvent_FindObjectPlayerData(uevent_idn, idx);
      // A mission without a player record counts as not done.
      if (record == nullptr || !record->HasFlag(eUEventObjectPlayerFlag::IsCompleted) ||
          !record->HasFlag(eUEventObjectPlayerFlag::IsTaked)) {
        return false;
      }
    }
  }
  return true;
}

// Every mileage reward point of the event taken; also when the detail is not there yet.
bool MileageCleared(int32_t uevent_idn) {
  const PlayerEventData& events = PlayerEventData::Instance();
  const CS_UEventDetailData* detail = events.UEvent_GetDetailData(uevent_idn);
  if (detail == nullptr || !detail->mileage_data) return true;
  for (const CS_UEventMileagePointData& point : detail->mileage_data->mileage_reward_list) {
    const CS_UEventObjectPlayerData* record =
        events.UEvent_FindObjectPlayerData(uevent_idn, point.object_idx);
    // Only the taken flag matters for a mileage point, while a day's mission needs the completed
    // flag as well.
    if (record == nullptr || !record->HasFlag(eUEventObjectPlayerFlag::IsTaked)) return false;
  }
  return true;
}

}  // namespace

// ---- a banner

void UIUEventBannerItem::Reset(Clicked click, Kind kind, int32_t idn, std::string url) {
  // Clears what an earlier use of the item left behind, so an Init sets only what differs. The
  // countdown is paused, the text is empty, and the owner is 0 until the day Init fills it.
  mClickCallback = std::move(click);
  mKind = kind;
  mIDN = idn;
  mOwner = 0;
  mBannerURL = std::move(url);
  mUpdatePause = true;
  mForceUpdate = false;
  mEnableTakeTime = DateTime::MinValue();
  m_BannerText->set_text("");
  if (m_ClearMark) m_ClearMark->set_alpha(0.0f);
}

void UIUEventBannerItem::Init(Clicked click, const CS_UEventListData& record) {
  Reset(std::move(click), Kind::Event, record.idn, record.banner_url);
  // The record is kept because RefreshEventBanner reads it, so it must be stored before that call.
  mListData = record;
  m_BannerText->set_text(record.banner_text);
  SetAlarm("uevent_banner", record.idn, 0);
  RefreshEventBanner();
  SetLoading(true);
}

void UIUEventBannerItem::InitNotice(Clicked click, const CS_UNoticeImageData& notice) {
  Reset(std::move(click), Kind::Notice, notice.notice_idn, notice.banner_url);
  m_BannerText->set_text(notice.banner_text);
  SetAlarm("", notice.notice_idn, 0);
  m_Block->set_alpha(0.0f);
  SetLoading(true);
}

void UIUEventBannerItem::Init(Clicked click, const CS_CardDeckGuideConfig& guide) {
  // A deck guide is identified by its card id. Its banner keeps the empty text from Reset.
  Reset(std::move(click), Kind::DeckGuide, guide.card_idn, guide.banner_url);
  SetAlarm("uevent_banner", guide.card_idn, 0);
  m_Block->set_alpha(0.0f);
  SetLoading(true);
}

void UIUEventBannerItem::Init(Clicked click, int32_t current_day, DateTime actived_time,
                              int32_t uevent_idn, const CS_UEventDayMissionInfoDay& day) {
  Reset(std::move(click), Kind::Day, day.day_order, day.banner_url.value_or(""));
  mOwner = uevent_idn;
  // A day has three states. With a show day of 3 and a take day of 5, day 2 is blocked and names
  // the opening date, days 3 and 4 are blocked with a countdown, and from day 5 the banner is open
  // with its alarm set.
  if (current_day < day.begin_show_day) {
    SetAlarm("", 0, 0);
    m_Block->set_alpha(kBlockAlpha);
    // Day 1 is the activation's date, so day N opens N - 1 days after it.
    const DateTime opens = actived_time.Date().AddDays(day.begin_show_day - 1);
    // Activated on the 10th with a show day of 3, the text names the 12th.
    m_BannerText->set_text(GlobalData::GetLocalizeText(
        "PAGE_UEvent_BeginEventDay", TolvTime::ParserByMonthDay(opens.Month(), opens.Day())));
  } else if (current_day < day.begin_take_day) {
    SetAlarm("", 0, 0);
    m_Block->set_alpha(kBlockAlpha);
    // Adding the missing days and cutting the time off gives the midnight at which the take day
    // starts: on day 3 with a take day of 5, that is midnight two dates on.
    mEnableTakeTime = TolvTime::REAL_TIME().AddDays(day.begin_take_day - current_day).Date();
    mUpdatePause = false;
    // Makes the next Update write the countdown at once instead of after a second with no text.
    mForceUpdate = true;
  } else {
    SetAlarm("uevent_day_banner", uevent_idn, day.day_order);
    m_Block->set_alpha(0.0f);
  }
  if (m_ClearMark) {
    bool cleared = false;
    // A group list decides first, and the mileage points count only for a day without one. A day
    // with neither is never marked as cleared.
    if (day.group_data_list) {
      cleared = DayCleared(uevent_idn, day);
    } else if (day.show_type == eUEVENT_DAYS_MISSION_SHOW_TYPE::Mileage) {
      cleared = MileageCleared(uevent_idn);
    }
    m_ClearMark->set_alpha(cleared ? 1.0f : 0.0f);
  }
  SetLoading(true);
}

void UIUEventBannerItem::UnInit() {
  // Drops both callbacks and stops the countdown, then detaches from the image loader so that it
  // no longer calls this banner.
  mClickCallback = nullptr;
  mLoadEnd = nullptr;
  mUpdatePause = true;
  m_BannerImage->CallbackApply(nullptr);
}

void UIUEventBannerItem::SetAlarm(const std::string& key, int32_t value, int32_t value2) {
  if (!m_IconAlarm) return;
  m_IconAlarm->m_AlarmTypeText = key;
  m_IconAlarm->set_IntValue2(value2);
  m_IconAlarm->set_IntValue(value);
}

void UIUEventBannerItem::RefreshEventBanner() {
  const DateTime now = TolvTime::REAL_TIME();
  // An event ends when all of it is completed or when its progress end has come, that exact moment
  // included. Without time data only the flag can end it.
  const bool ended = mListData.HasFlag(eUEventListFlag::AllCompleted) ||
                     (mListData.time_data && mListData.time_data->progress_end_time <= now);
  SetupBlock(ended);
}

// The tag tells images apart across kinds, so notice 5 and event 5 never share one. A day needs
// its event as well: day 2 of event 11 gives UEvent_BANNER_Day_11_2.
std::string UIUEventBannerItem::BannerTag() const {
  switch (mKind) {
    case Kind::Notice:
      return KVL::Format("UNotice_BANNER_{0}", mIDN);
    case Kind::DeckGuide:
      return KVL::Format("UEvent_BANNER_DeckGuide_{0}", mIDN);
    case Kind::Day:
      return KVL::Format("UEvent_BANNER_Day_{0}_{1}", mOwner, mIDN);
    case Kind::Event:
      break;
  }
  return KVL::Format("UEvent_BANNER_{0}", mIDN);
}

bool UIUEventBannerItem::IsNeedBannerLoad() const {
  return m_BannerImage->ImageTag() != BannerTag();
}

void UIUEventBannerItem::LoadBanner(std::function<void()> on_end) {
  const std::string tag = BannerTag();
  // Returns without calling on_end when the image is already set, so anyone waiting for the end
  // has to ask IsNeedBannerLoad first.
  if (m_BannerImage->ImageTag() == tag) return;
  SetLoading(true);
  m_BannerImage->UnSet();
  engine::Ref<UIUEventBannerItem> self(this);
  // The result is ignored: a failed load ends the wait just as a good one does, so it cannot hold
  // up the banners behind it.
  m_BannerImage->CallbackApply([self](bool) {
    if (self) self->OnLoaded();
  });
  // Both callbacks are in place before Setup starts the load, so an end reported from within Setup
  // would not be missed.
  mLoadEnd = std::move(on_end);
  const char* folder = mKind == Kind::Notice ? kNoticeFolder : kEventFolder;
  m_BannerImage->Setup(tag, mBannerURL, GlobalData::WebImageSavePath(folder, mBannerURL));
}

// The list is taken by value because the coroutine goes on after the caller has returned and needs
// its own copy.
engine::Task UIUEventBannerItem::LoadBannersInTurn(
    std::vector<engine::Ref<UIUEventBannerItem>> banners) {
  std::erase_if(banners, [](const engine::Ref<UIUEventBannerItem>& banner) {
    return !banner || !banner->IsNeedBannerLoad();
  });
  for (engine::Ref<UIUEventBannerItem>& banner : banners) {
    // A banner shown meanwhile would never report its end.
    if (!banner || !banner->IsNeedBannerLoad()) continue;
    bool ended = false;
    // The flag lives in the coroutine's frame and so stays valid across the awaits. The wait also
    // ends if the banner is destroyed.
    banner->LoadBanner([&ended] { ended = true; });
    while (!ended && banner) co_await engine::NextFrame{};
  }
}

void UIUEventBannerItem::OnLoaded() {
  SetLoading(false);
  if (std::function<void()> end = std::move(mLoadEnd)) end();
  mLoadEnd = nullptr;
}

void UIUEventBannerItem::SetLoading(bool on) {
  if (m_LoadingIcon) m_LoadingIcon->SetActive(on);
  // The tween is optional, like the icon, and is played again only when loading starts.
  if (m_LoadingTween) {
    m_LoadingTween->set_enabled(on);
    if (on) m_LoadingTween->PlayForward();
  }
}

void UIUEventBannerItem::SetupActiveFrame(bool on) {
  m_ActiveFrame->set_alpha(on ? 1.0f : 0.0f);
}

void UIUEventBannerItem::SetupBlock(bool on) {
  m_Block->set_alpha(on ? kBlockAlpha : 0.0f);
}

void UIUEventBannerItem::OnBannerClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Passes the banner itself, so one callback can serve a whole row of them.
  if (mClickCallback) mClickCallback(this);
}

void UIUEventBannerItem::Update() {
  if (mUpdatePause) return;
  // Unscaled time keeps the countdown running when the game's time is slowed or stopped. The text
  // comes from the clock and not from this sum, so resetting it to zero adds no drift.
  mSeconds += engine::Time::unscaledDeltaTime();
  if (!mForceUpdate && mSeconds < 1.0f) return;
  mSeconds = 0.0f;
  mForceUpdate = false;
  ShowTakeTime();
}

void UIUEventBannerItem::ShowTakeTime() {
  const KVL::TimeSpan left = mEnableTakeTime - TolvTime::REAL_TIME();
  // Once the time has passed, the block and text go and Update is paused. At exactly zero the text
  // is still shown once more.
  if (left.Ticks() < 0) {
    mUpdatePause = true;
    m_Block->set_alpha(0.0f);
    m_BannerText->set_text("");
    return;
  }
  // Hours are the whole total, with minutes and seconds as the remainder: a day and two hours
  // reads as 26 hours.
  m_BannerText->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_BeginToTakeTime",
                                                     static_cast<int>(left.TotalHours()),
                                                     left.Minutes(), left.Seconds()));
}

// ---- the image-only panel

void UIUEventImageOnly::Init(UIUEventRoot* root) {
  mParentRoot = root;
  SetHide();
}

// Also called by Init and UnInit, so the panel starts and ends transparent with its image unset.
void UIUEventImageOnly::SetHide() {
  mUpdate = false;
  m_ImageLoader->UnSet();
  m_Root->set_alpha(0.0f);
}

void UIUEventImageOnly::UnInit() {
  SetHide();
  mParentRoot = nullptr;
}

void UIUEventImageOnly::Show(int32_t idn, const std::string& tag, const std::string& folder,
                             const std::string& image_url) {
  m_Root->set_alpha(1.0f);
  mIDN = idn;
  // Showing the same tag again keeps the loaded image; another tag unsets the old one before the
  // new load starts.
  if (m_ImageLoader->ImageTag() != tag) {
    m_ImageLoader->UnSet();
    m_ImageLoader->Setup(tag, image_url, GlobalData::WebImageSavePath(folder, image_url));
  }
}

void UIUEventImageOnly::Setup(const CS_UEventDetailData& detail) {
  mOpenURL = detail.image_only_data ? detail.image_only_data->open_url : std::string();
  Show(detail.event_idn, KVL::Format("UEvent_IMAGE_{0}", detail.event_idn), kEventFolder,
       detail.image_only_data ? detail.image_only_data->image_url : std::string());
  mEndTime = detail.time_data ? detail.time_data->end_time : DateTime::MaxValue();
  const DateTime duration =
      PlayerEventData::Instance().UEvent_FindEndDurationTime(detail.event_idn);
  // The earlier end wins: an event ending on the 20th with a player duration up to the 15th
  // expires on the 15th. Both extreme values mean that no duration applies.
  if (duration != DateTime::MaxValue() && duration != DateTime::MinValue() && duration < mEndTime)
    mEndTime = duration;
  SetupButtons();
}

void UIUEventImageOnly::SetupDeckGuide(const CS_UEventDetailData& detail) {
  // A deck guide has no link and no end, so SetupButtons hides the jump button and the remaining
  // time.
  mOpenURL.clear();
  Show(detail.event_idn, KVL::Format("UEvent_IMAGE_DeckGuide_{0}", detail.event_idn), kEventFolder,
       detail.image_only_data ? detail.image_only_data->image_url : std::string());
  mEndTime = DateTime::MaxValue();
  SetupButtons();
}

void UIUEventImageOnly::SetupNotice(const CS_UNoticeImageData& notice) {
  mOpenURL = notice.open_url;
  Show(notice.notice_idn, KVL::Format("UNotice_IMAGE_{0}", notice.notice_idn), kNoticeFolder,
       notice.image_url);
  // A notice without time data never expires.
  mEndTime = notice.time_data ? notice.time_data->end_time : DateTime::MaxValue();
  SetupButtons();
}

void UIUEventImageOnly::SetupButtons() {
  m_JumpButton->SetActive(!mOpenURL.empty());
  if (!mOpenURL.empty()) {
    m_JumpButtonText->set_text(GlobalData::GetLocalizeText(
        mOpenURL.starts_with("[game]") ? "PAGE_UEvent_GotoBtn"
                                       : "PAGE_UEvent_ImageOnly_DetailURL"));
  }
  // The maximum date stands for no end: the time frame is hidden and expiry is not checked.
  if (mEndTime == DateTime::MaxValue()) {
    m_RemainTimeFrame->set_alpha(0.0f);
    return;
  }
  m_RemainTimeFrame->set_alpha(1.0f);
  const DateTime now = TolvTime::REAL_TIME();
  // Kept at zero once the end has passed, so the text never shows a negative time.
  const KVL::TimeSpan left = mEndTime > now ? mEndTime - now : KVL::TimeSpan(0);
  m_RemainTimeText->set_text(
      GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime", TolvTime::Parser(left, false)));
  // Reports the id that Show stored, so Show has to run before SetupButtons.
  if (mEndTime <= now && mParentRoot) mParentRoot->CheckExpired(mIDN);
}

void UIUEventImageOnly::OnClickJump() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mOpenURL.empty()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(mOpenURL, nullptr);
}
