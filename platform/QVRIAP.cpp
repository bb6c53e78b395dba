// QVRIAP's purchases: the package check, store purchases, the answer handling, the consume steps
// and restores. Its pending records are in QVRIAPSaveData.cpp.
#include "platform/QVRIAP.h"

#include <algorithm>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/sdk/PurchasingPackage.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "net/dispatch/Network.h"
#include "net/messages/ShopMessages.h"
#include "platform/PlatformShell.h"
#include "platform/QVRIAPStore.h"
#include "player/PlayerData.h"
#include "player/PlayerPackageData.h"
#include "ui/POPUP_Message.h"

namespace {

using Result = eInAppPurchaseResult;

// Goes down to the second: 5 March 2024, 14:07:09 gives "20240305140709". It is the varying part
// of payloads and of develop transaction ids.
std::string PurchaseTime() {
  return TolvTime::REAL_TIME().ToString("yyyyMMddHHmmss");
}

// For these two reasons the store may already hold a purchase of the product, so the failure path
// tries to recover it before it drops the saved record.
bool IsPendingOrDuplicate(engine::sdk::PurchaseFailureReason reason) {
  return reason == engine::sdk::PurchaseFailureReason::ExistingPurchasePending ||
         reason == engine::sdk::PurchaseFailureReason::DuplicateTransaction;
}

}  // namespace

QVRIAP::QVRIAP() = default;

// Folds the configured store type into the kinds this class can buy through. Types without a case,
// QuickSDK among them, become None, and the purchase and restore entries then answer "Invalid
// Store".
QVRIAP::StoreKind QVRIAP::CurrentStore() {
  switch (GlobalData::g_StoreType()) {
    case eAppStoreType::Google:
      return StoreKind::Google;
    case eAppStoreType::Apple:
      return StoreKind::Apple;
    case eAppStoreType::Develop:
      return StoreKind::Develop;
    default:
      return StoreKind::None;
  }
}

// Answers true within the call without asking the store; the product lists are handed over later,
// when WithStartedStore starts the component.
void QVRIAP::DoStoreProductLoad(const delegateQVRIAPLoadProduct& load_handler) {
  if (load_handler) load_handler(true);
}

std::string QVRIAP::GetProductLocalizePrice(const std::string& product_id) {
  std::string currency;
  float price = 0.0f;
  return GetProductLocalizePrice(product_id, currency, price);
}

// An empty string means that no price is known. On the early returns real_currency and real_price
// keep the caller's values, so test the returned text before using them.
std::string QVRIAP::GetProductLocalizePrice(const std::string& product_id,
                                            std::string& real_currency, float& real_price) {
  const StoreKind store = CurrentStore();
  if (store != StoreKind::Google && store != StoreKind::Apple) return {};
  QVRIAPStore* component = QVRIAPStore::Instance();
  return component != nullptr
             ? component->GetProductLocalizedPrice(product_id, real_currency, real_price)
             : std::string();
}

// ---- package check

void QVRIAP::SendPackagePurchaseCheck(int32_t package_idn,
                                      delegateQVRIAPPackageCheckResult result_handler) {
  // The waiting handler sits in a member, not in the request's callback. The answer and the failed
  // send both take it out with exchange, so it is called at most once.
  OnQVRIAPPackageCheckResultHandler = std::move(result_handler);
  C2G_PackagePurchaseCheck request;
  request.package_idn = package_idn;
  request.membership_type = eMembershipType::None;
  if (!Network::Instance().SendPacket<C2G_PackagePurchaseCheck, G2C_PackagePurchaseCheckAck>(
          std::move(request),
          [this](const G2C_PackagePurchaseCheckAck& ack) { OnPackagePurchaseCheckAck(ack); })) {
    // Not sent: the caller still hears that the package cannot be bought now.
    delegateQVRIAPPackageCheckResult handler =
        std::exchange(OnQVRIAPPackageCheckResultHandler, nullptr);
    if (handler) handler(Result::Failed, "", "");
  }
}

