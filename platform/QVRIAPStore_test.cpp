/*
 * Drives the store component against a scripted store service and checks that its callers get the
 * right answer the right number of times. The fixture signs an account in, lists two products and
 * creates the component; a test then scripts the service, calls the component and runs frames
 * until the answer is due. Later tests add a server to follow a delivered purchase as far as the
 * request sent for it. Because the controller is static, tests that start the store anew must
 * reset it and the package first.
 */
#include "platform/QVRIAPStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/sdk/PurchasingPackage.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/PlatformNetKit_test.h"
#include "platform/PurchaseAnswer_test.h"

namespace {

using engine::sdk::StoreService;
using Result = eInAppPurchaseResult;

using Answer = PurchaseAnswer;

class QVRIAPStoreTest : public dispatchtest::DispatchFixture {
 protected:
  QVRIAPStoreTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    DispatchFixture::SetUp();
    PlatformAccountKit::SignIn();
    QVRIAP::ClearInstance();
    // The controller outlives a component, so one left from an earlier test would make Init answer
    // Success without asking the store.
    QVRIAPStore::ResetStatics();
    GlobalData::set_g_StoreType(eAppStoreType::Google);
    GlobalData::set_g_GlobalType(eGlobalType::WL);
    // The first product can be bought; the second is known to the store but not available, which
    // leads to a different refusal than an unknown id.
    StoreService::Instance().List("gem_100", {true, {"$0.99", "USD", 0.99}});
    StoreService::Instance().List("gem_500", {false, {"$4.99", "USD", 4.99}});
    store = &engine::GameObject::Create("QVRIAPStore").AddComponent<QVRIAPStore>();
    QVRIAP::Instance().LoadSavedData(QVRIAP::Account{"a", LoginPlatform::Google, 1});
  }
  void TearDown() override {
    QVRIAP::ClearInstance();
    QVRIAPStore::ResetStatics();
    GlobalData::set_g_StoreType(eAppStoreType::None);
    GlobalData::set_g_GlobalType(eGlobalType::WL);
    NativeTestKit::ResetDevice();
    DispatchFixture::TearDown();
  }
  // Stays empty until an answer arrives, which tells no answer apart from a failed one. The lambda
  // keeps a reference, so the variable must outlive the request.
  QVRIAP::delegateQVRIAPResult Into(std::optional<Answer>& out) {
    return [&out](Result r, const std::string& t) { out = Answer{r, t}; };
  }
  void InitStore() {
    std::optional<Answer> init;
    // The last id is asked for but unknown to the service, so initialisation succeeds while
    // looking it up later finds nothing.
    const std::vector<std::string> ids{"gem_100", "gem_500", "not_listed"};
    store->Init(&ids, nullptr, Into(init));
    h.Frames(1);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(init, (Answer{Result::Success, ""}));
  }

  engine::testing::Harness h;
  PlatformAccountKit account;
  QVRIAPStore* store = nullptr;
};

