/*
 * Runs the purchase flow between a game's listener and the scripted store. Initialize copies the
 * store's listings into the controller; InitiatePurchase takes the next scripted outcome, records
 * a transaction on success and hands its id to Deliver, or reports through Fail. Both post their
 * work with Later, so the listener is called from the main-thread queue and state is looked up
 * again when the work runs. The package and the store are separate singletons with separate
 * resets, and a transaction stays unfinished until the listener answers Complete or confirms it.
 */
#include "engine/sdk/PurchasingPackage.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached just for a value outside the enumeration, since each named case returns above.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

namespace {

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;  // receipts never carry control characters
    out += c;
  }
  return out + "\"";
}

const char* StoreName(StoreModule module) {
  switch (module) {
    case StoreModule::GooglePlay:
      return "GooglePlay";
    case StoreModule::AppleAppStore:
      return "AppleAppStore";
    case StoreModule::Simulated:
      return "fake";
  }
  return "fake";
}

}  // namespace

// ---- StoreController

const Product* StoreController::WithID(std::string_view id) const {
  for (const Product& product : products_) {
    if (product.definitionId == id) return &product;
  }
  return nullptr;
}

void StoreController::InitiatePurchase(const std::string& productId, const std::string& payload) {
  PurchasingPackage& package = PurchasingPackage::Instance();
  StoreService& store = StoreService::Instance();
  const Product* product = WithID(productId);
  // This check comes before NextOutcome, so a refused product does not use up an entry of the
  // scripted queue.
  if (product == nullptr || !product->availableToPurchase) {
    package.Fail(productId, PurchaseFailureReason::ProductUnavailable, "product unavailable", {},
                 true);
    return;
  }
  switch (store.NextOutcome()) {
    case StoreService::Outcome::Succeed: {
      StoreService::Transaction t;
      // The counter is shared with AddUnfinished, which keeps ids distinct until the store is
      // reset. With n = 1 the three modules give GPA.3301-1, 1000000001 and sim.1.
      const uint64_t n = store.nextId_++;
      switch (package.module()) {
        case StoreModule::GooglePlay:
          t.id = "GPA." + std::to_string(3300 + n) + "-" + std::to_string(n);
          break;
        case StoreModule::AppleAppStore:
          t.id = std::to_string(1000000000 + n);
          break;
        case StoreModule::Simulated:
          t.id = "sim." + std::to_string(n);
          break;
      }
      t.productId = productId;
      t.payload = payload;
      t.accountId = package.accountId_;
      // MakeReceipt reads the id and payload, so both must be filled in first.
      t.receipt = store.MakeReceipt(t);
      // Growing the vector may move its elements, which invalidates Transaction pointers and
      // references held elsewhere. Deliver is therefore given the id and not a pointer.
      store.transactions_.push_back(t);
      package.Deliver(t.id);
      return;
    }
    case StoreService::Outcome::Cancel:
      package.Fail(productId, PurchaseFailureReason::UserCancelled, "user cancelled", {},
                   package.module() != StoreModule::Simulated);
      return;
    case StoreService::Outcome::Fail: {
      std::string pending;
      if (store.script_.failCarriesPendingTransaction) {
        for (const StoreService::Transaction& t : store.transactions_) {
          // With several unfinished purchases of the product the last one wins; with none the id
          // stays empty and the failure names no transaction.
          if (!t.finished && t.productId == productId) pending = t.id;
        }
      }
      package.Fail(productId, store.script_.failReason, "purchase failed", std::move(pending),
                   package.module() != StoreModule::Simulated);
      return;
    }
    case StoreService::Outcome::Silent:
      return;
  }
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
  // The transaction is found by transactionID alone, so the product passed in must come from a
  // delivery or from the controller after one. An empty id ends in the warning.
  StoreService::Transaction* t = StoreService::Instance().FindTransaction(product.transactionID);
  if (t == nullptr) {
    Log::Warning("Purchasing: confirm of an unknown transaction for " + product.definitionId);
    return;
  }
  t->finished = true;
}

// ---- StoreExtensions

void StoreExtensions::SetObfuscatedAccountId(std::string id) {
  // module_ is Simulated until an initialisation succeeds, so a call before that throws too, even
  // when the builder names Google Play.
  if (module_ != StoreModule::GooglePlay)
    throw std::logic_error("the Google Play configuration is not available");
  PurchasingPackage::Instance().accountId_ = std::move(id);
}

