// The item shop page against the real models and its real popups: the shop request and the list
// built from the answer, the selection rules, product tiles (locks, purchase limits, sold out),
// the purchase road through POPUP_PurchaseItem and its answers, and the shop's expiry.
#include "screens/shop/PAGE_Shop.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"

#include "kvl/testing/StringTable.h"
#include "net/messages/CS_GachaShopConfig.h"

#include "base/URLData.h"
#include "net/messages/AccountMessages.h"
#include "screens/cards/CardTemplates.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/gacha/Dialogue_Gacha.h"
#include "screens/shop/POPUP_PurchaseItem.h"
#include "screens/shop/ShopScene_test.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"
#include "screens/shop/UIPageShopProductContent.h"
#include "screens/shop/UIPageShopSellerMode.h"
#include "ui/POPUP_Message.h"

namespace {

using shop_testing::ShopScene;
using T = eITEM_SHOP_TYPE;

// Each test gets a fresh harness and scene, but the player and shop data are singletons. That is
// why tests that open the page several times clear PlayerShopData between the rounds.
class ShopPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here makes GoogleTest skip the test body, so no test runs on a scene that
    // did not start.
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 5000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // Loads the page with its parameters, plays the server's answer to the list request, and runs
  // two frames so that a test can look up rows right after the call.
  void Open(std::vector<CS_ItemShop> shops, ValueArray params = {},
            std::vector<CS_ItemShopLockSlotData> locks = {}) {
    ASSERT_TRUE(s_.Load(std::move(params)));
    s_.AnswerOpen(std::move(shops), eItemShopIncludeFlag{}, {}, std::move(locks));
    h_.Frames(2);
  }
  // Finds a tile by its row name in the seller mode only. A row that does not exist should come
  // back as nullptr, so tests check the pointer before they use it.
  UIPageShopProductContent* Tile(int index) {
    return h_.Find<UIPageShopProductContent>("**/PAGE_Shop/SellerMode/Products/Product_" +
                                             std::to_string(index));
  }
  // Gives the choice as "type:number", for example "TownShop:1". A selected filler reads "None:0",
  // which differs from the empty string for no selection at all.
  std::string Selected() {
    const CS_ItemShop* shop = s_.page->GetCurrentSelectedShop(false);
    return shop == nullptr ? ""
                           : ToName(shop->shop_type) + ":" + std::to_string(shop->tbl_shop_idn);
  }

  // Must stay above s_, which is constructed from it. Members are destroyed in reverse order, so
  // the scene is gone before its harness.
  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(ShopPageTest, EveryBeginAsksForTheListWithTheCachedShopsAndTheMissingParts) {
  ASSERT_TRUE(s_.Load());
  ASSERT_EQ(s_.Sent("C2G_ItemShopOpen").size(), 1u);
  const auto& first = s_.Sent("C2G_ItemShopOpen").back()->As<C2G_ItemShopOpen>();
  EXPECT_FALSE(first.cached_shop_list.has_value()) << "nothing cached yet";
  EXPECT_TRUE(first.HasFlag(eITEMSHOP_GET_FLAG::IncludeGachaForced)) << "no gacha goods held";
  EXPECT_TRUE(first.HasFlag(eITEMSHOP_GET_FLAG::BannerConfig)) << "no banner configuration held";
  // Input is locked between the request and its answer; the check after AnswerOpen proves that the
  // answer releases it.
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  s_.AnswerOpen({ShopScene::Shop(T::TownShop, 3, 1)});
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());

  // Going through another page makes the shop page begin anew. The shop from the first answer is
  // then still cached, so the second request has to name it: TownShop with number 3.
  ASSERT_TRUE(s_.scene.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load());
  const auto& again = s_.Sent("C2G_ItemShopOpen").back()->As<C2G_ItemShopOpen>();
  ASSERT_TRUE(again.cached_shop_list.has_value());
  ASSERT_EQ(again.cached_shop_list->size(), 1u);
  EXPECT_EQ(again.cached_shop_list->front().shop_type, T::TownShop);
  EXPECT_EQ(again.cached_shop_list->front().tbl_shop_idn, 3);
}

// The page's tutorial script, counting the checks it is asked for.
class CountingScript : public DialogueManager {
  ENGINE_COMPONENT(CountingScript, DialogueManager)

 public:
  int checks = 0;
  // Counts the call and reports false without starting a dialogue, so the test sees whether the
  // page asked and nothing else happens.
  bool CheckAllDialogue() override {
    ++checks;
    return false;
  }
};

