/*
 * Carries requests to the store package and brings its answers back to the callers. Init,
 * BuyProduct and RestoreTransactions each park a callback and a start time, and a listener method
 * or a time-out in Update later takes the callback out and calls it. The controller and extensions
 * are static and shared by all components, while the waiting state belongs to one component. Init
 * must have succeeded before anything can be bought, priced, consumed or restored. Delivered
 * purchases stay pending until ConsumeProduct confirms them.
 */
#include "platform/QVRIAPStore.h"

#include <exception>
#include <utility>

#include "base/GlobalData.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "framework/core/Debug.h"
#include "player/PlayerData.h"

namespace {

using engine::sdk::PurchaseFailureReason;

double Now() {
  return engine::Time::realtimeSinceStartupAsDouble();
}

// An empty start time means that nothing waits, so it never times out. The limit itself counts as
// timed out.
bool TimedOut(const std::optional<double>& since) {
  return since && Now() - *since >= QVRIAP::kStoreAnswerTimeoutSeconds;
}

}  // namespace

QVRIAPStore::~QVRIAPStore() {
  // OnDestroy does the same; doing it here too means the package is told even if the object goes
  // away without that call.
  engine::sdk::PurchasingPackage::Instance().RemoveListener(*this);
}

QVRIAPStore* QVRIAPStore::Instance() {
  if (QVRIAPStore* cached = _instance.get()) return cached;
  if (QVRIAPStore* found = engine::FindObjectOfType<QVRIAPStore>(true)) {
    _instance = found;
    return found;
  }
  Debug::LogWarning("QVRIAPStore instance not yet!");
  return nullptr;
}

// Clears the static state only. Flags and callbacks of an existing component, such as
// mIsInitializing, stay as they are.
void QVRIAPStore::ResetStatics() {
  _instance = nullptr;
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  m_ConfigurationBuilder.reset();
}

void QVRIAPStore::Awake() {
  _instance = this;
}

void QVRIAPStore::OnDestroy() {
  engine::sdk::PurchasingPackage::Instance().RemoveListener(*this);
}

void QVRIAPStore::Init(const std::vector<std::string>* consumable_product_ids,
                       const std::vector<std::string>* subscription_product_ids,
                       delegateQVRIAPResult init_result) {
  if (GlobalData::IsGlobal({eGlobalType::CN})) {
    // The China build sells through no store here; its callers still hear that.
    if (init_result)
      init_result(eInAppPurchaseResult::Failed, GlobalData::GetLocalizeText("IAP_Error_Disabled"));
    return;
  }
  if (mIsInitializing) {
    mInitCallback = std::move(init_result);
    return;
  }
  // Answered within the call; the product ids passed this time are not looked at.
  if (m_StoreController != nullptr) {
    if (init_result) init_result(eInAppPurchaseResult::Success, "");
    return;
  }
  // The flag, start time and callback are set before Initialize is called, so an answer that
  // arrives inside that call finds them and can clear them.
  mIsInitializing = true;
  mInitSince = Now();
  mInitCallback = std::move(init_result);
  engine::sdk::StoreModule module = engine::sdk::StoreModule::Simulated;
  switch (GlobalData::g_StoreType()) {
    case eAppStoreType::Apple:
      module = engine::sdk::StoreModule::AppleAppStore;
      break;
    case eAppStoreType::Google:
      module = engine::sdk::StoreModule::GooglePlay;
      break;
    default:
      // Store types other than Apple and Google keep the simulated module. The flag makes
      // GetProductLocalizedPrice return no price for it.
      mIsFakeStore = true;
      break;
  }
  engine::sdk::ConfigurationBuilder builder(module);
  // A null list means no products of that kind, not an error.
  if (consumable_product_ids != nullptr) {
    for (const std::string& id : *consumable_product_ids)
      builder.AddProduct(id, engine::sdk::ProductType::Consumable);
  }
  if (subscription_product_ids != nullptr) {
    for (const std::string& id : *subscription_product_ids)
      builder.AddProduct(id, engine::sdk::ProductType::Subscription);
  }
  m_ConfigurationBuilder = builder;
  engine::sdk::PurchasingPackage::Instance().Initialize(*this, builder);
}

void QVRIAPStore::OnInitialized(engine::sdk::StoreController& controller,
                                engine::sdk::StoreExtensions& extensions) {
  mIsInitializing = false;
  mInitSince.reset();
  // Both pointers are stored before the callback runs, so the callback can already buy or ask for
  // prices. This also happens when the answer comes after the time-out: the store becomes usable,
  // but no callback is left to call.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  delegateQVRIAPResult callback = std::exchange(mInitCallback, nullptr);
  if (callback) callback(eInAppPurchaseResult::Success, "");
}

void QVRIAPStore::InitFailed(const std::string& reason) {
  mIsInitializing = false;
  mInitSince.reset();
  // The slot is emptied before the call, so a second failure report finds nothing to call, and an
  // Init made from inside the callback can park a new one. With the flag cleared, a later Init
  // starts over.
  delegateQVRIAPResult callback = std::exchange(mInitCallback, nullptr);
  if (callback) callback(eInAppPurchaseResult::Failed, reason);
}

