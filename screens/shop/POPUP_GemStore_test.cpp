// The gem store: the gem-store event marks on a product, the gold store's rows, and the gem
// store's rows from the package model (ad products only when their ad can show).
#include "screens/shop/POPUP_GemStore.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "data/LocalizeText.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPlatformPort.h"
#include "screens/gacha/POPUP_GachaShopPurchase.h"
#include "screens/home/UI_Menu.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::ShopScene;
using K = eUEventObjectKindType;

// Builds an event holding one object, which is enough for each case below. The product argument
// goes into the object's idx and is what ties the event to a package_idn; value becomes the
// purchase limit for the count-limit kind. Without gems the object has no rewards at all.
CS_UEventData_GemStore Event(int32_t idn, K kind, int32_t product, int32_t value, KVL::DateTime end,
                             std::vector<int32_t> gems = {}) {
  CS_UEventData_GemStore event;
  event.event_idn = idn;
  event.time_data.emplace();
  event.time_data->end_time = end;
  CS_UEventObject_GemStore& object = event.object_list.emplace_back();
  object.idx = product;
  object.kind_type = kind;
  object.kind_value = value;
  // Each count becomes an entry of its own, with the same type and an untouched value, so {20, 30}
  // gives two gem rewards that the store has to merge into one of 50.
  for (int32_t count : gems) {
    CS_UEventObject_GemStoreReward& reward = object.reward_data_list.emplace_back();
    reward.reward_type = eREWARD_TYPE::Gem;
    reward.reward_count = count;
  }
  return event;
}

// EvaluateEvents is static and gets the player's records through a lookup, so these cases run on
// plain data, with no scene, login or popup.
TEST(GemStoreEventTest, MarksFollowTheKindsOfTheProductsEvents) {
  const KVL::DateTime now(2026, 5, 6, 12, 0, 0);
  CS_GemStoreIAPData product;
  product.package_idn = 7;
  // One purchase is already made. Against a limit of 3 this leaves 2, which is where the "2/3"
  // below comes from: what is left comes first, then the limit.
  CS_UEventObjectPlayerData bought;
  bought.current_value = 1;
  CS_UEventObjectPlayerData done;
  done.flags = eUEventObjectPlayerFlag::IsCompleted;
  // The answer depends on the event alone: event 2 has one purchase, event 4 is completed, and the
  // others return null, which stands for a player without a record of that event.
  const auto lookup = [&](int32_t event, int32_t) -> const CS_UEventObjectPlayerData* {
    if (event == 2) return &bought;
    if (event == 4) return &done;
    return nullptr;
  };
  const auto never = KVL::DateTime::MaxValue();

  // The event carries 50 gems on purpose: they must show up neither in the rewards nor as a
  // replacement of the product's bonus, because the kind is first purchase.
  auto first = UI_GemInGemStore::EvaluateEvents(
      product, {Event(1, K::GemStoreFirst, 7, 0, never, {50})}, lookup);
  EXPECT_TRUE(first.first_purchase);
  EXPECT_FALSE(first.bonus_event) << "the product's own bonus stays";
  EXPECT_TRUE(first.rewards.empty()) << "a first-purchase event adds no rewards";

  auto limited = UI_GemInGemStore::EvaluateEvents(
      product, {Event(2, K::GemStoreCountLimit, 7, 3, now.AddHours(2), {20})}, lookup);
  EXPECT_TRUE(limited.count_limit);
  EXPECT_TRUE(limited.bonus_event) << "event rewards replace the product's bonus";
  EXPECT_EQ(limited.count_text, "2/3");
  EXPECT_TRUE(limited.has_end_time);

  // Only events 3 and 5 count, so the gems are 10 + 15 = 25 and the end is the later of one and
  // six hours. Event 4 is completed and event 6 belongs to product 8. Event 4 also has the latest
  // end of all, nine hours, so the end time check fails if a completed event is dropped from the
  // rewards but not from the end.
  auto merged = UI_GemInGemStore::EvaluateEvents(
      product,
      {Event(3, K::GemStoreCountLimit, 7, 5, now.AddHours(1), {10}),
       Event(5, K::GemStoreCountLimit, 7, 5, now.AddHours(6), {15}),
       Event(4, K::GemStoreCountLimit, 7, 5, now.AddHours(9), {99}),
       Event(6, K::GemStoreCountLimit, 8, 5, now, {99})},
      lookup);
  ASSERT_EQ(merged.rewards.size(), 1u)
      << "same type and value add up; completed and other products' objects are skipped";
  EXPECT_EQ(merged.rewards[0].reward_count, 25);
  EXPECT_EQ(merged.end_time, now.AddHours(6)) << "the latest end of the events that count";

  // With no events the marks keep their defaults, and the product would show its own bonus.
  auto none = UI_GemInGemStore::EvaluateEvents(product, {}, lookup);
  EXPECT_FALSE(none.first_purchase || none.bonus_event || none.count_limit || none.has_end_time);
}

