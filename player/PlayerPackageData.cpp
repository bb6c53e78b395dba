/*
 * Keeps the store's server data and answers the questions of the store pages from it. Login
 * messages fill the passes, product ids, purchases and popup save records; the Update methods then
 * replace or merge the lists as further messages arrive. Records are joined by package_idn: a
 * popup rule, its save record and its page record are separate entries that the show-time and text
 * methods bring together. Expiry is judged by TolvTime::REAL_TIME(), partly when data arrives and
 * partly when it is read. The page's mark also depends on the daily marks of PlayerNoticeData.
 */
#include "player/PlayerPackageData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/AsciiText.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPlatformPort.h"

namespace {

// The login's product id list also carries two settings, recognised by these prefixes; the rest of
// such an entry is the value.
constexpr std::string_view kUrlMarker = "[#iapurl]";
constexpr std::string_view kNotifyMarker = "[#iapnid]";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test comes first, so a text shorter than the prefix never matches.
  return text.size() >= prefix.size() &&
         KVL::Ascii::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

void PlayerPackageData::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) {
  passes_ = ack.dcpass_data_list.value_or(std::vector<CS_DCPassData>{});
}

void PlayerPackageData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  // Cleared up front because the list may be absent or lack a marked entry, and values of an
  // earlier notification must not remain.
  productIds_.clear();
  purchaseCallbackUrl_.clear();
  purchaseNotifyId_.clear();
  if (notify.iap_product_ids) {
    for (const std::string& id : *notify.iap_product_ids) {
      if (StartsWithIgnoringCase(id, kUrlMarker)) {
        // Cutting by the marker's length works whatever the letter case: "[#IAPURL]abc" leaves
        // "abc". If several entries carry the same marker, the last one wins.
        purchaseCallbackUrl_ = id.substr(kUrlMarker.size());
      } else if (StartsWithIgnoringCase(id, kNotifyMarker)) {
        purchaseNotifyId_ = id.substr(kNotifyMarker.size());
      } else {
        productIds_.push_back(id);
      }
    }
  }
  subscriptionIds_ = notify.iap_subscription_ids.value_or(std::vector<std::string>{});
  purchased_ = notify.purchased_package_idn_list.value_or(std::vector<int32_t>{});
  popupSaves_ = notify.player_save_data.package_popup_savedata.value_or(
      std::vector<CS_IAPPackagePopupSaveData>{});
}

// ---- gem store

void PlayerPackageData::UpdateGemStoreList(
    eGemStoreFlag flags, const std::optional<std::vector<CS_GemStoreIAPData>>& products,
    const std::optional<std::vector<CS_GemStoreAdData>>& ads) {
  gemStoreFlags_ = flags;
  gemStore_ = products.value_or(std::vector<CS_GemStoreIAPData>{});
  if (ads) {
    for (const CS_GemStoreAdData& ad : *ads) {
      CS_GemStoreIAPData entry;
      // The prefix sets advertisements apart from store products in the shared list: ad_idn 5
      // becomes "[ADDATA]5".
      entry.product_id = std::string(kAdProductPrefix) + std::to_string(ad.ad_idn);
      entry.icon_id = ad.icon_id;
      entry.order_num = ad.order_num;
      gemStore_.push_back(std::move(entry));
    }
  }
  // Advertisements were appended after the products, so with equal order numbers the stable sort
  // keeps products first.
  std::stable_sort(gemStore_.begin(), gemStore_.end(),
                   [](const CS_GemStoreIAPData& a, const CS_GemStoreIAPData& b) {
                     return a.order_num < b.order_num;
                   });
}

void PlayerPackageData::UpdateGemStoreEventList(
    const std::optional<std::vector<CS_UEventData_GemStore>>& events) {
  gemStoreEvents_ = events;
  PlayerData& player = PlayerData::Instance();
  // Only the gem-store bit is cleared; the other update flags of the player stay set.
  player.CheckUpdateDataFlag2 &= ~eCheckUpdateDataFlag2::HasUEventGemStore;
}

const std::optional<std::vector<CS_UEventData_GemStore>>& PlayerPackageData::GemStoreEventList() {
  if (gemStoreEvents_) {
    const KVL::DateTime now = TolvTime::REAL_TIME();
    std::erase_if(*gemStoreEvents_, [&](const CS_UEventData_GemStore& e) {
      // An event whose end equals the current time already counts as ended.
      return e.time_data && e.time_data->end_time <= now;
    });
  }
  return gemStoreEvents_;
}