// A list that brings gacha or equipment goods asks the tutorial what is due and tells it the
// gacha information came; any other list does neither.
TEST_F(ShopPageTest, AListWithGachaOrEquipmentGoodsWakesTheTutorial) {
  struct Case {
    eItemShopIncludeFlag flags;
    bool tutorial;
  };
  for (const Case& c :
       {Case{eItemShopIncludeFlag::None, false}, Case{eItemShopIncludeFlag::Gold, false},
        Case{eItemShopIncludeFlag::Gacha, true}, Case{eItemShopIncludeFlag::Equipment, true}}) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    ASSERT_TRUE(s_.Load());
    // The page already carries its own tutorial script. The instance is cleared first so that the
    // counting script can take that role before the answer arrives.
    DialogueManager::ClearInstance();
    CountingScript& script = s_.page->gameObject().AddComponent<CountingScript>();
    // Drops the events fired while loading; the counts below then cover the answer alone.
    s_.scene.events.clear();
    s_.AnswerOpen({ShopScene::Shop(T::TownShop, 3, 1)}, c.flags);
    h_.Frames(1);
    EXPECT_EQ(script.checks, c.tutorial ? 1 : 0);
    // Counts the events instead of looking for one, so a second "GachaInfoGet" for the same answer
    // would fail too.
    EXPECT_EQ(std::count(s_.scene.events.begin(), s_.scene.events.end(), "GachaInfoGet"),
              c.tutorial ? 1 : 0);
    ASSERT_TRUE(s_.scene.Load("PAGE_Main"));
    // The instance outlives the page that was just left, so it is cleared before the next case
    // brings its own script.
    DialogueManager::ClearInstance();
  }
}

TEST_F(ShopPageTest, TheShownListPutsBuiltInsAheadOnEqualOrdersDropsEventShopsAndPadsWithFillers) {
  PlayerGachaShopData::Instance().UpdateGachaInfo(false, std::nullopt);
  CS_GachaShopConfig gacha;
  gacha.is_reset = true;
  gacha.goods_list = {gacha_testing::GachaScene::Goods(7, 300)};
  PlayerGachaShopData::Instance().UpdateGachaInfo(false, gacha);
  ASSERT_TRUE(s_.Load());
  _P_ItemShopIncludeOrderData gachaOrder;
  gachaOrder.flag = eItemShopIncludeFlag::Gacha;
  // Gacha gets order 2, the same as TownShop and Honor. It has to come before both, while those
  // two keep the order in which they were sent. The event shop has order 0 and would lead the list
  // if it were not dropped.
  gachaOrder.order_num = 2;
  s_.AnswerOpen({ShopScene::Shop(T::TownShop, 1, 2), ShopScene::Shop(T::Peddler, 4, 1),
                 ShopScene::Shop(T::UEventShop, 9, 0), ShopScene::Shop(T::Honor, 2, 2)},
                eItemShopIncludeFlag::Gacha, {gachaOrder});
  h_.Frames(2);
  const int columns = s_.page->CurrentMode()->m_ProductScroll->maxCol();
  // The expected list starts with four real entries, so the comparison needs at least four
  // columns. With exactly four, no filler is added.
  ASSERT_GE(columns, 4);
  std::vector<std::string> expected{"Peddler:4", "CIncludeGacha:0", "TownShop:1", "Honor:2"};
  while (static_cast<int>(expected.size()) < columns) expected.push_back("-");
  EXPECT_EQ(s_.ShownNames(), expected);
  EXPECT_EQ(Selected(), "Peddler:4") << "the first entry without a pending choice";
}

// The gacha tutorial on the item shop page, through the client's own dialogue port: the gacha
// information selects the card gacha shop, and the end of the first talk points at the goods.
TEST_F(ShopPageTest, TheGachaTutorialSelectsTheCardGachaShopAndGuidesToTheChosenGoods) {
  CS_GachaShopConfig gacha;
  gacha.is_reset = true;
  gacha.goods_list = {gacha_testing::GachaScene::Goods(7, 300),
                      gacha_testing::GachaScene::Goods(8, 500)};
  // Both goods belong to the card group, so finding the card shop alone does not settle which tile
  // the guide has to point at.
  for (CS_GachaShopGoods& goods : *gacha.goods_list) goods.group_type = eGACHA_GROUP_TYPE::Card;
  PlayerGachaShopData::Instance().UpdateGachaInfo(false, gacha);
  DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  dialogue_testing::RecordingContext ctx;
  ctx.page = "PAGE_Shop";
  ctx.due.insert(eFORCED_DIALOGUE_TYPE::GachaGuide);
  ctx.steps[eFORCED_DIALOGUE_TYPE::GachaGuide] = 1;
  // Ties talk 401 to goods 8, the second of the two. A guide that simply took the first tile would
  // land on goods 7 and fail.
  ctx.Row(401, 2, 8);
  ASSERT_TRUE(s_.Load());
  auto* script = s_.page->gameObject().GetComponent<Dialogue_Gacha>();
  ASSERT_NE(script, nullptr) << "the page carries the gacha tutorial";
  // Set before the answer, because an answer with gacha goods is what wakes the tutorial. The
  // script keeps the address of a local object, so the page has to be left before this test
  // returns.
  script->set_Context(&ctx);
  _P_ItemShopIncludeOrderData gachaOrder;
  gachaOrder.flag = eItemShopIncludeFlag::Gacha;
  // Order 5 puts the gacha shop behind the town shop with order 1. The selection checked below can
  // then only come from the tutorial, not from the rule that picks the first entry.
  gachaOrder.order_num = 5;
  s_.AnswerOpen({ShopScene::Shop(T::TownShop, 1, 1)}, eItemShopIncludeFlag::Gacha, {gachaOrder});
  h_.Frames(2);
  EXPECT_EQ(script->RunGuide(), "GachaGuide");
  EXPECT_EQ(Selected(), "CIncludeGacha:0") << "the town shop came first in the list";
  ASSERT_FALSE(ctx.calls.empty());

  // Forgets the calls of the first guide step, so the comparison at the end covers only what the
  // finished talk triggers.
  ctx.calls.clear();
  h_.Frames(2);
  script->OnDialogueTalkFinished(401);
  const UIPageShopProductContent* chosen = nullptr;
  // Walks the rows of the list and not the tile names, since the position of goods 8 is not fixed
  // by this test. Rows without a tile component are passed over.
  for (DP2ListItemBase* row : s_.page->CurrentMode()->m_ProductScroll->GetList()) {
    auto* tile = row->ItemComponent<UIPageShopProductContent>();
    if (tile != nullptr && tile->GachaType() == 8) chosen = tile;
  }
  ASSERT_NE(chosen, nullptr) << "the card gacha shop lists the chosen goods";
  // Compares the whole call list, so one extra guide call would fail as well as a wrong target.
  EXPECT_EQ(ctx.calls, dialogue_testing::Calls{"guide 401/2 " + chosen->gameObject().name()});
  ASSERT_TRUE(s_.scene.Load("PAGE_Main"));
  DialogueManager::ClearInstance();
}

