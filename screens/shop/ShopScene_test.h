#pragma once
// ShopScene: the client's scene with the gacha and item shop templates, the real player models
// and the shop's player UI. Requests are kept and answered by the test, which applies an answer
// to the models first as the network dispatch does (AnswerOpen, AnswerPurchase, AnswerUnlock).
#include "screens/gacha/GachaScene_test.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/ShopScreens.h"
#include "player/PlayerShopData.h"
#include "screens/shop/ShopRealMoney.h"

namespace shop_testing {

class ShopScene
    : public player_testing::RequestLog<C2G_ItemShopOpen, C2G_ItemShopPurchase, C2G_ItemShopUnLockSlot, C2G_ItemShopRefresh,
                                        C2G_PointChargeConfigGet, C2G_GoldChargeByGem, C2G_BlueGemChargeByGem, C2G_SPChargeByGem, C2G_InAppPackagePageInfoRelayDataGet, C2G_GachaShop,
                                        C2G_PurchaseAllowCheck, C2G_PackageInfoGet, C2G_PackageRewardTake, C2G_UpdatePackagePopupData> {
 public:
  explicit ShopScene(engine::testing::Harness& h) : scene(h), h_(h) { RegisterShopTemplates(); }
  ~ShopScene() { PlayerNetwork::Capture = nullptr; }
  ShopScene(const ShopScene&) = delete;
  ShopScene& operator=(const ShopScene&) = delete;

  bool Start() {
    if (!scene.Start()) return false;
    PlayerUiPort::Install(std::make_unique<ShopPlayerUi>(
        std::make_unique<GachaPlayerUi>(std::make_unique<shell_testing::ShellPlayerUi>())));
    CaptureRequests();
    return true;
  }

  static CS_ItemShopProduct Product(int32_t idx, int32_t price, ePOINT_TYPE point = ePOINT_TYPE::Gold) {
    CS_ItemShopProduct product;
    product.product_idx = idx;
    product.product_type = eREWARD_TYPE::Gold;
    product.count = 100 + idx;
    product.price_point_type = point;
    product.price = price;
    return product;
  }
  static CS_ItemShop Shop(eITEM_SHOP_TYPE type, int32_t idn, uint8_t order, std::vector<CS_ItemShopProduct> products = {}) {
    CS_ItemShop shop;
    shop.shop_type = type;
    shop.tbl_shop_idn = idn;
    shop.order_num = order;
    shop.seller_name = "Shop " + std::to_string(idn);
    shop.close_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(2);
    shop.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromDays(2);
    shop.product_list = std::move(products);
    return shop;
  }

  // The open answer, merged into the model as its handler does, then heard by the page.
  void AnswerOpen(std::vector<CS_ItemShop> shops, eItemShopIncludeFlag flags = eItemShopIncludeFlag{},
                  std::vector<_P_ItemShopIncludeOrderData> orders = {}, std::vector<CS_ItemShopLockSlotData> locks = {}) {
    G2C_ItemShopOpenAck ack;
    ack.last_check_time = TolvTime::REAL_TIME();
    ack.shop_list = std::move(shops);
    ack.itemshop_include_flag = flags;
    if (!orders.empty()) ack.itemshop_include_order_list = std::move(orders);
    if (!locks.empty()) ack.itemshop_lock_slot_list = std::move(locks);
    PlayerShopData& model = PlayerShopData::Instance();
    model.UpdateShopList(ack.last_check_time, ack.shop_list, ack.closed_list, ack.itemshop_include_flag,
                         ack.itemshop_include_order_list);
    model.UpdateItemShopUnLock(ack.itemshop_lock_slot_list);
    Answer("C2G_ItemShopOpen", ack);
  }
  void AnswerPurchase(const G2C_ItemShopPurchaseAck& ack) {
    if (ack.result == eItemShopPurchaseResult::Success || ack.result == eItemShopPurchaseResult::ProductAlreadySoldout) {
      PlayerShopData::Instance().SetSoldout(ack.result, ack.shop_type, ack.tbl_shop_idn, ack.product_idx, ack.update_buy_data);
    }
    Answer("C2G_ItemShopPurchase", ack);
  }

  bool Load(ValueArray parameters = {}) {
    if (!scene.Load(PAGE_Shop::kPageName, std::move(parameters))) return false;
    page = h_.Find<PAGE_Shop>("**/PAGE_Shop");
    return page != nullptr;
  }
  // The text of the label at the path; "<none>" when there is none.
  std::string Label(std::string_view path) const {
    const UILabel* label = h_.Find<UILabel>(path);
    return label != nullptr ? label->text() : "<none>";
  }
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const auto& shop : page->CS_ItemShop_List()) {
      names.push_back(shop->shop_type == eITEM_SHOP_TYPE::None ? "-" : ToName(shop->shop_type) + ":" + std::to_string(shop->tbl_shop_idn));
    }
    return names;
  }

  gacha_testing::GachaScene scene;
  PAGE_Shop* page = nullptr;

 private:
  engine::testing::Harness& h_;
};

// A scripted shell and store for the real-money road: what was asked, in order, and the pending
// answers, which the test gives.
struct Script {
  bool restoreDue = false;
  std::vector<std::string> calls;
  ShopRealMoney::CheckHandler check;
  ShopRealMoney::ResultHandler store;
  std::vector<std::function<void()>> timeouts;
  int locks = 0;
};

class ScriptedSteps : public ShopRealMoney::Steps {
 public:
  explicit ScriptedSteps(Script& s) : s_(s) {}
  bool RestorePending(bool forced) override {
    s_.calls.push_back(forced ? "restore forced" : "restore?");
    return s_.restoreDue;
  }
  void PackageCheck(int32_t idn, ShopRealMoney::CheckHandler handler) override {
    s_.calls.push_back("check " + std::to_string(idn));
    s_.check = std::move(handler);
  }
  void Purchase(const std::string& product, ShopRealMoney::ResultHandler handler) override {
    s_.calls.push_back("store " + product);
    s_.store = std::move(handler);
  }
  void Subscribe(const std::string& product, const std::string&, ShopRealMoney::ResultHandler handler) override {
    s_.calls.push_back("subscribe " + product);
    s_.store = std::move(handler);
  }
  void SetPingCheck(bool enable, float allowance) override {
    s_.calls.push_back(enable ? "ping on" : "ping off " + std::to_string(static_cast<int>(allowance)));
  }
  void TellCheckResult(eInAppPurchaseResult result, const std::string&) override {
    if (result != eInAppPurchaseResult::Success) s_.calls.push_back("told " + ToName(result));
  }
  void LockInput() override { ++s_.locks; }
  void UnlockInput() override { --s_.locks; }
  void StartTimeout(float, std::function<void()> expired) override { s_.timeouts.push_back(std::move(expired)); }

 private:
  Script& s_;
};

}  // namespace shop_testing