void StoreExtensions::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
  if (module_ == StoreModule::Simulated)
    throw std::logic_error("the store has no restore extension");
  PurchasingPackage::Later([callback = std::move(callback)] {
    StoreService& store = StoreService::Instance();
    // A restore scripted not to answer also delivers nothing again.
    if (!store.script_.restoreAnswers) return;
    PurchasingPackage& package = PurchasingPackage::Instance();
    // The pointers stay valid through this loop because Deliver only posts work and leaves the
    // transactions alone.
    for (const StoreService::Transaction* t : store.Unfinished()) {
      if (package.controller_.WithID(t->productId) != nullptr) package.Deliver(t->id);
    }
    // The restore ends after the purchases it delivered again.
    PurchasingPackage::Later([callback] {
      // This flag decides just the reported result; the purchases were already queued for
      // delivery, even when it is false.
      const bool ok = StoreService::Instance().script_.restoreSucceeds;
      if (callback) callback(ok, ok ? "" : "restore failed");
    });
  });
}

// ---- PurchasingPackage

PurchasingPackage& PurchasingPackage::Instance() {
  static PurchasingPackage package;
  return package;
}

void PurchasingPackage::Later(std::function<void()> work) {
  // The generation is taken when the work is posted. Work posted in generation 0 does nothing if a
  // Reset has made it 1 before the queue runs it.
  const uint64_t generation = Instance().generation_;
  MainThreadQueue::Instance().Post([generation, work = std::move(work)] {
    if (Instance().generation_ == generation) work();
  });
}

void PurchasingPackage::Initialize(StoreListener& listener, const ConfigurationBuilder& builder) {
  listener_ = &listener;
  // The builder is copied, so the caller may drop its own; the listener is kept by pointer and has
  // to outlive its registration.
  builder_ = builder;
  Later([] {
    PurchasingPackage& package = Instance();
    StoreService& store = StoreService::Instance();
    if (package.listener_ == nullptr) return;
    const StoreService::Script& script = store.script_;
    switch (script.initAnswer) {
      case StoreService::InitAnswer::Fail:
        package.listener_->OnInitializeFailed(script.initFailure, script.initFailureMessage);
        return;
      case StoreService::InitAnswer::FailWithoutMessage:
        package.listener_->OnInitializeFailed(script.initFailure);
        return;
      case StoreService::InitAnswer::Silent:
        return;
      case StoreService::InitAnswer::Succeed:
        break;
    }
    package.controller_.products_.clear();
    // Products keep the builder's order. One that is listed but unavailable is still added, and
    // InitiatePurchase then refuses it.
    for (const auto& [id, type] : package.builder_.products()) {
      const StoreService::Listing* listing = store.Find(id);
      if (listing == nullptr) continue;
      Product product;
      product.definitionId = id;
      product.type = type;
      product.availableToPurchase = listing->available;
      product.metadata = listing->metadata;
      package.controller_.products_.push_back(std::move(product));
    }
    package.extensions_.module_ = package.builder_.module();
    package.initialized_ = true;
    // What was unfinished before this start comes again; purchases made from the listener's
    // answer are delivered on their own.
    std::vector<std::string> again;
    // Ids are collected before OnInitialized because the listener may buy at once. If the store
    // holds A and the listener buys B, the list is just A, and B is delivered once by its own
    // purchase. Strings are kept since that purchase may move the transactions.
    if (script.redeliverAfterInit) {
      for (const StoreService::Transaction* t : store.Unfinished()) {
        if (package.controller_.WithID(t->productId) != nullptr) again.push_back(t->id);
      }
    }
    package.listener_->OnInitialized(package.controller_, package.extensions_);
    for (std::string& id : again) package.Deliver(std::move(id));
  });
}

void PurchasingPackage::RemoveListener(const StoreListener& listener) {
  // The comparison keeps an old listener's removal from detaching a newer one.
  if (listener_ == &listener) listener_ = nullptr;
}

// Copies the controller's facts about the product but not its transactionID or receipt, which
// belong to one purchase. An id the controller lacks leaves the product as it was.
void PurchasingPackage::RefreshProduct(Product& product) const {
  for (const Product& p : controller_.products_) {
    if (p.definitionId == product.definitionId) {
      product.type = p.type;
      product.availableToPurchase = p.availableToPurchase;
      product.metadata = p.metadata;
    }
  }
}

void PurchasingPackage::Deliver(std::string transactionId) {
  Later([transactionId = std::move(transactionId)] {
    PurchasingPackage& package = Instance();
    StoreService::Transaction* t = StoreService::Instance().FindTransaction(transactionId);
    // The state may have changed since posting. If a purchase was queued twice and the first
    // delivery was answered Complete, the second stops here.
    if (t == nullptr || t->finished || package.listener_ == nullptr) return;
    Product product;
    product.definitionId = t->productId;
    package.RefreshProduct(product);
    product.transactionID = t->id;
    product.receipt = t->receipt;
    // The controller's product carries the purchase being delivered, as the package's does.
    for (Product& p : package.controller_.products_) {
      // Done before ProcessPurchase, so a listener that looks the product up in the controller
      // finds the same transaction to confirm.
      if (p.definitionId == t->productId) {
        p.transactionID = t->id;
        p.receipt = t->receipt;
      }
    }
    if (package.listener_->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
      // Looked up again because ProcessPurchase may start another purchase, which can move the
      // transactions and leave t dangling.
      if (StoreService::Transaction* done = StoreService::Instance().FindTransaction(transactionId))
        done->finished = true;
    }
  });
}