TEST_F(ShopPageTest, OnlyFillersWhenNothingIsOpenAndTheFirstFillerIsSelected) {
  Open({});
  const int columns = s_.page->CurrentMode()->m_ProductScroll->maxCol();
  EXPECT_EQ(s_.ShownNames(), std::vector<std::string>(static_cast<size_t>(columns), "-"));
  EXPECT_EQ(Selected(), "None:0");
  EXPECT_EQ(s_.Label("**/PAGE_Shop/**/Seller_0/Name"), "???");
}

TEST_F(ShopPageTest, APendingChoiceFallsBackByTypeThenHonorForTheGuildShopThenTheFirstShop) {
  struct Case {
    ValueArray params;
    std::vector<CS_ItemShop> shops;
    std::string selected;
  };
  // One case per step of the fallback: the exact shop; Honor 8 is absent, so Honor 5 is taken by
  // type; there is no guild shop, so Honor 6 stands in; there is neither guild nor honor shop, so
  // the first shop wins.
  const std::vector<Case> cases{
      {{AnyValue(T::Honor), AnyValue(int32_t{5})},
       {ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Honor, 5, 2)},
       "Honor:5"},
      {{AnyValue(T::Honor), AnyValue(int32_t{8})},
       {ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Honor, 5, 2)},
       "Honor:5"},
      {{AnyValue(T::GuildShop)},
       {ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Honor, 6, 2)},
       "Honor:6"},
      {{AnyValue(T::GuildShop)}, {ShopScene::Shop(T::TownShop, 1, 1)}, "TownShop:1"},
  };
  for (const Case& c : cases) {
    // Without this, the shops of the previous case would still be cached when the page opens
    // again.
    PlayerShopData::Instance().Clear();
    Open(c.shops, c.params);
    EXPECT_EQ(Selected(), c.selected);
    ASSERT_TRUE(s_.scene.Load("PAGE_Main"));
  }
}

TEST_F(ShopPageTest, ShortcutTextsReadTypeByNameOrNumberAndTheNumberAfterTheBar) {
  struct Case {
    const char* text;
    T type;
    int32_t idn;
  };
  // "13" is the number of Honor, so it reads the same as the name. An unknown name gives None and
  // a number that cannot be read gives 0, while "|7" keeps its 7 although the type is missing.
  for (const Case& c :
       {Case{"13", T::Honor, 0}, Case{"Honor|5", T::Honor, 5}, Case{"13|5", T::Honor, 5},
        Case{"nonsense|x", T::None, 0}, Case{"|7", T::None, 7}}) {
    // Both variables are left without a value on purpose of the call: ParseShortcut has to write
    // them for each text, the unreadable ones included.
    T type;
    int32_t idn;
    PAGE_Shop::ParseShortcut(c.text, type, idn);
    EXPECT_EQ(type, c.type) << c.text;
    EXPECT_EQ(idn, c.idn) << c.text;
  }
  Open({ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Honor, 5, 2)});
  // Runs on a page that is already open with TownShop selected, so the shortcut has to change an
  // existing choice.
  s_.page->RunShortcutParam("13|5");
  EXPECT_EQ(Selected(), "Honor:5");
}

TEST_F(ShopPageTest, TappingASellerSelectsItsShopAndShowsItsProducts) {
  Open({ShopScene::Shop(T::TownShop, 1, 1, {ShopScene::Product(0, 10)}),
        ShopScene::Shop(T::Honor, 5, 2, {ShopScene::Product(0, 20), ShopScene::Product(1, 0)})});
  EXPECT_EQ(Selected(), "TownShop:1");
  // Seller_1 is the second shop by order. The products must follow the selection: two rows instead
  // of one, with the price 20 in the first.
  h_.Tap("**/PAGE_Shop/SellerMode/Sellers/Seller_1");
  h_.Frames(2);
  EXPECT_EQ(Selected(), "Honor:5");
  EXPECT_EQ(s_.page->CurrentMode()->RowCount(), 2);
  EXPECT_EQ(s_.Label("**/PAGE_Shop/SellerMode/Products/Product_0/Price/Text"), "20");
  // A price of 0 shows the free-purchase text instead of a number. No string table is loaded here,
  // so the label holds the text's key.
  EXPECT_EQ(s_.Label("**/PAGE_Shop/SellerMode/Products/Product_1/Price/Text"),
            "PAGE_Shop_FreePurchase");
}

