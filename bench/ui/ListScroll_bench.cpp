// One frame of a 1,000-item, 3-column recycling list that scrolls by one line (three rows get new
// data and their labels new text), against the same frame of the same list standing still. The
// RecycleOnly subject scrolls the same way with a change callback that fills nothing: the list's
// own share of the frame, without the labels' text layout.
#include <string>

#include "bench/common/Ratio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "ui/UIDraggablePanel2.h"

namespace {

constexpr float kCell = 100.0f;
constexpr int kItems = 1000;

struct ListScene {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIDraggablePanel2* list = nullptr;
  long filled = 0;     // rows set up by the change callback
  long callbacks = 0;  // calls of the change callback

  explicit ListScene(bool fill = true) {
    UIPanel& panel = ui.Panel("List", 1);
    panel.set_clipping(UIPanel::Clipping::SoftClip);
    panel.set_baseClipRegion({0.0f, 0.0f, 300.0f, 400.0f});
    panel.set_clipSoftness({0.0f, 0.0f});
    list = &panel.gameObject().AddComponent<UIDraggablePanel2>();
    list->movement = UIScrollView::Movement::Vertical;
    list->CellWidth = kCell;
    list->CellHeight = kCell;
    list->LineCount = 3;
    engine::GameObject& row = ui.Object("Row", &panel.transform());
    UILabel& label = row.AddComponent<UILabel>();
    label.SetDimensions(100, 100);
    row.AddComponent<engine::BoxCollider>();
    list->TemplatePrefab = &row;
    list->Init<UILabel>(0, nullptr, nullptr, [this, fill](UIDraggablePanel2::Rows rows) {
      ++callbacks;
      for (DP2ListItemBase* r : rows) {
        if (!r->NeedRefresh) continue;
        if (fill) r->ItemComponent<UILabel>()->set_text("Item " + std::to_string(r->Index()));
        ++filled;
      }
    });
    list->Refresh(kItems);
    h.Frames(2);
  }
};

void ScrollOneLinePerFrame(benchmark::State& state, bool fill) {
  ListScene s(fill);
  s.list->ForceHeadIndexMove(300);  // mid-list: both directions recycle
  s.h.Frames(1);
  const long before = s.callbacks, filledBefore = s.filled;
  const float end = 334.0f * kCell - 400.0f;
  float step = kCell;
  long frames = 0, turns = 0;
  for (auto _ : state) {
    const float y = s.list->transform().localPosition().y;
    if (y + step > end || y + step < 0.0f) {
      step = -step;
      ++turns;
    }
    s.list->MoveRelative({0.0f, step, 0.0f});
    s.h.Frames(1);
    ++frames;
  }
  // Every frame moved one line and set up the rows that took new items, except the first step
  // after each turn, which lands on the spare line.
  if (s.callbacks - before < frames - turns - 1 || s.filled - filledBefore < s.callbacks - before) {
    state.SkipWithError("the list did not recycle one line per frame");
  }
}

void ListScroll__DraggablePanel2(benchmark::State& state) {
  ScrollOneLinePerFrame(state, true);
}
BENCHMARK(ListScroll__DraggablePanel2);

void ListScroll__RecycleOnly(benchmark::State& state) {
  ScrollOneLinePerFrame(state, false);
}
BENCHMARK(ListScroll__RecycleOnly);

void ListScroll__Reference(benchmark::State& state) {
  ListScene s;
  const long before = s.callbacks;
  for (auto _ : state) s.h.Frames(1);
  if (s.callbacks != before || s.list->GetList().size() != 15u)
    state.SkipWithError("the standing list changed");
}
BENCHMARK(ListScroll__Reference);

}  // namespace
