// One idle frame of the gacha shop page with 40 goods (free draws with their clocks, daily limits,
// time limits, mileage lines), three banners turning on their timer and two mileage gauges,
// against one frame of a tree of the same widgets, laid out the same, without any of the page's
// components.
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "bench/common/PageFrame.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "screens/gacha/PAGE_GachaShop.h"

namespace {

// ShopAnswer builds one server answer, and GachaShopFrame uses it twice: first to fill the shop
// and mileage models, then as the reply handed to the opened page. Both benchmarks share this
// setup, and the withPage flag is only passed on to MeasurePageFrames. The models are singletons
// that outlive a run, so the function ends by giving them an empty shop and switching mileage off.
constexpr int kGoods = 40;

// The lists are optionals, so emplace() both creates each one and returns the reference that is
// filled below it.
G2C_GachaShopInfoGetAck ShopAnswer() {
  G2C_GachaShopInfoGetAck ack;
  ack.gacha_shop.is_reset = true;
  std::vector<CS_GachaShopGoods>& goods = ack.gacha_shop.goods_list.emplace();
  for (int i = 0; i < kGoods; ++i) {
    CS_GachaShopGoods& row = goods.emplace_back();
    row.gacha_type = 100 + i;
    row.gacha_idn = 1000 + i;
    row.gacha_name = "Summon " + std::to_string(i);
    row.gacha_description = "Ten cards, one of grade 4 or above";
    row.point_type = ePOINT_TYPE::Gem;
    row.gacha_price = 300 + i;
    // The moduli overlap to mix the row kinds. Row 0 has a daily limit of 3, one free draw a day
    // and a mileage line; row 9 has the daily limit and a 3600 cooltime; row 2 has only a mileage
    // line. In all, 14 of the 40 rows are limited and 20 carry mileage.
    row.limited_count = i % 3 == 0 ? 3 : -1;
    if (i % 3 == 0) row.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Daily;
    if (i % 4 == 0) row.daily_free_max_count = 1;
    if (i % 4 == 1) row.free_cooltime = 3600;
    if (i % 2 == 0) row.mileage_idn_list = std::vector<int32_t>{1};
  }
  std::vector<CS_GachaShopBanner>& banners = ack.gacha_shop.banner_list.emplace();
  for (int i = 0; i < 3; ++i) banners.emplace_back().link_url = "[game]PAGE_GachaShop";
  ack.mileage_not_used = false;
  std::vector<CS_MileagePointShopData>& shops = ack.mileage_shop_list.emplace();
  for (int32_t idn : {1, 2}) {
    CS_MileagePointShopData& shop = shops.emplace_back();
    shop.mileage_idn = idn;
    shop.max_value = 100;
    // Each shop gets products at 30, 60 and 100, the last one equal to the shop's max_value.
    for (int32_t price : {30, 60, 100}) shop.product_list.emplace_back().price = price;
  }
  return ack;
}

void GachaShopFrame(benchmark::State& state, bool withPage) {
  engine::TemplateRegistry::Clear();
  RegisterPAGE_GachaShopTemplate();
  qvr::bench::ClockEngine e;
  const KVL::DateTime now(2026, 5, 6, 12, 0, 0);
  TolvTime::set_SERVER_TIME(now);
  G2C_AccountLoginAck login;
  login.level = 30;
  // 5000 gems is well above the dearest draw, which costs 300 + 39 = 339.
  login.point_data.gem = 5000;
  PlayerDataBaseManager::SetupFromLogin(login);
  const G2C_GachaShopInfoGetAck answer = ShopAnswer();
  PlayerGachaShopData& model = PlayerGachaShopData::Instance();
  // The goods go into the model before the free-draw updates, which name a row by its gacha_type
  // (100 + i) and not by its gacha_idn (1000 + i).
  model.UpdateGachaInfo(answer.maintenance, answer.gacha_shop);
  // Half the free draws used ten minutes ago: their rows count down to the next one.
  for (int i = 0; i < kGoods; i += 2) model.UpdateFreeGacha(100 + i, 1, now.AddSeconds(-600));
  PlayerMileageData& mileage = PlayerMileageData::Instance();
  mileage.SetUseMileageSystem(true);
  mileage.UpdateMiilagePointShopData(true, answer.mileage_shop_list);
  // The points fall between product prices: 40 is past 30 but short of 60, and 70 is past 60 but
  // short of 100, so neither gauge is empty or full.
  mileage.UpdateMileagePointData(1, 40);
  mileage.UpdateMileagePointData(2, 70);

  engine::GameObject& root =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_GachaShop"));
  root.SetActive(true);
  PAGE_GachaShop* page = root.GetComponent<PAGE_GachaShop>();
  // PostInit runs as a task and gets three frames before the answer arrives; ten more follow
  // before the lists are counted.
  page->StartTask(page->PostInit());
  for (int i = 0; i < 3; ++i) e.Frame();
  page->OnInfoAnswer(answer);
  for (int i = 0; i < 10; ++i) e.Frame();
  if (page->GoodsList().size() != static_cast<size_t>(kGoods) ||
      page->MileagePointList().size() != 2u) {
    state.SkipWithError("the page did not list the goods and the gauges");
    return;
  }
  qvr::bench::MeasurePageFrames(state, e, root, withPage);
  // The empty config has is_reset set, as the 40-goods answer has, but carries no goods list.
  CS_GachaShopConfig empty;
  empty.is_reset = true;
  model.UpdateGachaInfo(false, empty);
  mileage.SetUseMileageSystem(false);
  engine::TemplateRegistry::Clear();
}

void GachaShopFrame__Page(benchmark::State& state) {
  GachaShopFrame(state, true);
}
BENCHMARK(GachaShopFrame__Page);

void GachaShopFrame__Reference(benchmark::State& state) {
  GachaShopFrame(state, false);
}
BENCHMARK(GachaShopFrame__Reference);

}  // namespace