// Shared by the tests that need a running scene and a logged-in player. The harness is declared
// before the scene because the scene is constructed from it; members are built in declaration
// order and destroyed in reverse, so the harness outlives the scene.
class GemStorePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running, so the tests can take
    // a started scene for granted.
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    // Pins the server clock to a fixed moment. A test that needs an event which is still running
    // takes its end from REAL_TIME plus some hours and not from a fixed date.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  engine::testing::Harness h_;
  ShopScene s_{h_};
};

// Three prices go in and one row comes out: a price needs its addition data, and a price tied to
// an ad needs an ad that can be shown now.
TEST_F(GemStorePopupTest, TheGoldStoreListsOnlyPricesWithTheirAdditionData) {
  CS_PointChargeConfig gold;
  // The configuration's point type is what the store sells, gold here. The point type of each
  // price below is what the player pays with, gems.
  gold.point_type = ePOINT_TYPE::Gold;
  gold.charge_multiply_max = 0;
  CS_PointChargePriceData shown;
  shown.point_type = ePOINT_TYPE::Gem;
  shown.price = 10;
  // The amount sold becomes the row's title, "1,000", and the price of 10 its price text; the two
  // are easily swapped when the row is changed.
  shown.charge_count_per = 1000;
  shown.addition_data.emplace().price_index = 3;
  shown.addition_data->icon_id = "04";
  // Both variants are copied from the finished price, so each differs from it in just one thing
  // and a wrong row count points to that one rule.
  CS_PointChargePriceData hidden = shown;
  hidden.addition_data.reset();
  CS_PointChargePriceData adOnly = shown;
  adOnly.addition_data->ad_idn = 44;  // no advertisement is ready here
  gold.charge_price_list = std::vector<CS_PointChargePriceData>{shown, hidden, adOnly};
  PlayerData::Instance().UpdatePointChargeConfig({gold});
  // A gold configuration without a multiplier sells through the gem store's gold page.
  ASSERT_TRUE(PlayerUiPort::Get().OpenPurchaseGold(nullptr));
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  auto* popup = s_.scene.CurrentPopup<POPUP_GemStore>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShowType(), eIAPShowType::PointStore);
  // Fatal, because the row looked up below is the first one and stands for the right price only if
  // the other two were left out.
  ASSERT_EQ(popup->PointPriceList().size(), 1u);
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_GemStore/**/Row_0/New/TitleTable/2_Title"), "1,000");
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_GemStore/**/Row_0/Price/Text"), "10");
  auto* row = h_.Find<UI_GemInGemStore>("**/PopupRoot/POPUP_GemStore/**/Row_0");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_ItemBG->activeIndex(), 1) << "the gold frame";
  // The name is put together from the sold point and the price's icon id, here gold and "04".
  EXPECT_EQ(row->m_ItemBGIcon->IconName(), "icon_gold_04");
  // The price is paid in a point and not in money, so the point's icon is on and the currency's
  // icon is off.
  EXPECT_TRUE(row->m_PointIcon->gameObject().activeSelf());
  EXPECT_FALSE(row->m_CurrencyIcon->gameObject().activeSelf());
}

