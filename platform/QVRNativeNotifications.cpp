// QVRNative's local notifications: what a pass schedules when the app goes to the background,
// and the scheduling itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/sdk/LocalNotificationService.h"
#include "framework/core/Debug.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "platform/PlayerContentNeighbours.h"
#include "platform/QVRNative.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"

namespace {

using Models = QVRNative::NotificationModels;
using Planned = QVRNative::PlannedNotification;
using Flag = eSettingNotificationFlag;

// The smallest date stands for "no date" in the models, so a time equal to it must not be turned
// into a delay.
bool IsSet(KVL::DateTime t) {
  return t != KVL::DateTime::MinValue();
}

// The pass's texts and icons: a text "text|small|large" shows its first piece and makes the
// others the icons of this notification and of every later one in the pass.
class Pass {
 public:
  // Title and default icons are read once per pass. The title stays fixed, while Parse may replace
  // the icons as the pass goes on, so the order of scheduling decides which icons a notification
  // gets.
  Pass(const Models& models, KVL::DateTime now) : models_(models), now_(now) {
    title_ = GlobalData::GetLocalizeText("PUSH_Notification_Title");
    small_ = GlobalData::GetLocalizeText("PUSH_Notification_LocalPushIconSmall");
    large_ = GlobalData::GetLocalizeText("PUSH_Notification_LocalPushIconBig");
  }

  // A kind passes only when the account offers it and the player has chosen it: offered 6 and
  // chosen 3 share just bit 2. A flag of value zero never passes.
  bool Enabled(Flag flag) const {
    const int32_t bit = static_cast<int32_t>(flag);
    return (models_.offered_flags & bit) != 0 && (models_.chosen_flags & bit) != 0;
  }
  // Whole seconds from now to the target, with the fraction cut off: 90.9 seconds gives 90. A
  // target already past gives a negative number or zero.
  int Delay(KVL::DateTime target) const {
    return static_cast<int>((target - now_).Ticks() / KVL::TimeSpan::TicksPerSecond);
  }
  // Splits at each bar and drops empty pieces, so "Ready|a|b" returns "Ready" and sets the icons
  // to a and b, while "Ready||b" makes b the small icon. A text with no bar leaves both icons as
  // they were.
  std::string Parse(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
      // At the last piece find returns npos, which min cuts down to the text's length. The next
      // start is then past the end and the loop stops, for an empty text too.
      const size_t bar = std::min(text.find('|', start), text.size());
      if (bar > start) pieces.push_back(text.substr(start, bar - start));
      start = bar + 1;
    }
    // Reached for an empty text or one made of bars alone, which comes back unchanged.
    if (pieces.empty()) return text;
    if (pieces.size() > 1) small_ = pieces[1];
    if (pieces.size() > 2) large_ = pieces[2];
    return pieces[0];
  }
  // Copies the icons as they stand at this moment, so a text's Parse has to run before its
  // Schedule.
  void Schedule(const std::string& text, int seconds) {
    out_.push_back({title_, text, small_, large_, seconds});
  }
  void ScheduleKey(std::string_view key, KVL::DateTime target) {
    // Parse runs while the arguments are evaluated, before the body of Schedule reads the icons,
    // so this text's own icons already apply to it.
    Schedule(Parse(GlobalData::GetLocalizeText(key)), Delay(target));
  }
  std::vector<Planned> Take() { return std::move(out_); }

 private:
  // Held by reference, so the models must outlive the pass. The planned notifications own their
  // strings and may outlive both.
  const Models& models_;
  KVL::DateTime now_;
  std::string title_, small_, large_;
  std::vector<Planned> out_;
};

// Must cover each type in the planning loop: the result becomes a string_view there, and that
// cannot be built from a null pointer.
const char* PointKey(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::SP:
      return "PUSH_Notification_FullSP";
    case ePOINT_TYPE::RP:
      return "PUSH_Notification_FullRP";
    case ePOINT_TYPE::RP2:
      return "PUSH_Notification_FullRP2";
    case ePOINT_TYPE::RP3:
      return "PUSH_Notification_FullRP3";
    case ePOINT_TYPE::TP:
      return "PUSH_Notification_FullTP";
    case ePOINT_TYPE::AP:
      return "PUSH_Notification_FullAP";
    default:
      return nullptr;
  }
}