// The flag picks which OnPurchaseFailed overload is called: true passes a description with the
// message, false only the reason. InitiatePurchase passes false for a cancelled or failed purchase
// on the simulated store.
void PurchasingPackage::Fail(const std::string& productId, PurchaseFailureReason reason,
                             std::string message, std::string transactionId, bool withDescription) {
  Later([productId, reason, message = std::move(message), transactionId = std::move(transactionId),
         withDescription] {
    PurchasingPackage& package = Instance();
    if (package.listener_ == nullptr) return;
    Product product;
    product.definitionId = productId;
    package.RefreshProduct(product);
    // An empty id finds nothing, so the product then goes out without transaction or receipt.
    if (const StoreService::Transaction* t =
            StoreService::Instance().FindTransaction(transactionId)) {
      product.transactionID = t->id;
      product.receipt = t->receipt;
    }
    if (withDescription) {
      package.listener_->OnPurchaseFailed(product,
                                          PurchaseFailureDescription{productId, reason, message});
    } else {
      package.listener_->OnPurchaseFailed(product, reason);
    }
  });
}

void PurchasingPackage::Reset() {
  // Counting up turns work still in the queue into no-ops, so nothing from before the reset
  // reaches a listener registered after it.
  ++generation_;
  listener_ = nullptr;
  builder_ = ConfigurationBuilder(StoreModule::Simulated);
  controller_ = StoreController{};
  extensions_ = StoreExtensions{};
  accountId_.clear();
  initialized_ = false;
}

// ---- StoreService

StoreService& StoreService::Instance() {
  static StoreService store;
  return store;
}

void StoreService::List(std::string productId, Listing listing) {
  for (auto& [id, existing] : catalogue_) {
    if (id == productId) {
      // Replacing in place keeps one entry per id. The controller holds copies, so a changed
      // listing shows there only after the next initialisation.
      existing = std::move(listing);
      return;
    }
  }
  catalogue_.emplace_back(std::move(productId), std::move(listing));
}

const StoreService::Listing* StoreService::Find(std::string_view productId) const {
  for (const auto& [id, listing] : catalogue_) {
    if (id == productId) return &listing;
  }
  return nullptr;
}

// The pointers refer into transactions_ and hold only until a purchase is added or the store is
// reset.
std::vector<const StoreService::Transaction*> StoreService::Unfinished() const {
  std::vector<const Transaction*> list;
  for (const Transaction& t : transactions_) {
    if (!t.finished) list.push_back(&t);
  }
  return list;
}

int StoreService::finishedCount() const {
  return static_cast<int>(std::count_if(transactions_.begin(), transactions_.end(),
                                        [](const Transaction& t) { return t.finished; }));
}

// Posts no delivery; the purchase reaches a listener through a later initialisation or restore.
// The receipt names the module active now, which is fake before any initialisation, and the
// account id stays empty. The returned reference lasts until the next transaction is added.
const StoreService::Transaction& StoreService::AddUnfinished(std::string productId,
                                                             std::string payload) {
  Transaction t;
  t.id = "GPA.old-" + std::to_string(nextId_++);
  t.productId = std::move(productId);
  t.payload = std::move(payload);
  t.receipt = MakeReceipt(t);
  transactions_.push_back(std::move(t));
  return transactions_.back();
}

StoreService::Transaction* StoreService::FindTransaction(std::string_view id) {
  if (id.empty()) return nullptr;
  for (Transaction& t : transactions_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

StoreService::Outcome StoreService::NextOutcome() {
  // With Cancel and Fail queued, the first purchase is cancelled, the second fails and the third
  // gets the default.
  if (script_.purchaseQueue.empty()) return script_.purchaseDefault;
  const Outcome outcome = script_.purchaseQueue.front();
  script_.purchaseQueue.erase(script_.purchaseQueue.begin());
  return outcome;
}

std::string StoreService::MakeReceipt(const Transaction& t) const {
  return "{\"Store\":" + JsonText(StoreName(PurchasingPackage::Instance().module())) +
         ",\"TransactionID\":" + JsonText(t.id) + ",\"Payload\":" + JsonText(t.payload) + "}";
}

void StoreService::Reset() {
  script_ = Script{};
  catalogue_.clear();
  transactions_.clear();
  // Ids start over, so the first simulated purchase is sim.1 again. Work the package has already
  // queued is not cancelled by this reset.
  nextId_ = 1;
}

}  // namespace engine::sdk