// A discounted gold price reads the gem store's own discount wording, on the row and in the
// confirmation it opens.
TEST_F(GemStorePopupTest, ADiscountedGoldPriceTakesTheGemStoresPrefix) {
  // Both wordings are given, with different texts, so a row that read the shop page's key would
  // show "SALE 20% " and fail instead of passing by chance.
  AddToStringTable({{"POPUP_GemStore_PriceDiscountPrefix", "[s]-{0}%[/s] "},
                    {"PAGE_Shop_PriceDiscountPrefix", "SALE {0}% "}});
  CS_PointChargeConfig gold;
  gold.point_type = ePOINT_TYPE::Gold;
  gold.charge_multiply_max = 0;
  CS_PointChargePriceData price;
  price.point_type = ePOINT_TYPE::Gem;
  price.price = 1200;
  price.charge_count_per = 1000;
  price.addition_data.emplace().price_index = 3;
  CS_ShopAddedData discount;
  discount.add_type = eShopAddType::HasDiscount;
  // The fraction is cut off, not rounded: 20.7 has to read as 20, where rounding would give 21.
  discount.value = 20.7f;
  price.shop_added_data_list = std::vector<CS_ShopAddedData>{discount};
  gold.charge_price_list = std::vector<CS_PointChargePriceData>{price};
  PlayerData::Instance().UpdatePointChargeConfig({gold});
  ASSERT_TRUE(PlayerUiPort::Get().OpenPurchaseGold(nullptr));
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  // The expected prefix goes through the same lookup as the screen. The fatal check on the literal
  // text comes first, so a key that is not found cannot make both sides agree on a wrong text.
  const std::string prefix = GlobalData::GetLocalizeText("POPUP_GemStore_PriceDiscountPrefix", 20);
  ASSERT_EQ(prefix, "[s]-20%[/s] ");
  auto* row = h_.Find<UI_GemInGemStore>("**/PopupRoot/POPUP_GemStore/**/Row_0");
  ASSERT_NE(row, nullptr);
  // The discount changes the wording only: the price field of 1200 is printed as it is, with its
  // thousands separator and not lowered by 20 percent.
  EXPECT_EQ(row->m_Price->text(), prefix + "1,200");

  // Tapping the row takes the whole way from the row through the store to the confirmation, which
  // must be handed the finished prefix and not work out another one.
  h_.Tap("**/PopupRoot/POPUP_GemStore/**/Row_0");
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
  auto* confirm = s_.scene.CurrentPopup<POPUP_GachaShopPurchase>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->Prop()->m_PricePrefix, prefix);
}

}  // namespace