// Kept in step with PointKey and the planning loop. A type missing here gives None and its
// notification is not enabled.
Flag PointFlag(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::SP:
      return Flag::SPCharge;
    case ePOINT_TYPE::RP:
      return Flag::RPCharge;
    case ePOINT_TYPE::RP2:
      return Flag::RP2Charge;
    case ePOINT_TYPE::RP3:
      return Flag::RP3Charge;
    case ePOINT_TYPE::TP:
      return Flag::TPCharge;
    case ePOINT_TYPE::AP:
      return Flag::APCharge;
    default:
      return Flag::None;
  }
}

// A stable hash of the text: the id only has to differ between passes.
int32_t TextHash(std::string_view text) {
  // Unsigned arithmetic wraps on overflow by definition, where a signed product would be
  // undefined. Bytes are read as unsigned char so that text outside ASCII hashes alike whether or
  // not char is signed. The returned value can be negative.
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return static_cast<int32_t>(h);
}

}  // namespace

std::optional<KVL::DateTime> QVRNative::PointFullTime(const NotificationModels::Point& point) {
  // A point at or above its maximum has nothing left to charge. The next check also keeps a zero
  // step size out of the division below.
  if (point.max == -1 || point.current >= point.max) return std::nullopt;
  if (point.auto_charge_time < 1 || point.auto_charge_count == 0) return std::nullopt;
  // Adding 0.5 and cutting the fraction rounds to the nearest whole step. From 40 to 100 at 7 a
  // step is 8.57, so 9 steps; at 300 seconds each the point is full 2700 seconds after its last
  // charge.
  const double steps =
      static_cast<double>(point.max - point.current) / point.auto_charge_count + 0.5;
  const int64_t whole = static_cast<int64_t>(steps);
  return point.last_charge_time.AddSeconds(static_cast<double>(point.auto_charge_time) *
                                           static_cast<double>(whole));
}

