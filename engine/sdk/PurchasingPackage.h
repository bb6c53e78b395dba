#pragma once
// engine::sdk::PurchasingPackage: the in-app purchase package: a store module (Google Play, Apple
// App Store or the simulated store), a configuration of product ids, initialisation with a
// listener, then a controller (products by id, purchases, confirmation of pending purchases) and
// the store-specific extensions (the Google account id, restores). Every module of this stand-in
// sells through one StoreService, the store's side, which tests script.
//
//   ConfigurationBuilder builder(StoreModule::GooglePlay);
//   builder.AddProduct("gem_100", ProductType::Consumable);
//   PurchasingPackage::Instance().Initialize(listener, builder);
//   ... listener.OnInitialized(controller, extensions) in a later frame ...
//   controller.InitiatePurchase("gem_100", "payload");
//
// Rules:
// - Every listener call and restore answer arrives between frames (the main-thread queue), never
//   inside the call that caused it.
// - A purchase that ProcessPurchase answers Pending stays unfinished at the store until
//   ConfirmPendingPurchase; unfinished purchases are delivered again through ProcessPurchase after
//   the next initialisation (StoreService::Script::redeliverAfterInit).
// - Reset drops the controller and the listener, as a restart of the application does; the store's
//   side (StoreService) keeps its purchases.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class StoreModule { GooglePlay, AppleAppStore, Simulated };
enum class ProductType { Consumable, NonConsumable, Subscription };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct ProductMetadata {
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  double localizedPrice = 0.0;
};

struct Product {
  std::string definitionId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = true;
  std::string transactionID;  // of the purchase being delivered; empty otherwise
  std::string receipt;
  ProductMetadata metadata;
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

class ConfigurationBuilder {
 public:
  explicit ConfigurationBuilder(StoreModule module) : module_(module) {}
  void AddProduct(std::string id, ProductType type) { products_.emplace_back(std::move(id), type); }
  StoreModule module() const { return module_; }
  const std::vector<std::pair<std::string, ProductType>>& products() const { return products_; }

 private:
  StoreModule module_;
  std::vector<std::pair<std::string, ProductType>> products_;
};

class StoreController {
 public:
  // The product of that id, or none.
  const Product* WithID(std::string_view id) const;
  const std::vector<Product>& all() const { return products_; }
  void InitiatePurchase(const std::string& productId, const std::string& payload);
  void ConfirmPendingPurchase(const Product& product);

 private:
  friend class PurchasingPackage;
  std::vector<Product> products_;
};

class StoreExtensions {
 public:
  StoreModule module() const { return module_; }
  // Google Play configuration: the obfuscated account id given to the next purchases. Throws
  // std::logic_error on another module, where the extension does not exist.
  void SetObfuscatedAccountId(std::string id);
  // Google Play and Apple extensions: asks the store to deliver the unfinished purchases again;
  // the callback tells whether the restore ran. Throws std::logic_error on the simulated store.
  void RestoreTransactions(std::function<void(bool success, const std::string& message)> callback);

 private:
  friend class PurchasingPackage;
  StoreModule module_ = StoreModule::Simulated;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason,
                                  const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnPurchaseFailed(const Product& product,
                                const PurchaseFailureDescription& description) = 0;
};

class PurchasingPackage {
 public:
  static PurchasingPackage& Instance();

  // Starts the initialisation; the listener hears the result later. The listener must stay valid
  // until it is removed with RemoveListener (or Reset).
  void Initialize(StoreListener& listener, const ConfigurationBuilder& builder);
  void RemoveListener(const StoreListener& listener);
  bool initialized() const { return initialized_; }
  StoreModule module() const { return extensions_.module_; }
  const std::string& obfuscatedAccountId() const { return accountId_; }

  void Reset();

 private:
  friend class StoreController;
  friend class StoreExtensions;
  friend class StoreService;

  // Delivers a purchase to the listener and records whether it stays unfinished.
  void Deliver(std::string transactionId);
  void Fail(const std::string& productId, PurchaseFailureReason reason, std::string message,
            std::string transactionId, bool withDescription);
  void RefreshProduct(Product& product) const;
  static void Later(std::function<void()> work);

  StoreListener* listener_ = nullptr;
  ConfigurationBuilder builder_{StoreModule::Simulated};
  StoreController controller_;
  StoreExtensions extensions_;
  std::string accountId_;
  bool initialized_ = false;
  uint64_t generation_ = 0;  // a Reset makes earlier posted work stale
};

// The store's side: its catalogue, the purchases it holds unfinished and what it answers next.
class StoreService {
 public:
  enum class InitAnswer { Succeed, Fail, FailWithoutMessage, Silent };
  enum class Outcome { Succeed, Cancel, Fail, Silent };

  struct Listing {
    bool available = true;
    ProductMetadata metadata;
  };

  struct Script {
    InitAnswer initAnswer = InitAnswer::Succeed;
    InitializationFailureReason initFailure = InitializationFailureReason::PurchasingUnavailable;
    std::string initFailureMessage = "store unavailable";
    // What purchases answer: the queue first (one entry per purchase), then the default.
    Outcome purchaseDefault = Outcome::Succeed;
    std::vector<Outcome> purchaseQueue;
    PurchaseFailureReason failReason = PurchaseFailureReason::PaymentDeclined;
    // A failure names the unfinished purchase of the product, as a store that still holds one does.
    bool failCarriesPendingTransaction = false;
    bool redeliverAfterInit = true;
    bool restoreAnswers = true;  // false: a restore never calls back
    bool restoreSucceeds = true;
  };

  struct Transaction {
    std::string id;
    std::string productId;
    std::string payload;
    std::string receipt;
    std::string accountId;
    bool finished = false;
  };

  static StoreService& Instance();

  Script& script() { return script_; }
  // The catalogue: products the store lists. Ids the game configures but the store lacks are left
  // out of the controller's products.
  void List(std::string productId, Listing listing);
  void List(std::string productId) { List(std::move(productId), Listing()); }
  const Listing* Find(std::string_view productId) const;

  const std::vector<Transaction>& transactions() const { return transactions_; }
  std::vector<const Transaction*> Unfinished() const;
  int finishedCount() const;
  // Puts an unfinished purchase into the store, as one left from an earlier run.
  const Transaction& AddUnfinished(std::string productId, std::string payload);

  // Empties the catalogue, the purchases and the script.
  void Reset();

 private:
  friend class PurchasingPackage;
  friend class StoreController;
  friend class StoreExtensions;
  Transaction* FindTransaction(std::string_view id);
  Outcome NextOutcome();
  std::string MakeReceipt(const Transaction& t) const;

  Script script_;
  std::vector<std::pair<std::string, Listing>> catalogue_;
  std::vector<Transaction> transactions_;
  uint64_t nextId_ = 1;
};

}  // namespace engine::sdk