bool PlayerPackageData::CheckGemStoreEventAlarm(KVL::DateTime& nextCheck) {
  // Starting from the largest date lets each std::min below take over the first real time it
  // meets.
  nextCheck = KVL::DateTime::MaxValue();
  // This call also removes ended events, so the loop below meets only coming and running ones.
  const auto& events = GemStoreEventList();
  if (!events) return false;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const bool firstCounts = PlayerData::Instance().mGameConfig().HasFlag(
      eGameConfigFlag::DisableGemStoreEventAlarmFirstExclude);
  const PlayerEventData& progress = PlayerEventData::Instance();
  bool alarm = false;
  for (const CS_UEventData_GemStore& event : *events) {
    // A coming event raises no mark yet, but its start may change the answer. At 12:00, with an
    // open event ending at 15:00 and another starting at 13:00, the result is true and nextCheck
    // is 13:00.
    if (event.time_data && event.time_data->begin_time > now) {
      nextCheck = std::min(nextCheck, event.time_data->begin_time);
      continue;
    }
    const bool open = std::any_of(
        event.object_list.begin(), event.object_list.end(),
        [&](const CS_UEventObject_GemStore& object) {
          if (object.kind_type == eUEventObjectKindType::GemStoreFirst && !firstCounts)
            return false;
          const CS_UEventObjectPlayerData* record =
              progress.UEvent_FindObjectPlayerData(event.event_idn, object.idx);
          // An object without a player record has not been started, so it counts as not completed.
          return record == nullptr || !record->HasFlag(eUEventObjectPlayerFlag::IsCompleted);
        });
    if (!open) continue;
    alarm = true;
    // Reached only by events that raise the mark; the end of a fully completed event would not
    // change the answer.
    if (event.time_data) nextCheck = std::min(nextCheck, event.time_data->end_time);
  }
  return alarm;
}

// ---- packages and package pages

void PlayerPackageData::UpdatePackageNameList(
    const std::optional<std::vector<CS_IAPPackageNameData>>& list) {
  nameList_ = list.value_or(std::vector<CS_IAPPackageNameData>{});
  nameListTime_ = TolvTime::REAL_TIME();
  NeedUpdatePackageNameList = false;
}

void PlayerPackageData::UpdatePackageInfo(const CS_IAPPackageInfoData& info) {
  HasTakeEnable = false;
  for (CS_IAPPackageInfoData& held : packages_) {
    if (held.package_idn == info.package_idn) {
      // Overwriting in place keeps the package's position and one record per idn, on which
      // GetPackage relies.
      held = info;
      return;
    }
  }
  packages_.push_back(info);
}

void PlayerPackageData::UpdatePackageRewardTaked(int32_t package_idn, int32_t reward_idx) {
  for (CS_IAPPackageInfoData& held : packages_) {
    if (held.package_idn != package_idn || !held.reward_list) continue;
    for (CS_IAPPackageRewardInfoData& reward : *held.reward_list) {
      if (reward.reward_idx != reward_idx) continue;
      // CheckAlarm looks at both flags, so setting them together ends the mark for this reward at
      // once.
      reward.is_alreayd_taked = true;
      reward.is_take_enable = false;
    }
  }
}

bool PlayerPackageData::CheckAlarm(int32_t package_idn) const {
  const CS_IAPPackageInfoData* package = GetPackage(package_idn);
  if (package == nullptr || !package->reward_list) return false;
  return std::any_of(package->reward_list->begin(), package->reward_list->end(),
                     [](const CS_IAPPackageRewardInfoData& reward) {
                       return reward.is_take_enable && !reward.is_alreayd_taked;
                     });
}

bool PlayerPackageData::CheckAlarmPackgePage(std::string_view alarm_type) const {
  // The idn 0 makes the daily mark's key the bare alarm type. The mark shows until that type is
  // added for today, and again the next day.
  return HasPackagePageAlarm || PlayerNoticeData::Instance().IsEnableDailyAlarmData(alarm_type, 0);
}

const CS_IAPPackageInfoData* PlayerPackageData::GetPackage(int32_t package_idn) const {
  for (const CS_IAPPackageInfoData& held : packages_) {
    // The pointer leads into packages_, so it must not be kept across UpdatePackageInfo, which may
    // grow the vector, or DataReset.
    if (held.package_idn == package_idn) return &held;
  }
  return nullptr;
}

void PlayerPackageData::DropExpiredPages() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::erase_if(pageInfos_, [&](const CS_IAPPackagePageInfoData& page) {
    // A page with StateResetTime stays in the list after its end_time has passed.
    return !page.HasFlag(eIAPPackageFlag::StateResetTime) && page.end_time <= now;
  });
}

