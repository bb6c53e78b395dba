// The gacha shop page against the real models and its real popups: the shop request and what its
// answer shows, the banner strip's turns, the mileage layout, and the draw road from a row tap
// through the confirmation to the request, the result popup the answer routes to, and continue.
#include "screens/gacha/PAGE_GachaShop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"
#include "screens/gacha/POPUP_GachaShopCardResult.h"
#include "screens/gacha/POPUP_GachaShopPurchase.h"
#include "ui/POPUP_Message.h"

namespace {

using gacha_testing::GachaScene;

// The gacha type that these tests put on sale; 8, 9 and 10 serve as further goods, and 99 as a
// type that no answer lists.
constexpr int32_t kGacha = 7;

class GachaShopPageTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests need not check the start
  // again. The login and the clock are set before a page is loaded.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GachaScene::Login(1000);
    // The server clock stands at a fixed moment, so that nothing compared with it depends on the
    // day of the run.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // Loads the page and answers its shop request.
  void Open(const G2C_GachaShopInfoGetAck& info) {
    // ASSERT macros return from the function they stand in, which is why this helper and
    // DrawFromRow return void. Loading the page sends the shop request, so the answer has to come
    // after the load, and page_ is looked up anew on each call.
    ASSERT_TRUE(s_.Load("PAGE_GachaShop"));
    page_ = h_.Find<PAGE_GachaShop>("**/PAGE_GachaShop");
    ASSERT_NE(page_, nullptr);
    s_.AnswerInfo(info);
    h_.Frames(2);
  }
  // Gives one flag per dot in strip order, so that one comparison of the vector checks both how
  // many dots there are and which one is lit.
  std::vector<bool> DotsOn() const {
    std::vector<bool> on;
    for (const auto& dot : page_->DotsList()) on.push_back(dot->IsOn());
    return on;
  }
  // Taps the first row of the gacha type and confirms the purchase popup.
  void DrawFromRow(int32_t gacha_type) {
    // The page names the row and the tap then goes by that name, so the draw starts from input as
    // a player's would and not from a direct call to GachaPurchase.
    engine::GameObject* row = page_->GetDialogueBtn(gacha_type, false);
    ASSERT_NE(row, nullptr);
    h_.Tap("**/PAGE_GachaShop/Goods/" + row->name());
    ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
    s_.TapClosing("**/PopupRoot/POPUP_GachaShopPurchase/Frame/Btn_OK");
    // Waits until no popup is open, so that a test which next waits for a result popup starts from
    // an empty popup state.
    ASSERT_TRUE(h_.RunUntil([&] { return s_.Popup().empty(); }, 120, "the confirmation closed"));
  }

  // s_ is built from h_, and members are made in the order they are declared, so h_ has to stay
  // above s_.
  engine::testing::Harness h_;
  GachaScene s_{h_};
  // Not owned. Null until Open or a test looks the page up, and out of date once another page is
  // loaded.
  PAGE_GachaShop* page_ = nullptr;
};

// need_force tells the two visits apart: true on the first, when no goods are held, and false on
// the second, when the goods of the first answer still are.
TEST_F(GachaShopPageTest, TheShopIsAskedForEachBeginAndItsAnswerFillsTheLists) {
  ASSERT_TRUE(s_.Load("PAGE_GachaShop"));
  page_ = h_.Find<PAGE_GachaShop>("**/PAGE_GachaShop");
  ASSERT_EQ(s_.Sent("C2G_GachaShopInfoGet").size(), 1u);
  EXPECT_TRUE(s_.Sent("C2G_GachaShopInfoGet").back()->As<C2G_GachaShopInfoGet>().need_force)
      << "no goods held yet";
  // Input is locked from the request until its answer has been handled; the same check after the
  // answer expects it free.
  EXPECT_TRUE(GachaScene::InputLocked());
  CS_GachaShopBanner banner;
  banner.img_url = "https://cdn.example/banner_1.png";
  s_.AnswerInfo(GachaScene::Info({GachaScene::Goods(kGacha, 300), GachaScene::Goods(8, 50)},
                                 {banner, banner, banner}));
  h_.Frames(2);
  EXPECT_FALSE(GachaScene::InputLocked());
  EXPECT_EQ(page_->GoodsList().size(), 2u);
  EXPECT_EQ(page_->BannerList().size(), 3u);
  EXPECT_EQ(DotsOn(), (std::vector<bool>{true, false, false}));
  EXPECT_NE(page_->GetDialogueBtn(8, false), nullptr);
  // A type that is not on sale gives null rather than some other row.
  EXPECT_EQ(page_->GetDialogueBtn(99, true), nullptr);
  EXPECT_EQ(s_.events, std::vector<std::string>{"GachaInfoGet"});

  // Going to another page and back makes the shop page begin a second time while the goods are
  // still held.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_GachaShop"));
  EXPECT_FALSE(s_.Sent("C2G_GachaShopInfoGet").back()->As<C2G_GachaShopInfoGet>().need_force)
      << "goods held";
}

