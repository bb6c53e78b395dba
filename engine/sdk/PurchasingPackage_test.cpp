/*
 * Drives the purchasing package against a scripted store and compares the listener calls, recorded
 * as short strings, with the expected sequence. The fixture lists one product that can be bought
 * and one that cannot, and Init registers both plus one the store does not know. A test then sets
 * the store's script, calls the controller or extensions that initialisation handed to the
 * listener, and runs frames, because answers arrive between frames. Package and store are shared
 * singletons, so both are reset around each test; resetting the package alone plays a restart of
 * the game.
 */
#include "engine/sdk/PurchasingPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace engine::sdk {
namespace {

// Records every listener call; answers ProcessPurchase with `answer`.
class RecordingListener : public StoreListener {
 public:
  // Pending leaves a delivered purchase unfinished in the store until it is confirmed; Complete
  // finishes it as soon as ProcessPurchase returns.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
  std::vector<std::string> events;
  std::vector<Product> purchases;
  // Both pointers stay null until OnInitialized runs, so a test has to let initialisation succeed
  // before it uses them.
  StoreController* controller = nullptr;
  StoreExtensions* extensions = nullptr;

  void OnInitialized(StoreController& c, StoreExtensions& e) override {
    controller = &c;
    extensions = &e;
    events.push_back("initialized");
  }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    events.push_back(std::string("init failed ") + ToString(reason));
  }
  // The message is appended after a colon, so the recorded text shows which of the two overloads
  // was called.
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
    events.push_back(std::string("init failed ") + ToString(reason) + ": " + message);
  }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    purchases.push_back(product);
    events.push_back("purchase " + product.definitionId);
    return answer;
  }
  // Both purchase failure overloads write the same text, so expectations hold whichever one the
  // package calls. The brackets hold the transaction id and read [] when there is none.
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    events.push_back("failed " + product.definitionId + " " + ToString(reason) + " [" +
                     product.transactionID + "]");
  }
  void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& d) override {
    events.push_back("failed " + product.definitionId + " " + ToString(d.reason) + " [" +
                     product.transactionID + "]");
  }
};

class PurchasingPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singletons outlive a single test, so listeners, scripts and unfinished purchases left by
    // an earlier one must go before the store is filled again.
    PurchasingPackage::Instance().Reset();
    StoreService::Instance().Reset();
    StoreService::Instance().List("gem_100", {true, {"$0.99", "USD", 0.99}});
    // Listed but not available: buying it fails with ProductUnavailable, just like a product the
    // store does not list at all.
    StoreService::Instance().List("gem_500", {false, {}});
  }
  // Runs before the fixture's members are destroyed, so the package is reset while the listener it
  // was given still exists.
  void TearDown() override {
    PurchasingPackage::Instance().Reset();
    StoreService::Instance().Reset();
  }
  // Registers the three products and runs the one frame in which the scripted answer arrives.
  // After a successful answer the listener's controller and extensions are set.
  void Init(StoreModule module = StoreModule::GooglePlay) {
    ConfigurationBuilder builder(module);
    builder.AddProduct("gem_100", ProductType::Consumable);
    builder.AddProduct("gem_500", ProductType::Consumable);
    builder.AddProduct("not_listed", ProductType::Consumable);
    PurchasingPackage::Instance().Initialize(listener, builder);
    h.Frames(1);
  }

  engine::testing::Harness h;
  RecordingListener listener;
};

TEST_F(PurchasingPackageTest, InitialisationListsOnlyTheStoresProductsAndAnswersLater) {
  ConfigurationBuilder builder(StoreModule::GooglePlay);
  builder.AddProduct("gem_100", ProductType::Consumable);
  builder.AddProduct("not_listed", ProductType::Consumable);
  PurchasingPackage::Instance().Initialize(listener, builder);
  EXPECT_TRUE(listener.events.empty()) << "no answer inside the call";
  h.Frames(1);
  ASSERT_EQ(listener.events, std::vector<std::string>{"initialized"});
  // An assertion that stops the test, since the lines below dereference the controller.
  ASSERT_NE(listener.controller, nullptr);
  EXPECT_NE(listener.controller->WithID("gem_100"), nullptr);
  // A product the builder asked for but the store does not list has no entry in the controller, so
  // lookups by id must expect null.
  EXPECT_EQ(listener.controller->WithID("not_listed"), nullptr);
  EXPECT_EQ(listener.controller->WithID("gem_100")->metadata.localizedPriceString, "$0.99");
}