TEST_F(ShopPageTest, SlotLocksMarkTheFirstLockedProductUnlockableAndTheLaterOnesLocked) {
  std::vector<CS_ItemShopProduct> products;
  for (int i = 0; i < 8; ++i) products.push_back(ShopScene::Product(i, 10));
  CS_ItemShopLockSlotData lock;
  lock.shop_type = T::TownShop;
  lock.tbl_shop_idn = 1;
  // Locking begins at index 2: products 0 and 1 are open, 2 is the one that can be unlocked now,
  // and 3 onwards stay locked until their turn.
  lock.begin_lock_product_idx = 2;
  lock.unlcok_req_reward_data.reward_type = eREWARD_TYPE::Gem;
  lock.unlcok_req_reward_data.reward_count = 50;
  Open({ShopScene::Shop(T::TownShop, 1, 1, products)}, {}, {lock});
  std::vector<eProductLockState> states;
  // Checks the first four tiles only, since the list shows a window of the eight products and not
  // a tile for each.
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(Tile(i), nullptr) << i;
    states.push_back(Tile(i)->LockState());
  }
  EXPECT_EQ(states, (std::vector<eProductLockState>{
                        eProductLockState::UnLock, eProductLockState::UnLock,
                        eProductLockState::EnableToUnLock, eProductLockState::Locked}));
  EXPECT_EQ(s_.Label("**/Product_2/Lock/UnLock/Price"), "50");
}

TEST_F(ShopPageTest, AnUnlockTheServerRefusesKeepsTheLockTellsThePlayerAndReloads) {
  std::vector<CS_ItemShopProduct> products{ShopScene::Product(0, 10), ShopScene::Product(1, 10)};
  CS_ItemShopLockSlotData lock;
  lock.shop_type = T::TownShop;
  lock.tbl_shop_idn = 1;
  lock.begin_lock_product_idx = 1;
  lock.unlcok_req_reward_data.reward_type = eREWARD_TYPE::Gold;
  lock.unlcok_req_reward_data.reward_count = 50;
  Open({ShopScene::Shop(T::TownShop, 1, 1, products)}, {}, {lock});
  // Taken before the unlock, so the later "+ 1" counts just the reload that follows the refusal.
  const size_t opens = s_.Sent("C2G_ItemShopOpen").size();
  // Calls the confirmed step directly, so the test does not depend on the question that comes
  // before it.
  s_.page->CurrentMode()->OnUnlockConfirmed(*Tile(1)->Product());
  ASSERT_EQ(s_.Sent("C2G_ItemShopUnLockSlot").size(), 1u);
  EXPECT_EQ(
      s_.Sent("C2G_ItemShopUnLockSlot").back()->As<C2G_ItemShopUnLockSlot>().unlock_product_idx, 1);
  G2C_ItemShopUnLockSlotAck ack;
  // The toast key ends in the name of the result, so this value leads to
  // "PAGE_Shop_UnLockResult_ShopIsNotExist".
  ack.result = eSHOP_UNLOCK_SLOT_ERROR::ShopIsNotExist;
  ack.shop_type = T::TownShop;
  ack.tbl_shop_idn = 1;
  ack.unlock_product_idx = 1;
  s_.Answer("C2G_ItemShopUnLockSlot", ack);
  h_.Frames(2);
  // Checks the model as well as the tile: the lock must still begin at 1 in the stored data, or
  // the next setup of the tile would show it open.
  EXPECT_EQ(PlayerShopData::Instance().GetLockData(T::TownShop, 1)->begin_lock_product_idx, 1)
      << "the lock stays";
  EXPECT_EQ(Tile(1)->LockState(), eProductLockState::EnableToUnLock);
  EXPECT_EQ(s_.scene.Toast(), "PAGE_Shop_UnLockResult_ShopIsNotExist");
  EXPECT_EQ(s_.Sent("C2G_ItemShopOpen").size(), opens + 1) << "the list is asked again";
}