TEST_F(GachaShopPageTest, TheBannerStripTurnsEveryTenSecondsOnlyWithTwoBannersOrMore) {
  struct Row {
    int banners;
    std::vector<bool> after_10s;
    std::vector<bool> after_20s;
  };
  const Row rows[] = {
      {0, {true}, {true}},  // one empty banner, never moving
      {2, {false, true}, {true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.banners);
    // Default-built banners are enough here, because the number of banners decides whether the
    // strip turns.
    std::vector<CS_GachaShopBanner> banners(static_cast<size_t>(row.banners));
    Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}, banners));
    // With no banners sent, max(0, 1) = 1: the strip still holds one entry.
    EXPECT_EQ(page_->BannerList().size(), static_cast<size_t>(std::max(row.banners, 1)));
    // The extra half second puts each check clearly past a turn. The two waits add up to 21
    // seconds, after the second turn at 20 and before a third at 30, so two banners go first,
    // second, first.
    h_.Seconds(10.5f);
    EXPECT_EQ(DotsOn(), row.after_10s);
    h_.Seconds(10.5f);
    EXPECT_EQ(DotsOn(), row.after_20s);
    // Leaves the shop, so that the next row's Open begins the page again with its own answer.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// Gauges need both the mileage switch and shops to show: one shop with the switch off gives none,
