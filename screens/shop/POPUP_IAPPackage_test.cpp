// The package popup: its queue (an empty one closes at once, a refusal or a purchase moves on), the
// counted showings, the purchase with the relay of the shown package, a pending restore, and the
// event banner's buttons.
#include "screens/shop/POPUP_IAPPackage.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"
#include "player/PlayerPackageData.h"
#include "screens/shop/PAGE_InAppPackage.h"
#include "screens/shop/ShopStore_test.h"

namespace {

using engine::sdk::StoreService;
using shop_testing::ShopScene;
using shop_testing::ShopStoreRun;

// Both buttons are reached from this path by adding /Btn_Left or /Btn_Right.
constexpr const char* kPopup = "**/PopupRoot/POPUP_IAPPackage/Frame";

// Every package is bought as the store's "package_4_store"; every purchase is granted.
constexpr const char* kServer = R"(
  "C2G_PackagePurchaseCheck": {"answer": [{"message": "G2C_PackagePurchaseCheckAck",
                                           "fields": {"result": "Success", "product_id": "package_4_store"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list"}}]})";

// Id 4 gets the product id "package_4", which differs on purpose from the "package_4_store" the
// server answers with, so a purchase shows which of the two was used. The maximum end time keeps
// the package from running out at the fixed server time.
CS_IAPPackagePageInfoData Package(int32_t idn, bool enabled = true) {
  CS_IAPPackagePageInfoData p;
  p.package_idn = idn;
  p.product_id = "package_" + std::to_string(idn);
  p.is_purchase_enable = enabled;
  p.end_time = KVL::DateTime::MaxValue();
  p.cash_price = 4.99f;
  return p;
}

// Each shortcut leads to PAGE_Shop, so the current page tells whether a tap jumped or only closed
// the popup.
CS_ShortcutContentsBtnData Button(std::string text) {
  CS_ShortcutContentsBtnData button;
  button.contents_name = "PAGE_Shop";
  button.btn_text = std::move(text);
  return button;
}

class IAPPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start(ShopStoreRun::Scenario(kServer)));
    LoadEnglishStringTable();  // the shown texts are the player's (the start emptied the table)
    gacha_testing::GachaScene::Login(1000);
    // A fixed clock keeps time-dependent package checks the same on every run.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    run_ = std::make_unique<ShopStoreRun>(h_, s_, std::vector<std::string>{"package_4_store"});
    PlayerPackageData::Instance().UpdateAllPackagePage(eIAPPackagePageFlag::IsReset, "USD",
                                                       std::nullopt);
  }
  // The purchase state is reached through static calls and so outlives the fixture; without the
  // reset, a purchase still running would leak into the next test.
  void TearDown() override { ShopRealMoney::Reset(); }
  // Keeps the button number and drops the values. The list shows both how often the callback ran
  // and with what.
  delegatePopupCallback Recorder() {
    return [this](int button, const ValueArray&) { closed_.push_back(button); };
  }
  // Opens through the player's UI port instead of the popup's own static opener. Each pair has no
  // popup record, only the page record, so the popup must work from the latter alone.
  void OpenQueue(std::vector<CS_IAPPackagePageInfoData> packages) {
    std::vector<PackagePopupPairData> queue;
    for (auto& p : packages) queue.push_back(PackagePopupPairData{std::nullopt, p});
    ASSERT_TRUE(PlayerUiPort::Get().OpenIAPPackage(
        queue, [this](int button) { closed_.push_back(button); }));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_IAPPackage::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_IAPPackage>();
    ASSERT_NE(popup_, nullptr);
  }
  // Returns -1 when nothing is shown, which can't be mistaken for the ids 4 and 5 used here.
  int32_t Shown() const {
    return popup_->ShownPackage() ? popup_->ShownPackage()->package_idn : -1;
  }

  // Declaration order matters: the scene is built on the harness, and the store run on both, so
  // they are destroyed in the reverse order.
  engine::testing::Harness h_;
  ShopScene s_{h_};
  std::unique_ptr<ShopStoreRun> run_;
  // Borrowed from the scene and valid only while that popup is open; each opening fetches it
  // again.
  POPUP_IAPPackage* popup_ = nullptr;
  std::vector<int> closed_;
};

TEST_F(IAPPackageTest, AnEmptyQueueClosesAtOnceWithoutItsSound) {
  // Opening still reports true for an empty queue; the end is told only through the callback.
  ASSERT_TRUE(POPUP_IAPPackage::Open(std::vector<PackagePopupPairData>{}, Recorder()));
  ASSERT_TRUE(h_.RunUntil([&] { return !closed_.empty(); }, 120, "closed"));
  EXPECT_FALSE(s_.scene.Played("sound:UI_Button_C"));
}

// Package 4 can be bought and package 5 cannot, so one run covers both looks of the buttons and
// the step between them.
TEST_F(IAPPackageTest, EachShownPackageIsCountedAndTheButtonsFollowItsPurchasability) {
  OpenQueue({Package(4), Package(5, false)});
  EXPECT_EQ(Shown(), 4);
  ASSERT_EQ(s_.Sent("C2G_UpdatePackagePopupData").size(), 1u);
  EXPECT_EQ(
      s_.Sent("C2G_UpdatePackagePopupData").back()->As<C2G_UpdatePackagePopupData>().package_idn,
      4);
  EXPECT_EQ(
      s_.Sent("C2G_UpdatePackagePopupData").back()->As<C2G_UpdatePackagePopupData>().update_count,
      1);
  EXPECT_EQ(popup_->m_LeftButton->alpha(), 1.0f);
  EXPECT_EQ(popup_->m_PurchasedInfo->alpha(), 0.0f);
  EXPECT_NE(popup_->m_RightButtonText->text(), "Close") << "a purchasable package shows its price";

  EXPECT_EQ(popup_->m_BigBanner->ImageTag(), PAGE_InAppPackage::GetBannerTag(4, false));
  h_.Tap(std::string(kPopup) + "/Btn_Left");
  EXPECT_EQ(Shown(), 5) << "the left button refuses and moves on";
  EXPECT_EQ(popup_->m_BigBanner->ImageTag(), PAGE_InAppPackage::GetBannerTag(5, false))
      << "the next package's banner";
  EXPECT_TRUE(PlayerPackageData::Instance().HasPackagePageAlarm);
  EXPECT_EQ(popup_->m_RightButtonText->text(), "Close");
  EXPECT_EQ(popup_->m_PurchasedInfo->alpha(), 1.0f);
  // One message for each package shown: the first for 4, the second for 5.
  EXPECT_EQ(s_.Sent("C2G_UpdatePackagePopupData").size(), 2u);

  s_.scene.shell.platform->hasRestore = true;  // the road's first step would offer it
  // With a restore pending, entering the purchase road would bring up its offer and the wait for
  // no popup would fail. Closing cleanly proves the road was not entered.
  s_.scene.TapClosing(std::string(kPopup) + "/Btn_Right");
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  // One entry only: moving from package 4 to 5 did not run the callback, the final close did.
  EXPECT_EQ(closed_, std::vector<int>{-1});
  EXPECT_FALSE(ShopRealMoney::InFlight())
      << "a package that cannot be bought never reaches the store";
  // Gives a late request time to arrive; checking for an empty list right after the tap would
  // prove little.
  run_->Seconds(0.2f);
  EXPECT_TRUE(run_->Received("C2G_PackagePurchaseCheck").empty());
}

// Follows the whole chain: purchase check, store transaction, thank-you toast, relay request, and
// only after its answer the next package.
TEST_F(IAPPackageTest, APurchaseAsksTheRelayOfTheShownPackageThenShowsTheNext) {
  OpenQueue({Package(4), Package(5)});
  h_.Tap(std::string(kPopup) + "/Btn_Right");
  h_.TryTap(std::string(kPopup) + "/Btn_Right");  // the input lock may keep it off
  ASSERT_TRUE(run_->Until([&] { return !s_.Sent("C2G_InAppPackagePageInfoRelayDataGet").empty(); },
                          "the relay"));
  const auto checks = run_->Received("C2G_PackagePurchaseCheck");
  ASSERT_EQ(checks.size(), 1u) << "one purchase however often it is tapped";
  EXPECT_EQ(checks[0]["fields"]["package_idn"], 4);
  ASSERT_EQ(run_->store().transactions().size(), 1u);
  EXPECT_EQ(run_->store().transactions()[0].productId, "package_4_store")
      << "the store buys the answer's product";
  EXPECT_EQ(s_.scene.Toast(), "Thank you! Your package has arrived.");
  ASSERT_EQ(s_.Sent("C2G_InAppPackagePageInfoRelayDataGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_InAppPackagePageInfoRelayDataGet")
                .back()
                ->As<C2G_InAppPackagePageInfoRelayDataGet>()
                .package_idn,
            4);
  EXPECT_EQ(Shown(), 4) << "the next package waits for the relay";
  // The server script holds no answer for the relay, so the test sends it by hand. That leaves a
  // gap in which package 4 can be seen still waiting.
  s_.Answer("C2G_InAppPackagePageInfoRelayDataGet", G2C_InAppPackagePageInfoRelayDataGetAck{});
  EXPECT_EQ(Shown(), 5);
}

TEST_F(IAPPackageTest, AStoreFailureKeepsThePackageAndAPendingRestoreCloses) {
  OpenQueue({Package(4), Package(5)});
  // One scripted outcome is enough, since the second attempt must stop before the store.
  run_->store().script().purchaseQueue = {StoreService::Outcome::Cancel};
  run_->store().script().failReason = engine::sdk::PurchaseFailureReason::UserCancelled;
  h_.Tap(std::string(kPopup) + "/Btn_Right");
  ASSERT_TRUE(run_->Until([&] { return !ShopRealMoney::InFlight(); }, "the store's answer"));
  EXPECT_EQ(s_.scene.Toast(), "The purchase was cancelled.");
  EXPECT_EQ(Shown(), 4);
  // The lock must be gone after the failure, or the second tap below could not land.
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  s_.scene.shell.platform->hasRestore = true;
  s_.scene.TapClosing(std::string(kPopup) + "/Btn_Right");
  // The popup closes although package 5 is still queued, leaving room for the restore message.
  ASSERT_TRUE(h_.RunUntil([&] { return s_.scene.Popup() != POPUP_IAPPackage::kPopupName; }, 120,
                          "the package popup closed"));
  EXPECT_NE(s_.scene.shell.MessageText().find("An unfinished purchase was found"),
            std::string::npos)
      << "the restore is offered";
  // The single check belongs to the cancelled attempt.
  EXPECT_EQ(run_->Received("C2G_PackagePurchaseCheck").size(), 1u)
      << "the second purchase never started";
}

TEST_F(IAPPackageTest, TheEventBannerButtonsFollowTheirShortcutCount) {
  struct Case {
    std::vector<CS_ShortcutContentsBtnData> buttons;
    std::string right;
    std::string left;
    int sprite;
  };
  // The columns are the shortcuts, the right text, the left text and the left sprite's index. An
  // empty left text means it is not checked; sprite 1 is expected only when the left button
  // carries a shortcut of its own.
  const std::vector<Case> cases{
      {{}, "Close", "", 0},
      {{Button("EVENT_Go")}, "EVENT_Go", "Cancel", 0},
      {{Button("EVENT_Go"), Button("EVENT_Other")}, "EVENT_Go", "EVENT_Other", 1}};
  for (const Case& c : cases) {
    CS_EventBannerShortcutData data;
    data.banner_url = "https://cdn.example/banner.png";
    data.shortcut_btn_list = c.buttons;
    // One default reward is enough to make the reward frame visible.
    data.reward_list = std::vector<CS_RewardData>{CS_RewardData{}};
    ASSERT_TRUE(POPUP_IAPPackage::OpenEventShortcut(data, nullptr));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_IAPPackage::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_IAPPackage>();
    EXPECT_EQ(popup_->m_RightButtonText->text(), c.right);
    if (!c.left.empty()) {
      EXPECT_EQ(popup_->m_LeftButtonText->text(), c.left);
    }
    EXPECT_EQ(popup_->m_LeftButtonSprite->activeIndex(), c.sprite);
    EXPECT_EQ(popup_->m_RewardListFrame->alpha(), 1.0f);
    EXPECT_EQ(popup_->m_BigBanner->ImageTag(), POPUP_IAPPackage::kEventBannerTag);
    if (c.buttons.size() < 2) {
      s_.scene.TapClosing(std::string(kPopup) + "/Btn_Left");
      ASSERT_TRUE(s_.scene.RunUntilNoPopup())
          << "with fewer than two shortcuts the left button only closes";
      EXPECT_NE(s_.scene.CurrentPage(), "PAGE_Shop");
    } else {
      // With two shortcuts the left button would jump to a page, so the popup is closed directly
      // and the next case starts with none open.
      popup_->Close();
      ASSERT_TRUE(s_.scene.RunUntilNoPopup());
    }
  }
}

}  // namespace