void PlayerPackageData::UpdateAllPackagePage(
    eIAPPackagePageFlag flag, const std::string& currency,
    const std::optional<std::vector<CS_IAPPackagePageInfoData>>& list) {
  pageFlag_ = flag;
  currency_ = currency;
  if (HasAnyFlag(flag, eIAPPackagePageFlag::IsReset)) pageInfos_.clear();
  if (list) pageInfos_.insert(pageInfos_.end(), list->begin(), list->end());
  // Dropping after the append also removes records that arrive already expired.
  DropExpiredPages();
  lastStateUpdate_ = TolvTime::REAL_TIME();
}

void PlayerPackageData::UpdatePackagePage(
    int32_t purchased_idn, const std::optional<CS_IAPPackagePageInfoData>& purchased,
    const std::optional<std::vector<CS_IAPPackagePageInfoData>>& list) {
  // Replaces the held record of the same idn or appends a new one, so pages keep their place in
  // the list after a purchase.
  const auto replace = [&](const CS_IAPPackagePageInfoData& record) {
    for (CS_IAPPackagePageInfoData& held : pageInfos_) {
      if (held.package_idn == record.package_idn) {
        held = record;
        return;
      }
    }
    pageInfos_.push_back(record);
  };
  if (purchased) {
    replace(*purchased);
    if (purchased->HasFlag(eIAPPackageFlag::PopupFirst)) {
      for (CS_IAPPackagePopupSaveData& save : popupSaves_) {
        // With the smallest date the show time lies far in the past, so
        // IsPackagePopupShowTimeInPAGE reports none until CountPackagePopupShown stamps a new
        // showing. The popup count is kept.
        if (save.package_idn == purchased_idn) save.last_popup_time = KVL::DateTime::MinValue();
      }
      if (!purchased->is_purchase_enable) {
        std::erase_if(popups_, [&](const CS_IAPPackagePopupData& popup) {
          return popup.package_idn == purchased_idn;
        });
      }
    }
  }
  // The purchase is remembered even when the server sent no record for it, and a repeated purchase
  // adds no second entry.
  if (std::find(purchased_.begin(), purchased_.end(), purchased_idn) == purchased_.end())
    purchased_.push_back(purchased_idn);
  if (list) {
    // Applied after the purchased record, so a list record of the same idn has the last word.
    for (const CS_IAPPackagePageInfoData& record : *list) replace(record);
  }
  DropExpiredPages();
  if (mNewPackageNotice && mNewPackageNotice->notice_list) {
    std::erase_if(*mNewPackageNotice->notice_list, [&](const CS_NewPackageNoticeData& notice) {
      return notice.package_idn == purchased_idn;
    });
  }
  lastStateUpdate_ = TolvTime::REAL_TIME();
}

bool PlayerPackageData::IsPurchasedPackage(int32_t package_idn) const {
  return std::find(purchased_.begin(), purchased_.end(), package_idn) != purchased_.end();
}

// ---- package popups

void PlayerPackageData::UpdatePackagePopupData(
    const std::optional<std::vector<CS_IAPPackagePopupData>>& list) {
  // Null means no news: the held popups and hasPopupList_ stay as they were. An empty list, by
  // contrast, empties the popups and still counts as received.
  if (!list) return;
  popups_ = *list;
  hasPopupList_ = true;
}

const CS_IAPPackagePopupSaveData* PlayerPackageData::GetPackagePopupSaveData(
    int32_t package_idn) const {
  for (const CS_IAPPackagePopupSaveData& save : popupSaves_) {
    if (save.package_idn == package_idn) return &save;
  }
  return nullptr;
}

int32_t PlayerPackageData::CountPackagePopupShown(int32_t package_idn) {
  CS_IAPPackagePopupSaveData* save = nullptr;
  for (CS_IAPPackagePopupSaveData& held : popupSaves_) {
    if (held.package_idn == package_idn) save = &held;
  }
  // The first showing creates the record, so the count returned is then 1. The pointer from
  // emplace_back is used only within this call, before the vector can grow again.
  if (save == nullptr) {
    save = &popupSaves_.emplace_back();
    save->package_idn = package_idn;
  }
  ++save->popup_count;
  save->last_popup_time = TolvTime::REAL_TIME();
  return save->popup_count;
}