TEST_F(ShopPageTest, APurchaseLimitShowsPurchasesLeftAndTheLastPurchaseStampsSoldOut) {
  CS_ItemShopProduct limited = ShopScene::Product(0, 10);
  limited.buy_data.emplace();
  // The text counts what is left and the bar what is used: 2 of 3 bought gives "1 / 3" next to a
  // bar at two thirds.
  limited.buy_data->buy_count = 2;
  limited.buy_data->buy_max = 3;
  Open({ShopScene::Shop(T::TownShop, 1, 1, {limited})});
  EXPECT_EQ(s_.Label("**/Product_0/Progress/Text"), "1 / 3");
  EXPECT_FLOAT_EQ(Tile(0)->m_Progress->value(), 2.0f / 3.0f);
  EXPECT_EQ(Tile(0)->m_ProgressForeground->activeIndex(), 1);
  EXPECT_EQ(Tile(0)->m_ProgressIcon->activeIndex(), 1);
  EXPECT_FALSE(Tile(0)->m_ProgressIconTween->enabled()) << "the limit icon stands still";
  EXPECT_FALSE(Tile(0)->IsSoldOut());

  // The tap only opens the popup; the request leaves after its purchase button is pressed and the
  // popup has closed.
  h_.Tap("**/PAGE_Shop/SellerMode/Products/Product_0");
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
  s_.scene.TapClosing("**/PopupRoot/POPUP_PurchaseItem/Frame/Btn_Purchase");
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  ASSERT_EQ(s_.Sent("C2G_ItemShopPurchase").size(), 1u);
  const auto& request = s_.Sent("C2G_ItemShopPurchase").back()->As<C2G_ItemShopPurchase>();
  EXPECT_EQ(request.shop_type, T::TownShop);
  EXPECT_EQ(request.tbl_shop_idn, 1);
  EXPECT_EQ(request.product_idx, 0);
  G2C_ItemShopPurchaseAck ack;
  ack.result = eItemShopPurchaseResult::Success;
  ack.shop_type = T::TownShop;
  ack.tbl_shop_idn = 1;
  ack.product_idx = 0;
  // The answer brings the new count with it. At 3 of 3 nothing is left, so the text turns to "0 /
  // 3" and the tile counts as sold out.
  ack.update_buy_data.emplace();
  ack.update_buy_data->buy_count = 3;
  ack.update_buy_data->buy_max = 3;
  s_.AnswerPurchase(ack);
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Product_0/Progress/Text"), "0 / 3");
  EXPECT_TRUE(Tile(0)->IsSoldOut());
  // Remembers the number of requests so far, because the successful purchase above is already
  // among them.
  const size_t sent = s_.Sent("C2G_ItemShopPurchase").size();
  h_.Tap("**/PAGE_Shop/SellerMode/Products/Product_0");
  h_.Frames(5);
  EXPECT_EQ(s_.scene.Popup(), "") << "a sold-out product opens nothing";
  EXPECT_EQ(s_.Sent("C2G_ItemShopPurchase").size(), sent);
}

// A sale band shows its sale icon and value instead of its full text; of several discounts the
// last one's prefix leads the price.
TEST_F(ShopPageTest, ASaleShowsItsBandAndTheLastDiscountPrefixesThePrice) {
  CS_ItemShopProduct sale = ShopScene::Product(0, 300);
  auto Added = [](eShopAddType type, float value) {
    CS_ShopAddedData data;
    data.add_type = type;
    data.value = value;
    return data;
  };
  // The sale sits between two discounts, so the test also shows that the kinds are kept apart: the
  // band takes 30 from the sale and the price takes its prefix from the discount at the end.
  sale.shop_added_data_list = std::vector<CS_ShopAddedData>{
      Added(eShopAddType::HasDiscount, 10.9f), Added(eShopAddType::HasSale, 30),
      Added(eShopAddType::HasDiscount, 20.7f)};
  Open({ShopScene::Shop(T::TownShop, 1, 1, {sale, ShopScene::Product(1, 10)})});
  UIPageShopProductContent* tile = Tile(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->m_EventBand->gameObject().activeSelf());
  EXPECT_TRUE(tile->m_EventBandSaleIcon->gameObject().activeSelf());
  EXPECT_FALSE(tile->m_EventBandTextFull->gameObject().activeSelf());
  EXPECT_EQ(tile->m_EventBandSalesText->text(),
            GlobalData::GetLocalizeText("PAGE_Shop_EventBandSaleValue", 30.0f));
  // 20.7 is expected as 20, cut and not rounded. The price itself stays 300; the discount only
  // adds the prefix in front of it.
  EXPECT_EQ(s_.Label("**/Product_0/Price/Text"),
            GlobalData::GetLocalizeText("PAGE_Shop_PriceDiscountPrefix", 20) + "300");
  EXPECT_FALSE(Tile(1)->m_EventBand->gameObject().activeSelf()) << "no sale, no band";
}

// An arrow fades in while the list can move its way, and is hidden and still otherwise.
TEST_F(ShopPageTest, TheArrowsShowAndBlinkOnlyWhereTheListCanMove) {
  std::vector<CS_ItemShopProduct> products;
  // Seven products are more than the row shows, and the list starts at its left end, so only the
  // right arrow, index 0, has somewhere to go.
  for (int i = 0; i < 7; ++i) products.push_back(ShopScene::Product(i, 10));
  Open({ShopScene::Shop(T::TownShop, 1, 1, products)});
  UIPAGEShopProductBaseMode* mode = s_.page->CurrentMode();
  ASSERT_NE(mode, nullptr);
  // Checked two frames after opening, while the fade of 0.3 seconds is still running. After the
  // full second below it has finished and switched itself off.
  EXPECT_TRUE(mode->m_ProductArrowTweens[0]->enabled())
      << "more products to the right: the arrow fades in";
  EXPECT_FALSE(mode->m_ProductArrowTweens[1]->enabled()) << "nothing to the left";
  h_.Seconds(1.0f);
  EXPECT_FLOAT_EQ(mode->m_ProductArrows[0]->alpha(), 1.0f);
  EXPECT_FALSE(mode->m_ProductArrowTweens[0]->enabled()) << "faded in, it rests";
  EXPECT_FLOAT_EQ(mode->m_ProductArrows[1]->alpha(), 0.0f);
}

