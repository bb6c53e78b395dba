// The older package popup: its purchase labels in every state, the stage rows and the stage the
// list opens at, the reward take with its refetch on failure, and a bought package's refusal.
#include "screens/shop/POPUP_Package.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "base/GlobalDataSource.h"
#include "engine/ui/UIPanel.h"
#include "player/PlayerPackageData.h"
#include "screens/shop/ShopStore_test.h"

namespace {

using shop_testing::ShopScene;
using shop_testing::ShopStoreRun;
using R = eInAppPurchaseResult;

// Builds one stage whose rewards are gold in steps of 100: with rewards = 2 the list holds 100 and
// 200. The two flags are set independently, so a stage can also be neither takeable nor taken,
// which is how a stage looks before the purchase.
CS_IAPPackageRewardInfoData Stage(int32_t idx, bool takeable, bool taken, int rewards = 1,
                                  std::string name = "stage") {
  CS_IAPPackageRewardInfoData stage;
  stage.reward_idx = idx;
  stage.reward_name = std::move(name);
  stage.is_take_enable = takeable;
  stage.is_alreayd_taked = taken;
  std::vector<CS_RewardData> list;
  for (int i = 0; i < rewards; ++i) {
    CS_RewardData& reward = list.emplace_back();
    reward.reward_type = eREWARD_TYPE::Gold;
    reward.reward_count = 100 * (i + 1);
  }
  stage.reward_list = list;
  return stage;
}

// Builds package 9, purchasable unless a test changes it. Its product id is the one the sandbox
// server's script answers with, so the two must stay in step. auto_send stays false by default,
// which makes the popup show the small list that SmallRow searches.
CS_IAPPackageInfoData Package(std::vector<CS_IAPPackageRewardInfoData> stages,
                              bool auto_send = false) {
  CS_IAPPackageInfoData p;
  p.package_idn = 9;
  p.product_id = "package_9";
  p.description = "The package";
  p.is_purchase_enable = true;
  p.reward_auto_send = auto_send;
  p.reward_list = std::move(stages);
  return p;
}

class PackagePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
  }
  // The real-money state and the data source are static and outlive the fixture. They are reset
  // here as well as in the tests, because a failed ASSERT leaves a test before its own clean-up.
  void TearDown() override {
    ShopRealMoney::Reset();
    GlobalData::SetSource(nullptr);
  }
  // Stores the record in the model first, since OpenPopup receives only the package's number. A
  // failed ASSERT returns from this helper alone, not from the test, so a caller that goes on to
  // use popup_ can wrap the call in ASSERT_NO_FATAL_FAILURE.
  void Open(const CS_IAPPackageInfoData& package) {
    PlayerPackageData::Instance().UpdatePackageInfo(package);
    ASSERT_TRUE(POPUP_Package::OpenPopup(package.package_idn, nullptr));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_Package::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_Package>();
    ASSERT_NE(popup_, nullptr);
  }
  // Looks the row up by its path on each call, so a test that asks again after a refresh reads the
  // row that is there now. The index is the stage's place in the list.
  UIPopupPackageSmallContent* SmallRow(int i) const {
    return h_.Find<UIPopupPackageSmallContent>("**/POPUP_Package/**/SmallList/**/Stage_" +
                                               std::to_string(i));
  }

  // h_ must be declared before s_: members are initialized in declaration order and s_ is built
  // from h_.
  engine::testing::Harness h_;
  ShopScene s_{h_};
  POPUP_Package* popup_ = nullptr;
};

TEST_F(PackagePopupTest, ThePurchaseLabelsFollowPurchasabilityAndTheReason) {
  struct Case {
    bool enabled;
    bool bought;
    std::string reason;
    std::string centre, upper, lower;
  };
  // A reason splits the text: without one the state stands in the centre label alone, with one the
  // state moves to the upper label and the reason fills the lower. The third row shows that a
  // disabled package that is neither bought nor explained still reads Purchase, and only the
  // disable overlay tells it from the first.
  const std::vector<Case> cases{
      {true, false, "", "POPUP_Package_Purchase", "", ""},
      {false, true, "", "POPUP_Package_PurchaseComplete", "", ""},
      {false, false, "", "POPUP_Package_Purchase", "", ""},
      {false, true, "Level 30 needed", "", "POPUP_Package_PurchaseComplete", "Level 30 needed"},
  };
  // A server after the first version tells these states apart; the first shows Purchase alone.
  struct Server : GlobalDataSource {
    explicit Server(KVL::Version v) : version(v) {}
    std::optional<KVL::Version> ServerVersion() const override { return version; }
    KVL::Version version;
  };
  // The source must be in place before the first Open, because the labels depend on the server
  // version it reports.
  GlobalData::SetSource(std::make_shared<Server>(KVL::Version(1, 0, 0, 2)));
  for (const Case& c : cases) {
    CS_IAPPackageInfoData package = Package({Stage(0, false, false)});
    package.is_purchase_enable = c.enabled;
    package.is_already_purchased = c.bought;
    package.is_purchase_disable_reason = c.reason;
    Open(package);
    EXPECT_EQ(popup_->m_PurchaseLabel->text(), c.centre) << c.reason;
    EXPECT_EQ(popup_->m_PurchaseLabelUpper->text(), c.upper) << c.reason;
    EXPECT_EQ(popup_->m_PurchaseLabelLower->text(), c.lower) << c.reason;
    EXPECT_EQ(popup_->m_PurchaseDisable->alpha(), c.enabled ? 0.0f : 1.0f);
    // Each case waits until its popup is gone, so the next Open cannot pick up the popup of the
    // case before.
    popup_->Close();
    ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  }
  GlobalData::SetSource(std::make_shared<Server>(KVL::Version(1, 0, 0, 1)));
  CS_IAPPackageInfoData old = Package({Stage(0, false, false)});
  old.is_purchase_enable = false;
  old.is_purchase_disable_reason = "Level 30 needed";
  Open(old);
  EXPECT_EQ(popup_->m_PurchaseLabel->text(), "POPUP_Package_Purchase");
  EXPECT_EQ(popup_->m_PurchaseLabelLower->text(), "");
  GlobalData::SetSource(nullptr);
}

