// The real-money road on the client's own steps, against the sandbox game server and the simulated
// store: the pending restore that blocks, the refused check, the store's results by the caller's
// key prefix, one purchase in flight however often it is tapped, and a store or a check that never
// answers.
#include "screens/shop/ShopRealMoney.h"

#include <gtest/gtest.h>

#include <optional>

#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/Network.h"
#include "player/PlayerData.h"
#include "screens/shop/ShopStore_test.h"

namespace {

using engine::sdk::StoreService;
using shop_testing::ShopScene;
using shop_testing::ShopStoreRun;
using R = eInAppPurchaseResult;

// Package 7 may be bought (as gem_100), 6 is refused, 5 is never answered; every purchase is
// granted.
constexpr const char* kServer = R"(
  "C2G_PackagePurchaseCheck": {
    "cases": [{"when": {"package_idn": 6}, "answer": [{"message": "G2C_PackagePurchaseCheckAck",
                                                       "fields": {"result": "CannotPurchaseNow", "message": "sold out"}}]},
              {"when": {"package_idn": 5}, "answer": []}],
    "answer": [{"message": "G2C_PackagePurchaseCheckAck", "fields": {"result": "Success", "product_id": "gem_100"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list"}}]})";

// The store's answers the simulated store cannot give (its owner's refusals); everything else is
// the client's own.
class StoreAnswers : public ShopRealMoney::Steps {
 public:
  // The answer is fixed for the object's life, so a test that wants another refusal installs a new
  // object.
  explicit StoreAnswers(R answer) : answer_(answer) {}
  // Calls the handler before returning, so the purchase gets its result within the same call and
  // the simulated store's script is not read.
  void Purchase(const std::string&, ShopRealMoney::ResultHandler handler) override {
    handler(answer_, "");
  }

 private:
  R answer_;
};

// Holds one scene, a simulated store that lists gem_100, and a record of the two callbacks.
// succeeded_ takes the package number and ended_ the result, so a test can tell a purchase that
// was granted from one that merely ended, and can see a callback that ran twice.
class ShopRealMoneyTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE returns from the function it stands in, here Start and not the test. The tests
  // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which stops them before they use run_
  // while it is still null.
  void Start(const char* server = kServer) {
    ASSERT_TRUE(s_.Start(ShopStoreRun::Scenario(server)));
    run_ = std::make_unique<ShopStoreRun>(h_, s_, std::vector<std::string>{"gem_100"});
  }
  // The road is reset here, before the members are destroyed. The callbacks made in Buy hold this
  // and write to succeeded_ and ended_, and those two go before run_, whose destructor also resets
  // the road.
  void TearDown() override { ShopRealMoney::Reset(); }
  // Returns whether the purchase was taken on, not whether it worked: package 6 gives true and is
  // refused later through on_end, while a tap during another purchase gives false at once.
  bool Buy(int32_t idn) {
    ShopRealMoney::Request request;
    request.prefix = "PAGE_InAppPackage";
    request.package_idn = idn;
    request.on_success = [this, idn] { succeeded_.push_back(idn); };
    request.on_end = [this](R result) { ended_.push_back(result); };
    return ShopRealMoney::Start(std::move(request));
  }
  bool Ended() const { return !ended_.empty(); }
  static bool Locked() { return gacha_testing::GachaScene::InputLocked(); }

  engine::testing::Harness h_;
  ShopScene s_{h_};
  std::unique_ptr<ShopStoreRun> run_;
  std::vector<int32_t> succeeded_;
  std::vector<R> ended_;
};

TEST_F(ShopRealMoneyTest, APendingRestoreBlocksThePurchase) {
  ASSERT_NO_FATAL_FAILURE(Start());
  s_.scene.shell.platform->hasRestore = true;
  EXPECT_FALSE(Buy(7));
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_NE(s_.scene.shell.MessageText().find("Main_SyncPurchaseConfirm"), std::string::npos)
      << "the restore is offered";
  // Thirty frames (0.5 s at 60 a second) give a check sent by mistake time to reach the server's
  // record. Without them the two emptiness tests below could pass too early.
  run_->Seconds(0.5f);
  EXPECT_TRUE(run_->Received("C2G_PackagePurchaseCheck").empty());
  EXPECT_TRUE(run_->store().transactions().empty());
}

TEST_F(ShopRealMoneyTest, ARefusedCheckTellsWhyAndNeverReachesTheStore) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Buy(6));
  EXPECT_TRUE(Locked());
  ASSERT_TRUE(run_->Until([&] { return Ended(); }, "the check's answer"));
  EXPECT_EQ(ended_, std::vector<R>{R::CannotPurchaseNow});
  // The toast is the server's own message followed by the number of the result in brackets.
  EXPECT_EQ(s_.scene.Toast(),
            "sold out(" + std::to_string(static_cast<int>(R::CannotPurchaseNow)) + ")");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(ShopRealMoney::InFlight());
  run_->Seconds(0.5f);
  EXPECT_TRUE(run_->store().transactions().empty());
  EXPECT_TRUE(run_->PingSwitches().empty()) << "the ping check stays on";
  // at(0) throws when no check was recorded, so a missing request fails the test instead of
  // reading past the end.
  EXPECT_EQ(run_->Received("C2G_PackagePurchaseCheck").at(0)["fields"]["package_idn"], 6);
}

TEST_F(ShopRealMoneyTest, ASuccessTurnsThePingCheckOffForTheStoreAndAsksForTheCheckedPackage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Buy(7));
  ASSERT_TRUE(
      run_->Until([&] { return !run_->store().transactions().empty(); }, "the store's purchase"));
  EXPECT_TRUE(ShopRealMoney::InFlight());
  // The scenario has no case for package 8, so its check would be answered with Success. The false
  // can therefore only come from the client.
  EXPECT_FALSE(Buy(8)) << "the first purchase is still in the store";
  // One switch so far: the ping check went off for the store and has not been turned on again.
  EXPECT_EQ(run_->PingSwitches(), std::vector<bool>{false});
  ASSERT_TRUE(run_->Until([&] { return Ended(); }, "the purchase's end"));
  EXPECT_EQ(succeeded_, std::vector<int32_t>{7}) << "the package checked, not a later selection";
  EXPECT_EQ(s_.scene.Toast(), "PAGE_InAppPackage_SucceedPurchaseGem");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(ShopRealMoney::InFlight());
  // The client hears the end first; these frames let the message that turns the ping check on
  // again reach the server's record.
  run_->Seconds(0.5f);
  // The extra brackets keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(run_->PingSwitches(), (std::vector<bool>{false, true}));
  const auto checks = run_->Received("C2G_PackagePurchaseCheck");
  // Fatal, because the next line reads checks[0].
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["fields"]["package_idn"], 7);
  const auto purchases = run_->Received("C2G_InAppPurchase");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0]["fields"]["purchase_data_list"][0]["product_id"], "gem_100")
      << "the product the check named";
  EXPECT_TRUE(run_->store().Unfinished().empty())
      << "the granted purchase is finished at the store";
}

