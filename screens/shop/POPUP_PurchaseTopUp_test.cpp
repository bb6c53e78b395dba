// The stamina and gold top-ups: the stepped stamina price with its saturation, and the gold
// popup's offers, its request and what a refused or granted answer does.
#include <gtest/gtest.h>

#include "base/URLData.h"

#include <cmath>
#include <limits>

#include "app/GameMain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/SkeletonData.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerPlatformPort.h"
#include "screens/home/UI_Menu.h"
#include "screens/shop/POPUP_PurchaseBlueGem.h"
#include "screens/shop/POPUP_PurchaseGold.h"
#include "screens/shop/POPUP_PurchaseSP.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::ShopScene;

// Leaves the step list and the daily count type at their defaults, so an offer from this helper is
// flat priced. Tests that need prices stepping up through the day add those two fields themselves.
CS_PointChargePriceData Price(ePOINT_TYPE point, int32_t price, int32_t per) {
  CS_PointChargePriceData entry;
  entry.point_type = point;
  entry.price = price;
  entry.charge_count_per = per;
  return entry;
}

// Calls the static price function directly, so no scene, login or popup is needed here.
TEST(ChargePlusPriceTest, StepsFollowTheChargesOfTheDayAndStayInRange) {
  CS_PointChargePriceData price = Price(ePOINT_TYPE::Gem, 30, 50);
  // Two steps: 60 from the second charge of the day and 100 from the fifth. The third and fourth
  // charges have no entry of their own and fall back to the step at 2.
  price.charge_plus_list = std::vector<CS_PointChargePlusData>(2);
  (*price.charge_plus_list)[0].count = 2;
  (*price.charge_plus_list)[0].price = 60;
  (*price.charge_plus_list)[1].count = 5;
  (*price.charge_plus_list)[1].price = 100;
  struct Case {
    int32_t ordinal;
    int32_t multiply;
    int64_t total;
  };
  // The ordinal is the charge about to be made, counted from 1. Ordinal 4 finds 2 as the largest
  // step not above it and costs 60. Ordinal 9 finds 5, and 100 x 3 gives 300. Ordinal 1 ignores
  // the steps, so 30 x 3 gives 90.
  for (const Case& c : {Case{1, 1, 30}, Case{2, 1, 60}, Case{4, 1, 60}, Case{5, 1, 100},
                        Case{9, 3, 300}, Case{1, 3, 90}}) {
    EXPECT_EQ(POPUP_PurchaseSP::ChargePlusPrice(price, c.ordinal, c.multiply), c.total)
        << c.ordinal << " x" << c.multiply;
  }
  // With the first step moved to 3, ordinal 2 is past the base price but below both steps. The
  // result must be exactly the INT64_MAX marker, so the multiplier of 4 may not be applied to it,
  // as that product would overflow.
  CS_PointChargePriceData late = price;
  (*late.charge_plus_list)[0].count = 3;
  EXPECT_EQ(POPUP_PurchaseSP::ChargePlusPrice(late, 2, 4), POPUP_PurchaseSP::kUnaffordable)
      << "no step for the ordinal: never affordable, even times a multiplier";
  // 3 x 2,147,483,647 is 6,442,450,941, which does not fit 32 bits. The expected value is written
  // with 3LL so that the test's own product is computed in 64 bits too.
  CS_PointChargePriceData huge = Price(ePOINT_TYPE::Gem, std::numeric_limits<int32_t>::max(), 1);
  EXPECT_EQ(POPUP_PurchaseSP::ChargePlusPrice(huge, 1, 3),
            3LL * std::numeric_limits<int32_t>::max())
      << "64 bits, no wrap";
}

// Each top-up shows its background and holds its own sound set while open, gives both back when
// it closes, and stands its effect at its anchor at its own scale.
TEST(TopUpPopupsTest, EachHoldsItsBackgroundAndSoundsWhileOpenAndStandsItsEffectAtItsAnchor) {
  // The first field picks which popup is opened and the rest are expectations. The idle string is
  // an entry of the scene's play log: effect and animation, then the anchor after the @ and the
  // scale after the *.
  struct Case {
    ePOINT_TYPE point;
    const char* popup;
    const char* background;
    const char* sound;
    const char* idle;
  };
  // The expected names and scales are written out instead of being read from the popups'
  // constants, so changing such a constant fails here until the row is changed as well.
  const Case cases[] = {
      {ePOINT_TYPE::SP, POPUP_PurchaseSP::kPopupName, "bg_getsp", "UI_UseSPPot",
       "on:UI_GetStamina/Idle@StaminaPot*0.55"},
      {ePOINT_TYPE::Gold, POPUP_PurchaseGold::kPopupName, "bg_getgold", "UI_UseGoldTree",
       "on:UI_GetGold/Idle@TreeIdle*0.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    // The harness and scene are built anew for each row, so the play log searched below holds
    // nothing from the other popup. That matters for the check that no unload has happened yet.
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    CS_PointChargeConfig config;
    config.point_type = c.point;
    config.charge_multiply_max = 3;
    config.charge_price_list =
        std::vector<CS_PointChargePriceData>{Price(ePOINT_TYPE::Gem, 10, 50)};
    // Has to come before OpenPopup, which refuses to open stamina without a configuration for it.
    PlayerData::Instance().UpdatePointChargeConfig({config});
    if (c.point == ePOINT_TYPE::SP) {
      ASSERT_TRUE(POPUP_PurchaseSP::OpenPopup(nullptr));
    } else {
      ASSERT_TRUE(POPUP_PurchaseGold::OpenPopup(nullptr, nullptr));
    }
    ASSERT_TRUE(s.scene.RunUntilPopup(c.popup));
    const std::string loader = std::string("**/PopupRoot/") + c.popup + "/Frame/Background";
    auto* image = h.Find<WQYarrow_ImageLoader>(loader);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageTag(), URLData::GetUIImage(c.background).tag);
    EXPECT_TRUE(s.scene.Played(std::string("loadsound:") + c.sound));
    EXPECT_TRUE(s.scene.Played(c.idle));
    // Checked before closing, so that the same entry found after the close can be put down to the
    // close and not to something during opening.
    EXPECT_FALSE(s.scene.Played(std::string("unloadsound:") + c.sound));
    s.scene.CurrentPopup<PopupBase>()->Close();
    // The unload is looked for once the popup is gone, not straight after the Close call, so a
    // release at any point of the closing counts.
    ASSERT_TRUE(s.scene.RunUntilNoPopup());
    EXPECT_TRUE(s.scene.Played(std::string("unloadsound:") + c.sound));
  }
}