namespace {

// Gives a product that differs only in its id and bonus; the tests rely on the fixed 1200 gems,
// the price of 9.99 and icon id "02". An empty bonus leaves the optional list unset, so such a
// product has no list rather than an empty one.
CS_GemStoreIAPData GemProduct(int32_t idn, std::vector<CS_RewardData> bonus = {}) {
  CS_GemStoreIAPData product;
  product.product_id = "gem_" + std::to_string(idn);
  product.package_idn = idn;
  product.gem_count = 1200;
  product.cash_price = 9.99f;
  product.icon_id = "02";
  if (!bonus.empty()) product.bonus_reward_list = std::move(bonus);
  return product;
}

// Adds the way to a gem row on top of the started scene and login of the base fixture.
class GemStoreRowsTest : public GemStorePopupTest {
 protected:
  // Puts one product in the package model, opens the store, answers its request and returns the
  // first row, or null when there is none, so callers check it first. The flags pick the row's
  // design. A caller that opens a second store closes the first and waits until it is gone, as
  // both would have their row under the same path. The checks inside are EXPECT because the fatal
  // ones cannot be used in a function that returns a value.
  UI_GemInGemStore* OpenRow(eGemStoreFlag flags, CS_GemStoreIAPData product) {
    PlayerPackageData::Instance().UpdateGemStoreList(
        flags, std::vector<CS_GemStoreIAPData>{product}, std::nullopt);
    EXPECT_TRUE(POPUP_GemStore::OpenPopup(nullptr));
    EXPECT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
    // The answer brings the currency alone; the product was put in the model before. It can be
    // given only once the popup is up, since it replies to the store's own request.
    G2C_GemStoreGetAck ack;
    ack.currency = "USD";
    s_.Answer("C2G_GemStoreGet", ack);
    h_.Frames(3);
    return h_.Find<UI_GemInGemStore>("**/PopupRoot/POPUP_GemStore/**/Row_0");
  }
};

// The store answer holds input and shows the busy indicator until the prices are in; a store
// without products says it is closed and stays open and empty.
TEST_F(GemStorePopupTest, TheStoreAnswerShowsTheBusyIndicatorUntilThePricesAreIn) {
  struct Case {
    std::vector<CS_GemStoreIAPData> products;
    eGemStoreFlag flags;
    size_t rows;
    bool maintenance;
  };
  CS_GemStoreIAPData product;
  product.product_id = "gem_1";
  product.gem_count = 100;
  // The last case has a product and still expects no rows: the maintenance flag empties the store
  // just as a missing product list does.
  const Case cases[] = {
      {{product}, eGemStoreFlag::IsReset, 1, false},
      {{}, eGemStoreFlag::IsReset, 0, true},
      {{product}, eGemStoreFlag::IsReset | eGemStoreFlag::Maintenance, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Starts each case from an empty model, so a product of the case before cannot count as this
    // one's. The indicator record is cleared for the same reason, as it is compared as a whole
    // below.
    PlayerPackageData::Instance().UpdateGemStoreList(eGemStoreFlag::IsReset, {}, std::nullopt);
    s_.scene.shell.platform->indicator.clear();
    ASSERT_TRUE(POPUP_GemStore::OpenPopup(nullptr));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
    auto* popup = s_.scene.CurrentPopup<POPUP_GemStore>();
    ASSERT_NE(popup, nullptr);
    // State while the request is pending: input is held and the loading text is up, but the busy
    // indicator has not been touched yet.
    EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
    EXPECT_TRUE(popup->m_LoadingPriceText->gameObject().activeSelf());
    EXPECT_TRUE(s_.scene.shell.platform->indicator.empty());
    // The model changes only after the store is open. The first case still ends with one row,
    // which shows that the products are read when the answer comes and not when the popup opens.
    PlayerPackageData::Instance().UpdateGemStoreList(c.flags, c.products, std::nullopt);
    G2C_GemStoreGetAck ack;
    ack.currency = "USD";
    s_.Answer("C2G_GemStoreGet", ack);
    h_.Frames(2);
    // The record must be exactly one show followed by one hide; a second show or a missing hide
    // fails too.
    EXPECT_EQ(s_.scene.shell.platform->indicator, (std::vector<bool>{true, false}));
    EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
    EXPECT_FALSE(popup->m_LoadingPriceText->gameObject().activeSelf());
    EXPECT_EQ(popup->GemProductList().size(), c.rows);
    // Compares two truth values, so the case with products also fails if the maintenance message
    // appears.
    EXPECT_EQ(s_.scene.Toast() == "UI_MENU_GemStoreMaintenance", c.maintenance) << s_.scene.Toast();
    EXPECT_EQ(s_.scene.Popup(), POPUP_GemStore::kPopupName);
    popup->Close();
    ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  }
}

// The same product is opened twice with different flags, so only the flag can account for the
// change of design. Just one of the two roots may be active at a time.
TEST_F(GemStoreRowsTest, TheRowTakesTheDesignTheStoreAsksFor) {
  UI_GemInGemStore* legacy = OpenRow(eGemStoreFlag{}, GemProduct(7));
  ASSERT_NE(legacy, nullptr);
  EXPECT_TRUE(legacy->m_LegacyRoot->gameObject().activeSelf());
  EXPECT_FALSE(legacy->m_NewRoot->gameObject().activeSelf());
  EXPECT_EQ(legacy->m_LegacyTitle->InternalKey(), "POPUP_GemStore_GemTitle");
  EXPECT_EQ(legacy->m_LegacyItemBGIcon->IconName(), "icon_gem_02");
  // The first store has to be gone before the next one opens, or the lookup of the first row could
  // find the old row. The legacy pointer is not used after this.
  s_.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());

  UI_GemInGemStore* fresh = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(7));
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->m_LegacyRoot->gameObject().activeSelf());
  EXPECT_TRUE(fresh->m_NewRoot->gameObject().activeSelf());
  EXPECT_EQ(fresh->m_TitleText->text(), "1,200");
  EXPECT_EQ(fresh->m_ItemBGIcon->IconName(), "icon_gem_02");
}

// The tooltip is recognised by its sound. The two equal gold rewards stay two entries here,
// whereas event rewards of one type and value are added up.
TEST_F(GemStoreRowsTest, TheBonusBlockListsItsRewardsInATooltip) {
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 500;
  UI_GemInGemStore* row = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(7, {gold, gold}));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->BonusList().size(), 2u);
  EXPECT_EQ(row->m_BonusCount->text(), "x500");
  row->OnBonusClicked();
  EXPECT_TRUE(s_.scene.Played("sound:UI_ToolTip"));

  UI_GemInGemStore* plain = nullptr;
  s_.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  // Forgets the sound of the first tooltip; otherwise the check that a row without a bonus stays
  // silent would find the old one.
  s_.scene.fx.clear();
  plain = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(8));
  ASSERT_NE(plain, nullptr);
  plain->OnBonusClicked();
  EXPECT_FALSE(s_.scene.Played("sound:UI_ToolTip")) << "no bonus, no tooltip";
}