TEST_F(ShopRealMoneyTest, StoreResultsAreToldByThePrefix) {
  // Every purchase that reaches the server is refused for a guest.
  ASSERT_NO_FATAL_FAILURE(Start(R"(
    "C2G_PackagePurchaseCheck": {"answer": [{"message": "G2C_PackagePurchaseCheckAck",
                                             "fields": {"result": "Success", "product_id": "gem_100"}}]},
    "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {"result": "GuestDisabled"}}]})"));
  PlayerData::Instance().CheckUpdateDataFlag4 =
      eCheckUpdateDataFlag4::IAPSyncForceLegacy;  // a forced restore runs
  struct Case {
    const char* name;
    StoreService::Outcome outcome;  // the simulated store's
    std::optional<R> refusal;       // or a refusal only a real store gives
    std::string toast;
    std::string message;
  };
  // The guest's purchase stays unfinished at the store, so it comes after the store's others.
  const Case cases[] = {
      {"cancel", StoreService::Outcome::Cancel, std::nullopt, "PAGE_InAppPackage_CancelPurchaseGem",
       ""},
      {"permission", StoreService::Outcome::Succeed, R::PermissionGrant, "Main_PermissionDeny", ""},
      {"guest", StoreService::Outcome::Succeed, std::nullopt, "PAGE_InAppPackage_IsGuestDisabled",
       ""},
      {"already owned", StoreService::Outcome::Succeed, R::AlreadyOwned, "",
       "Main_SyncPurchaseConfirm"},
  };
  for (const Case& c : cases) {
    ended_.clear();
    // Steps are swapped while no purchase is in flight, which the end of each pass checks. The
    // plain Steps must be put back too: the guest case follows the permission case, whose
    // StoreAnswers would otherwise still answer for the store.
    if (c.refusal) {
      ShopRealMoney::InstallSteps(std::make_unique<StoreAnswers>(*c.refusal));
    } else {
      ShopRealMoney::InstallSteps(std::make_unique<ShopRealMoney::Steps>());
    }
    // Assigned and not appended. The permission case answers without the simulated store and
    // leaves its outcome in the queue, so appending would pile up outcomes for the later cases.
    run_->store().script().purchaseQueue = {c.outcome};
    run_->store().script().failReason = engine::sdk::PurchaseFailureReason::UserCancelled;
    // The record grows through the whole test, by two switches a case, so each case is measured
    // from its own start: 0, then 2, 4 and 6.
    const size_t switches = run_->PingSwitches().size();
    ASSERT_TRUE(Buy(3)) << c.name;
    ASSERT_TRUE(run_->Until([&] { return Ended(); }, c.name));
    if (!c.toast.empty()) {
      EXPECT_EQ(s_.scene.Toast(), c.toast) << c.name;
    }
    if (!c.message.empty()) {
      EXPECT_NE(s_.scene.shell.MessageText().find(c.message), std::string::npos) << c.name;
    }
    EXPECT_FALSE(ShopRealMoney::InFlight()) << c.name;
    run_->Seconds(0.2f);
    // The restore's confirmation then holds the input, as an opening popup does.
    if (c.message.empty()) {
      EXPECT_FALSE(Locked()) << c.name;
    }
    EXPECT_EQ(run_->PingSwitches().size(), switches + 2)
        << c.name << ": off for the store, on again";
  }
  // No case may report success, not even the guest's, where the store itself succeeded and the
  // server refused.
  EXPECT_TRUE(succeeded_.empty());
}