// The stamina popup's amount line: the multiplier with a maximum above one, else the single count
// with the stamina icon, which also carries the amount when the offers hide theirs for a
// charge-plus countdown.
TEST(StaminaPopupTest, TheAmountLineFollowsTheMultiplierAndTheCountdown) {
  // multiply_max and plus are the inputs: plus gives the offer a charge-plus list. one_count is
  // the text expected on the single-count label, and offer_amount the text on the offer itself. An
  // empty string means that label must be blank.
  struct Case {
    int32_t multiply_max;
    bool plus;
    bool multiplyX;
    std::string one_count;
    std::string offer_amount;
  };
  // A maximum of 3 shows the multiplier and leaves the 50 on the offer. A maximum of 1 shows the
  // single count, blank at first. With a charge-plus list the 50 moves from the offer to that
  // single count, so the amount is shown in one place in both cases.
  const Case cases[] = {
      {3, false, true, "x1", "50"},
      {1, false, false, "", "50"},
      {1, true, false, "50", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiply_max) + (c.plus ? " plus" : ""));
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    CS_PointChargeConfig config;
    config.point_type = ePOINT_TYPE::SP;
    config.charge_multiply_max = c.multiply_max;
    CS_PointChargePriceData price = Price(ePOINT_TYPE::Gem, 10, 50);
    // The list is optional and absent by default. One step is enough to bring up the countdown and
    // hide the offer's own amount. Its price stays at the default, as this test reads no price.
    if (c.plus) price.charge_plus_list.emplace().emplace_back().count = 2;
    // A single entry makes the popup use its single-offer layout, which is why the checks below
    // read m_SingleCharge and not m_MultiCharge.
    config.charge_price_list = std::vector<CS_PointChargePriceData>{price};
    PlayerData::Instance().UpdatePointChargeConfig({config});
    ASSERT_TRUE(POPUP_PurchaseSP::OpenPopup(nullptr));
    ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseSP::kPopupName));
    auto* popup = s.scene.CurrentPopup<POPUP_PurchaseSP>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_AmountNormal->gameObject().activeSelf());
    EXPECT_FALSE(popup->m_AmountWithAd->gameObject().activeSelf())
        << "no advertisement is ready here";
    EXPECT_EQ(popup->m_MultiplyXRoot->gameObject().activeSelf(), c.multiplyX);
    EXPECT_EQ(popup->m_MultiplyOneRoot->gameObject().activeSelf(), !c.multiplyX);
    if (!c.multiplyX) {
      EXPECT_FALSE(popup->m_MultiplyOneIcon->IconName().empty());
    }
    // The icon is compared with the offer's icon just for the row where the offer shows one. With
    // the countdown the offer's icon root is hidden, so there the test asks for no more than a
    // non-empty name.
    if (!c.multiplyX && !c.plus) {
      EXPECT_EQ(popup->m_MultiplyOneIcon->IconName(), popup->m_SingleCharge->m_SPIcon->IconName());
    }
    // Read in all rows, even where the label's root is inactive: the first row expects "x1" on the
    // hidden label.
    EXPECT_EQ(popup->m_MultiplyOneCount->text(), c.one_count);
    EXPECT_EQ(popup->m_SingleCharge->m_IconRoot->gameObject().activeSelf(), !c.plus);
    EXPECT_EQ(popup->m_SingleCharge->m_GetSPText->text(), c.offer_amount);
    EXPECT_EQ(popup->m_TimeProgressRoot->gameObject().activeSelf(), c.plus);
  }
}

