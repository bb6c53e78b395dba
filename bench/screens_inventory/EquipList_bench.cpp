// The equipment tab's list refresh with 2,000 held pieces: the pairs of the equipment content
// (socket filter and the upgrade materials' filter bits) joined with their rows and sorted, each
// iteration by the next order key, against a plain stable sort of the same pairs.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "data/EquipmentInfoManager.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/UIPageInventoryEquipment.h"

namespace {

// Prepare loads a generated equipment table and fills the player's holdings with stacks and single
// pieces, and both benchmarks stop early if no pairs come out of that. EquipList__Refresh times
// the building of the pairs together with their sort. EquipList__Reference builds the pairs once
// before its loop and times a copy and a sort by idn. The table and the holdings are in
// singletons, so both benchmarks work on the same data.
constexpr int kRows = 400;
constexpr int kStacks = 1000;
constexpr int kPieces = 1000;

// Spreads the table's idns out of order yet without repeats, as 7919 and 100000 share no factor:
// row 12 gets 96028 and row 13 gets 3947.
int RowIdn(int i) {
  return 1000 + (i * 7919) % 100000;
}

bool Prepare() {
  // The library may call a benchmark function several times to settle its iteration count; the
  // static keeps the loading to the first call and remembers its result, failure included.
  static const bool ready = [] {
    std::string rows =
        R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Equipment">)";
    const char* sockets[] = {"Weapon", "Armor", "Accessary", "Resource", "Jewel"};
    for (int i = 0; i < kRows; ++i) {
      // Rows with i % 10 == 3 also have i % 5 == 3, so the upgrade filter falls on every second
      // Resource row, 40 of the 80.
      rows += "<Row IDN=\"" + std::to_string(RowIdn(i)) + "\" ID=\"E" + std::to_string(i) +
              "\" SocketType=\"" + sockets[i % 5] + "\" Grade=\"" + std::to_string(1 + i % 6) +
              "\"" + (i % 10 == 3 ? " EquipFilter=\"ResWeaponUpgrade\"" : "") + "/>";
    }
    rows += "</DataList>";
    EquipmentInfoManager::Instance().ImmediateLoad(rows);
    std::vector<CS_PossessedEquipData> stacks;
    // 1,000 stacks over 400 rows repeat idns: stacks 0, 400 and 800 all name row 0, with 1, 5 and
    // 9 as their second values.
    for (int i = 0; i < kStacks; ++i)
      stacks.push_back(CS_PossessedEquipData::Make(RowIdn(i % kRows), 1 + i % 9));
    std::vector<CS_EquipmentExpandData> pieces;
    for (int i = 0; i < kPieces; ++i) {
      CS_EquipmentExpandData piece;
      // Each piece has its own negative expand_idn, from -1 down to -1000. The step of 3 shares no
      // factor with 400, so any 400 pieces in a row cover each table row once.
      piece.expand_idn = -1 - i;
      piece.equipment_idn = RowIdn((i * 3) % kRows);
      pieces.push_back(piece);
    }
    PlayerEquipData::Instance().SetupEquipList(stacks, pieces);
    return !UIPageInventoryEquipment::CreateContentPairs(eINVENTORY_CONTENTS::Equipment).empty();
  }();
  return ready;
}

void EquipList__Refresh(benchmark::State& state) {
  using O = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
  if (!qvr::bench::Check(state, Prepare(), "the held equipment was not joined with its rows"))
    return;
  const O orders[] = {O::All, O::Weapon, O::Armor, O::Accessory};
  size_t n = 0;
  size_t listed = 0;
  for (auto _ : state) {
    std::vector<EquipmentPairDataInfo> pairs =
        UIPageInventoryEquipment::CreateContentPairs(eINVENTORY_CONTENTS::Equipment);
    // Four orders and two directions advance on the same n, so All and Armor are paired with true,
    // and Weapon and Accessory with false.
    UIPageInventoryEquipment::SortPairs(pairs, eINVENTORY_CONTENTS::Equipment, orders[n % 4],
                                        n % 2 == 0);
    ++n;
    listed += pairs.size();
    qvr::bench::Keep(pairs);
  }
  qvr::bench::Check(state, listed > 0, "nothing was listed");
}
BENCHMARK(EquipList__Refresh);

void EquipList__Reference(benchmark::State& state) {
  if (!qvr::bench::Check(state, Prepare(), "the held equipment was not joined with its rows"))
    return;
  const std::vector<EquipmentPairDataInfo> held =
      UIPageInventoryEquipment::CreateContentPairs(eINVENTORY_CONTENTS::Equipment);
  size_t sorted = 0;
  for (auto _ : state) {
    std::vector<EquipmentPairDataInfo> pairs = held;
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
                       // Highest idn first; pairs with the same idn keep the order they had in
                       // held.
                       return a.m_Item.idn > b.m_Item.idn;
                     });
    sorted += pairs.size();
    qvr::bench::Keep(pairs);
  }
  qvr::bench::Check(state, sorted > 0, "nothing was sorted");
}
BENCHMARK(EquipList__Reference);

}  // namespace
