#pragma once
// SaveNoticeData: the notice-read file of an account, "save_notice_{id}_{platform}_S{world}.dat"
// (region suffix after ".dat"; root "SaveNoticeData"): the once-a-day marks of the home page's
// popups and alarms, and the web views the player chose not to see again today. A mark counts on
// the calendar day (of the server clock) on which it was made.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"

class SaveNoticeData {
 public:
  struct DailyAlarm {
    std::string type;
    int32_t idn = 0;
    KVL::DateTime time;
  };
  struct WebViewHidden {
    std::string url;
    KVL::DateTime time;
  };

  static constexpr const char* ROOT = "SaveNoticeData";

  SaveNoticeData() = default;
  SaveNoticeData(const std::string& login_id, LoginPlatform platform, int32_t world);
  static std::string FileName(std::string_view login_id, LoginPlatform platform, int32_t world);
  const std::string& FilePath() const { return path_; }
  void Load();
  bool Save() const;

  // The mark's name: the type, or the type, "_" and the idn for an idn other than 0.
  static std::string AlarmKey(std::string_view type, int32_t idn);
  // No mark of today for the type and idn.
  bool IsEnableDailyAlarmData(std::string_view type, int32_t idn, KVL::DateTime now) const;
  // Marks it seen today; false (nothing written) when it was already.
  bool AddDailyAlarmData(std::string_view type, int32_t idn, KVL::DateTime now);
  // The marks of exactly that type; false when there were none.
  bool ClearDailyAlarmData(std::string_view type);
  bool ClearDailyAlarmData();
  bool EnableWebViewToday(std::string_view url, KVL::DateTime now) const;
  bool SetWebViewTodayNotShow(std::string_view url, KVL::DateTime now);
  bool ClearWebViewTodayNotShow();

  const std::vector<DailyAlarm>& DailyAlarms() const { return alarms_; }
  // The file's values from a document's root element.
  void FromRoot(pugi::xml_node root);
  pugi::xml_document ToDocument() const;

 private:
  std::string path_;
  bool writable_ = true;
  std::vector<DailyAlarm> alarms_;
  std::vector<WebViewHidden> hiddenWebViews_;
};