// The member is emptied before the call, so a handler that starts another check does not have its
// new handler wiped afterwards.
void QVRIAP::OnPackagePurchaseCheckAck(const G2C_PackagePurchaseCheckAck& ack) {
  delegateQVRIAPPackageCheckResult handler =
      std::exchange(OnQVRIAPPackageCheckResultHandler, nullptr);
  if (handler) handler(ack.result, ack.message, ack.product_id);
}

// ---- purchases

void QVRIAP::DoPurchaseProcess(const std::string& product_id, delegateQVRIAPResult iap_result) {
  const StoreKind store = CurrentStore();
  switch (store) {
    case StoreKind::Google:
    case StoreKind::Apple:
      StartStorePurchase(store, product_id, std::move(iap_result));
      return;
    case StoreKind::Develop:
      SendInAppPurchaseDevelop(product_id, std::move(iap_result));
      return;
    case StoreKind::None:
      break;
  }
  // Reached only for StoreKind::None; the other kinds have returned and passed the handler on.
  if (iap_result) iap_result(Result::Failed, "Invalid Store");
}

void QVRIAP::DoSubscriptionProcess(const std::string& product_id,
                                   const std::string& /*replace_product_id*/,
                                   delegateQVRIAPResult iap_result,
                                   delegateSubscriptionConsumed subscrption_consumed_callback) {
  // Tested before the consumed handler is stored; otherwise a refused subscription would leave its
  // handler behind for a later purchase to find.
  if (CurrentStore() == StoreKind::None) {
    if (iap_result) iap_result(Result::Failed, "Invalid Store");
    return;
  }
  // Kept in a member until PurchaseFinished, which calls it with the server's membership answer or
  // drops it when there is none.
  OnQVRIAPSubscriptionConsumedHandler = std::move(subscrption_consumed_callback);
  DoPurchaseProcess(product_id, std::move(iap_result));
}

// Runs ready only once the store component exists and its Init has reported Success; otherwise
// iap_result hears the reason and ready is not called. Init answers through a callback, so ready
// must own whatever it uses, which is why its callers capture by value.
void QVRIAP::WithStartedStore(const delegateQVRIAPResult& iap_result,
                              std::function<void(QVRIAPStore&)> ready) {
  QVRIAPStore* component = QVRIAPStore::Instance();
  if (component == nullptr) {
    if (iap_result) iap_result(Result::Failed, GlobalData::GetLocalizeText("IAP_Error_Disabled"));
    return;
  }
  const std::vector<std::string> consumables = PlayerPackageData::Instance().ProductIds();
  const std::vector<std::string> subscriptions = PlayerPackageData::Instance().SubscriptionIds();
  component->Init(&consumables, &subscriptions,
                  [iap_result, ready = std::move(ready)](Result init, const std::string& text) {
                    if (init != Result::Success) {
                      if (iap_result) iap_result(init, text);
                      return;
                    }
                    // The component may be gone by the time its start answers.
                    QVRIAPStore* started = QVRIAPStore::Instance();
                    if (started == nullptr) {
                      if (iap_result)
                        iap_result(Result::Failed,
                                   GlobalData::GetLocalizeText("IAP_Error_Disabled"));
                      return;
                    }
                    ready(*started);
                  });
}

// Wraps StorePurchaseConsume as the callback that travels with a request to its answer. A request
// sent with nullptr instead has its records finished inside OnInAppPurchaseAck.
QVRIAP::delegateIAPConsume QVRIAP::StoreConsumeHandler() {
  return [this](bool is_restore, std::vector<IAPSaveData> records, delegateQVRIAPResult handler,
                const std::string& fails) {
    StorePurchaseConsume(is_restore, std::move(records), std::move(handler), fails);
  };
}