// A seller without a portrait of its own shows its type's; a shop marked new-open carries the
// animated mark, and every seller is stood upright by its tilt when set up.
TEST_F(ShopPageTest, ASellerShowsItsTypesPortraitAndTheNewMarkOfANewShop) {
  G2C_AccountLoginPostNotify post;
  CS_ItemShopShortData fresh;
  fresh.shop_type = T::Peddler;
  fresh.tbl_shop_idn = 4;
  // The new mark comes from the short data of the login notice, not from the shop list. The town
  // shop has no entry there and must stay unmarked.
  fresh.is_new_open = true;
  fresh.close_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(2);
  fresh.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromDays(2);
  post.shop_open_list = {fresh};
  PlayerShopData::Instance().SetupFromLoginPost(post);
  Open({ShopScene::Shop(T::Peddler, 4, 1), ShopScene::Shop(T::TownShop, 1, 2)});
  auto* peddler = h_.Find<UIPageShopSeller>("**/PAGE_Shop/SellerMode/Sellers/Seller_0");
  auto* town = h_.Find<UIPageShopSeller>("**/PAGE_Shop/SellerMode/Sellers/Seller_1");
  ASSERT_NE(peddler, nullptr);
  ASSERT_NE(town, nullptr);
  // The picture's name is put together from "itemshop_" and the name of the shop type, so the
  // portrait can be checked without loading an image.
  EXPECT_EQ(peddler->m_FaceImageLoader->ImageTag(), URLData::GetUIImage("itemshop_Peddler").tag);
  EXPECT_TRUE(peddler->IsNewShown());
  EXPECT_FALSE(town->IsNewShown());
  // The seller template contains no TweenTilt, so finding one proves that the seller's setup added
  // it.
  EXPECT_NE(peddler->m_Frame->gameObject().GetComponent<TweenTilt>(), nullptr);
  EXPECT_EQ(peddler->m_SellerName->text(), "Shop 4");
}

