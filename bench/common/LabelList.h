#pragma once
// What the recycling-list benchmarks share: the bare list they measure against (a clipped
// UIDraggablePanel2 whose rows are one label each) and the drag of one row per frame that both the
// subject and that reference run.
//
//   qvr::bench::LabelList reference(ui, {.rows = 100, .width = 900, .height = 440, .rowHeight =
//   110},
//                                   [](int i) { return "Member " + std::to_string(i); });
//   qvr::bench::DragRowPerFrame(state, h, reference.list, shape, [&](DP2ListItemBase& row) { ...
//   });
#include <algorithm>
#include <functional>
#include <string>

#include "bench/common/Ratio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "ui/UIDraggablePanel2.h"

namespace qvr::bench {

// A vertical list's size: its item count, its visible area and its row pitch.
struct ListShape {
  int rows = 0;
  float width = 0.0f;
  float height = 0.0f;
  float rowHeight = 0.0f;
  int firstRow = 0;  // the head the drag starts from
};

// Drags the list one row per frame, turning at its ends; then every shown row must show the item
// of its place (`shows` reads a row against its index), and the head must have moved.
template <class Shows>
void DragRowPerFrame(benchmark::State& state, engine::testing::Harness& h, UIDraggablePanel2& list,
                     const ListShape& shape, Shows shows) {
  if (shape.firstRow > 0) list.ForceHeadIndexMove(shape.firstRow);
  h.Frames(1);
  const float end = shape.rows * shape.rowHeight - shape.height;
  float step = shape.rowHeight;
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
    if (row->Index() >= 0 && row->Index() < shape.rows) drawn = drawn && shows(*row);
  }
  Check(state, drawn && (frames < 2 || highest > lowest),
        "the rows do not show the items of their places");
}

// The reference: the same list with one label a row, each row given its text when it takes a new
// item, and nothing else.
struct LabelList {
  LabelList(engine::testing::UIScene& ui, const ListShape& shape,
            std::function<std::string(int)> text)
      : text_(std::move(text)) {
    UIPanel& panel = ui.Panel("List", 1);
    panel.set_clipping(UIPanel::Clipping::SoftClip);
    panel.set_baseClipRegion({0.0f, 0.0f, shape.width, shape.height});
    panel.set_clipSoftness({0.0f, 0.0f});
    list = &panel.gameObject().AddComponent<UIDraggablePanel2>();
    list->movement = UIScrollView::Movement::Vertical;
    list->CellWidth = shape.width;
    list->CellHeight = shape.rowHeight;
    engine::GameObject& row = ui.Object("Row", &panel.transform());
    UILabel& label = row.AddComponent<UILabel>();
    label.SetDimensions(static_cast<int>(shape.width), static_cast<int>(shape.rowHeight) - 4);
    row.AddComponent<engine::BoxCollider>();
    list->TemplatePrefab = &row;
    list->Init<UILabel>(0, nullptr, nullptr, [this](UIDraggablePanel2::Rows rows) {
      for (DP2ListItemBase* r : rows) {
        if (r->NeedRefresh) r->ItemComponent<UILabel>()->set_text(text_(r->Index()));
      }
    });
    list->Refresh(shape.rows);
  }
  LabelList(const LabelList&) = delete;
  LabelList& operator=(const LabelList&) = delete;

  // Whether the row shows the text of its place.
  bool Shows(DP2ListItemBase& row) const {
    return row.ItemComponent<UILabel>()->text() == text_(row.Index());
  }

  UIDraggablePanel2* list = nullptr;

 private:
  std::function<std::string(int)> text_;
};

}  // namespace qvr::bench