void QVRIAPStore::OnInitializeFailed(engine::sdk::InitializationFailureReason reason) {
  // Without an answer here the store would stay "initialising" for the run.
  InitFailed(engine::sdk::ToString(reason));
}

void QVRIAPStore::OnInitializeFailed(engine::sdk::InitializationFailureReason reason,
                                     const std::string& /*message*/) {
  // The caller gets the name of the reason, as in the other overload, so the text does not depend
  // on which of the two the store used.
  InitFailed(engine::sdk::ToString(reason));
}

std::string QVRIAPStore::GetProductLocalizedPrice(const std::string& product_id,
                                                  std::string& real_currency,
                                                  float& real_price) const {
  // IsEnabled has to be tested before the controller is used. On each empty return the two output
  // arguments keep the caller's values.
  if (mIsFakeStore || !IsEnabled() || product_id.empty()) return {};
  const engine::sdk::Product* product = m_StoreController->WithID(product_id);
  if (product == nullptr) return {};
  real_currency = product->metadata.isoCurrencyCode;
  real_price = static_cast<float>(product->metadata.localizedPrice);
  return product->metadata.localizedPriceString;
}

void QVRIAPStore::BuyProduct(const std::string& product_id, const std::string& payload,
                             delegateProductPurchased callback) {
  // Answers with a null product, since no purchase began. It runs before the callback is moved
  // into its slot, so a refusal leaves a purchase already waiting untouched.
  auto refuse = [&](const char* key) {
    if (callback)
      callback(nullptr, false, GlobalData::GetLocalizeText(key), PurchaseFailureReason::Unknown);
  };
  if (!IsEnabled()) return refuse("IAP_Error_Disabled");
  const engine::sdk::Product* product = m_StoreController->WithID(product_id);
  if (product == nullptr) return refuse("IAP_Error_ProductNotFound");
  if (!product->availableToPurchase) return refuse("IAP_Error_ProductNotAvailable");
  // Parked before InitiatePurchase, so that an answer given inside that call finds its callback.
  mProductPurchaseCallback = std::move(callback);
  mPurchaseSince = Now();
  if (GlobalData::g_StoreType() == eAppStoreType::Google) {
    try {
      m_StoreExtensionProvider->SetObfuscatedAccountId(
          PlayerData::Instance().AccountPlayerIdxCode());
    } catch (const std::exception& e) {
      // The account id is an extra: failing to set it is logged and the purchase goes on.
      Debug::LogWarning(std::string("QVRIAPStore.BuyProduct: ") + e.what());
    }
  }
  m_StoreController->InitiatePurchase(product_id, payload);
}

engine::sdk::PurchaseProcessingResult QVRIAPStore::ProcessPurchase(
    const engine::sdk::Product& product) {
  // A waiting buyer comes first, then a running restore, and a product nobody waits for goes to
  // the server as a restore without callbacks.
  if (delegateProductPurchased callback = std::exchange(mProductPurchaseCallback, nullptr)) {
    mPurchaseSince.reset();
    callback(&product, true, "", PurchaseFailureReason::Unknown);
  } else if (mTempRestoreResultCallback) {
    // The first product delivered again takes both callbacks with it. Those after it find the slot
    // empty and use the last branch.
    delegateQVRIAPResult result = std::exchange(mTempRestoreResultCallback, nullptr);
    QVRIAP::delegateIAPConsume consume = std::exchange(mTempRestoreConsumeCallback, nullptr);
    QVRIAP::Instance().SendInAppPurchaseStore(product, std::move(result), std::move(consume), true);
  } else {
    QVRIAP::Instance().SendInAppPurchaseStore(product, nullptr, nullptr, true);
  }
  // Open until ConsumeProduct: the server's answer decides.
  return engine::sdk::PurchaseProcessingResult::Pending;
}

void QVRIAPStore::OnPurchaseFailed(const engine::sdk::Product& product,
                                   PurchaseFailureReason reason) {
  mPurchaseSince.reset();
  if (delegateProductPurchased callback = std::exchange(mProductPurchaseCallback, nullptr)) {
    callback(&product, false, engine::sdk::ToString(reason), reason);
  }
}

void QVRIAPStore::OnPurchaseFailed(const engine::sdk::Product& product,
                                   const engine::sdk::PurchaseFailureDescription& description) {
  // The wait ends even when no callback is parked, otherwise Update would report a time-out for a
  // purchase that already failed.
  mPurchaseSince.reset();
  if (delegateProductPurchased callback = std::exchange(mProductPurchaseCallback, nullptr)) {
    callback(&product, false, description.message, description.reason);
  }
}