TEST_F(QVRIAPStoreTest, InitialisationAnswersEveryCallerOnce) {
  struct Case {
    const char* name;
    StoreService::InitAnswer answer;
    eGlobalType region;
    std::optional<Answer> expected;
    int frames;
  };
  // The frame counts say when the answer is due. The China build needs none because Init answers
  // directly. The silent store gets sixty frames per second of the limit plus two: a limit of 10
  // seconds would give 602.
  const Case cases[] = {
      {"success", StoreService::InitAnswer::Succeed, eGlobalType::WL, Answer{Result::Success, ""},
       1},
      {"failure", StoreService::InitAnswer::Fail, eGlobalType::WL,
       Answer{Result::Failed, "PurchasingUnavailable"}, 1},
      {"failure without a message", StoreService::InitAnswer::FailWithoutMessage, eGlobalType::WL,
       Answer{Result::Failed, "PurchasingUnavailable"}, 1},
      {"silent store", StoreService::InitAnswer::Silent, eGlobalType::WL,
       Answer{Result::Failed, "Timeout"},
       static_cast<int>(QVRIAP::kStoreAnswerTimeoutSeconds * 60) + 2},
      {"China build", StoreService::InitAnswer::Succeed, eGlobalType::CN,
       Answer{Result::Failed, "IAP_Error_Disabled"}, 0},
  };
  for (const Case& c : cases) {
    // Without both resets the second case would find the controller of the first and be answered
    // Success at once.
    QVRIAPStore::ResetStatics();
    engine::sdk::PurchasingPackage::Instance().Reset();
    StoreService::Instance().script().initAnswer = c.answer;
    GlobalData::set_g_GlobalType(c.region);
    // Counted apart from the answer, since a second call with the same values would otherwise go
    // unnoticed.
    int calls = 0;
    std::optional<Answer> answer;
    store->Init(nullptr, nullptr, [&](Result r, const std::string& t) {
      ++calls;
      answer = Answer{r, t};
    });
    h.Frames(c.frames);
    // Extra frames give a surplus answer time to show up in the count.
    h.Frames(2);
    EXPECT_EQ(answer, c.expected) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_FALSE(store->IsInitializing()) << c.name;
  }
}

TEST_F(QVRIAPStoreTest, ASecondInitWhileTheFirstRunsTellsOnlyTheLastCaller) {
  std::optional<Answer> first, second, third;
  store->Init(nullptr, nullptr, Into(first));
  store->Init(nullptr, nullptr, Into(second));
  h.Frames(1);
  // The second Init took over the single callback slot, so the first caller hears nothing.
  EXPECT_FALSE(first.has_value());
  EXPECT_EQ(second, (Answer{Result::Success, ""}));
  store->Init(nullptr, nullptr, Into(third));
  // No frame runs between the call and the check: a started store answers inside Init.
  EXPECT_EQ(third, (Answer{Result::Success, ""})) << "at once once initialised";
  EXPECT_TRUE(QVRIAPStore::IsEnabled());
}

TEST_F(QVRIAPStoreTest, TheNonConsumableRestoreOnlyStartsTheStoreAndAnswersOnlyAFailedStart) {
  struct Case {
    const char* name;
    StoreService::InitAnswer answer;
    std::vector<std::string> calls;  // "text, list or none"
    bool started;
  };
  // A successful start makes no call at all, so the expected list is empty. A failed one makes a
  // single call with the reason and a null result list.
  const Case cases[] = {
      {"a store that starts", StoreService::InitAnswer::Succeed, {}, true},
      {"a store that does not",
       StoreService::InitAnswer::Fail,
       {"PurchasingUnavailable, none"},
       false},
  };
  for (const Case& c : cases) {
    QVRIAPStore::ResetStatics();
    engine::sdk::PurchasingPackage::Instance().Reset();
    StoreService::Instance().script().initAnswer = c.answer;
    std::vector<std::string> calls;
    QVRIAP::Instance().AppleIAP_NoneConsumableRestore(
        [&](const std::string& info, const std::vector<eInAppPurchaseResult>* results) {
          calls.push_back(info + ", " + (results != nullptr ? "list" : "none"));
        });
    h.Frames(3);
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(QVRIAPStore::IsEnabled(), c.started) << c.name;
  }
  engine::Destroy(&store->gameObject());
  // Lets the destruction take effect before the next request looks for a component.
  h.Frames(1);
  std::vector<std::string> calls;
  QVRIAP::Instance().AppleIAP_NoneConsumableRestore(
      [&](const std::string& info, const std::vector<eInAppPurchaseResult>* results) {
        calls.push_back(info + ", " + (results != nullptr ? "list" : "none"));
      });
  // Checked without running a frame, so the refusal must come within the call.
  EXPECT_EQ(calls, (std::vector<std::string>{"IAP_Error_Disabled, none"}))
      << "without a store component";
}