// The arrange's icon and label stand side by side, its spacing apart, centred on the arrange, at
// the height they were built at.
void ExpectLaidSideBySide(UIArrange& arrange, float y, const std::string& what) {
  // The trace names the row being checked, since several rows go through this helper. The ASSERT
  // lines below leave this function alone when they fail, and the calling test carries on with its
  // next line.
  SCOPED_TRACE(what);
  // Relies on the order of the arrange's children: the icon must be child 0 and the label child 1.
  auto* icon = arrange.GetUIComponet<UIWidget>(0);
  auto* label = arrange.GetUIComponet<UIWidget>(1);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(label, nullptr);
  // Positions are taken as widget centres, so half the width leads to each edge. An icon 40 wide
  // at x -30 spans -50 to -10, and with a spacing of 4 its label should start at -6.
  const float iconLeft = icon->transform().localPosition().x - icon->width() / 2.0f;
  const float iconRight = iconLeft + icon->width();
  const float labelLeft = label->transform().localPosition().x - label->width() / 2.0f;
  const float labelRight = labelLeft + label->width();
  EXPECT_NEAR(labelLeft - iconRight, arrange.m_OrderlySpace, 0.5f) << "the label follows the icon";
  // The arrange counts one spacing after the last child when it centres.
  EXPECT_LE(std::abs(iconLeft + labelRight), arrange.m_OrderlySpace + 0.5f)
      << "the pair is centred";
  // Laying the row out again may move its children sideways but not up or down. The price rows are
  // built at -30 and the amount rows at 0.
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, y);
}

// Every top-up re-lays its icon-and-amount rows when a count changes their texts' widths.
TEST(TopUpArrangeTest, RowsAreReLaidWhenTheirTextsGrow) {
  {
    // Each popup gets its own block, so its harness and scene are destroyed before the next block
    // builds new ones.
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    CS_PointChargeConfig config;
    config.point_type = ePOINT_TYPE::SP;
    config.charge_multiply_max = 3;
    config.charge_price_list =
        std::vector<CS_PointChargePriceData>{Price(ePOINT_TYPE::Gem, 40, 50)};
    PlayerData::Instance().UpdatePointChargeConfig({config});
    ASSERT_TRUE(POPUP_PurchaseSP::OpenPopup(nullptr));
    ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseSP::kPopupName));
    h.Frames(2);
    auto* popup = s.scene.CurrentPopup<POPUP_PurchaseSP>();
    ASSERT_NE(popup, nullptr);
    // The width while the label still reads "40", kept to show that the text really grew.
    const int before = popup->m_SingleCharge->m_NeedPrice->width();
    // Two taps take the multiplier from 1 to its maximum of 3, which turns the price into 40 x 3 =
    // 120 and the amount into 50 x 3 = 150.
    h.Tap("**/POPUP_PurchaseSP/Frame/Amount/MultiplyX/Btn_Increase");
    h.Tap("**/POPUP_PurchaseSP/Frame/Amount/MultiplyX/Btn_Increase");
    ASSERT_EQ(s.Label("**/Single/Btn_Charge/Price"), "120");
    ASSERT_EQ(s.Label("**/Single/Btn_Charge/Icons/GetSP"), "150");
    // Guards the layout checks that follow: if the label had kept its width, a row that was not
    // laid out again could still pass them.
    ASSERT_GT(popup->m_SingleCharge->m_NeedPrice->width(), before)
        << "the price label sizes to its text";
    ExpectLaidSideBySide(*popup->m_SingleCharge->m_PriceArrange, -30, "stamina price");
    ExpectLaidSideBySide(*popup->m_SingleCharge->m_SPArrange, 0, "stamina amount");
    EXPECT_EQ(popup->m_SingleCharge->m_PriceIconBtn->IconName(),
              popup->m_SingleCharge->m_PriceIcon->IconName())
        << "both price icons show the paid point";
  }
  {
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    CS_PointChargeConfig gold;
    gold.point_type = ePOINT_TYPE::Gold;
    gold.charge_multiply_max = 3;
    // Two entries bring up the two-offer layout. At a multiplier of 3 the second offer costs 50 x
    // 3 = 150 and gives 6000 x 3 = 18,000, shown with a thousands separator.
    gold.charge_price_list = std::vector<CS_PointChargePriceData>{
        Price(ePOINT_TYPE::Gem, 10, 1000), Price(ePOINT_TYPE::Gem, 50, 6000)};
    PlayerData::Instance().UpdatePointChargeConfig({gold});
    ASSERT_TRUE(POPUP_PurchaseGold::OpenPopup(nullptr, nullptr));
    ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseGold::kPopupName));
    h.Frames(2);
    h.Tap("**/POPUP_PurchaseGold/Frame/Btn_Increase");
    h.Tap("**/POPUP_PurchaseGold/Frame/Btn_Increase");
    auto* popup = s.scene.CurrentPopup<POPUP_PurchaseGold>();
    ASSERT_NE(popup, nullptr);
    GoldChargeObject& offer = *popup->m_MultiCharge[1];
    ASSERT_EQ(offer.m_NeedPrice->text(), "150");
    ASSERT_EQ(offer.m_WillGetGold->text(), "18,000");
    ExpectLaidSideBySide(*offer.m_PriceArrange, -30, "gold price");
    ExpectLaidSideBySide(*offer.m_GoldArrange, 0, "gold amount");
    EXPECT_EQ(offer.m_PriceIconBtn->IconName(), offer.m_PriceIcon->IconName());
    EXPECT_NE(offer.m_GoldIcon->IconName(), offer.m_PriceIcon->IconName())
        << "the amount shows gold, the price gems";
  }
  {
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    CS_PointChargeConfig blue;
    blue.point_type = ePOINT_TYPE::BlueGem;
    // One gem buys ten blue gems. No maximum multiplier is set, yet the count of 1200 below is
    // expected to go through.
    blue.charge_price_list = std::vector<CS_PointChargePriceData>{Price(ePOINT_TYPE::Gem, 1, 10)};
    PlayerData::Instance().UpdatePointChargeConfig({blue});
    ASSERT_TRUE(POPUP_PurchaseBlueGem::OpenPopup(nullptr));
    ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseBlueGem::kPopupName));
    h.Frames(2);
    auto* popup = s.scene.CurrentPopup<POPUP_PurchaseBlueGem>();
    ASSERT_NE(popup, nullptr);
    // Sets the count directly instead of tapping up to it. 1200 widens both labels at once: 1200 x
    // 1 on the paying side and 1200 x 10 on the receiving side.
    popup->SetGemMultiply(1200);
    ASSERT_EQ(popup->m_SourcePrice->text(), "1,200");
    ASSERT_EQ(popup->m_TargetPrice->text(), "12,000");
    ExpectLaidSideBySide(*popup->m_SourceArrange, 0, "gems paid");
    ExpectLaidSideBySide(*popup->m_TargetArrange, 0, "blue gems received");
  }
}

