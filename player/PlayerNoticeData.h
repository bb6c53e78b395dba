#pragma once
// PlayerNoticeData: the account's notices: the web-view popups the server configures, notice
// events, the in-game notice, the alerts, and the once-a-day marks and hidden web views of the
// notice-read file (SaveNoticeData), which is read at login for the account of the login.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/CS_NoticeAlertData.h"
#include "net/messages/CS_NoticeEventData.h"
#include "net/messages/CS_NoticeEventListData.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_WebViewData.h"
#include "player/PlayerDataSingleton.h"
#include "player/SaveNoticeData.h"

class PlayerNoticeData : public PlayerDataSingleton<PlayerNoticeData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // ---- web views
  void UpdateWebViewConfig(uint8_t max_show_onlogin,
                           const std::optional<std::vector<CS_WebViewData>>& list);
  std::optional<std::vector<CS_WebViewData>> mWebViewDataList;
  // In order: at login (login_flag) the entries shown at login, at most the login maximum;
  // otherwise the entries with a condition of that kind and value. Entries hidden for today are
  // left out. True when any is left.
  bool GetEnableWebViewUrls(eWebViewCondition condition, std::string_view value, bool login_flag,
                            std::vector<std::string>& urls) const;
  bool EnableWebViewToday(std::string_view url) const;
  // The player's "not again today"; written at once.
  void SetWebViewTodayNotShow(std::string_view url);
  void ClearWebViewTodayNotShow();

  // ---- daily marks (the type, or the type, "_" and the idn for an idn other than 0)
  bool IsEnableDailyAlarmData(std::string_view type, int32_t idn) const;
  void AddDailyAlarmData(std::string_view type, int32_t idn);
  void ClearDailyAlarmData(std::string_view type);
  void ClearDailyAlarmData();
  const SaveNoticeData& NoticeFile() const { return file_; }

  // ---- notice events
  // On reset the list is replaced and the details are dropped; else the events are appended.
  void UpdateNoticeEventList(const std::vector<CS_NoticeEventListData>& list, bool reset);
  void UpdateNoticeEventData(const CS_NoticeEventData& data);
  // Marks the event's reward taken, unless it was only read.
  void SetNoticeReadOrTake(int64_t notice_idx, bool only_read);
  const std::vector<CS_NoticeEventListData>& NoticeEventList() const { return eventList_; }
  const CS_NoticeEventData* FindNoticeEventData(int64_t notice_idx) const;
  bool HasNoticeEvent = false;

  // ---- the in-game notice: replaced on reset, else its images merged by notice idn
  void UpdateUNoticeData(const std::optional<CS_UNoticeData>& data, bool reset);
  // The notice when it is neither expired nor empty (an expired one is dropped); else null.
  const CS_UNoticeData* UNoticeData();

  // ---- alerts
  int64_t NoticeAlertLastIdx = 0;
  void AddNoneReadOnceAlert(const CS_NoticeAlertData& alert);
  const std::vector<CS_NoticeAlertData>& NoneReadOnceAlerts() const { return noneReadOnce_; }

 private:
  uint8_t webViewMaxShowOnLogin_ = 0;
  SaveNoticeData file_;
  std::vector<CS_NoticeEventListData> eventList_;
  std::vector<CS_NoticeEventData> eventDetails_;
  std::optional<CS_UNoticeData> unotice_;
  std::vector<CS_NoticeAlertData> noneReadOnce_;
};

// Made in PlayerNoticeData.cpp.
extern template class PlayerDataSingleton<PlayerNoticeData>;