KVL::DateTime PlayerPackageData::GetPackagePopupShowTimeEnd(int32_t package_idn) const {
  const CS_IAPPackagePopupSaveData* save = GetPackagePopupSaveData(package_idn);
  if (save == nullptr) return KVL::DateTime::MinValue();
  for (const CS_IAPPackagePopupData& popup : popups_) {
    if (popup.package_idn != package_idn) continue;
    for (const CS_IAPPackagePopupConditionData& condition : popup.condition_list) {
      if (condition.condition == eIAPPackagePopupCondition::ShowTimeMinutes) {
        // The first ShowTimeMinutes condition decides. A last popup at 12:00 with a value of 30
        // gives 12:30.
        return save->last_popup_time.AddMinutes(condition.value);
      }
    }
  }
  return KVL::DateTime::MinValue();
}

KVL::DateTime PlayerPackageData::IsPackagePopupShowTimeInPAGE(int32_t package_idn) const {
  const KVL::DateTime end = GetPackagePopupShowTimeEnd(package_idn);
  // At the exact end the time is already over, so the smallest date is returned.
  return end > TolvTime::REAL_TIME() ? end : KVL::DateTime::MinValue();
}

KVL::DateTime PlayerPackageData::GetRemainTimeExist() const {
  // TimeLimitedNextEndTime defaults to the largest date, so without pages or a time-limited
  // package the result is that date, meaning no end.
  KVL::DateTime earliest = TimeLimitedNextEndTime;
  for (const CS_IAPPackagePageInfoData& page : pageInfos_)
    earliest = std::min(earliest, page.end_time);
  return earliest;
}

// ---- passes

void PlayerPackageData::AddDCPass(const CS_DCPassData& pass) {
  // Removing the old entry first keeps one pass per idn; a renewed pass moves to the end of the
  // list.
  std::erase_if(passes_,
                [&](const CS_DCPassData& held) { return held.dcpass_idn == pass.dcpass_idn; });
  passes_.push_back(pass);
}

bool PlayerPackageData::IsDCPassPurchased(int32_t pass_idn) const {
  return std::any_of(passes_.begin(), passes_.end(),
                     [&](const CS_DCPassData& held) { return held.dcpass_idn == pass_idn; });
}

// ---- texts

std::string PlayerPackageData::GetInformationText(const CS_IAPPackagePageInfoData& record) const {
  std::string text = record.package_purchase_state;
  KVL::DateTime until = KVL::DateTime::MinValue();
  // A reset time or a real end takes precedence over the popup's show time. The largest date
  // stands for no end, and such a page gets a time only if it has PopupFirst and its popup window
  // is still running.
  if (record.HasFlag(eIAPPackageFlag::StateResetTime) ||
      record.end_time != KVL::DateTime::MaxValue()) {
    until = record.end_time;
  } else if (record.HasFlag(eIAPPackageFlag::PopupFirst)) {
    until = IsPackagePopupShowTimeInPAGE(record.package_idn);
  }
  // The smallest date means there is no time to show, so the state text goes out alone.
  if (until == KVL::DateTime::MinValue()) return text;
  const KVL::TimeSpan left = until - TolvTime::REAL_TIME();
  // The clock can pass the end while the record is still held, notably for StateResetTime pages;
  // the time left is then shown as zero and not as a negative span.
  return text + GlobalData::GetLocalizeText(
                    "PAGE_InAppPackage_StateAddedResetTime",
                    TolvTime::Parser(left < KVL::TimeSpan(0) ? KVL::TimeSpan(0) : left, false));
}

std::string PlayerPackageData::GetPriceText(std::string_view product_id,
                                            const std::string& currency, float price) const {
  if (HasAnyFlag(pageFlag_, eIAPPackagePageFlag::UseStoreData)) {
    std::string store = PlayerPlatformPort::Get().GetProductLocalizePrice(product_id);
    // An empty store price falls through to the localized text below, so a price is shown even
    // when the store has none for this product.
    if (!store.empty()) return store;
  }
  return GlobalData::GetLocalizeText("COMMON_" + currency, price);
}

// Purchases, popup save records, passes and product ids are kept, since they arrive with the login
// messages and not with the lists cleared here.
void PlayerPackageData::DataReset() {
  packages_.clear();
  pageInfos_.clear();
  popups_.clear();
  // Clearing this together with the popups makes HasPackagePopupList report that a list is needed
  // again.
  hasPopupList_ = false;
  nameList_.clear();
  gemStore_.clear();
  gemStoreEvents_.reset();
  mNewPackageNotice.reset();
  NeedUpdatePackageNameList = true;
}

// The header declares this instantiation extern, so this is the one place that provides the
// singleton's code; without it the program would not link.
template class PlayerDataSingleton<PlayerPackageData>;
