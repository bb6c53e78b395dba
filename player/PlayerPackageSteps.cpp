// PlayerPackageData: the steps that fetch the package records before the package page or a
// package popup opens, the package-popup rules, and the pass purchase.
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerUiPort.h"

namespace {

using Callback = PlayerPackageData::delegatePopupCallback;

// The callback is optional, and calling an empty std::function would throw. The steps here pass 0
// when nothing was opened.
void Answer(const Callback& callback, int button) {
  if (callback) callback(button);
}

// The page records of the answer when the dispatch has not stored them (yet).
const CS_IAPPackagePageInfoData* FindIn(
    const std::optional<std::vector<CS_IAPPackagePageInfoData>>& list, int32_t idn) {
  // The result points into the list passed in, so it must be used or copied before the answer is
  // gone.
  if (!list) return nullptr;
  for (const CS_IAPPackagePageInfoData& record : *list) {
    if (record.package_idn == idn) return &record;
  }
  return nullptr;
}

// Sends the page-record request with input locked; then runs next with the answer.
bool FetchPageRecords(bool forced,
                      std::function<void(const G2C_InAppPackagePageInfoListGetAck&)> next) {
  // Returns whether the request was sent. If it was not, next does not run, so a caller that owes
  // someone an answer must give it on false.
  C2G_InAppPackagePageInfoListGet request;
  request.forced = forced;
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_InAppPackagePageInfoListGet,
                                               G2C_InAppPackagePageInfoListGetAck>(
      request, [next = std::move(next)](const G2C_InAppPackagePageInfoListGetAck& ack) {
        // Unlocked before next runs, because next may start the product load, which takes its own
        // lock.
        PlayerUiPort::Get().UnlockInput();
        next(ack);
      });
  // The handler unlocks only with an answer, so a failed send has to undo the lock here or input
  // would stay blocked.
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

// The store's products first (their prices show on the offers), under the activity indicator.
void AfterStoreProducts(std::function<void()> then) {
  PlayerUiPort::Get().LockInput();
  PlayerUiPort::Get().ShowActivityIndicator(true);
  // The load's result is ignored: then runs after a failed load too, so the page or popup does not
  // depend on the store's reply being a success.
  PlayerPlatformPort::Get().DoStoreProductLoad([then = std::move(then)](bool) {
    PlayerUiPort& ui = PlayerUiPort::Get();
    ui.UnlockInput();
    ui.ShowActivityIndicator(false);
    then();
  });
}

// Takes over the duty to answer the callback. An empty queue answers 0 at once and skips the
// product load.
void OpenQueue(std::vector<PackagePopupPairData> queue, Callback callback) {
  if (queue.empty()) {
    Answer(callback, 0);
    return;
  }
  AfterStoreProducts([queue = std::move(queue), callback]() mutable {
    // Once the popup opens, the callback is the popup's to call. It is answered here only if
    // opening failed, so that the caller does not wait forever.
    if (!PlayerUiPort::Get().OpenIAPPackage(queue, callback)) Answer(callback, 0);
  });
}

}  // namespace

void PlayerPackageData::UpdatePackagePopupSaveData(int32_t package_idn) {
  C2G_UpdatePackagePopupData request;
  request.package_idn = package_idn;
  // Counting has a side effect: it adds one showing and returns the new total, 1 after the first.
  // Call this method once per showing, or the server receives too high a count.
  request.update_count = CountPackagePopupShown(package_idn);
  PlayerNetwork::Send(request);
}

// The pointer leads into pageInfos_ and can dangle once that list changes, so callers copy the
// record if they need it later. Null means no record is held.
const CS_IAPPackagePageInfoData* PlayerPackageData::FindPageInfo(int32_t package_idn) const {
  for (const CS_IAPPackagePageInfoData& record : pageInfos_) {
    if (record.package_idn == package_idn) return &record;
  }
  return nullptr;
}

void PlayerPackageData::GoInAppPackagePage(int32_t focus_package_idn) {
  // Set before the request, so the focus is kept even when the page does not open.
  focusPackageIdn_ = focus_package_idn;
  FetchPageRecords(
      pageInfos_.empty(), [focus_package_idn](const G2C_InAppPackagePageInfoListGetAck& ack) {
        // Either source is enough, since the answer's records may not be in the model yet when
        // this handler runs. With both empty, the player gets a toast and the store is not asked.
        const bool held =
            !PlayerPackageData::Instance().PackagePageInfoDataList().empty() ||
            (ack.package_page_info_data_list && !ack.package_page_info_data_list->empty());
        if (!held) {
          PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("Main_NotRecommandPackage"));
          return;
        }
        AfterStoreProducts([focus_package_idn] {
          PlayerUiPort::Get().LoadPage("PAGE_InAppPackage", {focus_package_idn});
        });
      });
}