TEST_F(ShopPageTest, AShopWithoutASellerNameShowsItsKindsNameAndTimeLeft) {
  // Real wording is needed to tell the kinds apart. The table is bound to this scope, so other
  // tests see keys again.
  ScopedEnglishStringTable english;
  struct Row {
    T type;
    const char* name;
    const char* time;  // the live time text before the duration
  };
  const Row rows[] = {
      {T::TownShop, "Town shop", "Town shop · Closes in "},
      {T::Peddler2, "Wandering peddler", "Wandering peddler · Leaves in "},
      {T::VIPShop, "VIP shop", "VIP shop · Closes in "},
      {T::GuildShop, "Guild shop", "Guild shop · Closes in "},
      {T::MembershipGold, "Gold membership shop", "Gold membership shop · Closes in "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CS_ItemShop shop = ShopScene::Shop(row.type, 3, 1, {ShopScene::Product(0, 10)});
    // Takes away the name that the helper gives each shop, which would otherwise win over the name
    // of the kind.
    shop.seller_name.clear();
    Open({shop});
    h_.Seconds(2);
    auto* seller = h_.Find<UIPageShopSeller>("**/PAGE_Shop/SellerMode/Sellers/Seller_0");
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(seller->m_SellerName->text(), row.name);
    const std::string time = s_.page->CurrentMode()->m_WithoutRefreshLeaveTime->text();
    // rfind with position 0 matches at the start only. The duration after the prefix changes as
    // time runs, so it is left out of the comparison.
    EXPECT_EQ(time.rfind(row.time, 0), 0u) << time;
    ASSERT_TRUE(s_.scene.Load("PAGE_Main"));  // the next kind on a fresh page and model
    PlayerShopData::Instance().Clear();
  }
}

// The move buttons show only when the row holds more sellers than it shows, and the right one
// stops where the last real shop comes into view.
TEST_F(ShopPageTest, TheMoveButtonsWalkTheSellersUpToTheLastRealShop) {
  // Numbers and orders both run from 1 to 8, so the sellers stand in the order in which they are
  // made and there are more of them than columns.
  std::vector<CS_ItemShop> shops;
  for (int i = 0; i < 8; ++i)
    shops.push_back(ShopScene::Shop(T::TownShop, i + 1, static_cast<uint8_t>(i + 1)));
  Open(shops);
  auto* mode = h_.Find<UIPageShopSellerMode>("**/PAGE_Shop/SellerMode");
  ASSERT_NE(mode, nullptr);
  const int columns = mode->m_SellerScroll->maxCol();
  ASSERT_LT(columns, 8);
  EXPECT_FLOAT_EQ(mode->m_LeftAndRightButton[0]->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(mode->m_LeftAndRightButton[1]->alpha(), 1.0f);
  // Puts the row at its start at once; the frames that follow let it come to rest, so the tilt is
  // asleep before the first move.
  mode->m_SellerScroll->UpdateHeadIndexMoveOnTop(0, true);
  h_.Frames(5);
  auto* first = h_.Find<UIPageShopSeller>("**/PAGE_Shop/SellerMode/Sellers/Seller_0");
  ASSERT_NE(first, nullptr);
  TweenTilt* tilt = first->m_Frame->gameObject().GetComponent<TweenTilt>();
  ASSERT_NE(tilt, nullptr);
  EXPECT_FALSE(tilt->enabled()) << "a resting seller's tilt sleeps";
  mode->OnRightSellerMove();
  h_.Frames(2);
  EXPECT_TRUE(tilt->enabled()) << "the moving row wakes it";
  // Twelve presses are more than eight shops can need, so the later ones must have no effect. With
  // five columns, for example, the head stops at 8 - 5 = 3, and one step left gives 2.
  for (int i = 0; i < 12; ++i) {
    mode->OnRightSellerMove();
    h_.Frames(30);
  }
  EXPECT_EQ(mode->m_SellerScroll->HeadIDX(), 8 - columns);
  mode->OnLeftSellerMove();
  h_.Frames(30);
  EXPECT_EQ(mode->m_SellerScroll->HeadIDX(), 8 - columns - 1);
}

TEST_F(ShopPageTest, FewSellersLeaveTheMoveButtonsHidden) {
  Open({ShopScene::Shop(T::TownShop, 1, 1)});
  auto* mode = h_.Find<UIPageShopSellerMode>("**/PAGE_Shop/SellerMode");
  ASSERT_NE(mode, nullptr);
  // The buttons are hidden by alpha, so the test reads that and not whether the objects are
  // active.
  EXPECT_FLOAT_EQ(mode->m_LeftAndRightButton[0]->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(mode->m_LeftAndRightButton[1]->alpha(), 0.0f);
  EXPECT_EQ(s_.Label("**/PAGE_Shop/**/Seller_1/Name"), "???") << "the fillers";
}

// A tile or seller shown again for other data shows that data's picture, not the last one's.
TEST_F(ShopPageTest, ARecycledTileAndSellerShowTheirNewPictures) {
  CS_ItemShopProduct first = ShopScene::Product(0, 10);
  first.icon_image_id = "first";
  CS_ItemShopProduct second = ShopScene::Product(1, 10);
  second.icon_image_id = "second";
  Open({ShopScene::Shop(T::TownShop, 1, 1, {first, second}), ShopScene::Shop(T::Peddler, 2, 2)});
  UIPageShopProductContent* tile = Tile(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->m_ItemImage->ImageTag(), URLData::GetUIImage("goods_first").tag);
  // Sets up the same component a second time, as happens when the list reuses a row, without
  // having to scroll.
  tile->SetupProduct(T::TownShop, 1, second);
  EXPECT_EQ(tile->m_ItemImage->ImageTag(), URLData::GetUIImage("goods_second").tag);
  auto* seller = h_.Find<UIPageShopSeller>("**/PAGE_Shop/SellerMode/Sellers/Seller_0");
  ASSERT_NE(seller, nullptr);
  // Kept to show that the tag really changes; the check that follows says what it has to change
  // to.
  const std::string before = seller->m_FaceImageLoader->ImageTag();
  seller->Setup(s_.page->CS_ItemShop_List()[1].get(), false);
  EXPECT_NE(seller->m_FaceImageLoader->ImageTag(), before);
  EXPECT_EQ(seller->m_FaceImageLoader->ImageTag(), URLData::GetUIImage("itemshop_Peddler").tag);
}

// One server result and what the player sees of it. The toast is empty for the results that open
// the box, so the two ways of answering exclude each other.
struct PurchaseAnswerCase {
  eItemShopPurchaseResult result;
  std::string toast;
  bool refreshBox;  // the "refresh the shop" box, whose close asks for the list again
};

// Joins the page fixture with the parameter, so each result runs as a test of its own with its own
// scene and login.
class ShopPurchaseAnswerTest : public ShopPageTest,
                               public ::testing::WithParamInterface<PurchaseAnswerCase> {};

TEST_P(ShopPurchaseAnswerTest, ShowsItsResult) {
  const PurchaseAnswerCase& c = GetParam();
  // Starting from zero makes the total of 2 further down meaningful: one request from opening the
  // page and one after the box has closed.
  ASSERT_EQ(s_.Sent("C2G_ItemShopOpen").size(), 0u);
  Open({ShopScene::Shop(T::TownShop, 1, 1, {ShopScene::Product(0, 10)})});
  h_.Tap("**/PAGE_Shop/SellerMode/Products/Product_0");
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
  s_.scene.TapClosing("**/PopupRoot/POPUP_PurchaseItem/Frame/Btn_Purchase");
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  ASSERT_EQ(s_.Sent("C2G_ItemShopPurchase").size(), 1u);
  G2C_ItemShopPurchaseAck ack;
  ack.result = c.result;
  ack.shop_type = T::TownShop;
  ack.tbl_shop_idn = 1;
  s_.AnswerPurchase(ack);
  h_.Frames(3);
  EXPECT_EQ(s_.scene.Toast(), c.toast);
  if (!c.refreshBox) {
    EXPECT_EQ(s_.scene.Popup(), "");
    return;
  }
  // The test shell's box closes at once: the shops are forgotten and the list asked again.
  EXPECT_EQ(s_.Sent("C2G_ItemShopOpen").size(), 2u) << "the list is asked again";
  // The request alone is not enough. If the cached shops stayed, the page would go on naming shops
  // that the server has just rejected.
  EXPECT_TRUE(PlayerShopData::Instance().mCachedShopList().empty());
}

// Four of the results end in a toast and leave the list alone. A closed shop or an invalid product
// means that the list itself is out of date, so these two ask for it again.
INSTANTIATE_TEST_SUITE_P(
    Results, ShopPurchaseAnswerTest,
    ::testing::Values(
        PurchaseAnswerCase{eItemShopPurchaseResult::ProductAlreadySoldout,
                           "PAGE_Shop_ProductAlreadySoldout", false},
        PurchaseAnswerCase{eItemShopPurchaseResult::NotTimeYet, "PAGE_Shop_NotTimeYet", false},
        PurchaseAnswerCase{eItemShopPurchaseResult::ShopClosed, "", true},
        PurchaseAnswerCase{eItemShopPurchaseResult::InvalidProduct, "", true},
        PurchaseAnswerCase{eItemShopPurchaseResult::Locked, "PAGE_Shop_ProductLocked", false},
        PurchaseAnswerCase{eItemShopPurchaseResult::InvalidMembership, "PAGE_Shop_NeedMembership",
                           false}));

TEST_F(ShopPageTest, AShopThatRunsOutIsDroppedAndTheListAskedOnceUntilTheAnswer) {
  CS_ItemShop shop = ShopScene::Shop(T::Peddler, 2, 1, {ShopScene::Product(0, 10)});
  // The shop runs out after about 2 of the 6 seconds played below. No answer comes in the
  // meantime, so a page that asked again on each tick would send more than one request.
  shop.close_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromSeconds(2);
  Open({shop});
  const size_t opens = s_.Sent("C2G_ItemShopOpen").size();
  h_.Seconds(6);
  EXPECT_EQ(s_.Sent("C2G_ItemShopOpen").size(), opens + 1) << "one request for one expiry";
  // The shop is gone from the model before the server has answered, so nothing can be bought from
  // it while the request is under way.
  EXPECT_EQ(PlayerShopData::Instance().FindShop(T::Peddler, 2), nullptr);
  s_.AnswerOpen({});
  h_.Frames(2);
  EXPECT_EQ(Selected(), "None:0");
}

TEST_F(ShopPageTest, TheRefreshButtonWithNoRefreshesLeftOnlyToasts) {
  CS_ItemShop shop = ShopScene::Shop(T::TownShop, 1, 1, {ShopScene::Product(0, 10)});
  // Having refresh data is what gives the shop its refresh button. With 3 of 3 used, the tap must
  // stop at the toast, before any question or request.
  shop.refresh_data.emplace();
  shop.refresh_data->refresh_count = 3;
  shop.refresh_data->refresh_max = 3;
  Open({shop});
  h_.Tap("**/PAGE_Shop/SellerMode/WithRefresh/Btn_Refresh");
  h_.Frames(2);
  EXPECT_EQ(s_.scene.Toast(), "PAGE_Shop_NotEnoughRefreshCount");
  EXPECT_EQ(s_.scene.Popup(), "");
  EXPECT_TRUE(s_.Sent("C2G_ItemShopRefresh").empty());
}

TEST_F(ShopPageTest, APurchaseShortOfPointsKeepsThePopupAndSendsNothing) {
  // The price lies far above the 5000 gold given in SetUp. The popup still opens and shows it with
  // separators as "999,999"; the refusal comes at the purchase button.
  Open({ShopScene::Shop(T::TownShop, 1, 1, {ShopScene::Product(0, 999999)})});
  h_.Tap("**/PAGE_Shop/SellerMode/Products/Product_0");
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_PurchaseItem/Frame/PriceTable/Price"), "999,999");
  s_.scene.TapClosing("**/PopupRoot/POPUP_PurchaseItem/Frame/Btn_Purchase");
  h_.Frames(5);
  EXPECT_TRUE(s_.Sent("C2G_ItemShopPurchase").empty());
  // Only asks that some message appears and leaves its wording open.
  EXPECT_EQ(s_.scene.Toast().empty(), false);
}

}  // namespace

namespace {

// A card product's detail button opens the card book's detail of that card.
TEST_F(ShopPageTest, ACardProductsDetailOpensItsCardBookDetail) {
  // Has to run before the tap, so that the card templates are registered when the detail popup
  // opens.
  RegisterCardTemplates();
  CS_ItemShopProduct card = ShopScene::Product(0, 10);
  card.product_type = eREWARD_TYPE::CardIDN;
  // For a card product the value is the card's number, so 102 must arrive in the popup unchanged.
  card.product_value = 102;
  card.count = 1;
  Open({ShopScene::Shop(T::TownShop, 1, 1, {card})});
  ASSERT_NE(Tile(0), nullptr);
  // Taps the small button inside the tile. The tile's own tap would lead to the purchase popup
  // instead, so this also shows that the button gets the tap first.
  h_.Tap("**/PAGE_Shop/SellerMode/Products/Product_0/Btn_Detail");
  EXPECT_TRUE(s_.scene.Played("sound:UI_Button_B"));
  ASSERT_TRUE(s_.scene.RunUntilPopup("POPUP_CardBookDetail"));
  EXPECT_EQ(s_.scene.CurrentPopup<POPUP_CardBookDetail>()->CurrentCardIDN(), 102);
}

}  // namespace