// The road of a store purchase: start the store, save a record, buy, put the transaction and
// receipt into that record, then send it to the server. The record is removed when the server's
// answer finishes or refuses it, or when the store reports a failure with nothing to recover.
void QVRIAP::StartStorePurchase(StoreKind store, const std::string& product_id,
                                delegateQVRIAPResult iap_result) {
  WithStartedStore(iap_result, [this, store, product_id, iap_result](QVRIAPStore& started) {
    // Device "abc" at 14:07:09 on 5 March 2024 gives "abc_20240305140709". The store's callback
    // uses it with the product id to find this purchase's record among others of the same product.
    const std::string payload =
        KVL::Format("{0}_{1}", engine::Application::deviceUniqueIdentifier(), PurchaseTime());
    // Written before the store is asked, so that a paid purchase outlives a crash.
    AddSaveData_Store(product_id, "", payload, "", false, false);
    started.BuyProduct(
        product_id, payload,
        [this, store, product_id, payload, iap_result](
            const engine::sdk::Product* product, bool is_success, const std::string& error_message,
            engine::sdk::PurchaseFailureReason reason) {
          const delegateIAPConsume consume = StoreConsumeHandler();
          const bool carriesTransaction = product != nullptr && !product->transactionID.empty();
          // A pending or duplicate failure that still carries a transaction id is treated as a
          // success: the server, not the store's failure code, decides whether it is granted.
          if (is_success || (IsPendingOrDuplicate(reason) && carriesTransaction)) {
            IAPSaveData* record = nullptr;
            // The loop does not stop at a match, so the newest record with this product and
            // payload is the one used.
            for (IAPSaveData& r : mSavedIAPList) {
              if (r.product_id == product_id && r.payload == payload) record = &r;
            }
            if (record == nullptr) {
              // The record can have gone while the store was busy; a new one is then written, so
              // the transaction is saved before it is sent. The back() below relies on the new
              // record being appended at the end.
              AddSaveData_Store(product_id, product->transactionID, payload, product->receipt,
                                false, false);
              record = &mSavedIAPList.back();
            } else {
              record->transaction_id = product->transactionID;
              record->receipt = product->receipt;
              DoSave();
            }
            // Sends a copy of the record, so later changes to mSavedIAPList do not touch the
            // request.
            SendInAppPurchase(false, {*record}, iap_result, consume);
            return;
          }
          const std::string failure =
              KVL::Format("{0}({1})", error_message, engine::sdk::ToString(reason));
          // Only failures without a transaction id get here, so there is nothing to send yet; a
          // store restore may bring the transaction back.
          if (IsPendingOrDuplicate(reason)) {
            // The two flags work in opposite directions: on Google a restore runs unless
            // GoogleRestoreDisable is set, on Apple only when IAPRestoreLegacy is set.
            // DoPurchaseRestore repeats this choice, so change both together.
            const bool restore = store == StoreKind::Google
                                     ? !PlayerData::Instance().HasFlag_CheckUpdateData4(
                                           eCheckUpdateDataFlag4::GoogleRestoreDisable)
                                     : PlayerData::Instance().HasFlag_CheckUpdateData4(
                                           eCheckUpdateDataFlag4::IAPRestoreLegacy);
            if (restore) {
              if (QVRIAPStore* component = QVRIAPStore::Instance()) {
                component->RestoreTransactions(iap_result, consume);
              } else if (iap_result) {
                iap_result(Result::Failed, failure);
              }
              // Leaves the saved record in place, since the restored transaction may still need
              // it: SendInAppPurchaseStore can match it by its empty transaction id.
              return;
            }
          }
          // Only this purchase's record goes: another paid purchase of the product may wait in the
          // list.
          RemoveSavedData(product_id, payload, false);
          // A cancel by the player has a result of its own, with the store's message alone; other
          // failures carry the reason in brackets as well.
          if (reason == engine::sdk::PurchaseFailureReason::UserCancelled) {
            if (iap_result) iap_result(Result::Cancel, error_message);
          } else if (iap_result) {
            iap_result(Result::Failed, failure);
          }
        });
  });
}