// A held record opens without a request, otherwise the records are fetched first. The callback
// gets 0 if no record turns up, the popup does not open or the request cannot be sent.
void PlayerPackageData::OpenPopupIAPPackage(int32_t package_idn, delegatePopupCallback callback) {
  const auto open = [callback](const CS_IAPPackagePageInfoData* record) {
    if (record == nullptr) {
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("Main_PackageInfoInvalidAlarm"));
      Answer(callback, 0);
      return;
    }
    // No popup rule led here, so the pair has no popup data. The record is copied into the queue,
    // which lets it outlive the list or answer it was found in.
    OpenQueue({PackagePopupPairData{std::nullopt, *record}}, callback);
  };
  if (const CS_IAPPackagePageInfoData* held = FindPageInfo(package_idn)) {
    open(held);
    return;
  }
  const bool sent =
      FetchPageRecords(false, [package_idn, open](const G2C_InAppPackagePageInfoListGetAck& ack) {
        // Looked up again because the handler runs later. The model's record is preferred, with
        // the answer's own list as fallback.
        const CS_IAPPackagePageInfoData* record =
            PlayerPackageData::Instance().FindPageInfo(package_idn);
        open(record ? record : FindIn(ack.package_page_info_data_list, package_idn));
      });
  // A failed send gives 0 without a toast; the toast is for an answer that lacks the record.
  if (!sent) Answer(callback, 0);
}

// Turns popup rules into one queue, in the order given. For rules 1, 2 and 3 with records for 1
// and 2, where 2 cannot be purchased, the queue holds just 1. If nothing is left, OpenQueue
// answers 0.
void PlayerPackageData::GoInAppPackagePOPUP(std::vector<CS_IAPPackagePopupData> popups,
                                            delegatePopupCallback callback) {
  const bool sent = FetchPageRecords(
      pageInfos_.empty(),
      [popups = std::move(popups), callback](const G2C_InAppPackagePageInfoListGetAck& ack) {
        const PlayerPackageData& model = PlayerPackageData::Instance();
        std::vector<PackagePopupPairData> queue;
        for (const CS_IAPPackagePopupData& popup : popups) {
          const CS_IAPPackagePageInfoData* record = model.FindPageInfo(popup.package_idn);
          if (record == nullptr)
            record = FindIn(ack.package_page_info_data_list, popup.package_idn);
          if (record != nullptr && record->is_purchase_enable)
            queue.push_back(PackagePopupPairData{popup, *record});
        }
        OpenQueue(std::move(queue), callback);
      });
  if (!sent) Answer(callback, 0);
}

// Tests the gates in condition_list, and the first that fails rejects the popup. A package without
// save data has not been shown, so its count and time gates pass. An empty list passes as well.
bool PlayerPackageData::PopupConditionsHold(const CS_IAPPackagePopupData& popup) const {
  const PlayerData& player = PlayerData::Instance();
  const CS_IAPPackagePopupSaveData* save = GetPackagePopupSaveData(popup.package_idn);
  const auto shown = [this](int32_t idn) {
    const CS_IAPPackagePopupSaveData* other = GetPackagePopupSaveData(idn);
    // Save data with a count of 0 still means not shown.
    return other != nullptr && other->popup_count > 0;
  };
  for (const CS_IAPPackagePopupConditionData& condition : popup.condition_list) {
    switch (condition.condition) {
      case eIAPPackagePopupCondition::PopupCount:
        // The value is the maximum number of showings: with 2, a count of 1 passes and a count of
        // 2 does not.
        if (save != nullptr && save->popup_count >= condition.value) return false;
        break;
      case eIAPPackagePopupCondition::ShowTimeMinutes:
        // The value is a pause in minutes since the last showing. Shown at 12:00 with 30, the
        // popup is held back until 12:30 and may appear again at exactly 12:30.
        if (save != nullptr &&
            save->last_popup_time.AddMinutes(condition.value) > TolvTime::REAL_TIME())
          return false;
        break;
      case eIAPPackagePopupCondition::AccountLevel:
        // The level itself is enough: a value of 20 lets level 20 through and stops 19.
        if (player.AccountLevel() < condition.value) return false;
        break;
      case eIAPPackagePopupCondition::PurchasedPackage:
        if (!IsPurchasedPackage(condition.value)) return false;
        break;
      case eIAPPackagePopupCondition::NotPurchasedPackage:
        if (IsPurchasedPackage(condition.value)) return false;
        break;
      case eIAPPackagePopupCondition::PopupPackageShown:
        if (!shown(condition.value)) return false;
        break;
      case eIAPPackagePopupCondition::PopupPackageNotShown:
        if (shown(condition.value)) return false;
        break;
      case eIAPPackagePopupCondition::ForcedDialogueCompleted:
        // The value is read as a dialogue type, and the popup waits while that dialogue is still
        // needed.
        if (player.NeedForcedDialogue(static_cast<eFORCED_DIALOGUE_TYPE>(condition.value)))
          return false;
        break;
      default:
        break;  // the events: matched by FindTriggeredPopups
    }
  }
  return true;
}

