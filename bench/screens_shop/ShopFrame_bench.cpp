// One idle frame of the item shop page showing a shop of 60 products (purchase limits, discounts,
// sale bands, locked slots) with its time text ticking and seven sellers, against one frame of a
// tree of the same widgets, laid out the same, without any of the page's components.
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerShopData.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"

namespace {

constexpr int kProducts = 60;
constexpr int kShops = 7;

struct BenchEngine {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// The page's widgets, colliders and panels, copied into a tree of plain objects.
engine::GameObject& CopyWidgets(const engine::GameObject& from, engine::Transform* parent, int& widgets) {
  engine::GameObject& to = engine::GameObject::Create(from.name(), parent);
  to.set_layer(from.layer());
  to.transform().set_localPosition(from.transform().localPosition());
  to.transform().set_localScale(from.transform().localScale());
  for (int i = 0; i < from.componentCount(); ++i) {
    const engine::Component& c = from.GetComponentAt(i);
    if (dynamic_cast<const UIWidget*>(&c) != nullptr || dynamic_cast<const UIPanel*>(&c) != nullptr ||
        dynamic_cast<const engine::BoxCollider*>(&c) != nullptr) {
      if (to.AddComponentCopy(c) != nullptr && dynamic_cast<const UIWidget*>(&c) != nullptr) ++widgets;
    }
  }
  to.SetActive(from.activeSelf());
  for (int i = 0; i < from.childCount(); ++i) CopyWidgets(from.GetChild(i), &to.transform(), widgets);
  return to;
}

int CountWidgets(const engine::GameObject& object) {
  std::vector<UIWidget*> all;
  object.GetComponentsInChildren<UIWidget>(all, true);
  return static_cast<int>(all.size());
}

std::vector<CS_ItemShop> Shops(KVL::DateTime now) {
  std::vector<CS_ItemShop> shops;
  for (int s = 0; s < kShops; ++s) {
    CS_ItemShop& shop = shops.emplace_back();
    shop.shop_type = s == 0 ? eITEM_SHOP_TYPE::TownShop : eITEM_SHOP_TYPE::Peddler;
    shop.tbl_shop_idn = s + 1;
    shop.order_num = static_cast<uint8_t>(s);
    shop.seller_name = "Seller " + std::to_string(s);
    shop.close_time = now.AddHours(3);
    shop.end_time = now.AddDays(2);
    if (s != 0) continue;
    for (int i = 0; i < kProducts; ++i) {
      CS_ItemShopProduct& product = shop.product_list.emplace_back();
      product.product_idx = i;
      product.product_type = i % 2 == 0 ? eREWARD_TYPE::Gold : eREWARD_TYPE::SP;
      product.count = 100 + i;
      product.price_point_type = ePOINT_TYPE::Gem;
      product.price = i % 5 == 0 ? 0 : 10 * i;
      if (i % 3 == 0) product.buy_data = CS_ItemShopBuyData{};
      if (product.buy_data) {
        product.buy_data->buy_count = i % 2;
        product.buy_data->buy_max = 3;
      }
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
  BenchEngine e;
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
  lock.tbl_shop_idn = 1;
  lock.begin_lock_product_idx = 50;
  model.UpdateItemShopUnLock(std::vector<CS_ItemShopLockSlotData>{lock});

  engine::GameObject& root = engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Shop"));
  root.SetActive(true);
  PAGE_Shop* page = root.GetComponent<PAGE_Shop>();
  page->StartTask(page->PostInit());
  for (int i = 0; i < 3; ++i) e.Frame();
  page->OnItemShopOpenAnswer();
  for (int i = 0; i < 10; ++i) e.Frame();
  const UIPAGEShopProductBaseMode* mode = page->CurrentMode();
  if (mode == nullptr || mode->RowCount() != kProducts || page->CS_ItemShop_List().size() != static_cast<size_t>(kShops)) {
    state.SkipWithError("the page did not show the shop's products and sellers");
    return;
  }
  const int widgets = CountWidgets(root);
  engine::GameObject* measured = &root;
  if (!withPage) {
    int copied = 0;
    engine::GameObject* copy = &CopyWidgets(root, nullptr, copied);
    engine::Destroy(&root);
    e.Frame();
    measured = copy;
    if (copied != widgets) {
      state.SkipWithError("the reference does not hold the page's widgets");
      return;
    }
  }
  const int before = engine::Time::frameCount();
  for (auto _ : state) e.Frame();
  qvr::bench::Check(state, engine::Time::frameCount() - before == static_cast<int>(state.iterations()) && measured != nullptr,
                    "frames were not run");
  state.counters["widgets"] = widgets;
  model.Clear();
  PlayerDataBaseManager::Reset();
}

void ShopFrame__Page(benchmark::State& state) { ShopFrame(state, true); }
void ShopFrame__Reference(benchmark::State& state) { ShopFrame(state, false); }

}  // namespace

BENCHMARK(ShopFrame__Page);
BENCHMARK(ShopFrame__Reference);