// Sends saved records to the server for checking. The records themselves stay in mSavedIAPList
// until the answer names them, so a lost answer loses no purchase.
void QVRIAP::SendInAppPurchase(bool is_restore, const std::vector<IAPSaveData>& records,
                               delegateQVRIAPResult result_handler,
                               delegateIAPConsume consume_handler) {
  // Rewards of an earlier answer must not show up with this one; OnInAppPurchaseAck fills the
  // container again only for a purchase, not for a restore.
  mTempIAPRewardContainer.Clear();
  C2G_InAppPurchase request;
  request.is_restore = is_restore;
  for (const IAPSaveData& record : records) request.purchase_data_list.push_back(record.ToPacket());

  // With this flag Apple receipts travel ahead of the request in pieces. A receipt cut in three
  // goes as idx 0, 1 and 2, with eof on idx 2. idx starts again at 0 for the next record, while
  // is_begin is true only on the first piece of the whole request.
  if (CurrentStore() == StoreKind::Apple &&
      PlayerData::Instance().HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::AppleReceiptSplit)) {
    bool first = true;
    for (P_InAppPurchaseData& entry : request.purchase_data_list) {
      const std::vector<std::string> pieces =
          WQX_Text::StringSplit(entry.receipt, mSendLocalReceiptSplitLength);
      // Emptied in the request only, since the pieces carry it; the saved record keeps its full
      // receipt for a later send.
      entry.receipt.clear();
      for (size_t i = 0; i < pieces.size(); ++i) {
        C2G_InAppPurchaseReceiptSend piece;
        piece.is_begin = first;
        piece.product_id = entry.product_id;
        piece.transaction_id = entry.transaction_id;
        piece.idx = static_cast<int32_t>(i);
        piece.receipt_split = pieces[i];
        piece.eof = i + 1 == pieces.size();
        Network::Instance().SendPacket(std::move(piece));
        first = false;
      }
    }
  }
  SendToServer(std::move(request), std::move(result_handler), std::move(consume_handler));
}

void QVRIAP::SendToServer(C2G_InAppPurchase request, delegateQVRIAPResult result_handler,
                          delegateIAPConsume consume_handler) {
  // Each request keeps its own callbacks: two sends before their answers (a purchase and the
  // store's re-delivery, or two re-deliveries) each answer their caller.
  const bool is_restore = request.is_restore;
  // The network callback shares one pair of handlers and moves them out when the answer comes. The
  // pair holds copies, so result_handler is still usable below when the send fails.
  auto shared = std::make_shared<std::pair<delegateQVRIAPResult, delegateIAPConsume>>(
      result_handler, consume_handler);
  // The request is moved away here, which is why is_restore was read before this call.
  if (!Network::Instance().SendPacket<C2G_InAppPurchase, G2C_InAppPurchaseAck>(
          std::move(request), [this, shared](const G2C_InAppPurchaseAck& ack) {
            OnInAppPurchaseAck(ack, std::move(shared->first), std::move(shared->second));
          })) {
    // The records stay: a later restore sends them again.
    if (result_handler) result_handler(is_restore ? Result::RestoreFailed : Result::Failed, "");
  }
}

