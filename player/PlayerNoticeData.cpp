/*
 * Turns login data, server messages and the notice file into answers about what to show the player
 * now. SetupFromLogin opens the file of the current account, and the daily marks and hidden web
 * views then go through it, compared with TolvTime::REAL_TIME(). Notice events, the in-game notice
 * and the alerts are held in memory, matched by their idx or idn. Lookups hand out pointers into
 * those containers, so a later update can invalidate them.
 */
#include "player/PlayerNoticeData.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/SaveData.h"

void PlayerNoticeData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  HasNoticeEvent = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::NoticeEvent);
  // The file is chosen by the login id, platform and world that SaveData holds at this moment, so
  // SaveData must already describe the new login when this runs.
  file_ = SaveNoticeData(SaveData::ThisLoginID(), SaveData::ThisLoginPlatform(),
                         SaveData::ThisWorldIDN());
  file_.Load();
}

void PlayerNoticeData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  unotice_ = notify.unotice_data;
}

// ---- web views

void PlayerNoticeData::UpdateWebViewConfig(uint8_t max_show_onlogin,
                                           const std::optional<std::vector<CS_WebViewData>>& list) {
  webViewMaxShowOnLogin_ = max_show_onlogin;
  mWebViewDataList = list;
}

bool PlayerNoticeData::GetEnableWebViewUrls(eWebViewCondition condition, std::string_view value,
                                            bool login_flag, std::vector<std::string>& urls) const {
  urls.clear();
  if (!mWebViewDataList) return false;
  std::vector<const CS_WebViewData*> ordered;
  for (const CS_WebViewData& entry : *mWebViewDataList) ordered.push_back(&entry);
  // Pointers are sorted instead of entries, which leaves the configured list untouched in this
  // const method. The stable sort keeps entries of equal order in the order they were configured.
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const CS_WebViewData* a, const CS_WebViewData* b) { return a->order < b->order; });
  for (const CS_WebViewData* entry : ordered) {
    if (entry->url.empty() || !EnableWebViewToday(entry->url)) continue;
    bool wanted = false;
    if (login_flag) {
      wanted = entry->show_login;
    } else if (entry->condition_list) {
      wanted = std::any_of(entry->condition_list->begin(), entry->condition_list->end(),
                           [&](const CS_WebViewConditionData& c) {
                             return c.condition == condition && c.condition_value == value;
                           });
    }
    if (!wanted) continue;
    // Tested only after an entry is known to be wanted, so hidden or unwanted entries use up no
    // place. With a maximum of 2 the third wanted entry ends the loop; with 0 the first one does
    // and the result is false.
    if (login_flag && urls.size() >= webViewMaxShowOnLogin_) break;
    urls.push_back(entry->url);
  }
  return !urls.empty();
}

bool PlayerNoticeData::EnableWebViewToday(std::string_view url) const {
  return file_.EnableWebViewToday(url, TolvTime::REAL_TIME());
}

void PlayerNoticeData::SetWebViewTodayNotShow(std::string_view url) {
  // The file is written only when the call on file_ returns true.
  if (file_.SetWebViewTodayNotShow(url, TolvTime::REAL_TIME())) file_.Save();
}

void PlayerNoticeData::ClearWebViewTodayNotShow() {
  if (file_.ClearWebViewTodayNotShow()) file_.Save();
}

// ---- daily marks

bool PlayerNoticeData::IsEnableDailyAlarmData(std::string_view type, int32_t idn) const {
  return file_.IsEnableDailyAlarmData(type, idn, TolvTime::REAL_TIME());
}

void PlayerNoticeData::AddDailyAlarmData(std::string_view type, int32_t idn) {
  if (file_.AddDailyAlarmData(type, idn, TolvTime::REAL_TIME())) file_.Save();
}

void PlayerNoticeData::ClearDailyAlarmData(std::string_view type) {
  if (file_.ClearDailyAlarmData(type)) file_.Save();
}

void PlayerNoticeData::ClearDailyAlarmData() {
  if (file_.ClearDailyAlarmData()) file_.Save();
}

// ---- notice events

void PlayerNoticeData::UpdateNoticeEventList(const std::vector<CS_NoticeEventListData>& list,
                                             bool reset) {
  if (reset) {
    eventList_ = list;
    // Details belong to the events of the replaced list, so they go with it.
    eventDetails_.clear();
  } else {
    eventList_.insert(eventList_.end(), list.begin(), list.end());
  }
  HasNoticeEvent = false;
}

void PlayerNoticeData::UpdateNoticeEventData(const CS_NoticeEventData& data) {
  // Replacing in place keeps one detail per notice_idx, which lets FindNoticeEventData stop at its
  // first match.
  for (CS_NoticeEventData& held : eventDetails_) {
    if (held.notice_idx == data.notice_idx) {
      held = data;
      return;
    }
  }
  eventDetails_.push_back(data);
}

const CS_NoticeEventData* PlayerNoticeData::FindNoticeEventData(int64_t notice_idx) const {
  for (const CS_NoticeEventData& held : eventDetails_) {
    if (held.notice_idx == notice_idx) return &held;
  }
  return nullptr;
}

void PlayerNoticeData::SetNoticeReadOrTake(int64_t notice_idx, bool only_read) {
  if (only_read) return;
  for (CS_NoticeEventData& held : eventDetails_) {
    if (held.notice_idx == notice_idx) held.is_reward_taked = true;
  }
}

// ---- the in-game notice

void PlayerNoticeData::UpdateUNoticeData(const std::optional<CS_UNoticeData>& data, bool reset) {
  // With nothing held there is nothing to merge into, so the data is taken whole. A reset with
  // null data leaves no notice.
  if (reset || !unotice_) {
    unotice_ = data;
    return;
  }
  // From here only images are merged; the other fields of the held notice stay as they are.
  if (!data || !data->notice_image_list) return;
  auto& images = unotice_->notice_image_list;
  if (!images) images.emplace();
  for (const CS_UNoticeImageData& image : *data->notice_image_list) {
    const auto same = std::find_if(
        images->begin(), images->end(),
        [&](const CS_UNoticeImageData& held) { return held.notice_idn == image.notice_idn; });
    if (same == images->end()) {
      images->push_back(image);
    } else {
      *same = image;
    }
  }
}

const CS_UNoticeData* PlayerNoticeData::UNoticeData() {
  if (!unotice_) return nullptr;
  // This can also shorten the image list of a notice that stays, as the test shows, so callers
  // should fetch the notice again instead of keeping the pointer.
  if (unotice_->CheckExpiredAndEmpty(TolvTime::REAL_TIME())) {
    unotice_.reset();
    return nullptr;
  }
  return &*unotice_;
}

// ---- alerts

void PlayerNoticeData::AddNoneReadOnceAlert(const CS_NoticeAlertData& alert) {
  const auto same = std::find_if(
      noneReadOnce_.begin(), noneReadOnce_.end(),
      [&](const CS_NoticeAlertData& held) { return held.notice_idx == alert.notice_idx; });
  // The first alert of an idx is kept and later ones are ignored.
  if (same == noneReadOnce_.end()) noneReadOnce_.push_back(alert);
}

template class PlayerDataSingleton<PlayerNoticeData>;