TEST_F(QVRIAPStoreTest, PricesComeFromTheStoreButNotTheSimulatedOne) {
  InitStore();
  // Start values that no listed product has, so an output argument that was left alone can be
  // recognised.
  std::string currency = "none";
  float price = -1.0f;
  EXPECT_EQ(store->GetProductLocalizedPrice("gem_100", currency, price), "$0.99");
  EXPECT_EQ(currency, "USD");
  EXPECT_FLOAT_EQ(price, 0.99f);
  currency = "none";
  EXPECT_EQ(store->GetProductLocalizedPrice("not_listed", currency, price), "");
  EXPECT_EQ(store->GetProductLocalizedPrice("", currency, price), "");
  // Neither an unknown nor an empty product id may overwrite the caller's currency.
  EXPECT_EQ(currency, "none");

  QVRIAPStore::ResetStatics();
  engine::sdk::PurchasingPackage::Instance().Reset();
  // This store type is neither Apple nor Google, so Init falls back to the simulated module.
  GlobalData::set_g_StoreType(eAppStoreType::Develop);
  // A fresh component, so that nothing from the first one's start affects the result.
  auto& simulated = engine::GameObject::Create("Other").AddComponent<QVRIAPStore>();
  std::optional<Answer> init;
  simulated.Init(nullptr, nullptr, Into(init));
  h.Frames(1);
  EXPECT_TRUE(simulated.IsFakeStore());
  EXPECT_EQ(simulated.GetProductLocalizedPrice("gem_100", currency, price), "");
}

TEST_F(QVRIAPStoreTest, BuyingRefusesAtOnceWhatTheStoreCannotSell) {
  std::vector<std::string> errors;
  auto record = [&](const engine::sdk::Product* product, bool ok, const std::string& text,
                    engine::sdk::PurchaseFailureReason) {
    EXPECT_EQ(product, nullptr);
    EXPECT_FALSE(ok);
    errors.push_back(text);
  };
  // Comes before InitStore on purpose: with no controller the refusal is that the store is
  // disabled, whatever the product.
  store->BuyProduct("gem_100", "P", record);
  InitStore();
  store->BuyProduct("not_listed", "P", record);
  store->BuyProduct("gem_500", "P", record);
  // No frame ran after the last two requests, so these refusals came from within BuyProduct. The
  // order matches the checks there: enabled, known, available.
  EXPECT_EQ(errors, (std::vector<std::string>{"IAP_Error_Disabled", "IAP_Error_ProductNotFound",
                                              "IAP_Error_ProductNotAvailable"}));
}

TEST_F(QVRIAPStoreTest, APurchaseIsAnsweredAndStaysPendingWithTheAccountCode) {
  InitStore();
  std::string transaction;
  store->BuyProduct("gem_100", "P1",
                    [&](const engine::sdk::Product* product, bool ok, const std::string&,
                        engine::sdk::PurchaseFailureReason) {
                      ASSERT_TRUE(ok);
                      transaction = product->transactionID;
                    });
  h.Frames(1);
  EXPECT_FALSE(transaction.empty());
  ASSERT_EQ(StoreService::Instance().Unfinished().size(), 1u);
  // The component passes the account code on because the fixture chose the Google store type.
  EXPECT_EQ(StoreService::Instance().Unfinished().front()->accountId, "QV7K2P9D");
  store->ConsumeProduct("gem_100", transaction);
  // ProcessPurchase left the transaction pending, so it is this ConsumeProduct call that finishes
  // it.
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
}