// Sorts the server's answer into records to finish at the store and records to drop, then reports
// one result. The order matters: the lists are read first, a disabled account leaves before
// anything is removed, refused records go next, and finishing comes last.
void QVRIAP::OnInAppPurchaseAck(const G2C_InAppPurchaseAck& ack,
                                delegateQVRIAPResult result_handler,
                                delegateIAPConsume consume_handler) {
  // Remembered for PurchaseFinished, which then asks the server to confirm the membership before
  // it ends the purchase.
  mHasSubscriptionMembership = ack.has_subscription_membership.value_or(false);
  if (!ack.is_restore) {
    mTempIAPRewardContainer.Set(ack.reward_apply_data, ack.real_reward_list);
    // Added gems come as a bare count outside the reward list, so they are put in as a reward of
    // their own: added_gem 50 becomes one Gem entry with reward_count 50.
    if (ack.added_gem > 0) {
      CS_RewardData gem;
      gem.reward_type = eREWARD_TYPE::Gem;
      gem.reward_value = 0;
      gem.reward_count = ack.added_gem;
      mTempIAPRewardContainer.Insert(gem);
    }
  }

  // Both lists hold copies, because FindSavedData points into mSavedIAPList and the removals below
  // would leave such pointers dangling.
  std::vector<IAPSaveData> finish;
  std::vector<IAPSaveData> refused;
  std::string failures;
  bool notExpired = false;
  // The answer can name one record in several lists, for example as an ExistTransaction and again
  // in consume_list. Comparing product, payload and transaction keeps it from being finished
  // twice, while two purchases of the same product stay apart.
  auto addFinish = [&](const IAPSaveData& record) {
    const bool listed = std::any_of(finish.begin(), finish.end(), [&](const IAPSaveData& f) {
      return f.product_id == record.product_id && f.payload == record.payload &&
             f.transaction_id == record.transaction_id;
    });
    if (!listed) finish.push_back(record);
  };
  if (ack.fail_consume_list) {
    for (const P_InAppPurchaseFailData& fail : *ack.fail_consume_list) {
      if (fail.fail_code == Result::SubscriptionIsNotExpired) notExpired = true;
      // Still undecided, so the record is neither finished nor refused and stays saved for a later
      // send.
      if (fail.fail_code == Result::WaitingCallback) continue;
      IAPSaveData* record = FindSavedData(fail);
      // An answer to a restore counts its records as restores, so that a purchase the server
      // granted earlier is finished at the store instead of coming back at every start.
      if (record != nullptr && (record->is_restore || ack.is_restore) &&
          fail.fail_code == Result::ExistTransaction) {
        addFinish(*record);
        continue;
      }
      // An empty restore adds no text for the player, yet its record still joins the refused ones.
      // Other messages are joined by line breaks, so "A" and "B" become "A\nB".
      if (fail.fail_code != Result::VerifyRestoreEmpty) {
        if (!failures.empty()) failures += "\n";
        failures += fail.fail_message;
      }
      if (record != nullptr) refused.push_back(*record);
    }
  }
  if (ack.consume_list) {
    for (const P_InAppPurchaseData& entry : *ack.consume_list) {
      // Entries without a saved record are passed over, since finishing needs the record's
      // transaction id and payload.
      if (IAPSaveData* record = FindSavedData(entry)) addFinish(*record);
    }
  }
  if (ack.subscription_consume_product_list) {
    for (const std::string& product : *ack.subscription_consume_product_list) {
      // Only product ids come here, so the first saved record of the product stands for it.
      // Without a record the store is asked directly to consume the product.
      auto it = std::find_if(mSavedIAPList.begin(), mSavedIAPList.end(),
                             [&](const IAPSaveData& r) { return r.product_id == product; });
      if (it != mSavedIAPList.end()) {
        addFinish(*it);
      } else if (QVRIAPStore* store = QVRIAPStore::Instance()) {
        store->ConsumeProduct(product);
      }
    }
  }

  if (ack.result == Result::GuestDisabled || ack.result == Result::PurchaseDisabled) {
    // Purchases are off for this account: every record and store transaction stays as it is.
    if (result_handler) result_handler(ack.result, ack.disabled_message);
    return;
  }
  // Any other result than a grant is the server's refusal: whatever its lists finish, the caller
  // hears that refusal, with the server's words, instead of a success.
  if (ack.result != Result::Success && ack.result != Result::RestroreSuccess) {
    // The wrapper ignores whatever the later steps report. If the result is Failed but
    // consume_list holds one record, StorePurchaseConsume finishes it and reports Success, and the
    // caller still hears Failed with these words.
    const std::string words = !failures.empty() ? failures : ack.disabled_message;
    result_handler = [told = std::move(result_handler), result = ack.result, words](
                         Result, const std::string&) {
      if (told) told(result, words);
    };
  }
  // Refused records leave the list before the finishing starts; one DoSave after the loop writes
  // all the removals.
  if (!refused.empty()) {
    for (const IAPSaveData& r : refused)
      RemoveSavedData(r.product_id, r.transaction_id, r.payload, true);
    DoSave();
  }

  // Read before finish is moved into the consume handler, after which the vector's content can no
  // longer be relied on.
  const bool toFinish = !finish.empty();
  if (toFinish && consume_handler) {
    // From here the handler finishes the records and answers the caller; the one from
    // StoreConsumeHandler also ends in PurchaseFinished.
    consume_handler(ack.is_restore, std::move(finish), std::move(result_handler), failures);
    if (CurrentStore() == StoreKind::Develop) PurchaseFinished(nullptr);
    return;
  }
  if (toFinish) {
    for (const IAPSaveData& record : finish) {
      if (QVRIAPStore* store = QVRIAPStore::Instance())
        store->ConsumeProduct(record.product_id, record.transaction_id);
      RemoveSavedData(record.product_id, record.transaction_id, record.payload, true);
    }
    DoSave();
  }
  Result result = ack.is_restore ? Result::RestroreSuccess : Result::Success;
  std::string text;
  // An unexpired subscription outranks the other outcomes. Next comes a refusal with messages and
  // nothing to finish; a refusal beside a finished record still counts as success, and its text is
  // not passed on.
  if (notExpired) {
    result = Result::SubscriptionIsNotExpired;
  } else if (!toFinish && !failures.empty()) {
    // The server refused what was sent and granted nothing: that is no success.
    result = ack.is_restore ? Result::RestoreFailed : Result::Failed;
    text = failures;
  } else if (GlobalData::g_StoreType() == eAppStoreType::QuickSDK && !ack.is_restore) {
    result = toFinish ? Result::Success : Result::Cancel;
  }
  if (result_handler) result_handler(result, text);
  if (!toFinish || CurrentStore() == StoreKind::Develop) PurchaseFinished(nullptr);
}

