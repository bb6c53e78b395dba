// One idle frame of the item shop page showing a shop of 60 products (purchase limits, discounts,
// sale bands, locked slots) with its time text ticking and seven sellers, against one frame of a
// tree of the same widgets, laid out the same, without any of the page's components.
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "bench/common/PageFrame.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerShopData.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"

namespace {

// Fills the shop model with generated shops, opens the page on them and measures idle frames with
// or without the page's components. Server time, login data, shop list and slot lock are in place
// before the page is instantiated. The page then gets three frames for its opening task, receives
// the open answer, runs ten more frames and has its row and seller counts checked before
// measuring.
constexpr int kProducts = 60;
constexpr int kShops = 7;

std::vector<CS_ItemShop> Shops(KVL::DateTime now) {
  std::vector<CS_ItemShop> shops;
  for (int s = 0; s < kShops; ++s) {
    // The reference is taken anew on each pass, because the next emplace_back may move the earlier
    // shops in memory.
    CS_ItemShop& shop = shops.emplace_back();
    shop.shop_type = s == 0 ? eITEM_SHOP_TYPE::TownShop : eITEM_SHOP_TYPE::Peddler;
    shop.tbl_shop_idn = s + 1;
    shop.order_num = static_cast<uint8_t>(s);
    shop.seller_name = "Seller " + std::to_string(s);
    shop.close_time = now.AddHours(3);
    shop.end_time = now.AddDays(2);
    // Shop 0, the town shop, goes on to receive the products; the six peddlers keep empty lists.
    if (s != 0) continue;
    for (int i = 0; i < kProducts; ++i) {
      CS_ItemShopProduct& product = shop.product_list.emplace_back();
      product.product_idx = i;
      product.product_type = i % 2 == 0 ? eREWARD_TYPE::Gold : eREWARD_TYPE::SP;
      product.count = 100 + i;
      product.price_point_type = ePOINT_TYPE::Gem;
      // Every fifth product is free, and the others cost ten times their index: product 5 costs 0,
      // product 7 costs 70.
      product.price = i % 5 == 0 ? 0 : 10 * i;
      // Purchase data is optional and present on every third product: product 3 has 1 of 3 bought,
      // product 6 has 0 of 3, and product 4 has no limit data.
      if (i % 3 == 0) product.buy_data = CS_ItemShopBuyData{};
      if (product.buy_data) {
        product.buy_data->buy_count = i % 2;
        product.buy_data->buy_max = 3;
      }
      // The optional list is created for every product, even when it stays empty. Product 12 gets
      // both a discount and a sale, product 4 a discount alone, product 1 nothing.
      auto& added = product.shop_added_data_list.emplace();
      if (i % 4 == 0) added.emplace_back().add_type = eShopAddType::HasDiscount;
      if (i % 6 == 0) added.emplace_back().add_type = eShopAddType::HasSale;
    }
  }
  return shops;
}

void ShopFrame(benchmark::State& state, bool withPage) {
  engine::TemplateRegistry::Clear();
  RegisterPAGE_ShopTemplate();
  qvr::bench::ClockEngine e;
  // One fixed moment serves as server time, as the update time and as the base of the shops'
  // closing times, so the shops are still open however late the benchmark runs.
  const KVL::DateTime now(2026, 5, 6, 12, 0, 0);
  TolvTime::set_SERVER_TIME(now);
  G2C_AccountLoginAck login;
  login.level = 30;
  login.point_data.gem = 5000;
  PlayerDataBaseManager::SetupFromLogin(login);
  PlayerShopData& model = PlayerShopData::Instance();
  const std::vector<CS_ItemShop> shops = Shops(now);
  model.UpdateShopList(now, shops, std::nullopt, eItemShopIncludeFlag{}, std::nullopt);
  CS_ItemShopLockSlotData lock;
  lock.shop_type = eITEM_SHOP_TYPE::TownShop;
  // Shop number 1 is the town shop, since Shops() numbers from s + 1. Product indexes run from 0
  // to 59, so ten products lie from index 50 on.
  lock.tbl_shop_idn = 1;
  lock.begin_lock_product_idx = 50;
  model.UpdateItemShopUnLock(std::vector<CS_ItemShopLockSlotData>{lock});

  engine::GameObject& root =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Shop"));
  root.SetActive(true);
  PAGE_Shop* page = root.GetComponent<PAGE_Shop>();
  page->StartTask(page->PostInit());
  for (int i = 0; i < 3; ++i) e.Frame();
  page->OnItemShopOpenAnswer();
  for (int i = 0; i < 10; ++i) e.Frame();
  const UIPAGEShopProductBaseMode* mode = page->CurrentMode();
  // The null test comes first because the row count is read through mode. Locked products must
  // have rows too, as the count is compared with all 60.
  if (mode == nullptr || mode->RowCount() != kProducts ||
      page->CS_ItemShop_List().size() != static_cast<size_t>(kShops)) {
    state.SkipWithError("the page did not show the shop's products and sellers");
    return;
  }
  qvr::bench::MeasurePageFrames(state, e, root, withPage);
  // The model and the player data are singletons, so they are emptied before another run fills
  // them again.
  model.Clear();
  PlayerDataBaseManager::Reset();
}

void ShopFrame__Page(benchmark::State& state) {
  ShopFrame(state, true);
}
void ShopFrame__Reference(benchmark::State& state) {
  ShopFrame(state, false);
}

}  // namespace

BENCHMARK(ShopFrame__Page);
BENCHMARK(ShopFrame__Reference);