// and three shops give gauges for the first two, 1 and 2.
TEST_F(GachaShopPageTest, TheMileageGaugesFollowTheModelsPointShops) {
  const auto shop = [](int32_t idn) {
    CS_MileagePointShopData data;
    data.mileage_idn = idn;
    data.max_value = 100;
    return data;
  };
  struct Row {
    bool used;
    std::vector<CS_MileagePointShopData> shops;
    std::vector<int> shown;  // the mileage idns of the gauges in use
  };
  const Row rows[] = {
      {false, {shop(1)}, {}},
      {true, {}, {}},
      {true, {shop(2)}, {2}},
      {true, {shop(1), shop(2), shop(3)}, {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shops.size());
    G2C_GachaShopInfoGetAck info = GachaScene::Info({GachaScene::Goods(kGacha, 300)});
    // The message carries the switch the other way round from the table's column.
    info.mileage_not_used = !row.used;
    info.is_mileageshop_reset = true;
    info.mileage_shop_list = row.shops;
    Open(info);
    std::vector<int> shown;
    for (const auto& gauge : page_->MileagePointList()) {
      shown.push_back(gauge->MileageIDN());
      EXPECT_EQ(gauge->Root().alpha(), 1.0f);
    }
    EXPECT_EQ(shown, row.shown);
    // The notice and the two buttons exclude each other: without a gauge the notice has alpha 1
    // and the buttons 0, and with one or more gauges it is the reverse.
    EXPECT_EQ(page_->m_NoMileage->alpha(), row.shown.empty() ? 1.0f : 0.0f);
    EXPECT_EQ(page_->m_HelpButton->alpha(), row.shown.empty() ? 0.0f : 1.0f);
    EXPECT_EQ(page_->m_MileageProductButton->alpha(), row.shown.empty() ? 0.0f : 1.0f);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GachaShopPageTest, ARowTapIsConfirmedDrawnShownAndContinuedAtTheServersPrice) {
  LoadStringTable({{"POPUP_GachaShopPurchase_FreeGacha", "Free"}});
  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}));
  DrawFromRow(kGacha);
  ASSERT_EQ(s_.Sent("C2G_GachaShop").size(), 1u);
  const C2G_GachaShop& first = s_.Sent("C2G_GachaShop").back()->As<C2G_GachaShop>();
  EXPECT_EQ(first.gacha_type, kGacha);
  // A first draw carries a count of 0; the continue draw at the end of this test carries 10.
  EXPECT_EQ(first.continue_count, 0);
  EXPECT_FALSE(first.item_shop_product_data);

  s_.AnswerDraw(GachaScene::Draw(kGacha, {GachaScene::Product(eREWARD_TYPE::CardIDN, 101),
                                          GachaScene::Product(eREWARD_TYPE::CardIDN, 102)}));
  // The order matters as well as the names: the popup's begin event falls between the shop answer
  // and the draw answer.
  EXPECT_EQ(s_.events, (std::vector<std::string>{"GachaInfoGet", "POPUP_GachaShopPurchase_Begin",
                                                 "GachaAck"}));
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResult::kPopupName));
  // The lock is held while the result is up, and GachaPurchase returns false under it, so a second
  // draw cannot start behind the popup.
  EXPECT_TRUE(page_->IsButtonLock);
  EXPECT_FALSE(page_->GachaPurchase(kGacha, 0, 0)) << "no new draw while a result shows";

  auto* result = s_.CurrentPopup<POPUP_GachaShopCardResult>();
  // The button fades in, so the tap waits for full alpha; the finish buttons are awaited in the
  // same way.
  ASSERT_TRUE(h_.RunUntil([&] { return result->m_PackageAllOpenButton->alpha() >= 1.0f; }, 120,
                          "the slots landed"));
  h_.Tap("**/PopupRoot/POPUP_GachaShopCardResult/**/Btn_AllOpen");
  ASSERT_TRUE(h_.RunUntil([&] { return result->m_FinishButtons->alpha() >= 1.0f; }, 240,
                          "every seal open"));
  s_.TapClosing("**/PopupRoot/POPUP_GachaShopCardResult/**/1_Btn_Continue");
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
  // The lock has to be free by now, or confirming the continue draw would be refused.
  EXPECT_FALSE(page_->IsButtonLock);
  // The row's goods were made with 300, so 270 shows that the row's figure is not used again.
  EXPECT_EQ(s_.CurrentPopup<POPUP_GachaShopPurchase>()->m_PriceText->text(), "270")
      << "the server's continue price";
  s_.TapClosing("**/PopupRoot/POPUP_GachaShopPurchase/Frame/Btn_OK");
  ASSERT_TRUE(
      h_.RunUntil([&] { return s_.Sent("C2G_GachaShop").size() == 2u; }, 120, "the continue draw"));
  EXPECT_EQ(s_.Sent("C2G_GachaShop").back()->As<C2G_GachaShop>().continue_count, 10);
}

// The kind of product counts before the version: a card with gold beside it goes to the item popup
// although its ui_version is 1, while cards alone go to the old or new card popup by version.
TEST_F(GachaShopPageTest, EachAnswerOpensTheResultPopupTheModelChooses) {
  struct Row {
    std::vector<CS_GachaProductReward> products;
    uint8_t ui_version;
    const char* popup;
  };
  const Row rows[] = {
      {{GachaScene::Product(eREWARD_TYPE::CardIDN, 101)}, 0, "POPUP_GachaShopCardResult"},
      {{GachaScene::Product(eREWARD_TYPE::CardGrade, 4)}, 1, "POPUP_GachaShopCardResultNew"},
      {{GachaScene::Product(eREWARD_TYPE::CardIDN, 101),
        GachaScene::Product(eREWARD_TYPE::Gold, 0)},
       1,
       "POPUP_GachaShopItemResult"},
  };
  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.popup);
    DrawFromRow(kGacha);
    s_.AnswerDraw(GachaScene::Draw(kGacha, row.products, row.ui_version));
    ASSERT_TRUE(s_.RunUntilPopup(row.popup));
    s_.shell.objects.popups->CloseAll(false);
    ASSERT_TRUE(s_.RunUntilNoPopup());
    h_.Frames(1);  // a released popup leaves the scene at the end of the frame
    // CloseAll skips the result popup's own buttons, so the lock is released by hand; left set, it
    // would refuse the next row's draw.
    page_->IsButtonLock = false;
  }
}