std::vector<QVRNative::PlannedNotification> QVRNative::PlanLocalNotifications(
    const NotificationModels& models, KVL::DateTime now) {
  Pass pass(models, now);
  std::vector<ShopPushList> grouped;

  // The outer loop fixes the scheduling order by type, whatever order the models list their points
  // in.
  for (const ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::RP, ePOINT_TYPE::RP2,
                                 ePOINT_TYPE::RP3, ePOINT_TYPE::TP, ePOINT_TYPE::AP}) {
    if (!pass.Enabled(PointFlag(type))) continue;
    for (const NotificationModels::Point& point : models.points) {
      if (point.type != type) continue;
      const std::optional<KVL::DateTime> full = PointFullTime(point);
      // Full time must come strictly before the point's display limit. A limit left at its default
      // of MaxValue holds nothing back in practice.
      if (full && *full < point.display_limit) pass.ScheduleKey(PointKey(type), *full);
    }
  }

  if (pass.Enabled(Flag::CardPieceExtractionNew) && IsSet(models.card_piece_refresh_time)) {
    pass.ScheduleKey("PUSH_Notification_EnabledCardPieceExtraction",
                     models.card_piece_refresh_time.AddHours(models.cpextraction_maintain_hour));
  }

  if (pass.Enabled(Flag::ShopListReset)) {
    for (const NotificationModels::Shop& shop : models.shops) {
      if (shop.end_time < shop.close_time) continue;
      // The key ends in the shop type's enum text, so renaming an enumerator also changes which
      // localized text is looked up. Parse runs in both modes, so the icons change even when the
      // notification is only grouped for later.
      const std::string text = pass.Parse(GlobalData::GetLocalizeText(
          "PUSH_Notification_NewShop_" + KVL::EnumText::ToString(shop.type)));
      if (models.shop_individual) {
        pass.Schedule(text, pass.Delay(shop.close_time));
      } else {
        grouped.push_back({pass.Delay(shop.close_time), text});
      }
    }
  }

  if (pass.Enabled(Flag::FreeGacha)) {
    // Free draws join the shop group only when shops are not notified one by one and the build is
    // WL or CN. Elsewhere each draw is scheduled at once.
    const bool groupGacha =
        !models.shop_individual && GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN});
    for (const NotificationModels::Gacha& gacha : models.gachas) {
      // A draw that can be taken now has nothing to wait for, and one without a next time has no
      // moment to announce.
      if (!gacha.free_enable || gacha.free_available_now || !IsSet(gacha.next_free_time)) continue;
      const std::string text = pass.Parse(
          GlobalData::GetLocalizeText("PUSH_Notification_EnabledFreeGacha", gacha.gacha_name));
      if (groupGacha) {
        grouped.push_back({pass.Delay(gacha.next_free_time), text});
      } else {
        pass.Schedule(text, pass.Delay(gacha.next_free_time));
      }
    }
  }

  if (pass.Enabled(Flag::ArenaLabOpenTime) && IsSet(models.arena_lab_next_open)) {
    pass.ScheduleKey("PUSH_Notification_ArenaLabDailyOpen", models.arena_lab_next_open);
  }
  // Needs a guild, and both the smallest and the largest date count as no begin time.
  if (pass.Enabled(Flag::RaidCrackBossNextBegin) && models.guild_idx > 0 &&
      IsSet(models.crack_boss_next_begin) &&
      models.crack_boss_next_begin != KVL::DateTime::MaxValue()) {
    pass.ScheduleKey("PUSH_Notification_RaidCrackBossNextBegin", models.crack_boss_next_begin);
  }
  if (pass.Enabled(Flag::DispatchComplete) &&
      models.dispatch_first_complete != KVL::DateTime::MaxValue() &&
      models.dispatch_first_complete > now) {
    pass.ScheduleKey("PUSH_Notification_DispatchComplete", models.dispatch_first_complete);
  }

  // Entries due in the same second merge into one notification with the common text. Times 600,
  // 600 and 900 give the common text at 600, then the third entry's own text at 900. Being
  // scheduled last, they take the icons in force at the end of the pass.
  std::stable_sort(
      grouped.begin(), grouped.end(),
      [](const ShopPushList& a, const ShopPushList& b) { return a.push_time < b.push_time; });
  while (!grouped.empty()) {
    // A copy, because the partition moves the elements and the erase destroys them while the
    // values are still needed.
    const ShopPushList first = grouped.front();
    // Moves the entries of this second to the back and keeps the rest in sorted order, so the
    // front is again the earliest. The first entry matches itself, so each round removes at least
    // one and the loop ends.
    const auto same = std::stable_partition(
        grouped.begin(), grouped.end(),
        [&](const ShopPushList& e) { return e.push_time != first.push_time; });
    const long removed = std::distance(same, grouped.end());
    grouped.erase(same, grouped.end());
    pass.Schedule(removed > 1 ? GlobalData::GetLocalizeText("PUSH_Notification_EnabledShopCommon")
                              : first.push_message,
                  first.push_time);
  }
  return pass.Take();
}

// Cancels everything at once, since the ids made in NotificationSchedule are not kept anywhere.
void QVRNative::DeleteLocalNotification() {
  engine::sdk::LocalNotificationService::Instance().CancelAll();
}

void QVRNative::CreateLocalNotification() {
  // Cancelling comes first so that a new pass replaces the previous one instead of adding
  // duplicates to it.
  DeleteLocalNotification();
  // One reading of the clock serves both the models and the delays, so the two agree on what is
  // still ahead.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (const PlannedNotification& n : PlanLocalNotifications(ReadNotificationModels(now), now)) {
    NotificationSchedule(n.title, n.text, n.small_icon, n.large_icon, n.seconds);
  }
}