// The bonus block shows each of its first two rewards as an icon with its count; the cash price
// stands beside its currency's icon.
TEST_F(GemStoreRowsTest, TheBonusRewardsShowTheirIconsAndTheCashPriceItsCurrency) {
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 500;
  CS_RewardData blue;
  blue.reward_type = eREWARD_TYPE::BlueGem;
  blue.reward_count = 7;
  // There are three rewards for two places, so the second gold reward is not shown. Gold and blue
  // gems come first because the icon check needs two different kinds.
  UI_GemInGemStore* row = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(7, {gold, blue, gold}));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->m_BonusIcon->IconName().empty());
  EXPECT_EQ(row->m_BonusCount->text(), "x500");
  EXPECT_TRUE(row->m_BonusSpace->gameObject().activeSelf());
  EXPECT_TRUE(row->m_BonusIcon2->gameObject().activeSelf());
  EXPECT_NE(row->m_BonusIcon2->IconName(), row->m_BonusIcon->IconName())
      << "each reward its own icon";
  EXPECT_EQ(row->m_BonusCount2->text(), "x7");
  EXPECT_EQ(row->m_Price->text(), "9.99");
  EXPECT_TRUE(row->m_CurrencyIcon->gameObject().activeSelf());
  EXPECT_EQ(row->m_CurrencyIcon->IconName(), "icon_gem_USD");
  EXPECT_EQ(row->m_ItemBG->activeIndex(), 0);
  s_.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());

  // With a single reward the second icon, its count and the space between must all be switched
  // off, or the block would keep a gap for them.
  UI_GemInGemStore* single = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(8, {blue}));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->m_BonusCount->text(), "x7");
  EXPECT_FALSE(single->m_BonusSpace->gameObject().activeSelf());
  EXPECT_FALSE(single->m_BonusIcon2->gameObject().activeSelf());
  EXPECT_FALSE(single->m_BonusCount2->gameObject().activeSelf());
}

// A count-limited event with an end shows both marks, each an icon and its text, with the
// separator between them, and its merged rewards as icons in place of the product's bonus.
TEST_F(GemStoreRowsTest, AnEventShowsItsMarksAndRewardsAsIcons) {
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 500;
  // The event is in the model before the store opens, and its end is two hours from the current
  // time so that it is still running. The player has bought nothing yet, so the count reads "3/3".
  // The gems 20 and 30 merge into one reward of 50, which leaves the second place and its
  // separator off.
  PlayerPackageData::Instance().UpdateGemStoreEventList(std::vector<CS_UEventData_GemStore>{
      Event(2, K::GemStoreCountLimit, 7, 3, TolvTime::REAL_TIME().AddHours(2), {20, 30})});
  // The product keeps a gold bonus of its own, as only then does a hidden bonus block show that
  // the event replaced it.
  UI_GemInGemStore* row = OpenRow(eGemStoreFlag::UseNewStoeUI, GemProduct(7, {gold}));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->m_EventGroupRoot->gameObject().activeSelf());
  EXPECT_FALSE(row->m_BonusInfo->gameObject().activeSelf())
      << "the event's rewards replace the bonus";
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(row->m_EventIcons[i]->gameObject().activeSelf()) << i;
    EXPECT_TRUE(row->m_EventTexts[i]->gameObject().activeSelf()) << i;
  }
  EXPECT_TRUE(row->m_EventIconSep->gameObject().activeSelf());
  EXPECT_EQ(row->m_EventTexts[1]->text(), "3/3");
  EXPECT_FALSE(row->m_EventTexts[0]->text().empty()) << "the time left";
  EXPECT_TRUE(row->m_EventBonusRewardIcons[0]->gameObject().activeSelf());
  EXPECT_EQ(row->m_EventBonusRewardIcons[0]->IconName(), row->m_TitleIcon->IconName())
      << "a gem reward shows the gem icon";
  EXPECT_EQ(row->m_EventBonusRewardTexts[0]->text(), "x50") << "same type and value merged";
  EXPECT_FALSE(row->m_EventBonusRewardIcons[1]->gameObject().activeSelf());
  EXPECT_FALSE(row->m_EventBonusSep->gameObject().activeSelf());
  PlayerPackageData::Instance().UpdateGemStoreEventList(std::nullopt);
}

// Every ad video is ready on this device.
class ReadyVideos : public PlayerPlatformPort {
 public:
  bool IsRewardedVideoReady(eAdType) override { return true; }
};