// Initialises repeatedly without a reset in between: as each case leaves the package
// uninitialised, the next Init is a fresh attempt with the same listener.
TEST_F(PurchasingPackageTest, InitialisationAnswersAsScripted) {
  struct Case {
    StoreService::InitAnswer answer;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {StoreService::InitAnswer::Fail, {"init failed PurchasingUnavailable: store unavailable"}},
      {StoreService::InitAnswer::FailWithoutMessage, {"init failed PurchasingUnavailable"}},
      {StoreService::InitAnswer::Silent, {}},
  };
  for (const Case& c : cases) {
    listener.events.clear();
    StoreService::Instance().script().initAnswer = c.answer;
    Init();
    // Three more frames give a late or repeated answer the chance to show up; for the Silent case
    // they show that none comes.
    h.Frames(3);
    EXPECT_EQ(listener.events, c.events);
    EXPECT_FALSE(PurchasingPackage::Instance().initialized());
  }
}

// One initialised package serves all cases, so the events are cleared and the outcome is set anew
// before each purchase. For gem_500 and not_listed the script says Succeed, yet the failure is
// expected: availability decides before the scripted outcome does.
TEST_F(PurchasingPackageTest, PurchaseOutcomes) {
  struct Case {
    StoreService::Outcome outcome;
    std::string product;
    std::string event;  // empty: no answer
  };
  const Case cases[] = {
      {StoreService::Outcome::Succeed, "gem_100", "purchase gem_100"},
      {StoreService::Outcome::Cancel, "gem_100", "failed gem_100 UserCancelled []"},
      {StoreService::Outcome::Fail, "gem_100", "failed gem_100 PaymentDeclined []"},
      {StoreService::Outcome::Silent, "gem_100", ""},
      {StoreService::Outcome::Succeed, "gem_500", "failed gem_500 ProductUnavailable []"},
      {StoreService::Outcome::Succeed, "not_listed", "failed not_listed ProductUnavailable []"},
  };
  Init();
  for (const Case& c : cases) {
    listener.events.clear();
    StoreService::Instance().script().purchaseDefault = c.outcome;
    listener.controller->InitiatePurchase(c.product, "P1");
    // The purchase must not be answered inside InitiatePurchase; the answer is looked for only
    // after the frames below.
    EXPECT_TRUE(listener.events.empty());
    h.Frames(2);
    // A silent case has to compare with an empty list, because a list holding one empty string
    // would have size one.
    EXPECT_EQ(listener.events,
              c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event})
        << c.product;
  }
}

