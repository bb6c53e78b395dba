/*
 * Answers which gacha goods can be drawn free or within a limit, how many draws remain and when
 * the next period starts. It joins two sources by gacha type: the goods of the shop configuration,
 * and the usage records filled at login and after draws. Stored counts are not reset when a day,
 * week or month ends; each query compares the record's last time with the present and ignores a
 * count from an earlier period. A type without a record counts as unused.
 */
#include "player/PlayerGachaShopData.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"

// Replaces all records, so an absent list leaves every type unused.
void PlayerGachaShopData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  records_ = notify.free_gacha_data_list.value_or(std::vector<CS_FreeGachaData>{});
}

// The flag is lowered on each call, even when the lists stay as they are.
void PlayerGachaShopData::UpdateGachaInfo(bool maintenance,
                                          const std::optional<CS_GachaShopConfig>& config) {
  HasFreeGachaEnable = false;
  if (maintenance || !config) {
    // Without goods, lookups by type find nothing and no free gacha is reported.
    mGachaShopGoodsList.clear();
    return;
  }
  // Without a reset the configuration brings no new lists, and the held ones stay in use.
  if (!config->is_reset) return;
  mGachaShopBannerList = config->banner_list.value_or(std::vector<CS_GachaShopBanner>{});
  mGachaShopGoodsList = config->goods_list.value_or(std::vector<CS_GachaShopGoods>{});
}

// Finds the record or adds one. The reference holds only until records_ next grows or is replaced.
CS_FreeGachaData& PlayerGachaShopData::RecordOf(int32_t gacha_type) {
  for (CS_FreeGachaData& record : records_) {
    if (record.gacha_type == gacha_type) return record;
  }
  CS_FreeGachaData& record = records_.emplace_back();
  record.gacha_type = gacha_type;
  // Both times start at MinValue because a record may be made by one kind of draw only. The other
  // kind must then still read as never used.
  record.last_free_gacha_time = KVL::DateTime::MinValue();
  record.last_limited_gacha_time = KVL::DateTime::MinValue();
  return record;
}

// Stores the server's totals as given, without adding, and leaves the limited fields alone.
void PlayerGachaShopData::UpdateFreeGacha(int32_t gacha_type, int32_t daily_free_count,
                                          KVL::DateTime last_time) {
  CS_FreeGachaData& record = RecordOf(gacha_type);
  record.daily_free_count = daily_free_count;
  record.last_free_gacha_time = last_time;
}

void PlayerGachaShopData::UpdateLimitedGacha(int32_t gacha_type, int32_t limited_count,
                                             KVL::DateTime last_time) {
  CS_FreeGachaData& record = RecordOf(gacha_type);
  record.limited_gacha_count = limited_count;
  record.last_limited_gacha_time = last_time;
}

void PlayerGachaShopData::UpdateGachaProductDetail(
    int32_t gacha_type, bool reset, const std::optional<CS_GachaProductDetailData>& detail) {
  // An absent detail erases the held one only on a reset; otherwise the held detail remains
  // current.
  if (!detail) {
    if (reset) details_.erase(gacha_type);
    return;
  }
  details_[gacha_type] = *detail;
}

// The pointer leads into the goods list and is lost when UpdateGachaInfo replaces or clears it.
const CS_GachaShopGoods* PlayerGachaShopData::GetGachaItem(int32_t gacha_type) const {
  for (const CS_GachaShopGoods& goods : mGachaShopGoodsList) {
    if (goods.gacha_type == gacha_type) return &goods;
  }
  return nullptr;
}

const CS_FreeGachaData* PlayerGachaShopData::GetGachaData(int32_t gacha_type) const {
  for (const CS_FreeGachaData& record : records_) {
    if (record.gacha_type == gacha_type) return &record;
  }
  return nullptr;
}

const CS_GachaProductDetailData* PlayerGachaShopData::GetGachaProductDetail(
    int32_t gacha_type) const {
  const auto found = details_.find(gacha_type);
  return found == details_.end() ? nullptr : &found->second;
}

bool PlayerGachaShopData::IsFreeGachaNow(const CS_GachaShopGoods& goods) const {
  if (!goods.IsFreeEnable()) return false;
  const CS_FreeGachaData* record = GetGachaData(goods.gacha_type);
  if (record == nullptr) return true;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The cooldown, in seconds, applies even across midnight. With 3600 after a draw at 10:00:00 it
  // refuses up to and including 11:00:00.
  if (now <= record->last_free_gacha_time.AddSeconds(goods.free_cooltime)) return false;
  // A maximum of 0 means no daily limit. With a maximum of 2 and a count of 2, the draw is refused
  // until the record's day has passed.
  return goods.daily_free_max_count == 0 || record->daily_free_count < goods.daily_free_max_count ||
         record_time::DaysBetween(record->last_free_gacha_time, now) >= 1;
}

bool PlayerGachaShopData::IsFreeGachaNow(int32_t gacha_type) const {
  const CS_GachaShopGoods* goods = GetGachaItem(gacha_type);
  return goods != nullptr && IsFreeGachaNow(*goods);
}