// The store is told before the record goes: a stop between the two steps leaves the record saved,
// and a later restore can send it again.
void QVRIAP::FinishRecord(const IAPSaveData& record) {
  if (QVRIAPStore* store = QVRIAPStore::Instance())
    store->ConsumeProduct(record.product_id, record.transaction_id);
  RemoveSavedData(record.product_id, record.transaction_id, record.payload, false);
}

// Finishes what the server accepted and answers the caller once. No records is a failure carrying
// the server's messages, one record is finished within this call, and several are spread over
// frames by ConsumeEach.
void QVRIAP::StorePurchaseConsume(bool is_restore, std::vector<IAPSaveData> records,
                                  delegateQVRIAPResult result_handler,
                                  const std::string& verify_fail_messages) {
  if (records.empty()) {
    if (result_handler)
      result_handler(is_restore ? Result::RestoreFailed : Result::Failed, verify_fail_messages);
    PurchaseFinished(nullptr);
    return;
  }
  if (records.size() == 1) {
    FinishRecord(records.front());
    if (result_handler) result_handler(is_restore ? Result::RestroreSuccess : Result::Success, "");
    PurchaseFinished(nullptr);
    return;
  }
  // The records and the handler are moved into the task, which outlives this call.
  PlatformShell::StartTask(ConsumeEach(is_restore, std::move(records), std::move(result_handler)),
                           "IAPConsume");
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// Three records take two frame waits, as the first is finished without one, and the caller then
// hears "count:3".
engine::Task QVRIAP::ConsumeEach(bool is_restore, std::vector<IAPSaveData> records,
                                 delegateQVRIAPResult result_handler) {
  // One record a frame; finishing one is told at once, so none of them waits for the next.
  int successes = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) co_await engine::NextFrame{};
    FinishRecord(records[i]);
    ++successes;
  }
  // The caller hears the result before PurchaseFinished frees input and starts the reward display,
  // the same order as for a single record.
  if (result_handler) {
    result_handler(is_restore ? Result::RestroreSuccess : Result::Success,
                   KVL::Format("count:{0}", successes));
  }
  PurchaseFinished(nullptr);
}

