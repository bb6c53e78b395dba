#pragma once
// QVRIAPStore: the one scene component that talks to the store through the in-app purchase
// package: it initialises the package with the game's product ids, buys, finishes (confirms)
// store transactions and restores them, and hands every store event to QVRIAP. It holds no
// purchase logic of its own.
//
//   QVRIAPStore::Instance()->Init(&consumables, &subscriptions, [](auto result, auto& text) { ...
//   }); QVRIAPStore::Instance()->BuyProduct("gem_100", payload, onPurchased);
//
// Every request is answered, once: the China build and a store that cannot start answer Failed;
// a restore that the store cannot run, or that delivers nothing again, answers Failed or
// RestoreEmpty; a store that stays silent for QVRIAP::kStoreAnswerTimeoutSeconds answers Failed.
// A purchase that arrives after its caller was told of a time-out is handed on as a restore, so
// that the server still grants it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/PurchasingPackage.h"
#include "platform/QVRIAP.h"

class QVRIAPStore : public engine::Behaviour, public engine::sdk::StoreListener {
  ENGINE_COMPONENT(QVRIAPStore, engine::Behaviour)

 public:
  using delegateQVRIAPResult = QVRIAP::delegateQVRIAPResult;
  // (the store's product, absent when the purchase never started; success; error text; reason)
  using delegateProductPurchased = std::function<void(
      const engine::sdk::Product* product, bool is_success, const std::string& error_message,
      engine::sdk::PurchaseFailureReason reason)>;

  QVRIAPStore() = default;
  QVRIAPStore(const QVRIAPStore&) = delete;
  ~QVRIAPStore() override;

  // The component; the first found in the scene when none is cached; none, with a warning, while
  // the scene has none.
  static QVRIAPStore* Instance();

  void Init(const std::vector<std::string>* consumable_product_ids,
            const std::vector<std::string>* subscription_product_ids,
            delegateQVRIAPResult init_result);
  void UnInit() {}
  static bool IsEnabled() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
  }
  std::string GetProductLocalizedPrice(const std::string& product_id, std::string& real_currency,
                                       float& real_price) const;
  void BuyProduct(const std::string& product_id, const std::string& payload,
                  delegateProductPurchased callback);
  // Finishes the product's pending store transaction: the one named, or the one the store's
  // product carries when none is named.
  void ConsumeProduct(const std::string& product_id, const std::string& transaction_id = {});
  void RestoreTransactions(delegateQVRIAPResult iap_result,
                           QVRIAP::delegateIAPConsume consume_handler);

  bool IsFakeStore() const { return mIsFakeStore; }
  bool IsInitializing() const { return mIsInitializing; }

  // ---- the package's listener
  void OnInitialized(engine::sdk::StoreController& controller,
                     engine::sdk::StoreExtensions& extensions) override;
  void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
  void OnInitializeFailed(engine::sdk::InitializationFailureReason reason,
                          const std::string& message) override;
  engine::sdk::PurchaseProcessingResult ProcessPurchase(
      const engine::sdk::Product& product) override;
  void OnPurchaseFailed(const engine::sdk::Product& product,
                        engine::sdk::PurchaseFailureReason reason) override;
  void OnPurchaseFailed(const engine::sdk::Product& product,
                        const engine::sdk::PurchaseFailureDescription& description) override;

  // Forgets the package's controller and extensions (a new run, in tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitFailed(const std::string& reason);
  void RestoreFinished(bool success, const std::string& message);
  void ClearRestore();

  static inline engine::Ref<QVRIAPStore> _instance;
  static inline engine::sdk::StoreController* m_StoreController = nullptr;
  static inline engine::sdk::StoreExtensions* m_StoreExtensionProvider = nullptr;
  static inline std::optional<engine::sdk::ConfigurationBuilder> m_ConfigurationBuilder;

  bool mIsFakeStore = false;
  bool mIsInitializing = false;
  delegateQVRIAPResult mInitCallback;
  delegateProductPurchased mProductPurchaseCallback;
  bool tmpRestoreProcessing = false;
  delegateQVRIAPResult mTempRestoreResultCallback;
  QVRIAP::delegateIAPConsume mTempRestoreConsumeCallback;
  // When each wait began (real time since start-up); none while nothing waits.
  std::optional<double> mInitSince;
  std::optional<double> mPurchaseSince;
  std::optional<double> mRestoreSince;
};
