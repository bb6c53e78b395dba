// One frame of a 1,000-row ranking list (UIGameRankingList, training-centre rows) dragged by one
// row: the list recycles a line and draws the rows that take new records (rank, frame, name,
// guild and damage), against the same frame of a bare recycling list of the same size whose rows
// are one label each.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/UIGameRankingList.h"
#include "ui/UIDraggablePanel2.h"

namespace {

constexpr int kRows = 1000;
constexpr float kRowHeight = 100.0f;
constexpr float kWidth = 700.0f;
constexpr float kHeight = 500.0f;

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
    row.guild_name = i % 3 != 0 ? "Guild " + std::to_string(i % 7) : "";
    row.max_damage = 5000000 - i * 37;
    rows.emplace_back(std::move(row));
  }
  return rows;
}

// Drags the list one row per frame, turning at its ends; then every shown row must show the item
// of its place (`shows` reads a row's text against its index), and the head must have moved.
template <class Shows>
void DragRowPerFrame(benchmark::State& state, engine::testing::Harness& h, UIDraggablePanel2& list, Shows shows) {
  list.ForceHeadIndexMove(300);
  h.Frames(1);
  const float end = kRows * kRowHeight - kHeight;
  float step = kRowHeight;
  long frames = 0;
  int lowest = list.HeadIDX(), highest = lowest;
  for (auto _ : state) {
    const float y = list.transform().localPosition().y;
    if (y + step > end || y + step < 0.0f) step = -step;
    list.MoveRelative({0.0f, step, 0.0f});
    h.Frames(1);
    ++frames;
    lowest = std::min(lowest, list.HeadIDX());
    highest = std::max(highest, list.HeadIDX());
  }
  bool drawn = true;
  for (DP2ListItemBase* row : list.GetList()) {
    if (row->Index() >= 0 && row->Index() < kRows) drawn = drawn && shows(*row);
  }
  qvr::bench::Check(state, drawn && (frames < 2 || highest > lowest), "the rows do not show the items of their places");
}

void RankingScroll__List(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  engine::TemplateRegistry::Clear();
  engine::TemplateRegistry::Register("Prefabs/UI/BenchRanking", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("BenchRanking").Layer(engine::testing::UIScene::kLayer);
    modes_parts::RankingList(root, 1, kWidth, kHeight + kRowHeight, kRowHeight, true);
  });
  engine::GameObject& host =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/UI/BenchRanking"), &ui.root().transform());
  UIGameRankingList& list = *host.GetComponent<UIGameRankingList>();
  list.Init(eGameRankingType::TrainingCenter, UIGameRankingListItem::None);
  const std::vector<GameRankingRecord> records = Records();
  list.SetupRankDataList(eGameRankingType::TrainingCenter, records, &records[56], kRows);
  h.Frames(2);
  DragRowPerFrame(state, h, *list.m_RankScroll, [](DP2ListItemBase& row) {
    auto* item = row.ItemComponent<UIGameRankingListItem>();
    return item != nullptr && item->m_RankNum->text() == std::to_string(row.Index() + 1);
  });
  list.UnInit();
  engine::TemplateRegistry::Clear();
}
BENCHMARK(RankingScroll__List);

void RankingScroll__Reference(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIPanel& panel = ui.Panel("List", 1);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0.0f, 0.0f, kWidth, kHeight});
  panel.set_clipSoftness({0.0f, 0.0f});
  UIDraggablePanel2& list = panel.gameObject().AddComponent<UIDraggablePanel2>();
  list.movement = UIScrollView::Movement::Vertical;
  list.CellWidth = kWidth;
  list.CellHeight = kRowHeight;
  engine::GameObject& row = ui.Object("Row", &panel.transform());
  UILabel& label = row.AddComponent<UILabel>();
  label.SetDimensions(static_cast<int>(kWidth), static_cast<int>(kRowHeight) - 4);
  row.AddComponent<engine::BoxCollider>();
  list.TemplatePrefab = &row;
  list.Init<UILabel>(0, nullptr, nullptr, [&](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* r : rows) {
      if (r->NeedRefresh) r->ItemComponent<UILabel>()->set_text("Player " + std::to_string(r->Index()));
    }
  });
  list.Refresh(kRows);
  h.Frames(2);
  DragRowPerFrame(state, h, list, [](DP2ListItemBase& row) {
    return row.ItemComponent<UILabel>()->text() == "Player " + std::to_string(row.Index());
  });
}
BENCHMARK(RankingScroll__Reference);

}  // namespace