std::vector<CS_IAPPackagePopupData> PlayerPackageData::FindTriggeredPopups(
    eIAPPackagePopupCondition condition, int32_t value, int32_t value2,
    std::string_view name) const {
  // An event entry names what it waits for; a zero or empty field waits for any.
  const auto matches = [&](const CS_IAPPackagePopupConditionData& entry) {
    // The wildcard works on the entry's side only. An entry of 20 matches an event value of 20 but
    // not 0, while an entry of 0 matches both.
    return entry.condition == condition && (entry.value == 0 || entry.value == value) &&
           (entry.value2 == 0 || entry.value2 == value2) &&
           (entry.str_value.empty() || entry.str_value == name);
  };
  std::vector<CS_IAPPackagePopupData> triggered;
  for (const CS_IAPPackagePopupData& popup : popups_) {
    if (!popup.IsExistCondition(condition)) continue;
    bool hit = false;
    for (const CS_IAPPackagePopupConditionData& entry : popup.condition_list)
      hit = hit || matches(entry);
    // One matching entry in either list triggers the popup. The gates are read from condition_list
    // alone, so this second list adds triggers but no gates.
    if (popup.seconds_condition_list) {
      for (const CS_IAPPackagePopupConditionData& entry : *popup.seconds_condition_list)
        hit = hit || matches(entry);
    }
    if (hit && PopupConditionsHold(popup)) triggered.push_back(popup);
  }
  return triggered;
}

// True means that at least one popup was triggered, not that one opened; that outcome reaches the
// callback. On false the callback is not called, so the caller must carry on by itself.
bool PlayerPackageData::CheckPackagePopupShowCondition(eIAPPackagePopupCondition condition,
                                                       int32_t value, int32_t value2,
                                                       int32_t /*value3*/, std::string_view name,
                                                       delegatePopupCallback callback) {
  // Checked before any rule is matched, so an event during a dialogue sends no request and is not
  // kept for later.
  if (PlayerDialoguePort::Get().IsDialogueRunning()) return false;
  std::vector<CS_IAPPackagePopupData> triggered =
      FindTriggeredPopups(condition, value, value2, name);
  if (triggered.empty()) return false;
  GoInAppPackagePOPUP(std::move(triggered), std::move(callback));
  return true;
}

void PlayerPackageData::DoDCPassPurchase(
    const std::string& product_id, int32_t pass_idn,
    std::function<void(bool success, const std::string& error)> done) {
  PlayerUiPort::Get().LockInput();
  PlayerPlatformPort::Get().DoPurchaseProcess(
      product_id, [pass_idn, done](eInAppPurchaseResult result, const std::string& message) {
        PlayerUiPort::Get().UnlockInput();
        const bool bought = result == eInAppPurchaseResult::Success;
        if (bought) {
          CS_DCPassData pass;
          pass.dcpass_idn = pass_idn;
          // Recorded before done runs, so the caller already finds the pass when it asks
          // IsDCPassPurchased.
          PlayerPackageData::Instance().AddDCPass(pass);
        }
        // The error text is empty on success; for other results the platform's message is passed
        // on.
        if (done) done(bought, bought ? std::string{} : message);
      });
}