void QVRIAPStore::ConsumeProduct(const std::string& product_id, const std::string& transaction_id) {
  if (!IsEnabled()) return;
  const engine::sdk::Product* product = m_StoreController->WithID(product_id);
  if (product == nullptr) return;
  // A copy, because the transaction to confirm may differ from the one the store's product carries
  // now, and that product must not change.
  engine::sdk::Product named = *product;
  if (!transaction_id.empty()) named.transactionID = transaction_id;
  m_StoreController->ConfirmPendingPurchase(named);
}

void QVRIAPStore::RestoreTransactions(delegateQVRIAPResult iap_result,
                                      QVRIAP::delegateIAPConsume consume_handler) {
  if (!IsEnabled()) {
    if (iap_result)
      iap_result(eInAppPurchaseResult::Failed, GlobalData::GetLocalizeText("IAP_Error_Disabled"));
    return;
  }
  if (tmpRestoreProcessing) {
    // The running restore keeps its callbacks; this caller learns that nothing was started.
    if (iap_result) iap_result(eInAppPurchaseResult::Failed, "");
    return;
  }
  // ProcessPurchase looks at this slot first, so a callback left here would take the first
  // restored product away from the restore.
  mProductPurchaseCallback = nullptr;
  mPurchaseSince.reset();
  mTempRestoreResultCallback = std::move(iap_result);
  mTempRestoreConsumeCallback = std::move(consume_handler);
  tmpRestoreProcessing = true;
  mRestoreSince = Now();
  const eAppStoreType store = GlobalData::g_StoreType();
  try {
    if (store == eAppStoreType::Apple || store == eAppStoreType::Google) {
      m_StoreExtensionProvider->RestoreTransactions(
          [ref = engine::Ref<QVRIAPStore>(this)](bool success, const std::string& message) {
            if (QVRIAPStore* self = ref.get()) self->RestoreFinished(success, message);
          });
      return;
    }
    // Other stores: each record goes to the server on its own. The handler slot of a send holds
    // one callback, so the caller hears the answer to the last one (or, without records, that
    // there was nothing to restore).
    const std::vector<QVRIAP::IAPSaveData> records = QVRIAP::Instance().SavedIAPList();
    // Taken out first, because ClearRestore empties the slot. The restore counts as over here,
    // since no store answer will come to end it.
    delegateQVRIAPResult result = std::exchange(mTempRestoreResultCallback, nullptr);
    ClearRestore();
    if (records.empty()) {
      if (result) result(eInAppPurchaseResult::RestoreEmpty, "");
      return;
    }
    // With three records the first two are sent without a callback and the third carries the
    // result.
    for (size_t i = 0; i < records.size(); ++i) {
      QVRIAP::Instance().SendInAppPurchase(false, {records[i]},
                                           i + 1 == records.size() ? result : nullptr, nullptr);
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("QVRIAPStore.RestoreTransactions: ") + e.what());
    delegateQVRIAPResult result = std::exchange(mTempRestoreResultCallback, nullptr);
    ClearRestore();
    if (result) result(eInAppPurchaseResult::RestoreFailed, e.what());
  }
}

void QVRIAPStore::RestoreFinished(bool success, const std::string& message) {
  // A restore that delivered nothing again still holds its callbacks: it answers here.
  delegateQVRIAPResult result = std::exchange(mTempRestoreResultCallback, nullptr);
  ClearRestore();
  // Empty when a delivered product took the callback along or the time-out has already answered,
  // so the caller is not told twice.
  if (!result) return;
  if (success) {
    result(eInAppPurchaseResult::RestoreEmpty, "");
  } else {
    result(eInAppPurchaseResult::RestoreFailed, message);
  }
}

// Drops the callbacks without calling them, so whoever still owes an answer must take the result
// callback out beforehand.
void QVRIAPStore::ClearRestore() {
  tmpRestoreProcessing = false;
  mRestoreSince.reset();
  mTempRestoreResultCallback = nullptr;
  mTempRestoreConsumeCallback = nullptr;
}

void QVRIAPStore::Update() {
  // InitFailed resets the start time, so this fires once for each wait.
  if (TimedOut(mInitSince)) {
    Debug::LogWarning("QVRIAPStore: the store did not answer its initialisation");
    InitFailed("Timeout");
  }
  if (TimedOut(mPurchaseSince)) {
    Debug::LogWarning("QVRIAPStore: the store did not answer the purchase");
    // Reset before the callback runs, so a new purchase started from inside it keeps its own start
    // time.
    mPurchaseSince.reset();
    if (delegateProductPurchased callback = std::exchange(mProductPurchaseCallback, nullptr)) {
      callback(nullptr, false, "Timeout", PurchaseFailureReason::Unknown);
    }
  }
  if (TimedOut(mRestoreSince)) {
    Debug::LogWarning("QVRIAPStore: the store did not answer the restore");
    delegateQVRIAPResult result = std::exchange(mTempRestoreResultCallback, nullptr);
    ClearRestore();
    // If a delivered product already holds the callback, the time-out only frees the component for
    // the next restore.
    if (result) result(eInAppPurchaseResult::Failed, "Timeout");
  }
}