// Every ad video is ready on this device.
class ReadyVideos : public PlayerPlatformPort {
 public:
  // Answers yes whatever ad type is asked for. The rest of the port keeps its base behaviour.
  bool IsRewardedVideoReady(eAdType) override { return true; }
};

// With a ready ad the stamina popup shows the ad button and the ad's amount line instead of the
// plain one, and moves its price buttons aside for the ad button; at full stamina with the
// maximum check the ad is greyed out and a tap tells why.
class StaminaAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Goes in before the scene starts, so a question about ad readiness at any later point gets
    // the answer yes.
    PlayerPlatformPort::Install(std::make_unique<ReadyVideos>());
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    G2C_AccountLoginPostNotify post;
    CS_AdRewardConfigData ad;
    // The same number stands in the configuration built by Open, which ties the popup's ad button
    // to this reward entry.
    ad.ad_idn = 7;
    ad.ad_types = {eAdType::IronSource};
    post.adreward_config_list = std::vector<CS_AdRewardConfigData>{ad};
    PlayerAdRewardData::Instance().SetupFromLoginPost(post);
  }
  // The installed port outlives the fixture object, so it has to be taken out here. Left in place,
  // it would make ads ready for later tests, and the plain stamina tests expect none.
  void TearDown() override { PlayerPlatformPort::Reset(); }
  // Opens the popup with two offers and the linked ad. Gives nullptr when the popup refuses to
  // open or does not appear, so callers have to check the result before using it.
  POPUP_PurchaseSP* Open(int32_t multiply_max, ePointChargeFlag flags) {
    CS_PointChargeConfig config;
    config.point_type = ePOINT_TYPE::SP;
    config.charge_multiply_max = multiply_max;
    config.ad_idn = 7;
    config.charge_flags = flags;
    config.charge_price_list = std::vector<CS_PointChargePriceData>{
        Price(ePOINT_TYPE::Gem, 10, 50), Price(ePOINT_TYPE::Gold, 500, 50)};
    PlayerData::Instance().UpdatePointChargeConfig({config});
    if (!POPUP_PurchaseSP::OpenPopup(nullptr) ||
        !s_.scene.RunUntilPopup(POPUP_PurchaseSP::kPopupName))
      return nullptr;
    h_.Frames(2);
    return s_.scene.CurrentPopup<POPUP_PurchaseSP>();
  }

  // The harness must be declared before the scene: members are built in this order and destroyed
  // in reverse, and the scene is constructed from the harness.
  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(StaminaAdTest, TheAdLineReplacesThePlainOneAndThePriceButtonsMoveAside) {
  POPUP_PurchaseSP* popup = Open(3, ePointChargeFlag{});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_AdBtnObject->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_AmountWithAd->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_AmountNormal->gameObject().activeSelf());
  EXPECT_EQ(popup->m_MultiplyAdIcon->IconName(), popup->m_MultiCharge[0]->m_SPIcon->IconName())
      << "the ad line shows stamina";
  EXPECT_EQ(popup->m_MultiplayAdCount->text(), "x1");
  // Calls the button's handler directly. The step from x1 to x2 stays within the maximum of 3
  // passed to Open.
  popup->OnIncreaseClicked();
  EXPECT_EQ(popup->m_MultiplayAdCount->text(), "x2");
  for (const auto& offer : popup->m_MultiCharge) {
    // m_PriceBtnPostionWithAd is a pair of x positions and not a point: its y member is the
    // horizontal place used when the ad button is shown.
    EXPECT_FLOAT_EQ(offer->m_PriceBtnTrans->localPosition().x, offer->m_PriceBtnPostionWithAd.y)
        << "beside the ad button";
    // If both stored positions were equal, the check above would pass without the button having
    // moved.
    EXPECT_NE(offer->m_PriceBtnPostionWithAd.x, offer->m_PriceBtnPostionWithAd.y);
  }
  EXPECT_FALSE(popup->m_AdReward->m_Disabler->IsDisabled()) << "no maximum check";
}