// Follows one purchase over a restart: bought and left pending, delivered again to a new listener,
// then confirmed and finished.
TEST_F(PurchasingPackageTest, PendingPurchaseStaysUntilConfirmedAndComesAgainAfterARestart) {
  Init();
  // Set before the purchase, so that the store's record of it carries the account id, which is
  // checked below.
  listener.extensions->SetObfuscatedAccountId("QV7K2P9D");
  listener.controller->InitiatePurchase("gem_100", "P1");
  h.Frames(1);
  ASSERT_EQ(listener.purchases.size(), 1u);
  // A copy, kept to compare its transaction id with the one delivered after the restart.
  const Product bought = listener.purchases.front();
  EXPECT_FALSE(bought.transactionID.empty());
  // The developer payload given to InitiatePurchase comes back inside the receipt, with its quotes
  // intact.
  EXPECT_NE(bought.receipt.find("\"Payload\":\"P1\""), std::string::npos) << bought.receipt;
  ASSERT_EQ(StoreService::Instance().Unfinished().size(), 1u);
  EXPECT_EQ(StoreService::Instance().Unfinished().front()->accountId, "QV7K2P9D");

  // A restart: the package forgets everything, the store does not.
  PurchasingPackage::Instance().Reset();
  // A separate listener, so that its events show only what arrives after the restart.
  RecordingListener next;
  ConfigurationBuilder builder(StoreModule::GooglePlay);
  builder.AddProduct("gem_100", ProductType::Consumable);
  PurchasingPackage::Instance().Initialize(next, builder);
  h.Frames(2);
  // Initialisation is reported first, so the listener already holds its controller when the old
  // purchase is delivered without a new InitiatePurchase.
  ASSERT_EQ(next.events, (std::vector<std::string>{"initialized", "purchase gem_100"}));
  // The same transaction id marks this as the old purchase and not a second one; code that grants
  // goods can use it to recognise a repeat.
  EXPECT_EQ(next.purchases.front().transactionID, bought.transactionID);

  // Confirming takes effect inside the call: no frame runs before the store is found empty.
  next.controller->ConfirmPendingPurchase(next.purchases.front());
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
  EXPECT_EQ(StoreService::Instance().finishedCount(), 1);
}

TEST_F(PurchasingPackageTest, CompleteFinishesAtOnceAndARestoreEndsAfterItsDeliveries) {
  Init();
  // With Complete the purchase is finished without a call to ConfirmPendingPurchase.
  listener.answer = PurchaseProcessingResult::Complete;
  listener.controller->InitiatePurchase("gem_100", "P1");
  h.Frames(1);
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());

  listener.answer = PurchaseProcessingResult::Pending;
  // Puts an unfinished purchase straight into the store, bypassing the package, so the restore has
  // something to deliver.
  StoreService::Instance().AddUnfinished("gem_100", "old");
  listener.events.clear();
  // The callback writes into the same event list as the listener, which makes the order visible:
  // the delivery first, then the end of the restore.
  listener.extensions->RestoreTransactions([&](bool ok, const std::string&) {
    listener.events.push_back(ok ? "restored" : "restore failed");
  });
  h.Frames(3);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"purchase gem_100", "restored"}));

  // With the answer switched off neither the callback nor another delivery is expected, although
  // the old purchase was answered with Pending and never confirmed.
  StoreService::Instance().script().restoreAnswers = false;
  listener.events.clear();
  listener.extensions->RestoreTransactions(
      [&](bool, const std::string&) { listener.events.push_back("answered"); });
  h.Frames(3);
  EXPECT_TRUE(listener.events.empty());
}

// When the store already holds an unfinished purchase of the product, a failure can carry that
// purchase's transaction id, where the other failures in these tests leave the brackets empty.
TEST_F(PurchasingPackageTest, AFailureCanNameTheUnfinishedPurchaseOfTheProduct) {
  Init();
  const std::string pending = StoreService::Instance().AddUnfinished("gem_100", "old").id;
  // A reference to the store's own script, so the assignments below take effect directly.
  StoreService::Script& script = StoreService::Instance().script();
  script.purchaseQueue = {StoreService::Outcome::Fail};
  script.failReason = PurchaseFailureReason::DuplicateTransaction;
  script.failCarriesPendingTransaction = true;
  listener.controller->InitiatePurchase("gem_100", "P2");
  h.Frames(1);
  // Only the last event is compared, since "initialized" from Init is still in the list.
  EXPECT_EQ(listener.events.back(), "failed gem_100 DuplicateTransaction [" + pending + "]");
}

// Initialisation succeeds on the simulated store and hands out an extensions object, but both of
// its calls throw std::logic_error there, while the tests above use them on Google Play.
TEST_F(PurchasingPackageTest, ExtensionsExistOnlyOnTheirStores) {
  Init(StoreModule::Simulated);
  EXPECT_THROW(listener.extensions->SetObfuscatedAccountId("x"), std::logic_error);
  EXPECT_THROW(listener.extensions->RestoreTransactions({}), std::logic_error);
}

}  // namespace
}  // namespace engine::sdk