TEST_F(QVRIAPStoreTest, ASilentPurchaseFailsAfterTheTimeoutAndALateOneStillReachesTheServer) {
  InitStore();
  StoreService::Instance().script().purchaseDefault = StoreService::Outcome::Silent;
  std::optional<Answer> answer;
  store->BuyProduct("gem_100", "P1",
                    [&](const engine::sdk::Product* product, bool ok, const std::string& text,
                        engine::sdk::PurchaseFailureReason) {
                      // The time-out answers with a null product, since the store never delivered
                      // one.
                      EXPECT_EQ(product, nullptr);
                      answer = Answer{ok ? Result::Success : Result::Failed, text};
                    });
  // The half second takes the run past the limit, so that an Update sees it exceeded.
  h.Seconds(QVRIAP::kStoreAnswerTimeoutSeconds + 0.5f);
  EXPECT_EQ(answer, (Answer{Result::Failed, "Timeout"}));

  // The store delivers it after all: it goes to the server as a restore.
  platformtest::GameRun server(h, "");
  ASSERT_TRUE(server.connected());
  // Called directly, as the package would. The time-out emptied the buyer's slot and no restore
  // runs, so the purchase is sent with is_restore set.
  store->ProcessPurchase(engine::sdk::Product{
      "gem_100", engine::sdk::ProductType::Consumable, true, "GPA.late", "R", {}});
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_InAppPurchase").empty(); }));
  const Json sent = server.Received("C2G_InAppPurchase")[0]["fields"];
  EXPECT_EQ(sent["is_restore"], true);
  EXPECT_EQ(sent["purchase_data_list"][0]["transaction_id"], "GPA.late");
}

TEST_F(QVRIAPStoreTest, RestoresAlwaysAnswer) {
  std::optional<Answer> disabled;
  // Asked before InitStore, so it is refused at once.
  store->RestoreTransactions(Into(disabled), nullptr);
  EXPECT_EQ(disabled, (Answer{Result::Failed, "IAP_Error_Disabled"}));

  InitStore();
  std::optional<Answer> empty, busy;
  store->RestoreTransactions(Into(empty), nullptr);
  // The first restore still runs. This one is turned away inside the call with an empty text, and
  // the first keeps its callback.
  store->RestoreTransactions(Into(busy), nullptr);
  EXPECT_EQ(busy, (Answer{Result::Failed, ""}));
  h.Frames(3);
  // The store reported success, yet no product had taken the callback by then, which is what
  // RestoreEmpty means.
  EXPECT_EQ(empty, (Answer{Result::RestoreEmpty, ""})) << "nothing came again";

  StoreService::Instance().script().restoreSucceeds = false;
  std::optional<Answer> failed;
  store->RestoreTransactions(Into(failed), nullptr);
  // These frames also end the restore; if it were still running, the next request would be turned
  // away as busy instead of timing out.
  h.Frames(3);
  EXPECT_EQ(failed, (Answer{Result::RestoreFailed, "restore failed"}));

  StoreService::Instance().script().restoreAnswers = false;
  std::optional<Answer> silent;
  store->RestoreTransactions(Into(silent), nullptr);
  h.Seconds(QVRIAP::kStoreAnswerTimeoutSeconds + 0.5f);
  EXPECT_EQ(silent, (Answer{Result::Failed, "Timeout"}));
}

TEST_F(QVRIAPStoreTest, OnlyTheFirstRedeliveredProductCarriesTheRestoreCallbacks) {
  platformtest::GameRun server(
      h, R"("C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck",
      "fields": {"is_restore": true, "consume_list": "$request.purchase_data_list"}}]})");
  // The scripted server echoes the purchase list of a request as the list to consume, so an answer
  // finishes just what was sent.
  ASSERT_TRUE(server.connected());
  InitStore();
  // Two open transactions of one product, so the product id alone cannot tell them apart.
  StoreService::Instance().AddUnfinished("gem_100", "");
  StoreService::Instance().AddUnfinished("gem_100", "");
  int answers = 0;
  std::optional<Answer> restored;
  store->RestoreTransactions(
      [&](Result r, const std::string& t) {
        ++answers;
        restored = Answer{r, t};
      },
      nullptr);
  // Waits for both sends, not just the first answer, because the second product travels without a
  // callback.
  ASSERT_TRUE(server.Until(
      [&] { return server.Received("C2G_InAppPurchase").size() == 2 && restored.has_value(); }));
  // Further frames let the second answer arrive, so that a wrong second call to the restore
  // callback would be counted.
  server.Frames(10);
  EXPECT_EQ(restored, (Answer{Result::RestroreSuccess, ""}))
      << "the first send's answer reached the caller";
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty()) << "both finished on their answers";
}

}  // namespace
