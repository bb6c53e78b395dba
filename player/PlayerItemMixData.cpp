/*
 * Answers whether a recipe may be mixed now, from two independent sources: the timed events of its
 * category and the count of mixes already made. The events are fetched on demand and grow stale
 * with the date or an event's end; the counts come with the login notification and are updated
 * record by record. IsItemMixOpenTimeAvaliable looks only at the events and IsEnableMix only at
 * the counts, so a caller who needs both conditions has to ask both.
 */
#include "player/PlayerItemMixData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/ItemMixInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerUiPort.h"

void PlayerItemMixData::SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {
  // Null makes IsNeedUpdateMixEventData true, so the events are fetched anew. The mix counts are
  // left alone until SetupFromLoginPost replaces them.
  events_.reset();
  ShowRewardName = true;
}

void PlayerItemMixData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mixed_ = notify.item_mixed_data_list.value_or(std::vector<CS_ItemMixData>{});
}

void PlayerItemMixData::UpdateItemMixEventData(bool reset,
                                               const std::vector<CS_ItemMixEventData>& events) {
  if (!events_) events_.emplace();
  if (reset) events_->clear();
  events_->insert(events_->end(), events.begin(), events.end());
  // Stamped for an empty answer too, so a day without events does not lead to a request on each
  // check.
  lastUpdate_ = TolvTime::REAL_TIME();
}

void PlayerItemMixData::UpdateItemMixedData(const CS_ItemMixData& data) {
  for (CS_ItemMixData& held : mixed_) {
    if (held.mix_idn == data.mix_idn) {
      // The whole record is replaced: mix_count is a total, not an amount to add.
      held = data;
      return;
    }
  }
  mixed_.push_back(data);
}

const CS_ItemMixData* PlayerItemMixData::FindItemMixedData(int32_t mix_idn) const {
  for (const CS_ItemMixData& held : mixed_) {
    if (held.mix_idn == mix_idn) return &held;
  }
  return nullptr;
}

bool PlayerItemMixData::IsNeedUpdateMixEventData() const {
  if (!events_) return true;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (record_time::DaysBetween(lastUpdate_, now) >= 1) return true;
  // An event that ends exactly now does not count as ended yet.
  return std::any_of(events_->begin(), events_->end(),
                     [&](const CS_ItemMixEventData& e) { return e.end_time < now; });
}

const CS_ItemMixEventData* PlayerItemMixData::FindEvent(int32_t category_idn) const {
  if (!events_) return nullptr;
  for (const CS_ItemMixEventData& event : *events_) {
    if (event.mix_category_idn == category_idn) return &event;
  }
  return nullptr;
}

KVL::DateTime PlayerItemMixData::GetItemMixEventEndTime(int32_t category_idn) const {
  const CS_ItemMixEventData* event = FindEvent(category_idn);
  return event == nullptr ? KVL::DateTime::MaxValue() : event->end_time;
}

bool PlayerItemMixData::IsItemMixOpenTimeAvaliable(int32_t category_idn, int32_t recipe_idn,
                                                   KVL::DateTime time) const {
  const CS_ItemMixEventData* event = FindEvent(category_idn);
  if (event == nullptr) return true;
  if (!event->IsAvailable(time)) return false;
  if (!event->open_time_list) return true;
  // Windows of other recipes are skipped, so a recipe without a window follows the event's own
  // times.
  return std::none_of(event->open_time_list->begin(), event->open_time_list->end(),
                      [&](const CS_ItemMixEventOpenTimeData& w) {
                        return w.mix_item_idn == recipe_idn && !w.IsAvaliable(time);
                      });
}

void PlayerItemMixData::ShowError(eItemMixExecuteResult result) {
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("ITEM_MIX_ERROR_" + KVL::EnumText::ToString(result)));
}

bool PlayerItemMixData::IsEnableMix(int32_t recipe_idn, int32_t& used, KVL::DateTime time) const {
  used = 0;
  const ItemMixInfo* info = ItemMixInfoManager::Instance().GetInfoByIntKey(recipe_idn);
  if (info == nullptr) return false;
  const CS_ItemMixData* mixed = FindItemMixedData(recipe_idn);
  switch (info->CountResetType) {
    case eItemMixCountResetType::Daily:
      // A record of an earlier date leaves used at 0, which is how the daily count starts again
      // without being cleared.
      if (mixed != nullptr && mixed->last_mix_time.Date() == time.Date()) used = mixed->mix_count;
      break;
    default:
      // Returns before the count is read, so used stays 0 for an unlimited recipe. The daily case
      // has no such exit: there a CountMax of 0 allows nothing.
      if (info->CountMax < 1) return true;
      if (mixed != nullptr) used = mixed->mix_count;
      break;
  }
  // With a CountMax of 3, a used count of 2 leaves 1 and allows the mix, 3 leaves 0 and refuses
  // it. The subtraction is done in 64 bits so that it cannot overflow.
  return static_cast<int64_t>(info->CountMax) - used > 0;
}

template class PlayerDataSingleton<PlayerItemMixData>;