TEST_F(StaminaAdTest, AtFullStaminaTheCheckedAdIsGreyedAndATapTellsWhy) {
  PlayerData& player = PlayerData::Instance();
  // Stamina is filled to the player's own maximum before the popup opens, so the popup meets the
  // full state from its start.
  player.UpdatePoint(ePOINT_TYPE::SP, player.GetMaxPoint(ePOINT_TYPE::SP));
  POPUP_PurchaseSP* popup = Open(1, ePointChargeFlag::AD_CheckMax);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_AdReward->m_Disabler->IsDisabled());
  // The greyed button still has to receive taps, because the tap is what brings up the
  // explanation.
  h_.Tap("**/POPUP_PurchaseSP/Frame/Ad");
  EXPECT_EQ(s_.scene.Toast(), "POPUP_PurchaseSP_AdViewCheckMaxAlarm");
}

// The stamina offer prices the next charge of the day: the first at its price, later ones at the
// step their ordinal reaches, named by the plus text; once the day turns while open the count
// starts again.
TEST(StaminaPopupTest, TheOfferPricesTheNextChargeOfTheDayAndTheDayTurningResetsIt) {
  // used_today becomes the count of a daily record, and yesterday dates that record one day back.
  // price and plus are what the offer should then show.
  struct Case {
    int32_t used_today;  // -1: no record
    bool yesterday;
    std::string price;
    bool plus;
  };
  // The next ordinal is the charges used today plus one. One used gives ordinal 2 and 60, three
  // give ordinal 4 and still 60, four give ordinal 5 and 100. The same four dated yesterday no
  // longer count, so the ordinal is 1 again and the price 30.
  const Case cases[] = {{-1, false, "30", false}, {0, false, "30", false}, {1, false, "60", true},
                        {3, false, "60", true},   {4, false, "100", true}, {4, true, "30", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.used_today) + (c.yesterday ? " yesterday" : ""));
    engine::testing::Harness h;
    ShopScene s{h};
    ASSERT_TRUE(s.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    CS_PointChargeConfig config;
    config.point_type = ePOINT_TYPE::SP;
    config.charge_multiply_max = 1;
    CS_PointChargePriceData price = Price(ePOINT_TYPE::Gem, 30, 50);
    // This type is the link between the offer and the record stored further down. Both must name
    // the same one for the record's count to move the price.
    price.charge_plus_dailt_count_checktype = eDailyCountCheckType::SPChargePoint_1;
    price.charge_plus_list = std::vector<CS_PointChargePlusData>(2);
    (*price.charge_plus_list)[0].count = 2;
    (*price.charge_plus_list)[0].price = 60;
    (*price.charge_plus_list)[1].count = 5;
    (*price.charge_plus_list)[1].price = 100;
    config.charge_price_list = std::vector<CS_PointChargePriceData>{price};
    PlayerData::Instance().UpdatePointChargeConfig({config});
    // A missing record and a record with a count of 0 are separate rows, and both must lead to the
    // first price.
    if (c.used_today >= 0) {
      CS_DailyCountCheckData record;
      record.check_type = eDailyCountCheckType::SPChargePoint_1;
      record.check_time = TolvTime::REAL_TIME().AddDays(c.yesterday ? -1 : 0);
      record.count = c.used_today;
      PlayerData::Instance().UpdateDailyCountCheckData(record);
    }
    ASSERT_TRUE(POPUP_PurchaseSP::OpenPopup());
    ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseSP::kPopupName));
    auto* popup = s.scene.CurrentPopup<POPUP_PurchaseSP>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_SingleCharge->m_NeedPrice->text(), c.price);
    EXPECT_EQ(popup->m_SingleCharge->m_PricePlusCountText->text().empty(), !c.plus);
    // Just the row with one charge made today goes on to the change of day. It starts at 60, so a
    // return to 30 can be seen.
    if (c.used_today != 1 || c.yesterday) continue;
    // The day turns while the popup is open: the countdown ends and the first price is back.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 7, 0, 0, 5));
    // Nothing is tapped or reopened, and the stored record still holds its one charge. The popup's
    // own updates during this time have to notice that the count belongs to a past day.
    h.Seconds(1.5f);
    EXPECT_EQ(popup->m_SingleCharge->m_NeedPrice->text(), "30");
    EXPECT_TRUE(popup->m_SingleCharge->m_PricePlusCountText->text().empty());
  }
}

