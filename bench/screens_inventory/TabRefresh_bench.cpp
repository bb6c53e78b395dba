// The use-item tab's list refresh with 1,000 held items: the held pairs joined with their rows,
// sorted by a type order, and the visible rows' texts, against a plain stable sort of the same
// pairs.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/UIPageInventoryUseItem.h"

namespace {

// Prepare loads one skill and 1,000 use-item rows, then gives the player one stack of each item
// through a login answer. TabRefresh__UseItem times the whole chain: fetching the joined pairs,
// sorting them with Bomb as the order, and making the count texts of the first eight.
// TabRefresh__Reference fetches the pairs before its loop, so only a copy and a sort by idn are
// timed there. Both depend on the singletons that Prepare fills, so they call it first.
constexpr int kItems = 1000;
constexpr int kVisibleRows = 8;

// The tables and the held items, once per process.
bool Prepare() {
  // Runs once even when the benchmarks are called repeatedly; later calls get the stored result.
  static const bool ready = [] {
    // The use-item rows below name this skill in ActiveSkillID, so its ID must stay "ItemPotion"
    // in both tables.
    SkillInfoManager::Instance().ImmediateLoad(
        R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Skill">)"
        R"(<Row IDN="1101" ID="ItemPotion" Type="Active" Target="Friend" IconID="ItemPotion" CoolTime="10" EffectID="ItemPotion" )"
        R"(Action_Type_1="Direct" Action_Target_1="Friend" Action_Function_1="HealPercent" Action_Value_1="30"/></DataList>)");
    std::string rows =
        R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_UseItem">)";
    const char* types[] = {"Bomb", "Scroll", "Potion"};
    // The types take turns, which gives 334 Bomb, 333 Scroll and 333 Potion rows.
    for (int i = 0; i < kItems; ++i) {
      rows += "<Row IDN=\"" + std::to_string(1000 + (i * 7919) % 100000) + "\" ID=\"Item" +
              std::to_string(i) + "\" IconID=\"Potion\" Type=\"" + types[i % 3] +
              "\" ActiveSkillID=\"ItemPotion\" GoldPrice=\"100\"/>";
    }
    rows += "</DataList>";
    UseItemInfoManager::Instance().ImmediateLoad(rows);
    G2C_AccountLoginAck login;
    // The list is an optional and has to be created before the push_back calls reach through it.
    login.useitem_list.emplace();
    for (int i = 0; i < kItems; ++i) {
      CS_UseItemData d;
      // Must stay the same formula as the table's IDN, or held items would have no row to join.
      // The idns do not repeat for these 1,000 items; item 13 gets 3947 in both places.
      d.useitem_idn = 1000 + (i * 7919) % 100000;
      d.useitem_count = 1 + i % 9;
      login.useitem_list->push_back(d);
    }
    PlayerUseItemData::Instance().SetupFromLogin(login);
    // Wants all 1,000 pairs, so a single item lost in the join makes both benchmarks report an
    // error.
    return PlayerUseItemData::Instance().GetUseItemPairList().size() == kItems;
  }();
  return ready;
}

void TabRefresh__UseItem(benchmark::State& state) {
  if (!qvr::bench::Check(state, Prepare(), "the held items were not joined with their rows"))
    return;
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<UseItemPairDataInfo> pairs = PlayerUseItemData::Instance().GetUseItemPairList();
    UIPageInventoryUseItem::SortPairs(pairs, UIPageInventoryUseItem::eUSEITEM_ORDER_BY::Bomb, true);
    // The size test keeps the index in range if fewer than eight pairs come back; the final check
    // would then fail, as it expects exactly eight texts per iteration.
    for (int i = 0; i < kVisibleRows && i < static_cast<int>(pairs.size()); ++i) {
      std::string count = std::to_string(pairs[static_cast<size_t>(i)].m_UseItemData.useitem_count);
      qvr::bench::Keep(count);
      ++rows;
    }
    qvr::bench::Keep(pairs);
  }
  qvr::bench::Check(state, rows == static_cast<size_t>(state.iterations()) * kVisibleRows,
                    "the visible rows were not made");
}
BENCHMARK(TabRefresh__UseItem);

void TabRefresh__Reference(benchmark::State& state) {
  if (!qvr::bench::Check(state, Prepare(), "the held items were not joined with their rows"))
    return;
  const std::vector<UseItemPairDataInfo> held = PlayerUseItemData::Instance().GetUseItemPairList();
  size_t sorted = 0;
  for (auto _ : state) {
    std::vector<UseItemPairDataInfo> pairs = held;
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const UseItemPairDataInfo& a, const UseItemPairDataInfo& b) {
                       // The idns are unique, so this puts the pairs in one fixed order, highest
                       // first, and stability never comes into play.
                       return a.m_UseItemData.useitem_idn > b.m_UseItemData.useitem_idn;
                     });
    sorted += pairs.size();
    qvr::bench::Keep(pairs);
  }
  // Each iteration must have sorted the full 1,000 pairs, not just some.
  qvr::bench::Check(state, sorted == static_cast<size_t>(state.iterations()) * kItems,
                    "nothing was sorted");
}
BENCHMARK(TabRefresh__Reference);

}  // namespace