// Gathers the account's state into plain values, so that planning needs only these, the current
// time and the localized texts and region.
QVRNative::NotificationModels QVRNative::ReadNotificationModels(KVL::DateTime now) {
  NotificationModels models;
  const PlayerData& player = PlayerData::Instance();
  // The account keeps the offered word private; its bits are read one by one.
  for (int bit = 0; bit < 31; ++bit) {
    // Bits 0 to 30 are tried; the sign bit of the 32-bit word is left out.
    const int32_t one = int32_t{1} << bit;
    if (player.HasSettingNotificationFlag(static_cast<eSettingNotificationFlag>(one)))
      models.offered_flags |= one;
  }
  models.chosen_flags = static_cast<int32_t>(SaveData::Instance().NotificationFlag());
  models.shop_individual =
      player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::LocalPushShopIndividual);

  for (ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::RP, ePOINT_TYPE::RP2, ePOINT_TYPE::RP3,
                           ePOINT_TYPE::TP, ePOINT_TYPE::AP}) {
    const PlayerData::PointData& data = player.GetPointData(type);
    NotificationModels::Point point;
    point.type = type;
    point.current = data.m_Point;
    point.max = data.m_MaxPoint;
    point.last_charge_time = data.m_LastChargeTime;
    // Without a charge config the step time and size stay zero, and PointFullTime then returns no
    // time.
    if (const CS_PointChargeConfig* charge = player.GetPointChargetConfig(type)) {
      point.auto_charge_time = charge->auto_charge_time;
      point.auto_charge_count = charge->auto_charge_count;
    }
    point.display_limit = player.GetMaxEnablePointTime(type, now);
    models.points.push_back(point);
  }

  const PlayerCardData& cards = PlayerCardData::Instance();
  models.card_piece_refresh_time = cards.CardPieceExtractionRefreshTime();
  models.cpextraction_maintain_hour = cards.mCardPieceExtractionConfig().cpextraction_maintain_hour;

  for (const CS_ItemShopShortData& shop : PlayerShopData::Instance().mShopShortDatas) {
    // Filled by position, so the order must follow the Shop struct; its two dates could be swapped
    // without a compile error.
    models.shops.push_back({shop.shop_type, shop.end_time, shop.close_time});
  }
  const PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
  for (const CS_GachaShopGoods& goods : gacha.mGachaShopGoodsList) {
    // Also by position: the two bools, enabled and available now, would swap silently.
    models.gachas.push_back({goods.gacha_name, goods.IsFreeEnable(), gacha.IsFreeGachaNow(goods),
                             gacha.GetNextFreeGachaTime(goods)});
  }

  PlayerContentNeighbours content;
  models.arena_lab_next_open = content.ArenaLabNextOpenTime(now);
  models.guild_idx = content.CheckedGuildIdx();
  models.crack_boss_next_begin = content.CrackBossNextBeginTime();
  models.dispatch_first_complete = content.DispatchFirstMissionCompleteTime();
  return models;
}

void QVRNative::NotificationSchedule(const std::string& title, const std::string& text,
                                     const std::string& small_icon, const std::string& large_icon,
                                     int seconds) {
  // The delay was measured on the game's clock and is added here to the device's, so a difference
  // between the two clocks does not shift the wait.
  const KVL::DateTime fire = KVL::DateTime::Now().AddSeconds(seconds);
  const KVL::DateTime utc = KVL::DateTime::UtcNow();
  const std::string stamp = KVL::Format("{0}{1}{2}{3}{4}{5}{6}", utc.Year(), utc.Month(), utc.Day(),
                                        utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
  // The remainder is taken before abs, which keeps abs away from the smallest int32, whose
  // positive does not fit. The sum stays near one billion, well inside int32. Notifications made
  // in the same millisecond share the hash, and the random part tells them apart.
  const int32_t id = std::abs(TextHash(stamp) % 1'000'000'000) + mRandom.NextRange(1, 10'000);
  // Drops a fire time earlier than one millisecond after the Unix epoch.
  if (fire.ToUniversalTime().Ticks() - KVL::DateTime::UnixEpochTicks <
      KVL::TimeSpan::TicksPerMillisecond)
    return;
  engine::sdk::LocalNotificationService::Notification notification;
  notification.title = title;
  notification.text = text;
  notification.smallIcon = small_icon;
  notification.largeIcon = large_icon;
  notification.fireTime = fire;
  // A failure to schedule one notification is logged and swallowed, so the rest of the pass still
  // goes out.
  try {
    engine::sdk::LocalNotificationService::Instance().Schedule(notification,
                                                               Notification_CHANNEL_ID, id);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("QVRNative.NotificationSchedule: ") + e.what());
  }
}