TEST_F(PackagePopupTest, StagesShowTheirRewardsAndTheListOpensAtTheRightStage) {
  // HeadStage is static and needs no open popup. Stages 0 and 1 are taken and stage 2 can be
  // taken, so the result is index 2.
  EXPECT_EQ(POPUP_Package::HeadStage(
                Package({Stage(0, false, true), Stage(1, false, true), Stage(2, true, false)})),
            2);
  EXPECT_EQ(POPUP_Package::HeadStage(
                Package({Stage(0, false, true), Stage(1, false, true), Stage(2, false, true)})),
            2)
      << "every stage taken: the last taken one";
  // With no stage takeable or taken, neither rule finds one and the list starts at index 0.
  EXPECT_EQ(POPUP_Package::HeadStage(Package({Stage(0, false, false), Stage(1, false, false)})), 0);

  // Stage 0 has an empty name and two rewards, stage 1 a name and one reward, so the two rows
  // cover the fallback name, the bonus icon and both button texts in one popup.
  Open(Package({Stage(0, false, true, 2, ""), Stage(1, true, false, 1)}));
  EXPECT_EQ(popup_->ShownList(), popup_->m_SmallRewardList.get()) << "rewards taken by hand";
  // The list that is not in use is hidden through its panel's alpha, so the check reads the panel
  // and not the list itself.
  EXPECT_EQ(popup_->m_BigRewardList->gameObject().GetComponent<UIPanel>()->alpha(), 0.0f);
  UIPopupPackageSmallContent* first = SmallRow(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_RewardName->text(), "POPUP_Package_PurchaseRewardImmediate");
  EXPECT_EQ(first->m_BonusReward->m_RewardRoot->alpha(), 1.0f)
      << "a second reward shows as the bonus";
  EXPECT_EQ(first->m_TakeButtonText->text(), "POPUP_Package_AlreadyTake");
  EXPECT_EQ(first->m_Disable->alpha(), 1.0f);
  UIPopupPackageSmallContent* second = SmallRow(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_RewardName->text(), "stage");
  EXPECT_EQ(second->m_BonusReward->m_RewardRoot->alpha(), 0.0f);
  EXPECT_EQ(second->m_TakeButtonText->text(), "POPUP_Package_Take");
  EXPECT_EQ(second->m_Disable->alpha(), 0.0f);
}