// Leaves the cooldown out, so it can be positive while IsFreeGachaNow is false. Goods without a
// daily limit report 1.
int32_t PlayerGachaShopData::GetRemainDailyFreeGachaCount(const CS_GachaShopGoods& goods) const {
  if (!goods.IsFreeEnable()) return 0;
  if (goods.daily_free_max_count == 0) return 1;
  const CS_FreeGachaData* record = GetGachaData(goods.gacha_type);
  if (record == nullptr ||
      record_time::DaysBetween(record->last_free_gacha_time, TolvTime::REAL_TIME()) >= 1) {
    return goods.daily_free_max_count;
  }
  return std::max(0, goods.daily_free_max_count - record->daily_free_count);
}

// MinValue means there is no cooldown to wait for. A used up daily count is not considered here.
KVL::DateTime PlayerGachaShopData::GetNextFreeGachaTime(const CS_GachaShopGoods& goods) const {
  const CS_FreeGachaData* record = GetGachaData(goods.gacha_type);
  if (record == nullptr || goods.free_cooltime <= 0) return KVL::DateTime::MinValue();
  return record->last_free_gacha_time.AddSeconds(goods.free_cooltime);
}

KVL::DateTime PlayerGachaShopData::WeeklyBeginTime(KVL::DateTime time, int start_day) {
  const int today = static_cast<int>(time.GetDayOfWeek());
  // Adding 7 keeps the remainder from going negative: for today 1 and start day 3, (1 - 3 + 7) % 7
  // = 5 days back. On the start day itself it is 0.
  const int back = (today - start_day + 7) % 7;
  return time.Date().AddDays(-back);
}

int32_t PlayerGachaShopData::GetRemainLimitedGachaCount(const CS_GachaShopGoods& goods,
                                                        KVL::DateTime now) const {
  const CS_FreeGachaData* record = GetGachaData(goods.gacha_type);
  // A record made by a free draw alone has no limited time yet, so the full count remains.
  if (record == nullptr || record->last_limited_gacha_time == KVL::DateTime::MinValue())
    return goods.limited_count;
  const KVL::DateTime last = record->last_limited_gacha_time;
  bool rolledOver = false;
  switch (goods.limited_cycle_type) {
    case eGACHA_LIMITED_CYCLE_TYPE::Daily:
      rolledOver = record_time::DaysBetween(last, now) >= 1;
      break;
    case eGACHA_LIMITED_CYCLE_TYPE::Weekly:
      // A draw at the very midnight that begins the week already counts towards the new week.
      rolledOver = last < WeeklyBeginTime(now, PlayerData::Instance().GetStartWeek());
      break;
    case eGACHA_LIMITED_CYCLE_TYPE::Monthly:
      // The year is compared too, or a draw in the same month a year ago would still count.
      rolledOver = last.Year() != now.Year() || last.Month() != now.Month();
      break;
    default:
      // Other cycle types never roll over, so their count stays used.
      break;
  }
  if (rolledOver) return goods.limited_count;
  // The limit may be lowered below what was already drawn: a limit of 5 with 7 used gives 0, not
  // -2.
  return std::max(0, goods.limited_count - record->limited_gacha_count);
}

KVL::DateTime PlayerGachaShopData::GetNextRefreshLimitedTime(const CS_GachaShopGoods& goods,
                                                             KVL::DateTime now) const {
  switch (goods.limited_cycle_type) {
    case eGACHA_LIMITED_CYCLE_TYPE::Daily:
      return now.Date().AddDays(1);
    case eGACHA_LIMITED_CYCLE_TYPE::Weekly:
      return WeeklyBeginTime(now, PlayerData::Instance().GetStartWeek()).AddDays(7);
    case eGACHA_LIMITED_CYCLE_TYPE::Monthly: {
      // Going to the first day before adding a month avoids short months: 31 January goes back 30
      // days to the 1st, then on to 1 February.
      const KVL::DateTime first = now.Date().AddDays(1 - now.Day());
      return first.AddMonths(1);
    }
    default:
      return KVL::DateTime::MinValue();
  }
}

// The text key ends in the cycle type's name, so each type shown needs its own text taking the
// remaining and the total count.
std::string PlayerGachaShopData::CreateLimitedCountInfoText(const CS_GachaShopGoods& goods,
                                                            KVL::DateTime now) const {
  return GlobalData::GetLocalizeText(
      "PAGE_GachaShop_LimitedCount_" + KVL::EnumText::ToString(goods.limited_cycle_type),
      GetRemainLimitedGachaCount(goods, now), goods.limited_count);
}

// Works from the goods and records at the time of the call and stops at the first free one.
bool PlayerGachaShopData::IsExistEnableFreeGacha() const {
  for (const CS_GachaShopGoods& goods : mGachaShopGoodsList) {
    if (IsFreeGachaNow(goods)) return true;
  }
  return false;
}

template class PlayerDataSingleton<PlayerGachaShopData>;