TEST_F(ShopRealMoneyTest, TapsWhileTheCheckIsUnansweredBuyOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Buy(5));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Buy(5));
    // The frames between taps give a second check, if one were sent, time to be recorded.
    run_->Seconds(0.1f);
  }
  EXPECT_EQ(run_->Received("C2G_PackagePurchaseCheck").size(), 1u);
}

TEST_F(ShopRealMoneyTest, TapsAfterTheConnectionDroppedDuringTheCheckBuyOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Buy(5));
  // Waits until the server has the check, so that the connection drops while the answer is
  // outstanding and not before the request went out.
  ASSERT_TRUE(run_->Until([&] { return run_->Received("C2G_PackagePurchaseCheck").size() == 1; },
                          "the check"));
  Network::Instance().DisconnectServer(
      KVL::ServerType::GameServer, static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  ASSERT_FALSE(Network::Instance().is_Connected());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Buy(5))
        << "the input lock holds only while connected; the road's own guard holds always";
    // Another package is refused as well, since the guard covers the road as a whole and not one
    // package number.
    EXPECT_FALSE(Buy(7));
  }
  run_->Seconds(ShopRealMoney::kCheckTimeoutSeconds + 1.0f);
  // A single entry also shows that the six refused taps did not call their own on_end; the one
  // result belongs to the first purchase, ended by the check's time-out.
  EXPECT_EQ(ended_, std::vector<R>{R::Failed});
  EXPECT_TRUE(run_->store().transactions().empty());
}