// The ad setup comes before the store opens, because the row decides between ad and price from
// whether a video can be shown. The product still has 1200 gems and a cash price; the title must
// show the ad's 30 instead, and the price block must be off.
TEST_F(GemStoreRowsTest, AnAdProductShowsItsAdAndItsRewardInsteadOfAPrice) {
  PlayerPlatformPort::Install(std::make_unique<ReadyVideos>());
  G2C_AccountLoginPostNotify post;
  CS_AdRewardConfigData ad;
  ad.ad_idn = 5;
  ad.ad_types = {eAdType::IronSource};
  CS_AdRewardRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gem;
  reward.reward_count = 30;
  ad.reward_list = std::vector<CS_AdRewardRewardData>{reward};
  post.adreward_config_list = std::vector<CS_AdRewardConfigData>{ad};
  PlayerAdRewardData::Instance().SetupFromLoginPost(post);
  CS_GemStoreIAPData product = GemProduct(0);
  // Behind the prefix stands the id of the ad, so this product leads to the configuration with
  // ad_idn 5 above.
  product.product_id = std::string(POPUP_GemStore::kAdPrefix) + "5";
  UI_GemInGemStore* row = OpenRow(eGemStoreFlag::UseNewStoeUI, product);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsAdProduct());
  EXPECT_TRUE(row->m_AdRewardRoot->gameObject().activeSelf());
  EXPECT_FALSE(row->m_PriceRoot->gameObject().activeSelf());
  EXPECT_EQ(row->m_TitleText->text(), "30") << "what one view gives";
  EXPECT_FALSE(row->m_EventGroupRoot->gameObject().activeSelf());
  // Takes back the port with the ready videos, since the gold store's test relies on a device
  // where no ad is ready.
  PlayerPlatformPort::Reset();
}

// The tile is created without a template, so its label and image are not set; both are declared
// optional. Init keeps the id, and Purchase hands that 42 to the handler.
TEST_F(GemStorePopupTest, TheOlderGemTileHandsItsKeptIdToItsHandler) {
  UI_Shop_Gem& tile = engine::GameObject::Create("tile").AddComponent<UI_Shop_Gem>();
  std::vector<int> bought;
  tile.Init(42, "Gems", "gem_image", [&](int id) { bought.push_back(id); });
  tile.Purchase();
  EXPECT_EQ(bought, std::vector<int>{42});
}

}  // namespace

namespace {

// A point store shows its point in the menu bar's first point slot while it is open (when the
// bar does not show it already), and gives the slot its point back when it closes.
TEST(GemStoreMenuTest, APointStoreLendsTheMenusFirstSlotWhileOpen) {
  engine::testing::Harness h;
  ShopScene s(h);
  RegisterUI_MenuTemplate();
  ASSERT_TRUE(s.Start());
  gacha_testing::GachaScene::Login(1000);
  ASSERT_TRUE(s.scene.Load("PAGE_Main"));
  h.Frames(3);
  UI_Menu* menu = dynamic_cast<UI_Menu*>(GameMain::Instance()->GetGameMenu());
  ASSERT_NE(menu, nullptr);
  // Remembered before any store opens, since it is what the slot must hold again after the close.
  // It may not be None, or an emptied slot would pass for a restored one.
  const ePOINT_TYPE before = menu->GetCurrentPointType(0);
  ASSERT_NE(before, ePOINT_TYPE::None);
  // The first half needs a point the bar does not show; if Honor were on it already, the store
  // would take no slot and there would be nothing to give back.
  ASSERT_FALSE(menu->HasCurrentPointType(ePOINT_TYPE::Honor));
  const ePOINT_TYPE shownAlready = menu->GetCurrentPointType(1);
  ASSERT_TRUE(POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE::Honor, nullptr));
  ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  EXPECT_EQ(menu->GetCurrentPointType(0), ePOINT_TYPE::Honor);
  s.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(s.scene.RunUntilNoPopup());
  EXPECT_EQ(menu->GetCurrentPointType(0), before);

  // With an empty second slot there is no point that the bar shows already, so the second half has
  // nothing to test.
  if (shownAlready == ePOINT_TYPE::None) return;
  ASSERT_TRUE(POPUP_GemStore::OpenPopupForPoint(shownAlready, nullptr));
  ASSERT_TRUE(s.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  EXPECT_EQ(menu->GetCurrentPointType(0), before) << "a point the bar shows takes no slot";
}

}  // namespace
