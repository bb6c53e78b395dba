// One frame of a 1,000-row ranking list (UIGameRankingList, training-centre rows) dragged by one
// row: the list recycles a line and draws the rows that take new records (rank, frame, name,
// guild and damage), against the same frame of a bare recycling list of the same size whose rows
// are one label each.
#include <string>
#include <vector>

#include "bench/common/LabelList.h"
#include "bench/common/Ratio.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/UIGameRankingList.h"
#include "ui/UIDraggablePanel2.h"

namespace {

// Both benchmarks use one list shape and one drag loop, DragRowPerFrame, and each hands that loop
// a predicate telling whether a row shows the right content for its index. The ranking list is
// instantiated from a template registered on the spot, then initialised, filled with generated
// records and given two frames before measuring. The reference builds a LabelList from the same
// shape and also gets two frames first.
constexpr int kRows = 1000;
constexpr float kRowHeight = 100.0f;
constexpr float kWidth = 700.0f;
constexpr float kHeight = 500.0f;
// The height of 500 fits five rows of 100, and row 300 lies far from both ends of the 1,000.
constexpr qvr::bench::ListShape kShape{
    .rows = kRows, .width = kWidth, .height = kHeight, .rowHeight = kRowHeight, .firstRow = 300};

// Ranks rise by one from 1, so the record at index i has rank i + 1; the row check in the list
// benchmark relies on that.
std::vector<GameRankingRecord> Records() {
  std::vector<GameRankingRecord> rows;
  for (int i = 1; i <= kRows; ++i) {
    CS_TrainingCenteRankingData row;
    row.ranking_type = eGameRankingType::TrainingCenter;
    row.ranking = i;
    row.account_level = static_cast<int16_t>(10 + i % 50);
    row.key_card_idn = 101;
    row.nick_name = "Player " + std::to_string(i);
    row.guild_idx = i % 3;
    // Every third record has guild index 0 and an empty guild name: rank 3 has none, while rank 4
    // has index 1 and "Guild 4".
    row.guild_name = i % 3 != 0 ? "Guild " + std::to_string(i % 7) : "";
    // Damage falls by 37 per rank, from 4,999,963 at rank 1 to 4,963,000 at rank 1,000, so it
    // agrees with the ranking order.
    row.max_damage = 5000000 - i * 37;
    rows.emplace_back(std::move(row));
  }
  return rows;
}

void RankingScroll__List(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  engine::TemplateRegistry::Clear();
  engine::TemplateRegistry::Register("Prefabs/UI/BenchRanking", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("BenchRanking").Layer(engine::testing::UIScene::kLayer);
    modes_parts::RankingList(root, 1, kWidth, kHeight + kRowHeight, kRowHeight, true);
  });
  engine::GameObject& host = engine::Instantiate(
      *engine::TemplateRegistry::Get("Prefabs/UI/BenchRanking"), &ui.root().transform());
  UIGameRankingList& list = *host.GetComponent<UIGameRankingList>();
  list.Init(eGameRankingType::TrainingCenter, UIGameRankingListItem::None);
  // The pointer to records[56], the record of rank 57, refers into this vector, which stays
  // unchanged and in scope until after UnInit.
  const std::vector<GameRankingRecord> records = Records();
  list.SetupRankDataList(eGameRankingType::TrainingCenter, records, &records[56], kRows);
  h.Frames(2);
  qvr::bench::DragRowPerFrame(state, h, *list.m_RankScroll, kShape, [](DP2ListItemBase& row) {
    auto* item = row.ItemComponent<UIGameRankingListItem>();
    // Index() counts from 0 and ranks from 1, so the row at index 300 must read "301".
    return item != nullptr && item->m_RankNum->text() == std::to_string(row.Index() + 1);
  });
  list.UnInit();
  engine::TemplateRegistry::Clear();
}
BENCHMARK(RankingScroll__List);

void RankingScroll__Reference(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  qvr::bench::LabelList reference(ui, kShape, [](int i) { return "Player " + std::to_string(i); });
  h.Frames(2);
  qvr::bench::DragRowPerFrame(state, h, *reference.list, kShape,
                              [&](DP2ListItemBase& row) { return reference.Shows(row); });
}
BENCHMARK(RankingScroll__Reference);

}  // namespace