TEST_F(ShopRealMoneyTest, ASilentStoreEndsAsFailedAndUnlocked) {
  ASSERT_NO_FATAL_FAILURE(Start());
  run_->store().script().purchaseQueue = {StoreService::Outcome::Silent};
  ASSERT_TRUE(Buy(7));
  // The first switch turns the ping check off, which happens after the check was answered. From
  // here on the road waits for the store.
  ASSERT_TRUE(run_->Until([&] { return run_->PingSwitches().size() == 1; }, "the store's wait"));
  run_->Seconds(ShopRealMoney::kCheckTimeoutSeconds - 5.0f);
  EXPECT_TRUE(ShopRealMoney::InFlight()) << "the check's time-out is over once it answered";
  run_->Seconds(ShopRealMoney::kStoreTimeoutSeconds);
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(ended_, std::vector<R>{R::Failed});
  EXPECT_FALSE(Locked());
  EXPECT_EQ(run_->PingSwitches(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(succeeded_.empty());
  // The store handed over no purchase, so there is nothing to send to the server for granting.
  EXPECT_TRUE(run_->Received("C2G_InAppPurchase").empty());
}

// A store that answers only after the road's own time-out (the simulated store's end sooner).
class LateStore : public ShopRealMoney::Steps {
 public:
  // held points to a variable of the test and is not owned, so that variable must exist for as
  // long as a purchase can reach the store.
  explicit LateStore(ShopRealMoney::ResultHandler* held) : held_(held) {}
  // Stores the handler without calling it, which leaves the moment of the store's answer to the
  // test.
  void Purchase(const std::string&, ShopRealMoney::ResultHandler handler) override {
    *held_ = std::move(handler);
  }

 private:
  ShopRealMoney::ResultHandler* held_;
};

TEST_F(ShopRealMoneyTest, AStoreAnswerAfterTheTimeOutChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ShopRealMoney::ResultHandler late;
  ShopRealMoney::InstallSteps(std::make_unique<LateStore>(&late));
  ASSERT_TRUE(Buy(7));
  // A handler that is no longer empty shows that the check was passed and Purchase was called.
  ASSERT_TRUE(run_->Until([&] { return static_cast<bool>(late); }, "the store's purchase"));
  run_->Seconds(ShopRealMoney::kStoreTimeoutSeconds + 1.0f);
  ASSERT_EQ(ended_, std::vector<R>{R::Failed});
  EXPECT_FALSE(Locked());
  // The held handler still belongs to the ended purchase. Calling it with Success is the hard
  // case: it must not grant the package, end the purchase twice or switch the ping check again.
  late(R::Success, "");
  EXPECT_TRUE(succeeded_.empty()) << "a late answer of an ended purchase changes nothing";
  EXPECT_EQ(ended_.size(), 1u);
  EXPECT_EQ(run_->PingSwitches(), (std::vector<bool>{false, true}));
}

TEST_F(ShopRealMoneyTest, AnUnansweredCheckEndsAsFailedAndUnlocked) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Buy(5));
  run_->Seconds(ShopRealMoney::kCheckTimeoutSeconds + 1.0f);
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(ended_, std::vector<R>{R::Failed});
  EXPECT_FALSE(Locked());
  // Package 7 is accepted although the check for package 5 was never answered, so the time-out
  // freed the guard as well as the input. TearDown resets the purchase this leaves in flight.
  EXPECT_TRUE(Buy(7)) << "a new purchase may start";
}

}  // namespace