// With two offers the menu bar lends its first slot to stamina and its second to the second
// offer's point while the popup is open, and gets both back when it closes.
TEST(StaminaPopupTest, TwoOffersLendTheMenusSlotsWhileOpen) {
  engine::testing::Harness h;
  ShopScene s{h};
  // Registered before the scene starts and the page loads, so that the game menu fetched below is
  // a UI_Menu. The cast gives nullptr if it is not.
  RegisterUI_MenuTemplate();
  ASSERT_TRUE(s.Start());
  gacha_testing::GachaScene::Login(1000);
  ASSERT_TRUE(s.scene.Load("PAGE_Main"));
  h.Frames(3);
  UI_Menu* menu = dynamic_cast<UI_Menu*>(GameMain::Instance()->GetGameMenu());
  ASSERT_NE(menu, nullptr);
  // Puts gold into the first slot so that it differs from the stamina the popup will place there.
  // Otherwise the check after closing could pass with no restoring at all.
  menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
  // Copies the two types by value, so the popup's changes to the menu do not alter what is
  // compared at the end.
  const std::array<ePOINT_TYPE, 2> before{menu->GetCurrentPointType(0),
                                          menu->GetCurrentPointType(1)};
  ASSERT_EQ(before[0], ePOINT_TYPE::Gold);
  // The second slot must not show the second offer's point beforehand, for the same reason as the
  // first slot.
  ASSERT_NE(before[1], ePOINT_TYPE::Honor);
  CS_PointChargeConfig config;
  config.point_type = ePOINT_TYPE::SP;
  config.charge_multiply_max = 1;
  // The first offer is paid with gems, but its point takes no slot: the first slot goes to stamina
  // itself, and just the second offer's point is lent a place.
  config.charge_price_list = std::vector<CS_PointChargePriceData>{
      Price(ePOINT_TYPE::Gem, 10, 50), Price(ePOINT_TYPE::Honor, 500, 50)};
  PlayerData::Instance().UpdatePointChargeConfig({config});
  ASSERT_TRUE(POPUP_PurchaseSP::OpenPopup());
  ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseSP::kPopupName));
  auto* popup = s.scene.CurrentPopup<POPUP_PurchaseSP>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_MultiRoot->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_SingelRoot->gameObject().activeSelf());
  EXPECT_EQ(popup->m_MultiCharge[1]->m_NeedPrice->text(), "500");
  EXPECT_EQ(menu->GetCurrentPointType(0), ePOINT_TYPE::SP);
  EXPECT_EQ(menu->GetCurrentPointType(1), ePOINT_TYPE::Honor);
  popup->Close();
  // The slots are compared after the popup has gone, since giving them back is part of closing.
  ASSERT_TRUE(s.scene.RunUntilNoPopup());
  EXPECT_EQ(menu->GetCurrentPointType(0), before[0]);
  EXPECT_EQ(menu->GetCurrentPointType(1), before[1]);
}

// Starts each test with the gold popup open on two offers and a purse of 100 gold. A fatal failure
// in SetUp keeps the test body from running.
class GoldPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
    PlayerData& player = PlayerData::Instance();
    // The known starting amount: the refused answer must leave it at 100, and the granted one must
    // replace it.
    player.UpdatePoint(ePOINT_TYPE::Gold, 100);
    CS_PointChargeConfig gold;
    gold.point_type = ePOINT_TYPE::Gold;
    gold.charge_multiply_max = 3;
    gold.charge_price_list = std::vector<CS_PointChargePriceData>{
        Price(ePOINT_TYPE::Gem, 10, 1000), Price(ePOINT_TYPE::Gem, 50, 6000)};
    player.UpdatePointChargeConfig({gold});
    ASSERT_TRUE(POPUP_PurchaseGold::OpenPopup(nullptr, nullptr));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseGold::kPopupName));
  }
  // Taps the offer with index 1 and checks that exactly one request went out. The request is left
  // unanswered, so input stays locked until the test supplies the answer it wants.
  void BuySecondOffer() {
    h_.Tap("**/POPUP_PurchaseGold/Frame/Multi/Btn_Charge_1");
    h_.Frames(2);
    ASSERT_EQ(s_.Sent("C2G_GoldChargeByGem").size(), 1u);
  }

  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(GoldPopupTest, OffersScaleWithTheMultiplierWithinItsMaximum) {
  // Five taps against a maximum of 3: the first two reach x3 and the other three must change
  // nothing. The second offer then reads 50 x 3 and 6000 x 3.
  for (int i = 0; i < 5; ++i) h_.Tap("**/POPUP_PurchaseGold/Frame/Btn_Increase");
  EXPECT_EQ(s_.Label("**/POPUP_PurchaseGold/Frame/Multiply"), "x3");
  EXPECT_EQ(s_.Label("**/Multi/Btn_Charge_1/Price"), "150");
  EXPECT_EQ(s_.Label("**/Multi/Btn_Charge_1/Icons/WillGetGold"), "18,000");
}

TEST_F(GoldPopupTest, TheGoldTreeStandsOnItsOwnBackground) {
  auto* popup = s_.scene.CurrentPopup<POPUP_PurchaseGold>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_Imageloader->ImageTag(),
            URLData::GetUIImage(POPUP_PurchaseGold::BACKGROUND_IMG_ID).tag);
}

// The tree stands idle at three quarters of its size at its idle anchor; a jackpot acts at the
// other anchor, then the tree stands idle again where it stood.
TEST_F(GoldPopupTest, TheTreeIdlesAtItsAnchorAndActsItsJackpotAtTheOther) {
  EXPECT_TRUE(s_.scene.Played("load:UI_GetGold"));
  EXPECT_TRUE(s_.scene.Played("on:UI_GetGold/Act@TreeIdle*0.75"));
  // The exact count matters. One idle before the purchase and two after the jackpot show that the
  // tree went back to idle, which a plain search of the log could not tell.
  EXPECT_EQ(s_.scene.CountOf("on:UI_GetGold/Idle@TreeIdle*0.75"), 1);
  BuySecondOffer();
  // No error code is set, so the answer counts as granted. A jackpot multiplier of 2 selects the
  // animation Act_2.
  G2C_GoldChargeByGemAck ack;
  ack.update_gold = 1100;
  ack.get_gold = 1000;
  ack.jackpot_multiply = 2;
  s_.Answer("C2G_GoldChargeByGem", ack);
  h_.Frames(3);
  EXPECT_TRUE(s_.scene.Played("halt:UI_GetGold/Idle"));
  EXPECT_TRUE(s_.scene.Played("on:UI_GetGold/Act_2@TreeAct*0.75"));
  EXPECT_EQ(s_.scene.CountOf("on:UI_GetGold/Idle@TreeIdle*0.75"), 2);
}

