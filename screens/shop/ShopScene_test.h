/*
 * Puts the shop page on top of the gacha scene and lets a test play the server by hand. Start
 * comes first: it starts the scene, installs the player UI and begins to capture requests. Load
 * then opens the page and fills the page pointer, which ShownNames needs. The answer methods
 * change the one shared PlayerShopData before they pass the answer on, so a listener that reads
 * the model sees the new state.
 */
#pragma once
// ShopScene: the client's scene with the gacha and item shop templates, the real player models
// and the shop's player UI. Requests are kept and answered by the test, which applies an answer
// to the models first as the network dispatch does (AnswerOpen, AnswerPurchase, AnswerUnlock).
#include "player/PlayerShopData.h"
#include "screens/gacha/GachaScene_test.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/ShopRealMoney.h"
#include "screens/shop/ShopScreens.h"

namespace shop_testing {

class ShopScene
    : public player_testing::RequestLog<
          C2G_ItemShopOpen, C2G_ItemShopPurchase, C2G_ItemShopUnLockSlot, C2G_ItemShopRefresh,
          C2G_PointChargeConfigGet, C2G_GoldChargeByGem, C2G_BlueGemChargeByGem, C2G_SPChargeByGem,
          C2G_InAppPackagePageInfoRelayDataGet, C2G_InAppPackagePageInfoListGet, C2G_GachaShop,
          C2G_PurchaseAllowCheck, C2G_PackageInfoGet, C2G_PackageRewardTake,
          C2G_UpdatePackagePopupData> {
 public:
  // The templates are registered here so that they exist before Load asks for the page. scene is
  // given the parameter h because h_ is declared last and is not yet bound at that point.
  explicit ShopScene(engine::testing::Harness& h) : scene(h), h_(h) { RegisterShopTemplates(); }
  // Capture is static and outlives this object; clearing it keeps a later request from reaching a
  // log that is gone.
  ~ShopScene() { PlayerNetwork::Capture = nullptr; }
  ShopScene(const ShopScene&) = delete;
  ShopScene& operator=(const ShopScene&) = delete;

  bool Start(std::string_view scenario = {}) {
    if (!scene.Start(scenario)) return false;
    // The shop's port is the outermost. It sees a call first and hands what it does not open
    // itself to the gacha port, which in turn wraps the shell's.
    PlayerUiPort::Install(std::make_unique<ShopPlayerUi>(
        std::make_unique<GachaPlayerUi>(std::make_unique<shell_testing::ShellPlayerUi>())));
    CaptureRequests();
    return true;
  }

  static CS_ItemShopProduct Product(int32_t idx, int32_t price,
                                    ePOINT_TYPE point = ePOINT_TYPE::Gold) {
    CS_ItemShopProduct product;
    product.product_idx = idx;
    product.product_type = eREWARD_TYPE::Gold;
    // The count follows the index, so products can be told apart on screen: index 3 gives a count
    // of 103.
    product.count = 100 + idx;
    product.price_point_type = point;
    product.price = price;
    return product;
  }
  static CS_ItemShop Shop(eITEM_SHOP_TYPE type, int32_t idn, uint8_t order,
                          std::vector<CS_ItemShopProduct> products = {}) {
    CS_ItemShop shop;
    shop.shop_type = type;
    shop.tbl_shop_idn = idn;
    shop.order_num = order;
    shop.seller_name = "Shop " + std::to_string(idn);
    // The shop closes in two hours and ends in two days. With the end after the close, the page's
    // timer counts down to close_time and uses the text for the time left.
    shop.close_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(2);
    shop.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromDays(2);
    shop.product_list = std::move(products);
    return shop;
  }

  // The open answer, merged into the model as its handler does, then heard by the page.
  void AnswerOpen(std::vector<CS_ItemShop> shops,
                  eItemShopIncludeFlag flags = eItemShopIncludeFlag{},
                  std::vector<_P_ItemShopIncludeOrderData> orders = {},
                  std::vector<CS_ItemShopLockSlotData> locks = {}) {
    G2C_ItemShopOpenAck ack;
    ack.last_check_time = TolvTime::REAL_TIME();
    ack.shop_list = std::move(shops);
    ack.itemshop_include_flag = flags;
    // Empty arguments leave the answer's fields as they were constructed instead of assigning an
    // empty list.
    if (!orders.empty()) ack.itemshop_include_order_list = std::move(orders);
    if (!locks.empty()) ack.itemshop_lock_slot_list = std::move(locks);
    PlayerShopData& model = PlayerShopData::Instance();
    model.UpdateShopList(ack.last_check_time, ack.shop_list, ack.closed_list,
                         ack.itemshop_include_flag, ack.itemshop_include_order_list);
    model.UpdateItemShopUnLock(ack.itemshop_lock_slot_list);
    Answer("C2G_ItemShopOpen", ack);
  }
  void AnswerPurchase(const G2C_ItemShopPurchaseAck& ack) {
    // Both results mean that the product can no longer be bought, so both mark it in the model.
    // Another result leaves the model alone and is merely passed on.
    if (ack.result == eItemShopPurchaseResult::Success ||
        ack.result == eItemShopPurchaseResult::ProductAlreadySoldout) {
      PlayerShopData::Instance().SetSoldout(ack.result, ack.shop_type, ack.tbl_shop_idn,
                                            ack.product_idx, ack.update_buy_data);
    }
    Answer("C2G_ItemShopPurchase", ack);
  }

  // False means that the page did not load or that no PAGE_Shop was found afterwards. page is set
  // after a successful load, so test the result before using it.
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
      // An entry of type None is written as "-", another as its type's name, a colon and its
      // number, so shop 12 ends in ":12".
      names.push_back(shop->shop_type == eITEM_SHOP_TYPE::None
                          ? "-"
                          : ToName(shop->shop_type) + ":" + std::to_string(shop->tbl_shop_idn));
    }
    return names;
  }

  gacha_testing::GachaScene scene;
  PAGE_Shop* page = nullptr;

 private:
  engine::testing::Harness& h_;
};

}  // namespace shop_testing
