/*
 * Checks the shop, gacha, membership and event records through their public fields and methods.
 * The helpers at the top build windows and buffs, and each test then changes one field at a time
 * to show which one decides the answer. Times are fixed values passed in as now, often equal to a
 * window's end, to hold the rule that the end is excluded.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_FreeGachaData.h"
#include "net/messages/CS_GachaProductDetailData.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "net/messages/CS_IAPPackagePopupData.h"
#include "net/messages/CS_ItemShopBanner.h"
#include "net/messages/CS_ItemShopShortAlarmData.h"
#include "net/messages/CS_MembershipBuffData.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_MembershipData.h"
#include "net/messages/CS_MembershipPackageInfo.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventRewardData.h"
#include "net/messages/CS_PlayerEventTimeTakeInfo.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "net/messages/CS_TimeData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObjectPlayerData.h"

namespace {

using KVL::DateTime;

// Works for any record with begin_time and end_time, so event, banner and alarm windows are all
// built the same way. The caller names the type, as it cannot be deduced from the arguments.
template <class T>
T Window(DateTime begin, DateTime end) {
  T window;
  window.begin_time = begin;
  window.end_time = end;
  return window;
}

CS_MembershipBuffData Buff(eMembershipType type, float value) {
  CS_MembershipBuffData buff;
  buff.membership_type = type;
  buff.buff_value = value;
  return buff;
}

// The date is a placeholder, because daily_repeat makes the window use only the hours. The hours
// are not put in order, which lets a test build a reversed window.
CS_PlayerEventTimeTakeInfo Daily(int beginHour, int endHour) {
  auto info = Window<CS_PlayerEventTimeTakeInfo>(DateTime(2000, 1, 1, beginHour, 0, 0),
                                                 DateTime(2000, 1, 1, endHour, 0, 0));
  info.daily_repeat = true;
  return info;
}

TEST(ShopEventRecordsTest, ChargeSurcharges) {
  CS_PointChargePriceData price;
  // Without a list no step can be reached, so the answer is the largest 32-bit value.
  EXPECT_EQ(price.ChargePlusPrice(2), 2147483647);
  price.charge_plus_list.emplace();
  // The steps are unsorted and count 2 appears twice, so the lookup can rely neither on order nor
  // on unique counts.
  for (auto [count, cost] : {std::pair{5, 100}, std::pair{2, 50}, std::pair{2, 60}}) {
    auto& entry = price.charge_plus_list->emplace_back();
    entry.count = count;
    entry.price = cost;
  }
  // Charge 1 is below each step. Charges 2 and 4 use the first entry for count 2, which costs 50
  // rather than 60, and charges from 5 on cost 100.
  const std::pair<int, int> cases[] = {{1, 2147483647}, {2, 50}, {4, 50}, {5, 100}, {7, 100}};
  for (auto [charge, expected] : cases)
    EXPECT_EQ(price.ChargePlusPrice(charge), expected) << charge;
}

TEST(ShopEventRecordsTest, ShopAndGachaSwitches) {
  CS_GachaShopGoods goods;
  EXPECT_FALSE(goods.IsFreeEnable());
  // A cooldown above zero is what switches the free draw on; the default goods have none.
  goods.free_cooltime = 600;
  EXPECT_TRUE(goods.IsFreeEnable());
  // A limit of -1 means unlimited.
  goods.limited_count = -1;
  EXPECT_FALSE(goods.IsLimited());

  CS_ItemShopBanner banner;
  const DateTime now(2024, 5, 1, 12, 0, 0);
  // A banner without a time condition is always enabled. The window set next ends exactly at now,
  // which already disables it.
  EXPECT_TRUE(banner.IsEnabled(now));
  banner.time_condition = Window<CS_TimeData>(DateTime(2024, 5, 1), now);
  EXPECT_FALSE(banner.IsEnabled(now));

  auto alarm = Window<CS_ItemShopShortAlarmData>(DateTime(2024, 5, 1), DateTime(2024, 5, 2));
  // Now lies inside the window, yet the alarm stays invalid until it has a text to show.
  EXPECT_FALSE(alarm.IsValid(now));
  alarm.alarm_text = "sale";
  EXPECT_TRUE(alarm.IsValid(now));

  CS_FreeGachaData free;
  free.limited_gacha_count = 3;
  free.last_free_gacha_time = now;
  free.Clear();
  // Clear must bring every compared field back to its default, so the whole record is checked
  // against a fresh one.
  EXPECT_EQ(free, CS_FreeGachaData{});

  CS_GachaProductDetailData detail;
  detail.description_list = std::vector<std::string>{"a"};
  detail.reward_list.emplace(1);
  const auto copy = detail.CopyWithoutDescription();
  // Only the descriptions are dropped from the copy; the single reward must still be there.
  EXPECT_FALSE(copy.description_list.has_value());
  EXPECT_EQ(copy.reward_list->size(), 1u);
}

TEST(ShopEventRecordsTest, Membership) {
  CS_MembershipData membership;
  const DateTime now(2024, 5, 1, 12, 0, 0);
  // The membership ran out at 11:00 and now is 12:00, but the last receipt check was at 10:00,
  // before the expiry, so it still counts as active. Once the check time reaches the expiry
  // itself, the membership is over.
  membership.expire_time = DateTime(2024, 5, 1, 11, 0, 0);
  membership.last_receipt_check_time = DateTime(2024, 5, 1, 10, 0, 0);
  EXPECT_TRUE(membership.IsActived(now));
  membership.last_receipt_check_time = membership.expire_time;
  EXPECT_FALSE(membership.IsActived(now));

  CS_MembershipBuffInfo buff;
  EXPECT_EQ(buff.GetTypeFlags(), 0);
  // Gold comes first to show that the flags do not depend on list order: 2 and 1 combine to 3.
  buff.membership_data_list = {
      {Buff(eMembershipType::Gold, 0.2f), Buff(eMembershipType::Silver, 0.1f)}};
  EXPECT_EQ(buff.GetTypeFlags(), 3);
  EXPECT_FLOAT_EQ(buff.GetBuffValue(eMembershipType::Silver), 0.1f);
  // An entry of type None adds no flag, and asking for Gold, now absent, gives 0.
  buff.membership_data_list = {{Buff(eMembershipType::None, 0.5f)}};
  EXPECT_EQ(buff.GetTypeFlags(), 0);
  EXPECT_EQ(buff.GetBuffValue(eMembershipType::Gold), 0.0f);

  CS_IAPPackagePopupData popup;
  const auto condition = static_cast<eIAPPackagePopupCondition>(3);
  EXPECT_FALSE(popup.IsExistCondition(condition));
  // The match is put only in the seconds list, which proves that the search goes on past the
  // absent first list.
  popup.seconds_condition_list.emplace().emplace_back().condition = condition;
  EXPECT_TRUE(popup.IsExistCondition(condition));

  CS_MembershipPackageInfo package;
  EXPECT_EQ(package.FindRenewData(1), nullptr);
  package.renew_info_list.emplace(2);
  (*package.renew_info_list)[0].idn = 1;
  (*package.renew_info_list)[1].idn = 2;
  EXPECT_EQ(package.FindRenewData(2)->idn, 2);
}

TEST(ShopEventRecordsTest, EventSectionsAndProgress) {
  CS_UEventDetailData detail;
  // GameBuff has no section data of its own here, so it is neither valid nor searchable.
  detail.section_type = eUEventSectionType::GameBuff;
  EXPECT_FALSE(detail.IsValid());
  EXPECT_EQ(detail.FindObject(1), nullptr);
  detail.section_type = eUEventSectionType::DayMission;
  EXPECT_FALSE(detail.IsValid());
  // DayMission reads its objects from mileage_data. The object sits in the second slot, so its
  // position differs from its idx of 4.
  detail.mileage_data.emplace().value_list.resize(2);
  detail.mileage_data->value_list[1].idx = 4;
  EXPECT_TRUE(detail.IsValid());
  EXPECT_TRUE(detail.HasMileageReward());
  // Comparing addresses shows that the stored object itself is returned, not a copy.
  EXPECT_EQ(detail.FindObject(4), &detail.mileage_data->value_list[1]);

  CS_UEventObjectPlayerData progress;
  progress.current_value = 7;
  // IsPassTaked is set along with the two marks that a reset clears, so the check below can show
  // that it survives.
  progress.flags = eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked |
                   eUEventObjectPlayerFlag::IsPassTaked;
  // Taking 10 from 7 must stop at 0 and not go negative.
  progress.RepeatReset(10);
  EXPECT_EQ(progress.current_value, 0);
  EXPECT_EQ(progress.flags, eUEventObjectPlayerFlag::IsPassTaked);
  progress.SetMileagePoint(12);
  EXPECT_EQ(progress.GetMileagePoint(), 12);
  progress.completed_time = DateTime(2024, 5, 1);
  progress.DailyReset(DateTime(2024, 5, 2));
  EXPECT_EQ(progress.begin_time, DateTime(2024, 5, 2));
  EXPECT_EQ(progress.completed_time, DateTime::MinValue());

  CS_UEventDayMissionInfo mission;
  // Without time data a mission is on day 1, active and never expired.
  EXPECT_EQ(mission.CurrentDay(DateTime(2024, 5, 1)), 1);
  EXPECT_TRUE(mission.IsActive(DateTime(2024, 5, 1)));
  EXPECT_FALSE(mission.IsExpired(DateTime(2024, 5, 1)));
  auto& time = mission.time_data.emplace();
  // Just over an hour passes until the check at 00:10, but the date changes once, so the mission
  // is on day 2.
  time.actived_time = DateTime(2024, 4, 30, 23, 0, 0);
  time.in_active_time = DateTime(2024, 5, 5);
  time.close_time = DateTime(2024, 5, 6);
  EXPECT_EQ(mission.CurrentDay(DateTime(2024, 5, 1, 0, 10, 0)), 2);
  // Both limits take effect at their exact moment: activity ends at in_active_time and expiry
  // starts at close_time.
  EXPECT_FALSE(mission.IsActive(DateTime(2024, 5, 5)));
  EXPECT_TRUE(mission.IsExpired(DateTime(2024, 5, 6)));
}

TEST(ShopEventRecordsTest, PlayerEventTakeWindows) {
  CS_PlayerEventRewardData reward;
  reward.time_take_info = Daily(12, 13);
  // When window is false the loop removes the time window from its copy of the reward; can is the
  // expected answer.
  struct Case {
    bool take_enable, already_taked, window;
    DateTime now;
    bool can;
  };
  const DateTime half(2024, 5, 1, 12, 30, 0);
  const DateTime one(2024, 5, 1, 13, 0, 0);
  // The end hour of 13:00 is already outside. An already taken reward is refused at 12:30 unless
  // take_enable is set, and take_enable in turn still obeys a window that exists. With no window,
  // take_enable alone decides.
  const Case cases[] = {
      {false, false, true, half, true},   {false, false, true, one, false},
      {false, true, true, half, false},   {true, true, true, half, true},
      {true, false, true, one, false},    {true, false, false, one, true},
      {false, false, false, half, false},
  };
  for (const Case& c : cases) {
    // Each row works on a copy, so removing the window in one row does not affect the next or the
    // checks after the loop.
    CS_PlayerEventRewardData r = reward;
    r.take_enable = c.take_enable;
    r.already_taked = c.already_taked;
    if (!c.window) r.time_take_info.reset();
    EXPECT_EQ(r.EnableTakeOnTime(c.now), c.can) << c.take_enable << c.already_taked << c.window;
  }
  // The stored 12:00 comes back on the date of now, not on its own date in 2000.
  EXPECT_EQ(reward.time_take_info->GetBeginTime(half), DateTime(2024, 5, 1, 12, 0, 0));
  // From 13:00 to 12:00 no time of day fits, so 12:30 is refused too.
  const CS_PlayerEventTimeTakeInfo reversed = Daily(13, 12);
  EXPECT_FALSE(reversed.EnableTakeOnTime(half));
  CS_PlayerEventData event;
  EXPECT_FALSE(event.HasTakeEnable(half));
  event.reward_list = {{reward}};
  EXPECT_TRUE(event.HasTakeEnable(half));
}

}  // namespace