// A price times the multiplier beyond 32 bits shows whole and is never affordable, even to a
// full purse: nothing is sent.
TEST(GoldPopupOverflowTest, APriceBeyondThirtyTwoBitsIsNeverBought) {
  engine::testing::Harness h;
  ShopScene s{h};
  ASSERT_TRUE(s.Start());
  // Fills the purse to the largest 32-bit amount, 2,147,483,647, so that the price is refused for
  // its size and not for a small purse.
  gacha_testing::GachaScene::Login(std::numeric_limits<int32_t>::max());
  CS_PointChargeConfig gold;
  gold.point_type = ePOINT_TYPE::Gold;
  gold.charge_multiply_max = 2;
  gold.charge_price_list = std::vector<CS_PointChargePriceData>{
      Price(ePOINT_TYPE::Gem, std::numeric_limits<int32_t>::max(), 1000)};
  PlayerData::Instance().UpdatePointChargeConfig({gold});
  ASSERT_TRUE(POPUP_PurchaseGold::OpenPopup(nullptr, nullptr));
  ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_PurchaseGold::kPopupName));
  h.Tap("**/POPUP_PurchaseGold/Frame/Btn_Increase");
  // 2 x 2,147,483,647. In signed 32-bit arithmetic this would come out as -2, which would look
  // affordable.
  EXPECT_EQ(s.Label("**/Single/Btn_Charge/Price"), "4,294,967,294");
  h.Tap("**/POPUP_PurchaseGold/Frame/Single/Btn_Charge");
  h.Frames(3);
  EXPECT_TRUE(s.Sent("C2G_GoldChargeByGem").empty());
  // The purchase stops before a request is sent, so no answer will come to release the input. It
  // must not have been left locked.
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
}

TEST_F(GoldPopupTest, TheSecondOfferSendsItsOwnIndex) {
  BuySecondOffer();
  const auto& request = s_.Sent("C2G_GoldChargeByGem").back()->As<C2G_GoldChargeByGem>();
  // Indexes count from zero. Both offers are paid in gems, so the price type cannot tell them
  // apart and the index has to.
  EXPECT_EQ(request.price_idx, 1);
  EXPECT_EQ(request.price_type, ePOINT_TYPE::Gem);
  EXPECT_EQ(request.multiply, 1);
  EXPECT_FALSE(request.use_membership);
}

TEST_F(GoldPopupTest, ARefusedAnswerOnlyUnlocks) {
  BuySecondOffer();
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  G2C_GoldChargeByGemAck ack;
  // The answer carries an error together with a full set of rewards. The error must win: no gold
  // is taken over, no jackpot animation is played and no message is shown.
  ack.error_code = eCommonError::MembershipUseFailed;
  ack.update_gold = 999999;
  ack.get_gold = 6000;
  ack.jackpot_multiply = 3;
  s_.Answer("C2G_GoldChargeByGem", ack);
  h_.Frames(3);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), 100)
      << "the refused answer's gold is not taken";
  EXPECT_FALSE(s_.scene.Played("play:UI_GetGold/Act_3"));
  EXPECT_EQ(s_.scene.Toast(), "");
}

TEST_F(GoldPopupTest, AGrantedJackpotPlaysItsTreeToTheEndThenAppliesAndUnlocks) {
  // Gives the jackpot animation a length before the answer arrives. At 1.5 seconds it is still
  // running after the two frames below and over after the further two seconds.
  s_.scene.lengths["UI_GetGold/Act_3"] = 1.5f;
  BuySecondOffer();
  G2C_GoldChargeByGemAck ack;
  // update_gold is the new total and not an addition: 100 held plus 6000 gained.
  ack.update_gold = 6100;
  ack.get_gold = 6000;
  ack.jackpot_multiply = 3;
  ack.jackpot_text = "Big";
  s_.Answer("C2G_GoldChargeByGem", ack);
  h_.Frames(2);
  EXPECT_TRUE(s_.scene.Played("play:UI_GetGold/Act_3"));
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked()) << "the tree is still playing";
  // The new total must not show up while the tree is still playing. It is applied when the effect
  // has ended.
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), 100);
  h_.Seconds(2);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), 6100);
  // The message name is the popup's prefix with the answer's jackpot_text added to its end.
  EXPECT_EQ(s_.scene.Toast(), "POPUP_PurchaseGold_Big");
}

}  // namespace

namespace {

// A wizard whose animations raise no events.
constexpr const char* kSilentWizard = R"({
  "name": "GemWizard",
  "events": {"EffectEvent": {}, "EndEvent": {}},
  "animations": {"Idle_red_1": {"duration": 1.0}, "Act_1": {"duration": 1.0}, "Idle_red_2": {"duration": 1.0}}
})";