// The common end of a purchase, in one or two passes. A call with nullptr while a membership waits
// sends the confirmation and returns; its answer calls this again with the ack, and that second
// pass frees input and shows the rewards. Without a membership the first pass does it all.
void QVRIAP::PurchaseFinished(const G2C_IAPSubscriptionMembershipConsumedAck* answer) {
  if (answer == nullptr && mHasSubscriptionMembership) {
    // Cleared before the send, so that another call with nullptr does not ask for the same
    // confirmation again.
    mHasSubscriptionMembership = false;
    PlatformShell::LockInput(true);
    C2G_IAPSubscriptionMembershipConsumed request;
    request.is_membership_freetry = false;
    if (Network::Instance()
            .SendAwaitedPacket<C2G_IAPSubscriptionMembershipConsumed,
                               G2C_IAPSubscriptionMembershipConsumedAck>(
                std::move(request), [this](const G2C_IAPSubscriptionMembershipConsumedAck& ack) {
                  PurchaseFinished(&ack);
                })) {
      // The rewards and the consumed handler stay in their members until the answer comes back.
      return;
    }
    // Not sent: the purchase still ends, with input free again.
  }
  PlatformShell::UnlockInput();
  PlatformShell::CheckPointAlarm();
  if (mTempIAPRewardContainer.IsValid()) {
    // Moved out and the container cleared before the task starts, so a further call of
    // PurchaseFinished does not show the same rewards again.
    std::vector<CS_RewardData> rewards = std::move(*mTempIAPRewardContainer.real_reward_list);
    std::optional<CS_RewardApplyData> apply = std::move(mTempIAPRewardContainer.apply_data);
    mTempIAPRewardContainer.Clear();
    // Shown with the item effect and the reward popup; input was unlocked above.
    PlatformShell::StartTask(
        PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(apply), false,
                                                 eREWARD_EFFECT_ID::UI_GetItem, true),
        "RealRewardProcess");
  }
  // Taken out even when there is no answer to pass on, so it cannot fire for a later purchase.
  delegateSubscriptionConsumed consumed =
      std::exchange(OnQVRIAPSubscriptionConsumedHandler, nullptr);
  if (answer != nullptr && consumed) consumed(*answer);
}

// ---- restores and the other store paths

void QVRIAP::DoPurchaseRestore(delegateQVRIAPResult iap_result,
                               delegateQVRIAPRestore /*restore_handler*/) {
  const StoreKind store = CurrentStore();
  // Develop has no store component to start, so it leaves before WithStartedStore, which would
  // answer with an error when the component is absent.
  if (store == StoreKind::Develop) {
    SendInAppPurchaseDevelopRestore(std::move(iap_result));
    return;
  }
  if (store == StoreKind::None) {
    if (iap_result) iap_result(Result::Failed, "Invalid Store");
    return;
  }
  WithStartedStore(iap_result, [this, store, iap_result](QVRIAPStore& started) {
    // The same flag rule as after a pending purchase: either the store delivers its transactions
    // again, or this client sends the records it saved itself.
    const bool storeRestore = store == StoreKind::Google
                                  ? !PlayerData::Instance().HasFlag_CheckUpdateData4(
                                        eCheckUpdateDataFlag4::GoogleRestoreDisable)
                                  : PlayerData::Instance().HasFlag_CheckUpdateData4(
                                        eCheckUpdateDataFlag4::IAPRestoreLegacy);
    if (storeRestore) {
      started.RestoreTransactions(iap_result, nullptr);
      return;
    }
    if (mSavedIAPList.empty()) {
      if (iap_result) iap_result(Result::RestoreEmpty, "");
      return;
    }
    // A copy, so the request does not depend on mSavedIAPList staying unchanged while it is built
    // and sent.
    const std::vector<IAPSaveData> records = mSavedIAPList;
    SendInAppPurchase(true, records, iap_result, StoreConsumeHandler());
  });
}

void QVRIAP::AppleIAP_NoneConsumableRestore(delegateQVRIAPNotConsumableRestore handler) {
  WithStartedStore(
      [handler](Result, const std::string& error) {
        if (handler) handler(error, nullptr);
      },
      [](QVRIAPStore&) {});
}