TEST_F(PackagePopupTest, ATakenRewardMarksItsStageAndAFailureRefetchesThePackage) {
  Open(Package({Stage(0, true, false), Stage(1, true, false)}));
  h_.Tap("**/POPUP_Package/**/SmallList/**/Stage_0/Btn_Take");
  ASSERT_EQ(s_.Sent("C2G_PackageRewardTake").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_PackageRewardTake").back()->As<C2G_PackageRewardTake>().reward_idx, 0);
  // The answer names the package but no stage. The row marked as taken is therefore the one the
  // request was for.
  G2C_PackageRewardTakeAck ok;
  ok.result = R::Success;
  ok.package_idn = 9;
  s_.Answer("C2G_PackageRewardTake", ok);
  EXPECT_EQ(s_.scene.Toast(), "POPUP_Package_RewardTakeSuccess");
  EXPECT_EQ(SmallRow(0)->m_TakeButtonText->text(), "POPUP_Package_AlreadyTake");
  // The count is still 1 after this second tap, so the taken state stops the request on the client
  // and does not rely on a refusal from the server.
  h_.Tap("**/POPUP_Package/**/SmallList/**/Stage_0/Btn_Take");
  EXPECT_EQ(s_.Sent("C2G_PackageRewardTake").size(), 1u) << "a taken stage sends nothing";

  // Both refusals run through the same steps and differ only in the toast. Each pass needs stage 1
  // takeable at its start, or the tap would send nothing.
  for (R result : {R::AlreadySendedReward, R::Failed}) {
    h_.Tap("**/POPUP_Package/**/SmallList/**/Stage_1/Btn_Take");
    G2C_PackageRewardTakeAck refused;
    refused.result = result;
    s_.Answer("C2G_PackageRewardTake", refused);
    EXPECT_EQ(s_.scene.Toast(), result == R::Failed ? "POPUP_Package_RewardTakeFailed"
                                                    : "POPUP_Package_RewardTakeAlready");
    ASSERT_FALSE(s_.Sent("C2G_PackageInfoGet").empty()) << ToName(result);
    G2C_PackageInfoGetAck fresh;
    fresh.package_info = Package({Stage(0, false, true), Stage(1, false, true)});
    s_.Answer("C2G_PackageInfoGet", fresh);
    EXPECT_EQ(SmallRow(1)->m_TakeButtonText->text(), "POPUP_Package_AlreadyTake")
        << "the rows show the server's state";
    // Puts stage 1 back to takeable for the next pass, after the previous answer had marked it as
    // taken.
    G2C_PackageInfoGetAck again;
    again.package_info = Package({Stage(0, false, true), Stage(1, true, false)});
    s_.Answer("C2G_PackageInfoGet", again);
  }
}

// The purchase on the client's own steps, against the sandbox game server (which allows package 9
// and grants it, sending its bought record) and the simulated store.
constexpr const char* kServer = R"(
  "C2G_PackagePurchaseCheck": {"answer": [{"message": "G2C_PackagePurchaseCheckAck",
                                           "fields": {"result": "Success", "product_id": "package_9"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list",
      "package_info_list": [{"package_idn": 9, "product_id": "package_9", "description": "The package",
                             "is_already_purchased": true, "is_purchase_enable": false,
                             "reward_list": [{"reward_idx": 0, "reward_name": "stage", "is_take_enable": true}]}]}}]})";

class PackageStoreTest : public PackagePopupTest {
 protected:
  // Does not call the base SetUp, because the scene has to start with the scripted server. The
  // login is repeated here for that reason.
  void SetUp() override {
    ASSERT_TRUE(s_.Start(ShopStoreRun::Scenario(kServer)));
    gacha_testing::GachaScene::Login(1000);
    run_ = std::make_unique<ShopStoreRun>(h_, s_, std::vector<std::string>{"package_9"});
  }
  // run_ was built on h_ and s_, so it is released before the shared teardown resets the state
  // that the purchase steps use.
  void TearDown() override {
    run_.reset();
    PackagePopupTest::TearDown();
  }
  std::unique_ptr<ShopStoreRun> run_;
};

// is_purchase_enable is still true here, so the bought flag alone must cause the refusal.
TEST_F(PackageStoreTest, ABoughtPackageOnlyToasts) {
  CS_IAPPackageInfoData bought = Package({Stage(0, false, false)});
  bought.is_already_purchased = true;
  ASSERT_NO_FATAL_FAILURE(Open(bought));
  h_.Tap("**/POPUP_Package/Frame/Btn_Purchase");
  EXPECT_EQ(s_.scene.Toast(), "POPUP_Package_PurchaseAlready");
  EXPECT_FALSE(ShopRealMoney::InFlight());
  // Gives a request that was sent by mistake time to reach the server before the test checks that
  // none arrived.
  run_->Seconds(0.3f);
  EXPECT_TRUE(run_->Received("C2G_PackagePurchaseCheck").empty());
  EXPECT_TRUE(run_->store().transactions().empty());
}

// Covers the whole road: the check request, one store transaction, the server's grant, and the
// popup reading the new record. The record in the grant has is_already_purchased set and
// is_purchase_enable cleared, which is why the overlay goes from 0 to 1 without the test touching
// the model.
TEST_F(PackageStoreTest, APurchaseRefreshesFromTheModel) {
  ASSERT_NO_FATAL_FAILURE(Open(Package({Stage(0, false, false)})));
  EXPECT_EQ(popup_->m_PurchaseDisable->alpha(), 0.0f);
  h_.Tap("**/POPUP_Package/Frame/Btn_Purchase");
  ASSERT_TRUE(run_->Until([] { return !ShopRealMoney::InFlight(); }, "the purchase's end"));
  EXPECT_EQ(s_.scene.Toast(), "POPUP_Package_SucceedPurchaseGem");
  const auto checks = run_->Received("C2G_PackagePurchaseCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["fields"]["package_idn"], 9);
  ASSERT_EQ(run_->store().transactions().size(), 1u);
  // Package() is an optional, so it is asserted before the next line dereferences it.
  ASSERT_TRUE(popup_->Package());
  EXPECT_TRUE(popup_->Package()->is_already_purchased) << "the new record from the model";
  EXPECT_EQ(popup_->m_PurchaseDisable->alpha(), 1.0f);
  run_->Seconds(0.3f);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
}

}  // namespace
