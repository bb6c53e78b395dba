/*
 * Remembers, for one account on one platform and world, which daily alarms were already raised and
 * which web pages were hidden, each with its time. A query compares that time with the caller's
 * now, so a record stops counting on another day without being deleted. The methods that change
 * the lists work in memory only and return whether anything changed; the caller then has to call
 * Save. Load comes first, as it also decides whether Save may write.
 */
#include "player/SaveNoticeData.h"

#include <algorithm>

#include "framework/core/WQX_XML.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/RecordTime.h"
#include "player/SaveFile.h"

namespace {

// Compares days and not elapsed hours; where one day ends and the next begins is decided by
// DaysBetween.
bool SameDay(KVL::DateTime a, KVL::DateTime b) {
  return record_time::DaysBetween(a, b) == 0;
}

}  // namespace

SaveNoticeData::SaveNoticeData(const std::string& login_id, LoginPlatform platform, int32_t world) {
  // Without a login id the path stays empty: the records work in memory, but Save returns false.
  if (!login_id.empty()) path_ = SaveFile::DocumentPath(FileName(login_id, platform, world));
}

std::string SaveNoticeData::FileName(std::string_view login_id, LoginPlatform platform,
                                     int32_t world) {
  // The id passes through NamePart because it may hold characters such as "/" that would change
  // the path. For world 3 the name ends in "_S3.dat", or "_S3.datcn" in the China build.
  return "save_notice_" + SaveFile::NamePart(login_id) + "_" +
         std::string(KVL::EnumText::ToString(platform)) + "_S" + std::to_string(world) + ".dat" +
         SaveFile::RegionSuffix();
}

void SaveNoticeData::Load() {
  const SaveFile::Loaded loaded = SaveFile::Load(path_, ROOT);
  writable_ = loaded.state != SaveFile::State::Stuck;
  // The lists are replaced only by a document that was really read. In every other state they stay
  // as they were, which for a new object means empty.
  if (loaded.state == SaveFile::State::Loaded) FromRoot(loaded.Root());
}

bool SaveNoticeData::Save() const {
  if (path_.empty() || !writable_) return false;
  return SaveFile::Save(path_, ToDocument());
}

void SaveNoticeData::FromRoot(pugi::xml_node root) {
  alarms_.clear();
  hiddenWebViews_.clear();
  for (const pugi::xml_node node : root.children("DailyAlarm")) {
    DailyAlarm alarm;
    alarm.type = WQX_XML::ParseAttribute(node, "Type", "");
    // The type identifies an alarm, so a node without one is skipped.
    if (alarm.type.empty()) continue;
    alarm.idn = WQX_XML::ParseAttribute(node, "Idn", 0);
    // A missing time becomes the earliest date, which does not match today, so the alarm counts as
    // not yet raised.
    alarm.time = WQX_XML::ParseAttribute(node, "Time", KVL::DateTime::MinValue());
    alarms_.push_back(std::move(alarm));
  }
  for (const pugi::xml_node node : root.children("WebViewHidden")) {
    WebViewHidden hidden;
    hidden.url = WQX_XML::ParseAttribute(node, "Url", "");
    if (hidden.url.empty()) continue;
    hidden.time = WQX_XML::ParseAttribute(node, "Time", KVL::DateTime::MinValue());
    hiddenWebViews_.push_back(std::move(hidden));
  }
}

// Writes out all records, old ones included. The names must match those FromRoot reads.
pugi::xml_document SaveNoticeData::ToDocument() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(ROOT);
  for (const DailyAlarm& alarm : alarms_) {
    pugi::xml_node node = root.append_child("DailyAlarm");
    WQX_XML::AddAttribute(node, "Type", alarm.type);
    WQX_XML::AddAttribute(node, "Idn", alarm.idn);
    WQX_XML::AddAttribute(node, "Time", alarm.time);
  }
  for (const WebViewHidden& hidden : hiddenWebViews_) {
    pugi::xml_node node = root.append_child("WebViewHidden");
    WQX_XML::AddAttribute(node, "Url", hidden.url);
    WQX_XML::AddAttribute(node, "Time", hidden.time);
  }
  return doc;
}

// An idn of 0 means the type alone is the key: ("event", 0) gives "event" and ("event", 5) gives
// "event_5". Alarms of one type with different idns are thus tracked separately.
std::string SaveNoticeData::AlarmKey(std::string_view type, int32_t idn) {
  return idn == 0 ? std::string(type) : std::string(type) + "_" + std::to_string(idn);
}

bool SaveNoticeData::IsEnableDailyAlarmData(std::string_view type, int32_t idn,
                                            KVL::DateTime now) const {
  const std::string key = AlarmKey(type, idn);
  return std::none_of(alarms_.begin(), alarms_.end(), [&](const DailyAlarm& alarm) {
    return AlarmKey(alarm.type, alarm.idn) == key && SameDay(alarm.time, now);
  });
}

// Keeps at most one record per key. If the key was recorded on Monday, a call on Tuesday removes
// that record, adds one for Tuesday and returns true; a second call on Tuesday returns false and
// changes nothing.
bool SaveNoticeData::AddDailyAlarmData(std::string_view type, int32_t idn, KVL::DateTime now) {
  if (!IsEnableDailyAlarmData(type, idn, now)) return false;
  const std::string key = AlarmKey(type, idn);
  std::erase_if(alarms_,
                [&](const DailyAlarm& alarm) { return AlarmKey(alarm.type, alarm.idn) == key; });
  alarms_.push_back({std::string(type), idn, now});
  return true;
}

bool SaveNoticeData::ClearDailyAlarmData(std::string_view type) {
  // Matches the type and not the combined key, so the records of that type go whatever their idn.
  return std::erase_if(alarms_, [&](const DailyAlarm& alarm) { return alarm.type == type; }) > 0;
}

bool SaveNoticeData::ClearDailyAlarmData() {
  const bool any = !alarms_.empty();
  alarms_.clear();
  return any;
}

bool SaveNoticeData::EnableWebViewToday(std::string_view url, KVL::DateTime now) const {
  // The address has to match character for character, so a different query string counts as
  // another page.
  return std::none_of(
      hiddenWebViews_.begin(), hiddenWebViews_.end(),
      [&](const WebViewHidden& hidden) { return hidden.url == url && SameDay(hidden.time, now); });
}

bool SaveNoticeData::SetWebViewTodayNotShow(std::string_view url, KVL::DateTime now) {
  if (!EnableWebViewToday(url, now)) return false;
  // Removes the page's record from an earlier day, so the list does not grow with each day the
  // page is hidden.
  std::erase_if(hiddenWebViews_, [&](const WebViewHidden& hidden) { return hidden.url == url; });
  hiddenWebViews_.push_back({std::string(url), now});
  return true;
}

bool SaveNoticeData::ClearWebViewTodayNotShow() {
  // Noted before clearing, so that the caller learns whether there is a change to save.
  const bool any = !hiddenWebViews_.empty();
  hiddenWebViews_.clear();
  return any;
}