// Takes a transaction delivered by the store, ties it to one saved record and sends that record.
// With a record of "gem_100" that has no transaction, a delivery of T1 fills that record; a second
// delivery of T1 is then found by the first loop, and no duplicate is made.
void QVRIAP::SendInAppPurchaseStore(const engine::sdk::Product& product,
                                    delegateQVRIAPResult result_handler,
                                    delegateIAPConsume consume_handler, bool is_restore) {
  // The record of this very transaction, else this client's record of the product still waiting
  // for the store's answer (it gets the transaction now), else a new one.
  IAPSaveData* record = nullptr;
  for (IAPSaveData& r : mSavedIAPList) {
    if (r.product_id == product.definitionId && r.transaction_id == product.transactionID) {
      record = &r;
      break;
    }
  }
  if (record == nullptr) {
    // An empty transaction id marks a purchase still waiting for the store. This search must come
    // second, or a repeated delivery could take over the record of another purchase.
    for (IAPSaveData& r : mSavedIAPList) {
      if (r.product_id == product.definitionId && r.transaction_id.empty()) {
        record = &r;
        break;
      }
    }
  }
  if (record == nullptr) {
    // The payload stays empty, because the one made by StartStorePurchase is not known for this
    // transaction.
    AddSaveData_Store(product.definitionId, product.transactionID, "", product.receipt, is_restore,
                      false);
    record = &mSavedIAPList.back();
  } else {
    const bool changed =
        record->transaction_id != product.transactionID || record->receipt != product.receipt;
    record->transaction_id = product.transactionID;
    record->receipt = product.receipt;
    // Once marked as a restore, a record stays one; OnInAppPurchaseAck reads the mark when the
    // server answers ExistTransaction.
    record->is_restore = record->is_restore || is_restore;
    if (changed) DoSave();
  }
  // Sent as a restore whatever is_restore says, so a request that cannot be sent answers
  // RestoreFailed.
  SendInAppPurchase(true, {*record}, std::move(result_handler), std::move(consume_handler));
}

// Buys without a store: the transaction id is made up here from device and time, and no record is
// saved. With no consume handler, OnInAppPurchaseAck gives the answer itself.
void QVRIAP::SendInAppPurchaseDevelop(const std::string& product_id,
                                      delegateQVRIAPResult iap_result) {
  mTempIAPRewardContainer.Clear();
  P_InAppPurchaseData entry;
  entry.product_id = product_id;
  entry.transaction_id =
      KVL::Format("{0}_{1}", engine::Application::deviceUniqueIdentifier(), PurchaseTime());
  entry.payload = "develop";
  C2G_InAppPurchase request;
  request.is_restore = false;
  request.purchase_data_list.push_back(std::move(entry));
  SendToServer(std::move(request), std::move(iap_result), nullptr);
}

void QVRIAP::SendInAppPurchaseDevelopRestore(delegateQVRIAPResult iap_result) {
  mTempIAPRewardContainer.Clear();
  // Answered here, so the server is not asked about an empty list.
  if (mSavedIAPList.empty()) {
    if (iap_result) iap_result(Result::RestoreEmpty, "");
    return;
  }
  C2G_InAppPurchase request;
  request.is_restore = true;
  for (const IAPSaveData& record : mSavedIAPList) {
    P_InAppPurchaseData entry;
    entry.product_id = record.product_id;
    entry.transaction_id = record.transaction_id;
    entry.payload = record.payload;
    request.purchase_data_list.push_back(std::move(entry));
  }
  RemoveSaveDataAll();
  SendToServer(std::move(request), std::move(iap_result), nullptr);
}

// ---- what the player sees

void QVRIAP::CheckPurchaseResult(eInAppPurchaseResult result, const std::string& message) {
  switch (result) {
    case Result::Success:
      return;
    case Result::GuestDisabled:
      // The server's message is not used for guests; PurchaseDisabled below shows it as it came.
      PlatformShell::Toast(GlobalData::GetLocalizeText("PAGE_InAppPackage_IsGuestDisabled"));
      return;
    case Result::PurchaseDisabled:
      PlatformShell::Toast(message);
      return;
    case Result::AddictionProtect:
      POPUP_Message::OpenPopup(message, nullptr);
      return;
    case Result::SubscriptionIsNotExpired:
      POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("Membership_PurchaseErr_IsNotExpired"),
                               nullptr);
      return;
    default:
      break;
  }
  // The number lets a report be traced to its result: message "Declined" with a result numbered 7
  // shows "Declined(7)", and an empty message puts the general text in its place.
  const int number = static_cast<int>(result);
  const std::string text =
      message.empty() ? GlobalData::GetLocalizeText("PAGE_InAppPackage_PurchaseDisabled") : message;
  PlatformShell::Toast(KVL::Format("{0}({1})", text, number));
}
