/*
 * Drives PlayerData's purchase and draw steps from the button press to the server's answer,
 * without a screen or a network. A recording UI port holds the callback of the open popup, and the
 * network capture holds the sent request with its answer callback. A test therefore calls a step,
 * presses a button, checks the request and feeds an ack back in. The fixture starts with the guide
 * finished, 30 gems and one gacha goods entry priced 10, so tests that need another state set it
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

constexpr int32_t kGachaType = 7;

// Records what PlayerData asks of the UI and answers only when a test calls Press. The opened list
// holds the popup's name, for some with one detail, as in "PurchaseItem:4" for product 4. There is
// one pending callback, so a popup opened before the last was answered takes its place.
struct ShopUi : PlayerUiPort {
  std::vector<std::string> toasts;
  std::vector<std::string> opened;
  // Locks and unlocks are counted apart, so a test can tell input that is still locked (1 and 0)
  // from input that was never locked (0 and 0).
  int locks = 0;
  int unlocks = 0;
  // The -1 keeps "no price popup yet" distinct from a free draw, which records 0.
  int lastPrice = -1;
  GachaResultPopup lastKind{};
  ButtonCallback pending;
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  bool OpenOkMessage(const std::string& text, ButtonCallback answer) override {
    opened.push_back("Ok:" + text);
    pending = std::move(answer);
    return true;
  }
  bool OpenGachaShopPurchase(const CS_GachaShopGoods& goods, int32_t price,
                             ButtonCallback answer) override {
    opened.push_back("GachaPurchase:" + std::to_string(goods.gacha_type));
    lastPrice = price;
    pending = std::move(answer);
    return true;
  }
  // Only the kind is kept; the ack, goods and point type handed to the popup are not recorded.
  bool OpenGachaResult(GachaResultPopup kind, const G2C_GachaShopAck&, const CS_GachaShopGoods*,
                       ePOINT_TYPE, ButtonCallback answer) override {
    opened.emplace_back("GachaResult");
    lastKind = kind;
    pending = std::move(answer);
    return true;
  }
  bool OpenPurchaseItem(eITEM_SHOP_TYPE, int32_t, const CS_ItemShopProduct& product,
                        ButtonCallback answer) override {
    opened.push_back("PurchaseItem:" + std::to_string(product.product_idx));
    pending = std::move(answer);
    return true;
  }
  // Closes at once, so a reward presentation runs on without a Press and the pending callback
  // stays untouched.
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                       Closed closed) override {
    opened.push_back("Reward:" + std::to_string(rewards.size()));
    if (closed) closed();
  }
  // Takes the callback out before running it, because the answer may open the next popup and store
  // a new one. Clearing pending afterwards would lose that, as when "continue" on a result popup
  // opens the confirmation.
  void Press(int button) {
    ASSERT_TRUE(pending);
    ButtonCallback answer = std::move(pending);
    pending = nullptr;
    answer(button);
  }
  // Looks for the key anywhere in the toast, so the shown text may hold more than the key.
  bool Toasted(const std::string& key) const {
    for (const std::string& toast : toasts) {
      if (toast.find(key) != std::string::npos) return true;
    }
    return false;
  }
};

struct EventLog : PlayerDialoguePort {
  std::vector<std::string> events;
  // The name arrives as a view, so it is copied into a string that outlives the call.
  void CustomEvent(std::string_view name) override { events.emplace_back(name); }
};

CS_GachaShopGoods Goods(int32_t gacha_type, int32_t price) {
  CS_GachaShopGoods goods;
  goods.gacha_type = gacha_type;
  goods.point_type = ePOINT_TYPE::Gem;
  goods.gacha_price = price;
  goods.limited_count = -1;
  return goods;
}

CS_RewardData Reward(eREWARD_TYPE type) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = 1;
  reward.reward_count = 1;
  return reward;
}

class PlayerDataShopTest : public ::testing::Test {
 protected:
  // Both ports are installed before the login and the gacha setup, so whatever those steps raise
  // lands in the recorders.
  PlayerDataShopTest() {
    // The raw pointer is taken before the move: the port system then owns the object, and ui only
    // looks at it.
    auto port = std::make_unique<ShopUi>();
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    auto dialogue = std::make_unique<EventLog>();
    log = dialogue.get();
    PlayerDialoguePort::Install(std::move(dialogue));
    G2C_AccountLoginAck login;
    login.player_idx = 900001;
    login.point_data.gem = 30;
    // Step 3 counts as a finished guide in these tests. Those about the guide move it back to step
    // 1 or 2.
    auto& guide = login.game_config.forced_dialogue_complete_list.emplace().emplace_back();
    guide.dialogue_type = eFORCED_DIALOGUE_TYPE::GachaGuide;
    guide.complete_step = 3;
    player().SetupFromLogin(login);
    FinishGuide();
    // This entry is what GetGachaItem returns for type 7, and so what a continue finds again after
    // a plain draw.
    CS_GachaShopConfig config;
    config.is_reset = true;
    config.goods_list = std::vector<CS_GachaShopGoods>{Goods(kGachaType, 10)};
    PlayerGachaShopData::Instance().UpdateGachaInfo(false, config);
    // Takes the place of the network. The packet comes as an untyped pointer, so its type is
    // compared before the cast, and it is copied for checks made after the call. The answer
    // callback is kept for Answer, and the returned flag lets a test make the send fail.
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      if (request.type == typeid(C2G_GachaShop))
        draws.push_back(*static_cast<const C2G_GachaShop*>(request.packet));
      if (request.type == typeid(C2G_ItemShopPurchase)) {
        purchases.push_back(*static_cast<const C2G_ItemShopPurchase*>(request.packet));
      }
      answer = request.answer;
      awaited.push_back(request.awaited);
      return sendSucceeds;
    };
    // Of the buy data only its presence is recorded, which is enough to show that it was passed
    // on.
    player().OnShopPlaySoldOutCallback = [this](eItemShopPurchaseResult result, eITEM_SHOP_TYPE,
                                                int32_t, int32_t product_idx,
                                                const std::optional<CS_ItemShopBuyData>& buy) {
      soldOut.push_back({result, product_idx, buy.has_value()});
    };
    player().OnShopRefreshCallback = [this] { ++refreshes; };
    player().OnShopMileageRefreshCallback = [this] { ++mileageRefreshes; };
  }
  // The capture holds this fixture's address, so it must be cleared before the fixture goes. Once
  // the ports are reset, ui and log must not be used.
  ~PlayerDataShopTest() override {
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
    PlayerDialoguePort::Reset();
  }
  static PlayerData& player() { return PlayerData::Instance(); }
  static void FinishGuide() {
    player().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 3);
  }
  // Hands the ack to the last captured request as an untyped pointer. The type must be the one
  // that request expects, as nothing here checks it. The callback is moved out first, so a request
  // sent while the answer is handled can store its own.
  template <class T>
  void Answer(const T& ack) {
    ASSERT_TRUE(answer);
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
  }
  // The list is set even when no products are given, because an absent list and an empty one take
  // different branches in OnDrawGachaAck. The continue price of 90 differs from the goods' 10, so
  // a test can see which of the two was used.
  static G2C_GachaShopAck DrawAck(std::vector<CS_RewardData> products, uint8_t ui_version = 0) {
    G2C_GachaShopAck ack;
    ack.gacha_type = kGachaType;
    ack.continue_count = 10;
    ack.continue_gacha_price = 90;
    ack.gacha_product_list = std::vector<CS_GachaProductReward>{};
    for (const CS_RewardData& reward : products) {
      CS_GachaProductReward product;
      // Fills only the CS_RewardData part of the product; its other fields keep their defaults.
      static_cast<CS_RewardData&>(product) = reward;
      ack.gacha_product_list->push_back(product);
    }
    ack.result_ui_version = ui_version;
    return ack;
  }
  static CS_ItemShopProduct Product(int32_t idx) {
    CS_ItemShopProduct product;
    product.product_idx = idx;
    product.product_type = eREWARD_TYPE::Gold;
    product.count = 100;
    product.price_point_type = ePOINT_TYPE::Gem;
    product.price = 5;
    return product;
  }

  struct SoldOut {
    eItemShopPurchaseResult result;
    int32_t product_idx;
    bool with_buy_data;
  };

  // Declared first, so it is built before the other members and the constructor body, and
  // destroyed after them.
  PlayerTestKit kit;
  ShopUi* ui = nullptr;
  EventLog* log = nullptr;
  bool sendSucceeds = true;
  // Belongs to the latest request only; an earlier one left unanswered is overwritten.
  std::function<void(const void*)> answer;
  std::vector<bool> awaited;  // per request: sent in the form whose unanswered wait is bounded
  std::vector<C2G_GachaShop> draws;
  std::vector<C2G_ItemShopPurchase> purchases;
  std::vector<SoldOut> soldOut;
  int refreshes = 0;
  int mileageRefreshes = 0;
};

TEST_F(PlayerDataShopTest, APurchaseIsSentOnlyOnConfirmationWithInputLockedUntilTheAnswer) {
  ASSERT_TRUE(player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4)));
  EXPECT_EQ(ui->opened, std::vector<std::string>{"PurchaseItem:4"});
  // Any button but 1 declines. This also uses up the popup, so the product has to be opened again
  // below.
  ui->Press(0);
  EXPECT_TRUE(purchases.empty());

  player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4));
  ui->Press(1);
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].shop_type, eITEM_SHOP_TYPE::TownShop);
  EXPECT_EQ(purchases[0].tbl_shop_idn, 3);
  EXPECT_EQ(purchases[0].product_idx, 4);
  EXPECT_EQ(ui->locks, 1);
  EXPECT_EQ(ui->unlocks, 0);

  // A request that never left leaves nothing locked.
  sendSucceeds = false;
  player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(5));
  ui->Press(1);
  // The first purchase was never answered, so its lock remains. The failed send adds one lock and
  // one unlock, which makes 2 and 1.
  EXPECT_EQ(ui->locks, 2);
  EXPECT_EQ(ui->unlocks, 1);
}

// Input stays locked until the answer: an answer that never comes must end in the network's
// disconnect handling, not in a locked screen for ever.
TEST_F(PlayerDataShopTest, EveryRoadThatLocksInputSendsAnAwaitedRequest) {
  CS_ItemShopProduct shopGacha = Product(6);
  shopGacha.product_type_custom = eITEM_SHOP_PRODUCT_CUSTOM_TYPE::GachaShopConfigIDN;
  shopGacha.gachashop_good = Goods(55, 4);
  // A copy of the record, so the rows do not depend on the stored one staying in place.
  const CS_GachaShopGoods goods = *PlayerGachaShopData::Instance().GetGachaItem(kGachaType);
  struct Row {
    const char* road;
    std::function<bool()> open;
  };
  const std::vector<Row> rows = {
      {"purchase",
       [] { return player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4)); }},
      {"draw", [&goods] { return player().GachaPurchaseExecute(goods, 0, 0, std::nullopt); }},
      {"shop gacha",
       [&shopGacha] {
         return player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::CIncludeGacha, 2, shopGacha);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.road);
    awaited.clear();
    // No answer arrives in this test, so locks pile up from row to row and each row compares with
    // its own starting count.
    const int locks = ui->locks;
    ASSERT_TRUE(row.open());
    ui->Press(1);
    EXPECT_EQ(ui->locks, locks + 1);
    // One element set to true means that exactly one request left, and in the awaited form.
    EXPECT_EQ(awaited, std::vector<bool>{true});
  }
}

// Covers both ways to be sold out: the flag alone, and a count of 3 against a maximum of 3 with
// the flag left alone.
TEST_F(PlayerDataShopTest, ASoldOutProductOpensNothing) {
  CS_ItemShopProduct flagged = Product(1);
  flagged.is_sold_out = true;
  CS_ItemShopProduct bought = Product(2);
  bought.buy_data = CS_ItemShopBuyData{};
  bought.buy_data->buy_count = 3;
  bought.buy_data->buy_max = 3;
  EXPECT_FALSE(player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 1, flagged));
  EXPECT_FALSE(player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 1, bought));
  EXPECT_TRUE(ui->opened.empty());
}

TEST_F(PlayerDataShopTest, PurchaseAnswersActByResult) {
  struct Row {
    eItemShopPurchaseResult result;
    bool sold_out_callback;
    const char* shown;  // toast key or message box, empty for nothing
    int refreshes;
  };
  // ShopClosed and InvalidProduct open a message box and refresh the shop once it closes. The
  // other errors show a toast and refresh nothing. Only Success and ProductAlreadySoldout reach
  // the sold-out handler.
  const Row rows[] = {
      {eItemShopPurchaseResult::Success, true, "", 0},
      {eItemShopPurchaseResult::ShopClosed, false, "Ok:", 1},
      {eItemShopPurchaseResult::InvalidProduct, false, "Ok:", 1},
      {eItemShopPurchaseResult::ProductAlreadySoldout, true, "PAGE_Shop_ProductAlreadySoldout", 0},
      {eItemShopPurchaseResult::InvalidMembership, false, "PAGE_Shop_NeedMembership", 0},
      {eItemShopPurchaseResult::NotTimeYet, false, "PAGE_Shop_NotTimeYet", 0},
      {eItemShopPurchaseResult::Locked, false, "PAGE_Shop_ProductLocked", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.result));
    ui->toasts.clear();
    ui->opened.clear();
    soldOut.clear();
    refreshes = 0;
    // Each row repeats the whole road, because Answer uses up the callback. The purchase popup is
    // therefore entry 0 of the opened list, and a message box, if there is one, is entry 1.
    player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4));
    ui->Press(1);
    G2C_ItemShopPurchaseAck ack;
    ack.result = row.result;
    ack.shop_type = eITEM_SHOP_TYPE::TownShop;
    ack.tbl_shop_idn = 3;
    ack.product_idx = 4;
    ack.update_buy_data = CS_ItemShopBuyData{};
    Answer(ack);
    // The counters are not reset between rows, so this holds only if every answer so far released
    // its lock.
    EXPECT_EQ(ui->locks, ui->unlocks);
    ASSERT_EQ(soldOut.size(), row.sold_out_callback ? 1u : 0u);
    if (row.sold_out_callback) {
      EXPECT_EQ(soldOut[0].result, row.result);
      EXPECT_EQ(soldOut[0].product_idx, 4);
      EXPECT_TRUE(soldOut[0].with_buy_data);
    }
    const std::string shown = row.shown;
    if (shown == "Ok:") {
      ASSERT_EQ(ui->opened.size(), 2u);
      // A search limited to position 0 is a prefix check; the wording after "Ok:" is left open.
      EXPECT_EQ(ui->opened[1].rfind("Ok:", 0), 0u);
      EXPECT_EQ(refreshes, 0);  // only when the box closes
      ui->Press(1);
    } else if (!shown.empty()) {
      EXPECT_TRUE(ui->Toasted(shown));
    } else {
      EXPECT_TRUE(ui->toasts.empty());
      EXPECT_EQ(ui->opened.size(), 1u);
    }
    EXPECT_EQ(refreshes, row.refreshes);
  }
}

// InvalidShop ends in the default branch of the purchase answer, whose follow-up clears the shop
// data once the message box is closed.
TEST_F(PlayerDataShopTest, ARefreshErrorDropsTheCachedShops) {
  CS_ItemShop shop;
  shop.shop_type = eITEM_SHOP_TYPE::TownShop;
  shop.tbl_shop_idn = 3;
  shop.product_list = {Product(4)};
  PlayerShopData::Instance().UpdateShopList(PlayerTestKit::kNow, std::vector<CS_ItemShop>{shop},
                                            std::nullopt, eItemShopIncludeFlag{}, std::nullopt);
  // Proves that the shop was cached at first; otherwise the null at the end would show nothing.
  ASSERT_NE(PlayerShopData::Instance().FindShop(eITEM_SHOP_TYPE::TownShop, 3), nullptr);
  player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4));
  ui->Press(1);
  G2C_ItemShopPurchaseAck ack;
  ack.result = eItemShopPurchaseResult::InvalidShop;
  Answer(ack);
  // This press closes the error box. The one before it confirmed the purchase.
  ui->Press(1);
  EXPECT_EQ(PlayerShopData::Instance().FindShop(eITEM_SHOP_TYPE::TownShop, 3), nullptr);
}

TEST_F(PlayerDataShopTest, ASuccessfulPurchasePresentsItsRewards) {
  player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::TownShop, 3, Product(4));
  ui->Press(1);
  G2C_ItemShopPurchaseAck ack;
  ack.result = eItemShopPurchaseResult::Success;
  // The ack lists the rewards but leaves apply_reward_data unset, so the popup counts 2 while the
  // gem balance has to stay as it was.
  ack.reward_data_list =
      std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gold), Reward(eREWARD_TYPE::Gem)};
  const int gemsBefore = player().GetPoint(ePOINT_TYPE::Gem);
  Answer(ack);
  EXPECT_EQ(ui->opened.back(), "Reward:2");
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::Gem), gemsBefore);  // presented, never applied here
}

TEST_F(PlayerDataShopTest, AGachaProductOfAShopIsDrawnWithTheShopsIdentity) {
  CS_ItemShopProduct product = Product(6);
  product.product_type_custom = eITEM_SHOP_PRODUCT_CUSTOM_TYPE::GachaShopConfigIDN;
  product.gachashop_good = Goods(55, 40);
  // Even at the guide's first step: the shop sells the real draw.
  player().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 1);
  // Step 1 makes the guide active again, and with it the balance check. The 30 gems from the login
  // would not cover the price of 40, so the draw would be refused before its popup.
  player().UpdatePoint(ePOINT_TYPE::Gem, 100);
  ASSERT_TRUE(player().OnShopPurchaseGoods(eITEM_SHOP_TYPE::CIncludeGacha, 2, product));
  EXPECT_EQ(ui->opened, std::vector<std::string>{"GachaPurchase:55"});
  EXPECT_EQ(ui->lastPrice, 40);
  ui->Press(1);
  ASSERT_EQ(draws.size(), 1u);
  // A plain draw at step 1 would have sent kDialogueGachaType. The shop identity keeps the
  // product's own type.
  EXPECT_EQ(draws[0].gacha_type, 55);
  ASSERT_TRUE(draws[0].item_shop_product_data);
  EXPECT_EQ(draws[0].item_shop_product_data->shop_type, eITEM_SHOP_TYPE::CIncludeGacha);
  EXPECT_EQ(draws[0].item_shop_product_data->tbl_shop_idn, 2);
  EXPECT_EQ(draws[0].item_shop_product_data->product_idx, 6);
}

TEST_F(PlayerDataShopTest, DrawPriceAndTheGuidesTypes) {
  const CS_GachaShopGoods goods = *PlayerGachaShopData::Instance().GetGachaItem(kGachaType);
  struct Row {
    int32_t guide_step;
    int32_t continue_count;
    int32_t continue_price;
    int32_t gems;
    bool opens;
    int32_t price;
    int32_t sent_type;
  };
  // The second row has 0 gems and still opens, as the guide is done and no balance is checked. The
  // last row has 5 gems against a price of 10 during the guide, so it is refused; its price and
  // type are never compared.
  const Row rows[] = {
      {3, 0, 0, 30, true, 10, kGachaType},  // guide done: the goods' price
      {3, 10, 90, 0, true, 90,
       kGachaType},  // a continue: the server's price, no point check outside the guide
      {1, 0, 0, 30, true, 10, PlayerData::kDialogueGachaType},
      {2, 0, 0, 30, true, 10, kGachaType},  // later guide steps draw the goods
      {2, 0, 0, 5, false, 0, 0},            // the guide refuses what cannot be paid
  };
  for (const Row& row : rows) {
    // Step and continue count form the label, so step 3 with count 10 reads as 310.
    SCOPED_TRACE(row.guide_step * 100 + row.continue_count);
    ui->opened.clear();
    log->events.clear();
    draws.clear();
    player().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, row.guide_step);
    player().UpdatePoint(ePOINT_TYPE::Gem, row.gems);
    EXPECT_EQ(
        player().GachaPurchaseExecute(goods, row.continue_count, row.continue_price, std::nullopt),
        row.opens);
    if (!row.opens) {
      EXPECT_TRUE(ui->opened.empty());
      // A refusal by the guide opens no popup and raises this event instead.
      EXPECT_EQ(log->events, std::vector<std::string>{"GachaAck"});
      continue;
    }
    EXPECT_EQ(ui->lastPrice, row.price);
    ui->Press(1);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].gacha_type, row.sent_type);
    EXPECT_EQ(draws[0].continue_count, row.continue_count);
    EXPECT_FALSE(draws[0].item_shop_product_data);
  }
}

TEST_F(PlayerDataShopTest, AFreeDrawCostsNothing) {
  // Only the local copy gets the free draw. That is enough, because the price is worked out from
  // the goods passed in, and it comes to 0 instead of 10.
  CS_GachaShopGoods goods = Goods(kGachaType, 10);
  goods.daily_free_max_count = 1;
  player().GachaPurchaseExecute(goods, 0, 0, std::nullopt);
  EXPECT_EQ(ui->lastPrice, 0);
}

TEST_F(PlayerDataShopTest, DrawAnswersChooseTheirResultPopup) {
  using Kind = PlayerUiPort::GachaResultPopup;
  struct Row {
    std::vector<CS_RewardData> products;
    uint8_t ui_version;
    Kind kind;
  };
  // One Gold among the cards selects the item popup even with UI version 1, so the version matters
  // only when all products are cards.
  const Row rows[] = {
      {{Reward(eREWARD_TYPE::CardIDN), Reward(eREWARD_TYPE::CardGrade)}, 0, Kind::Card},
      {{Reward(eREWARD_TYPE::CardIDN)}, 1, Kind::CardNew},
      {{Reward(eREWARD_TYPE::CardIDN), Reward(eREWARD_TYPE::Gold)}, 1, Kind::Item},
  };
  for (const Row& row : rows) {
    // Calling DrawGacha directly skips the confirmation, so the next popup to open is the result.
    player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
    Answer(DrawAck(row.products, row.ui_version));
    EXPECT_EQ(ui->lastKind, row.kind);
  }
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerDataShopTest, DrawAnswersWithoutAResultPopup) {
  // Under maintenance: the toast, no popup.
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  // The product list is filled on purpose: maintenance has to win over products that could be
  // shown.
  G2C_GachaShopAck maintenance = DrawAck({Reward(eREWARD_TYPE::CardIDN)});
  maintenance.maintenance = true;
  Answer(maintenance);
  EXPECT_TRUE(ui->Toasted("PAGE_GachaShop_MaintenanceAlarmText"));
  EXPECT_TRUE(ui->opened.empty());

  // No products: a refresh asks the shop again; anything else is told.
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  // The product list stays absent here, unlike in DrawAck, and that is what makes the answer a
  // refusal.
  G2C_GachaShopAck refresh;
  refresh.result = eGachaShopResult::NeedRefresh;
  Answer(refresh);
  EXPECT_EQ(refreshes, 1);
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  // A default ack has no product list and a result other than NeedRefresh, so it ends in the toast
  // and the refresh count stays at 1.
  Answer(G2C_GachaShopAck{});
  EXPECT_TRUE(ui->Toasted("POPUP_GachaShopPurchase_ErrNotProduct"));
  EXPECT_EQ(refreshes, 1);
  // The two refusals add one refresh each and the maintenance answer adds none.
  EXPECT_EQ(mileageRefreshes, 2);
  EXPECT_TRUE(ui->opened.empty());

  // An empty product list is no draw to show (no result popup reads a product that is not there).
  ui->toasts.clear();
  // Both UI versions are tried, since the empty list has to be caught before a popup kind is
  // chosen.
  for (uint8_t version : {0, 1}) {
    player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
    Answer(DrawAck({}, version));
    EXPECT_TRUE(ui->Toasted("POPUP_GachaShopPurchase_ErrNotProduct"));
  }
  // Each of the two empty answers adds one to the 2 counted above.
  EXPECT_EQ(mileageRefreshes, 4);
  EXPECT_TRUE(ui->opened.empty());
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerDataShopTest, TheShopHearsEveryAnswerWithProductsBeforeItsPopup) {
  std::vector<std::string> order;
  player().OnShopGachaAnswerCallback = [&](const G2C_GachaShopAck& ack) {
    // Notes the number of products and how many popups were open at that moment. "answer:1:0"
    // means one product and a handler that ran before the result popup.
    order.push_back("answer:" + std::to_string(ack.gacha_product_list->size()) + ":" +
                    std::to_string(ui->opened.size()));
  };
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  Answer(DrawAck({Reward(eREWARD_TYPE::CardIDN)}));
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  Answer(G2C_GachaShopAck{});  // refused: nothing drawn
  // The second answer has no product list and returns before the handler, so there is still a
  // single entry.
  EXPECT_EQ(order, std::vector<std::string>{"answer:1:0"});
  EXPECT_EQ(ui->opened, std::vector<std::string>{"GachaResult"});
}

TEST_F(PlayerDataShopTest, AShopGachaAnswerMarksItsProductSoldOut) {
  // The identity in the request plays no part in the marking. The handler runs because the ack
  // carries purchase data, and it is given the index from there.
  player().DrawGacha(Goods(55, 40), 0, _P_ItemShopProductData{});
  G2C_GachaShopAck ack = DrawAck({Reward(eREWARD_TYPE::CardIDN)});
  ack.item_shop_product_purchase_data = _P_ItemShopProductPurchaseData{};
  ack.item_shop_product_purchase_data->product_idx = 6;
  Answer(ack);
  ASSERT_EQ(soldOut.size(), 1u);
  EXPECT_EQ(soldOut[0].product_idx, 6);
}

TEST_F(PlayerDataShopTest, ContinueRepeatsTheLastAnswersDrawThroughItsConfirmation) {
  player().DrawGacha(Goods(kGachaType, 10), 0, std::nullopt);
  Answer(DrawAck({Reward(eREWARD_TYPE::CardIDN)}));
  // Removes the first result popup from the record, so the next check sees only what the continue
  // opens.
  ui->opened.clear();
  ui->Press(1);  // "continue" on the result popup
  EXPECT_EQ(ui->opened, std::vector<std::string>{"GachaPurchase:7"});
  // The price comes from the last answer's continue price of 90, not from the goods' 10.
  EXPECT_EQ(ui->lastPrice, 90);
  // The mileage refresh belongs to the press on the result popup, so it has run although the new
  // confirmation is still unanswered.
  EXPECT_EQ(mileageRefreshes, 1);
  ui->Press(1);
  ASSERT_EQ(draws.size(), 2u);
  // The count of 10 was sent by the first answer; the first draw itself went out with 0.
  EXPECT_EQ(draws[1].continue_count, 10);

  // Closing instead raises the guide's event.
  Answer(DrawAck({Reward(eREWARD_TYPE::CardIDN)}));
  ui->Press(0);
  EXPECT_EQ(log->events, std::vector<std::string>{"GachaResultClose"});
}

TEST_F(PlayerDataShopTest, ContinueWhenTheGoodsAreGoneOrUsedUp) {
  // Nothing drawn yet, or the goods gone since: the close event and the maintenance toast.
  EXPECT_FALSE(player().GachaPurchaseContinue());
  EXPECT_EQ(log->events, std::vector<std::string>{"GachaResultClose"});
  EXPECT_TRUE(ui->Toasted("PAGE_GachaShop_MaintenanceAlarmText"));

  CS_GachaShopGoods limited = Goods(kGachaType, 10);
  limited.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Daily;
  limited.limited_count = 2;
  CS_GachaShopConfig config;
  config.is_reset = true;
  config.goods_list = std::vector<CS_GachaShopGoods>{limited};
  // Replaces the stored goods with the limited ones, because a continue looks them up by type
  // again and does not use the record passed to DrawGacha.
  PlayerGachaShopData::Instance().UpdateGachaInfo(false, config);
  player().DrawGacha(limited, 0, std::nullopt);
  Answer(DrawAck({Reward(eREWARD_TYPE::CardIDN)}));
  // Uses up 2 of the limit of 2, leaving 0. The continue then returns before the confirmation, so
  // no popup opens.
  PlayerGachaShopData::Instance().UpdateLimitedGacha(kGachaType, 2, PlayerTestKit::kNow);
  ui->opened.clear();
  EXPECT_FALSE(player().GachaPurchaseContinue());
  EXPECT_TRUE(ui->opened.empty());
}

TEST_F(PlayerDataShopTest, ClearShopPurchaseCallbackDropsEveryHandler) {
  // The fixture sets the other three handlers. These two are filled here so that all five have
  // something to lose.
  player().OnShopListRefreshCallback = [] {};
  player().OnShopGachaAnswerCallback = [](const G2C_GachaShopAck&) {};
  player().ClearShopPurchaseCallback();
  EXPECT_FALSE(player().OnShopPlaySoldOutCallback);
  EXPECT_FALSE(player().OnShopRefreshCallback);
  EXPECT_FALSE(player().OnShopMileageRefreshCallback);
  EXPECT_FALSE(player().OnShopListRefreshCallback);
  EXPECT_FALSE(player().OnShopGachaAnswerCallback);
}

}  // namespace
