// The package page: its order of the packages on sale, the first selection, the refusals before
// the store, and the relay asked after a purchase for the package that was checked.
#include "screens/shop/PAGE_InAppPackage.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerPackageData.h"
#include "screens/shop/ShopStore_test.h"

namespace {

using shop_testing::ShopScene;
using shop_testing::ShopStoreRun;
using F = eIAPPackageFlag;

// Makes a package that can be bought and has no end, so a test sets just the fields it is about.
// The product id follows from the idn: 4 gives package_4.
CS_IAPPackagePageInfoData Package(int32_t idn, uint8_t order, bool enabled = true,
                                  F flags = F::None) {
  CS_IAPPackagePageInfoData p;
  p.package_idn = idn;
  p.product_id = "package_" + std::to_string(idn);
  p.order = order;
  p.is_purchase_enable = enabled;
  // MaxValue stands for a package without an end, the case in which the page shows no countdown.
  p.end_time = KVL::DateTime::MaxValue();
  p.package_flags = flags;
  p.cash_price = 4.99f;
  return p;
}

// Package 4 is bought as its own product, package 5 is never answered; every purchase is granted.
constexpr const char* kServer = R"(
  "C2G_PackagePurchaseCheck": {
    "cases": [{"when": {"package_idn": 5}, "answer": []}],
    "answer": [{"message": "G2C_PackagePurchaseCheckAck", "fields": {"result": "Success", "product_id": "package_4"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list"}}]})";

std::vector<int32_t> Ids(const std::vector<CS_IAPPackagePageInfoData>& list) {
  std::vector<int32_t> ids;
  for (const auto& p : list) ids.push_back(p.package_idn);
  return ids;
}

// Each test gets a fresh scene and a scripted server and store; Open fills the player's package
// list and loads the page, and Select moves the selection.
class InAppPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start(ShopStoreRun::Scenario(kServer)));
    LoadEnglishStringTable();  // the shown texts are the player's (the start emptied the table)
    gacha_testing::GachaScene::Login(1000);
    // The clock starts at noon, so end times a few hours ahead stay within the same day, and the
    // new-day test can cross midnight by setting it once.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    // The store run is given these two product ids, which is why the purchase tests use packages 4
    // and 5.
    run_ =
        std::make_unique<ShopStoreRun>(h_, s_, std::vector<std::string>{"package_4", "package_5"});
  }
  // The purchase state is static and outlives the page. Without this reset, a purchase left
  // unanswered, as with package 5, would still be in flight in the next test.
  void TearDown() override { ShopRealMoney::Reset(); }
  // The list goes into the player data before the load, so the page finds it when it starts. The
  // default focus of 0 matches no package made here, so the page picks its own first one.
  void Open(std::vector<CS_IAPPackagePageInfoData> list, int32_t focus = 0) {
    PlayerPackageData::Instance().UpdateAllPackagePage(eIAPPackagePageFlag::IsReset, "USD", list);
    ASSERT_TRUE(s_.scene.Load(PAGE_InAppPackage::kPageName, ValueArray{AnyValue(focus)}))
        << ::testing::PrintToString(h_.log().errors())
        << ::testing::PrintToString(h_.log().warnings());
    page_ = h_.Find<PAGE_InAppPackage>("**/PAGE_InAppPackage");
    ASSERT_NE(page_, nullptr);
    h_.Frames(2);
  }
  // Calls the click handler directly instead of tapping, so the selection can move even while
  // input is locked by a purchase. An idn without a row changes nothing.
  void Select(int32_t idn) {
    for (const auto& row : page_->BannerUseList()) {
      if (row && row->PackageIDN == idn) page_->OnBannerContentOrderClick(row.get());
    }
  }

  // The declaration order matters: s_ is constructed from h_, and run_ uses both, so it has to be
  // destroyed before them.
  engine::testing::Harness h_;
  ShopScene s_{h_};
  std::unique_ptr<ShopStoreRun> run_;
  PAGE_InAppPackage* page_ = nullptr;
};

// Package 1 ends in one hour and 2 in five, so they lead. Then come 6 (order 1) and the tie of 5
// and 7 (order 2) in list order, and last the disabled 3 and 4 by order. Package 9, flagged
// PopupFirst, drops out: eight go in and seven come out.
TEST_F(InAppPackageTest, TimedPackagesComeFirstByTimeThenPurchasableOnesByOrderKeepingTies) {
  // Order 9 would put this package last among its peers; it still comes first, since timed
  // packages go by their end.
  CS_IAPPackagePageInfoData soon = Package(1, 9, true, F::TimeSort);
  soon.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(1);
  CS_IAPPackagePageInfoData later = Package(2, 0, true, F::TimeSort);
  later.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(5);
  // The timed flag does not help a package that cannot be bought: it sorts by order among the
  // disabled ones.
  CS_IAPPackagePageInfoData timedButDisabled = Package(3, 1, false, F::TimeSort);
  CS_IAPPackagePageInfoData popupOutOfTime = Package(9, 0, true, F::PopupFirst);
  const std::vector<CS_IAPPackagePageInfoData> list{
      Package(4, 2, false), Package(5, 2), Package(6, 1), Package(7, 2), later,
      timedButDisabled,     soon,          popupOutOfTime};
  EXPECT_EQ(Ids(PAGE_InAppPackage::OrderPackages(list)),
            (std::vector<int32_t>{1, 2, 6, 5, 7, 3, 4}));
}

// Package 5 has order 1 and package 4 has order 2, so row 000 is package 5 although it was passed
// second, and tapping row 001 selects 4.
TEST_F(InAppPackageTest, AFocusNotOnThePageSelectsTheFirstPackage) {
  Open({Package(4, 2), Package(5, 1)}, 99);
  EXPECT_EQ(page_->SelectedIDN(), 5);
  EXPECT_NE(h_.Find("**/Banners/Grid/000_banner"), nullptr)
      << "rows named by their place in the list";
  EXPECT_NE(h_.Find("**/Banners/Grid/001_banner"), nullptr);
  h_.Tap("**/Banners/Grid/001_banner");
  EXPECT_EQ(page_->SelectedIDN(), 4) << "a tapped banner selects its package";
  EXPECT_TRUE(page_->BannerUseList()[1]->m_ActiveFrame->gameObject().activeSelf());
  EXPECT_FALSE(page_->BannerUseList()[0]->m_ActiveFrame->gameObject().activeSelf());
}

TEST_F(InAppPackageTest, PackagesThatCannotBeBoughtOnlyToast) {
  CS_IAPPackagePageInfoData bought = Package(1, 0);
  bought.is_already_purchased = true;
  CS_IAPPackagePageInfoData disabled = Package(2, 1, false);
  disabled.purchase_disable_reason = "PAGE_InAppPackage_ErrLevel";
  Open({bought, disabled});
  s_.scene.shell.platform->hasRestore = true;  // the road's first step would offer it
  struct Case {
    int32_t idn;
    std::string toast;
  };
  // The two refusals differ in their source: the first is the page's own text for a bought
  // package, the second the disable reason carried by the package.
  for (const Case& c :
       {Case{1, "You have already bought this package."}, Case{2, "PAGE_InAppPackage_ErrLevel"}}) {
    Select(c.idn);
    h_.Tap("**/PAGE_InAppPackage/Btn_Purchase");
    EXPECT_EQ(s_.scene.Toast(), c.toast);
  }
  EXPECT_EQ(s_.scene.shell.MessageText().find("An unfinished purchase was found"),
            std::string::npos)
      << "nothing reached the real-money road";
  EXPECT_FALSE(ShopRealMoney::InFlight());
  // Gives a message that was sent after all the time to reach the scripted server, so the empty
  // list below means something.
  run_->Seconds(0.2f);
  EXPECT_TRUE(run_->Received("C2G_PackagePurchaseCheck").empty());
}

TEST_F(InAppPackageTest, ASuccessAsksTheRelayForTheCheckedPackageEvenAfterTheSelectionMoved) {
  Open({Package(4, 0), Package(5, 1)}, 4);
  h_.Tap("**/PAGE_InAppPackage/Btn_Purchase");
  // Waits for the moment when the store has its transaction but the relay has not been asked for.
  // The selection has to move in that gap for the test to prove anything.
  ASSERT_TRUE(
      run_->Until([&] { return !run_->store().transactions().empty(); }, "the store's purchase"));
  const auto checks = run_->Received("C2G_PackagePurchaseCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["fields"]["package_idn"], 4);
  Select(5);
  ASSERT_EQ(page_->SelectedIDN(), 5);
  ASSERT_TRUE(run_->Until([&] { return !s_.Sent("C2G_InAppPackagePageInfoRelayDataGet").empty(); },
                          "the relay"));
  ASSERT_EQ(s_.Sent("C2G_InAppPackagePageInfoRelayDataGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_InAppPackagePageInfoRelayDataGet")
                .back()
                ->As<C2G_InAppPackagePageInfoRelayDataGet>()
                .package_idn,
            4);
  EXPECT_EQ(s_.scene.Toast(), "Thank you! Your package has arrived.");
}

// The server never answers package 5's check, so the first purchase stays underway through the
// three further taps and a second check would be counted.
TEST_F(InAppPackageTest, ASecondTapWhileAPurchaseIsUnderwayStartsNothing) {
  Open({Package(5, 0)}, 5);
  h_.Tap("**/PAGE_InAppPackage/Btn_Purchase");
  for (int i = 0; i < 3; ++i) {
    h_.TryTap("**/PAGE_InAppPackage/Btn_Purchase");  // the input lock may keep it off
    run_->Seconds(0.1f);
  }
  EXPECT_EQ(run_->Received("C2G_PackagePurchaseCheck").size(), 1u);
}

// The reward list shows the purchase bonus first, then the package's rewards with how each is sent
// when any of them says; a title picks the big frame.
TEST_F(InAppPackageTest, TheRewardListShowsTheBonusFirstAndHowEachRewardIsSent) {
  CS_IAPPackagePageInfoData pack = Package(4, 0, true, F::RewardList);
  pack.reward_title = "PAGE_InAppPackage_TestTitle";
  CS_RewardData bonus;
  bonus.reward_type = eREWARD_TYPE::Gem;
  bonus.reward_count = 10;
  pack.purchased_bonus_reward_list = std::vector<CS_RewardData>{bonus};
  CS_IAPPackagePageRewardData daily;
  daily.reward_type = eREWARD_TYPE::Gold;
  daily.reward_count = 100;
  // One reward with send data is enough to give the others a suffix too: the one without any is
  // then shown as sent at once.
  daily.send_data.emplace();
  daily.send_data->send_condition = ePackageRewardSendCondition::Daily;
  daily.send_data->value = 3;
  CS_IAPPackagePageRewardData once;
  once.reward_type = eREWARD_TYPE::Gem;
  once.reward_count = 5;
  pack.reward_list = std::vector<CS_IAPPackagePageRewardData>{daily, once};
  Open({pack}, 4);
  EXPECT_FLOAT_EQ(page_->m_RewardListFrame->alpha(), 1.0f);
  EXPECT_TRUE(page_->m_RewarFrameBig->gameObject().activeSelf());
  EXPECT_FALSE(page_->m_RewardFrameShort->gameObject().activeSelf());
  // Both sides go through the same lookup, so the check holds whether or not the string table has
  // this key.
  EXPECT_EQ(page_->m_RewardListTitle->text(), GlobalData::GetLocalizeText(pack.reward_title));
  // The bonus takes index 0 and pushes the package's own rewards back by one: daily is Reward_1
  // and once is Reward_2.
  auto* first = h_.Find<UIPackageRewardItem>("**/Rewards/**/Reward_0");
  auto* second = h_.Find<UIPackageRewardItem>("**/Rewards/**/Reward_1");
  auto* third = h_.Find<UIPackageRewardItem>("**/Rewards/**/Reward_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_FLOAT_EQ(first->m_BonusIcon->alpha(), 1.0f);
  EXPECT_EQ(first->m_Text->text(), GlobalData::GetRewardNameText(&bonus, false))
      << "a bonus carries no send suffix";
  EXPECT_EQ(first->m_Count->text(), "x10");
  EXPECT_FLOAT_EQ(second->m_BonusIcon->alpha(), 0.0f);
  EXPECT_EQ(second->m_Text->text(),
            GlobalData::GetRewardNameText(&daily, false) + " (daily for 3 days)");
  EXPECT_EQ(third->m_Text->text(), GlobalData::GetRewardNameText(&once, false) + " (at once)");
}

// A package with an end shows its countdown after its state and a turning time-limit icon; one
// without an end shows its state alone and no icon.
TEST_F(InAppPackageTest, OnlyAPackageWithAnEndCountsDown) {
  CS_IAPPackagePageInfoData ending = Package(4, 0);
  // The trailing space belongs to the state text, as the page puts the countdown straight after
  // it.
  ending.package_purchase_state = "1/3 ";
  ending.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(2);
  CS_IAPPackagePageInfoData endless = Package(5, 1);
  endless.package_purchase_state = "0/1 ";
  Open({ending, endless}, 4);
  const std::string countdown =
      "(resets in " + TolvTime::Parser(ending.end_time - TolvTime::REAL_TIME(), false) + ")";
  EXPECT_EQ(page_->m_PurchaseCountText->text(), "1/3 " + countdown);
  ASSERT_EQ(page_->BannerUseList().size(), 2u);
  EXPECT_FLOAT_EQ(page_->BannerUseList()[0]->m_TimeLimitIcon->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(page_->BannerUseList()[1]->m_TimeLimitIcon->alpha(), 0.0f);
  Select(5);
  // Time runs on after the selection moved, so a countdown left over from package 4 would show up
  // in the label.
  h_.Seconds(1.5f);
  EXPECT_EQ(page_->m_PurchaseCountText->text(), "0/1 ");
}

// An empty list leaves the selection at -1, the value for no package, and builds no rows.
TEST_F(InAppPackageTest, NothingToShowTellsOfMaintenanceAndSelectsNothing) {
  Open({});
  EXPECT_EQ(page_->SelectedIDN(), -1);
  EXPECT_EQ(s_.scene.Toast(), "Packages are under maintenance.");
  EXPECT_TRUE(page_->BannerUseList().empty());
}

// Once the server's date passes the date of the last list, the page asks for the list again,
// once, but not while a purchase is underway.
TEST_F(InAppPackageTest, ANewDayReloadsTheListButNotDuringAPurchase) {
  Open({Package(4, 0), Package(5, 1)}, 5);
  h_.Tap("**/PAGE_InAppPackage/Btn_Purchase");  // package 5's check is never answered
  ASSERT_TRUE(ShopRealMoney::InFlight());
  // Ten seconds past the next midnight: the date is now later than that of the list, which is what
  // makes the page ask again.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 7, 0, 0, 10));
  run_->Seconds(2.5f);
  EXPECT_TRUE(s_.Sent("C2G_InAppPackagePageInfoListGet").empty()) << "paused by the purchase";
  // Reset clears the purchase state without a result reaching the page, so the test calls Refresh
  // itself to get the reload going again.
  ShopRealMoney::Reset();
  page_->Refresh();
  run_->Seconds(3.0f);
  // The scripted server has no answer for this request, so a page that asked again on a timer
  // would show more than one within the three seconds.
  const auto asks = s_.Sent("C2G_InAppPackagePageInfoListGet");
  ASSERT_EQ(asks.size(), 1u) << "asked once until the answer";
  EXPECT_TRUE(asks[0]->As<C2G_InAppPackagePageInfoListGet>().forced);
}

}  // namespace