TEST_F(GachaShopPageTest, DrawsThatBringNoProductShowNoResult) {
  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}));
  // The shop changed under the player: the page comes again through the relay page.
  DrawFromRow(kGacha);
  G2C_GachaShopAck refresh;
  refresh.result = eGachaShopResult::NeedRefresh;
  s_.AnswerDraw(refresh);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_PageRelay"));
  ASSERT_FALSE(s_.shell.actions.empty());

  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}));
  // Two forms of no product are tried: false removes the list from the answer, true leaves a list
  // with no entries.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    DrawFromRow(kGacha);
    G2C_GachaShopAck nothing = GachaScene::Draw(kGacha, {});
    if (!empty) nothing.gacha_product_list.reset();
    s_.AnswerDraw(nothing);
    h_.Frames(3);
    EXPECT_EQ(s_.Toast(), "POPUP_GachaShopPurchase_ErrNotProduct");
    EXPECT_EQ(s_.Popup(), "");
    // The free lock is also what lets the second round draw again on the same page.
    EXPECT_FALSE(page_->IsButtonLock);
  }
}

TEST_F(GachaShopPageTest, TheGuideDrawsItsOwnGachaAndRefusesWhatCannotBePaid) {
  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300)}));
  // At step 1 the row tapped is kGacha, yet the request must carry the guide's own type.
  PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 1);
  DrawFromRow(kGacha);
  EXPECT_EQ(s_.Sent("C2G_GachaShop").back()->As<C2G_GachaShop>().gacha_type,
            PAGE_GachaShop::DIALOGUE_GACHA_TYPE);

  PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 2);
  // Ten gems do not cover goods made with 300, so the purchase is refused with no popup, and
  // GachaAck is raised although no draw was answered.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 10);
  s_.events.clear();
  EXPECT_FALSE(page_->GachaPurchase(kGacha, 0, 0));
  h_.Frames(3);
  EXPECT_EQ(s_.Popup(), "");
  EXPECT_EQ(s_.events, std::vector<std::string>{"GachaAck"});

  // Goods gone from the shop: the maintenance toast and the guide's close event.
  s_.events.clear();
  EXPECT_FALSE(page_->GachaPurchase(99, 0, 0));
  EXPECT_EQ(s_.events, std::vector<std::string>{"GachaResultClose"});
  h_.Frames(1);
  EXPECT_EQ(s_.Toast(), "PAGE_GachaShop_MaintenanceAlarmText");
}

TEST_F(GachaShopPageTest, APopupOverAFullGoodsListTakesTheTouchesOfEveryButton) {
  struct Case {
    const char* popup;
    std::function<void()> open;
  };
  // The first entry reads page_ when it is called and not when the table is built, so the table
  // may stand above Open.
  const Case cases[] = {
      {"POPUP_GachaShopPurchase",
       [this] {
         h_.Tap("**/PAGE_GachaShop/Goods/" + page_->GetDialogueBtn(kGacha, false)->name());
       }},
      {"POPUP_Message", [] { POPUP_Message::OpenNoYesPopup("Message", nullptr); }},
  };
  Open(GachaScene::Info({GachaScene::Goods(kGacha, 300), GachaScene::Goods(8, 300),
                         GachaScene::Goods(9, 300), GachaScene::Goods(10, 300)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    c.open();
    ASSERT_TRUE(s_.RunUntilPopup(c.popup));
    h_.Frames(30);
    std::vector<engine::BoxCollider*> colliders;
    s_.shell.objects.popups->CurrentPopup()
        ->gameObject()
        .GetComponentsInChildren<engine::BoxCollider>(colliders);
    int buttons = 0;
    for (engine::BoxCollider* collider : colliders) {
      engine::GameObject& button = collider->gameObject();
      // Colliders whose objects are not named as buttons, such as a backing, are left out.
      if (!button.name().starts_with("Btn")) continue;
      engine::Vector2 point;
      ASSERT_TRUE(UIPath::ScreenPointOf(button, point)) << button.name();
      // An empty text means that a click at that point reaches the button; otherwise the text
      // gives the reason and shows up in the failure.
      EXPECT_EQ(UIPath::WhyNoClick(button, point), "") << button.name();
      ++buttons;
    }
    // Without a minimum count the loop would pass even if it found no button at all.
    EXPECT_GE(buttons, 2);
    s_.shell.objects.popups->CloseAll(false);
    ASSERT_TRUE(s_.RunUntilNoPopup());
    h_.Frames(1);
  }
}

}  // namespace
