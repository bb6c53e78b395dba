// The real-money road against a scripted shell and store: the pending restore that blocks, the
// refused check, the store's results by the caller's key prefix, one purchase in flight however
// often it is tapped, and a store that never answers.
#include "screens/shop/ShopRealMoney.h"

#include <gtest/gtest.h>

#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::Script;
using shop_testing::ScriptedSteps;
using shop_testing::ShopScene;
using R = eInAppPurchaseResult;

class ShopRealMoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    ShopRealMoney::InstallSteps(std::make_unique<ScriptedSteps>(script_));
  }
  void TearDown() override { ShopRealMoney::Reset(); }
  bool Buy(int32_t idn) {
    ShopRealMoney::Request request;
    request.prefix = "PAGE_InAppPackage";
    request.package_idn = idn;
    request.on_success = [this, idn] { succeeded_.push_back(idn); };
    request.on_end = [this](R result) { ended_.push_back(result); };
    return ShopRealMoney::Start(std::move(request));
  }

  engine::testing::Harness h_;
  ShopScene s_{h_};
  Script script_;
  std::vector<int32_t> succeeded_;
  std::vector<R> ended_;
};

TEST_F(ShopRealMoneyTest, APendingRestoreBlocksThePurchase) {
  script_.restoreDue = true;
  EXPECT_FALSE(Buy(7));
  EXPECT_EQ(script_.calls, std::vector<std::string>{"restore?"});
  EXPECT_FALSE(ShopRealMoney::InFlight());
}

TEST_F(ShopRealMoneyTest, ARefusedCheckTellsWhyAndNeverReachesTheStore) {
  ASSERT_TRUE(Buy(7));
  EXPECT_EQ(script_.locks, 1);
  script_.check(R::CannotPurchaseNow, "sold out", "");
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"restore?", "check 7", "told CannotPurchaseNow"}));
  EXPECT_EQ(script_.locks, 0);
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(ended_, std::vector<R>{R::CannotPurchaseNow});
}

TEST_F(ShopRealMoneyTest, ASuccessTurnsThePingCheckOffForTheStoreAndAsksForTheCheckedPackage) {
  ASSERT_TRUE(Buy(7));
  script_.check(R::Success, "", "gem_100");
  EXPECT_TRUE(ShopRealMoney::InFlight());
  EXPECT_FALSE(Buy(8)) << "the first purchase is still in the store";
  script_.store(R::Success, "");
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"restore?", "check 7", "ping off 300", "store gem_100", "ping on"}));
  EXPECT_EQ(succeeded_, std::vector<int32_t>{7}) << "the package checked, not a later selection";
  EXPECT_EQ(s_.scene.Toast(), "PAGE_InAppPackage_SucceedPurchaseGem");
  EXPECT_EQ(script_.locks, 0);
  EXPECT_FALSE(ShopRealMoney::InFlight());
}

TEST_F(ShopRealMoneyTest, StoreResultsAreToldByThePrefix) {
  struct Case {
    R result;
    std::string toast;
    std::string lastCall;
  };
  for (const Case& c : {Case{R::Cancel, "PAGE_InAppPackage_CancelPurchaseGem", "ping on"},
                        Case{R::GuestDisabled, "PAGE_InAppPackage_IsGuestDisabled", "ping on"},
                        Case{R::PermissionGrant, "Main_PermissionDeny", "ping on"},
                        Case{R::AlreadyOwned, "", "restore forced"}}) {
    script_.calls.clear();
    ASSERT_TRUE(Buy(3)) << ToName(c.result);
    script_.check(R::Success, "", "gem_100");
    script_.store(c.result, "");
    if (!c.toast.empty()) EXPECT_EQ(s_.scene.Toast(), c.toast);
    EXPECT_EQ(script_.calls.back(), c.lastCall) << ToName(c.result);
    EXPECT_FALSE(ShopRealMoney::InFlight()) << ToName(c.result);
    EXPECT_EQ(script_.locks, 0) << ToName(c.result);
  }
  EXPECT_TRUE(succeeded_.empty());
}

TEST_F(ShopRealMoneyTest, TapsWhileTheCheckIsUnansweredBuyOnce) {
  ASSERT_TRUE(Buy(7));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Buy(7));
  EXPECT_EQ(std::count(script_.calls.begin(), script_.calls.end(), "check 7"), 1);
}

TEST_F(ShopRealMoneyTest, ASilentStoreEndsAsFailedAndUnlocked) {
  ASSERT_TRUE(Buy(7));
  script_.check(R::Success, "", "gem_100");
  ASSERT_EQ(script_.timeouts.size(), 2u);
  script_.timeouts[0]();  // the check's time-out: the check has answered, nothing happens
  EXPECT_TRUE(ShopRealMoney::InFlight());
  script_.timeouts[1]();
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(ended_, std::vector<R>{R::Failed});
  EXPECT_EQ(script_.locks, 0);
  EXPECT_EQ(script_.calls.back(), "ping on");
  script_.store(R::Success, "");
  EXPECT_TRUE(succeeded_.empty()) << "a late answer of an ended purchase changes nothing";
}

TEST_F(ShopRealMoneyTest, AnUnansweredCheckEndsAsFailedAndUnlocked) {
  ASSERT_TRUE(Buy(7));
  script_.timeouts[0]();
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(script_.locks, 0);
  EXPECT_TRUE(Buy(7)) << "a new purchase may start";
}

}  // namespace