// Opens the blue gem popup at ten blue gems per gem with 5 blue gems held, and without a model.
// Tests that need the wizard pass one in through SetModel.
class BlueGemPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    CS_PointChargeConfig blue;
    blue.point_type = ePOINT_TYPE::BlueGem;
    blue.charge_price_list = std::vector<CS_PointChargePriceData>{Price(ePOINT_TYPE::Gem, 1, 10)};
    PlayerData::Instance().UpdatePointChargeConfig({blue});
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::BlueGem, 5);
    ASSERT_TRUE(POPUP_PurchaseBlueGem::OpenPopup(nullptr));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseBlueGem::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_PurchaseBlueGem>();
    ASSERT_NE(popup_, nullptr);
  }
  // Sets the count, taps the exchange button and checks that one request carries that count. The
  // answer is left to the test, as the model decides when it takes effect.
  void Exchange(int32_t count) {
    popup_->SetGemMultiply(count);
    h_.Tap("**/PopupRoot/POPUP_PurchaseBlueGem/Frame/Btn_Exchange");
    h_.Frames(2);
    ASSERT_EQ(s_.Sent("C2G_BlueGemChargeByGem").size(), 1u);
    EXPECT_EQ(s_.Sent("C2G_BlueGemChargeByGem").back()->As<C2G_BlueGemChargeByGem>().multiply,
              count);
  }

  engine::testing::Harness h_;
  ShopScene s_{h_};
  POPUP_PurchaseBlueGem* popup_ = nullptr;
};

TEST(BlueGemAnimationNumberTest, CountsTheDigits) {
  // Each pair sits at an edge where the number of digits changes, such as 99 with 2 and 100 with
  // 3.
  for (const auto& [count, n] : std::vector<std::pair<int32_t, int>>{
           {1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}}) {
    EXPECT_EQ(POPUP_PurchaseBlueGem::AnimationNumber(count), n) << count;
  }
}

TEST_F(BlueGemPopupTest, WithoutAModelTheAnswerAppliesAtOnce) {
  Exchange(12);
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_PurchaseBlueGem/Frame/Target/Price"), "120");
  G2C_BlueGemChargeByGemAck ack;
  // 5 blue gems held plus 12 x 10 bought.
  ack.update_bluegem = 125;
  s_.Answer("C2G_BlueGemChargeByGem", ack);
  // No frame runs between the answer and these checks, so without a model the total, the reset of
  // the count to 1 and the unlocking must all happen within the answer's own handling.
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::BlueGem), 125);
  EXPECT_EQ(popup_->GemMultiply(), 1);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
}

// The wizard draws two queues above its panel's first, and follows the panel when it moves.
TEST_F(BlueGemPopupTest, TheWizardsQueueFollowsItsPanel) {
  std::string error;
  auto asset = engine::skeletal::SkeletonDataAsset::FromJson("GemWizard", kSilentWizard, error);
  ASSERT_NE(asset, nullptr) << error;
  auto& model =
      engine::GameObject::Create("GemWizard").AddComponent<engine::skeletal::SkeletonAnimation>();
  model.set_skeletonDataAsset(asset.get());
  auto* renderer = model.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  // The test keeps its own material so that it can read back the render queue the popup gives the
  // model.
  engine::Material material(
      &engine::Shader::Register(engine::skeletal::SkeletonAnimation::kDefaultShaderName));
  renderer->set_sharedMaterial(&material);
  popup_->SetModel(&model);
  h_.Frames(1);
  // The first check uses the queue the panel was given by itself. The next lines fix the panel's
  // start at 4100 by hand, and the model must follow to 4100 + 2.
  EXPECT_EQ(material.renderQueue(), popup_->m_SkelvaPanel->BeginRenderQueue() + 2);
  popup_->m_SkelvaPanel->renderQueue = UIPanel::RenderQueue::Explicit;
  popup_->m_SkelvaPanel->startingRenderQueue = 4100;
  h_.Frames(2);
  EXPECT_EQ(material.renderQueue(), 4102);
  // The popup lets go of the model while the local material still exists.
  popup_->SetModel(nullptr);
}

TEST_F(BlueGemPopupTest, AModelThatNeverRaisesItsEventsLetsGoAfterTheWait) {
  std::string error;
  auto asset = engine::skeletal::SkeletonDataAsset::FromJson("GemWizard", kSilentWizard, error);
  ASSERT_NE(asset, nullptr) << error;
  auto& model =
      engine::GameObject::Create("GemWizard").AddComponent<engine::skeletal::SkeletonAnimation>();
  model.set_skeletonDataAsset(asset.get());
  ASSERT_TRUE(model.valid());
  popup_->SetModel(&model);
  // A count of 1 has one digit, which goes with the animation Act_1 in the silent skeleton.
  Exchange(1);
  G2C_BlueGemChargeByGemAck ack;
  ack.update_bluegem = 15;
  s_.Answer("C2G_BlueGemChargeByGem", ack);
  h_.Frames(2);
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked()) << "the wizard acts";
  // The answer has arrived, but with a model its total waits for the effect event, so the purse
  // still shows the old 5.
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::BlueGem), 5);
  // Half a second past the limit for the effect event. The total is then applied without it: 5 + 1
  // x 10 = 15.
  h_.Seconds(POPUP_PurchaseBlueGem::kEventWaitSeconds + 0.5f);
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::BlueGem), 15)
      << "applied without the effect event";
  EXPECT_EQ(s_.scene.Toast(), "POPUP_PurchaseBlueGem_ChargeBlueGemAlarm");
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked()) << "the end event is still awaited";
  // The end event has a wait of its own that follows the first one, so a silent model can hold the
  // input for about twice kEventWaitSeconds before it is released.
  h_.Seconds(POPUP_PurchaseBlueGem::kEventWaitSeconds + 0.5f);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked()) << "unlocked without the end event";
}

}  // namespace
