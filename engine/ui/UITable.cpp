/*
 * Reposition does the layout in two passes: it collects, sorts and measures the children to find
 * column widths and row heights, then places each cell from those totals. Start runs it at once,
 * while set_repositionNow leaves it to the next Update. The callbacks come last, when positions
 * and table height are final.
 */
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UILabelScaleAdjust.h"
#include "engine/ui/UIMath.h"

using engine::Bounds;
using engine::Transform;
using engine::Vector3;

namespace {

// A stable insertion sort: tables hold a few cells and are laid out again whenever one changes, so
// they sort in place without the buffer a stable_sort takes.
template <class Less>
void SortCells(std::vector<Transform*>& list, Less less) {
  for (size_t i = 1; i < list.size(); ++i) {
    Transform* t = list[i];
    size_t j = i;
    // Moves a cell only past those it is strictly less than, so equal cells keep their child
    // order. A custom comparison must return false for equal cells to keep this.
    for (; j > 0 && less(t, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = t;
  }
}

}  // namespace

void UITable::FillChildList(std::vector<Transform*>& list) const {
  list.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* t = transform().GetChild(i);
    // Tests the child's own flag, not its parents', so a table under an inactive object still
    // counts its cells.
    if (!hideInactive || t->gameObject().activeSelf()) list.push_back(t);
  }
  switch (sorting) {
    case Sorting::Alphabetic:
      SortCells(list, [](const Transform* a, const Transform* b) { return a->name() < b->name(); });
      break;
    case Sorting::Horizontal:
      SortCells(list, [](const Transform* a, const Transform* b) {
        return a->localPosition().x < b->localPosition().x;
      });
      break;
    case Sorting::Vertical:
      // The greater y comes first, which orders the cells from top to bottom.
      SortCells(list, [](const Transform* a, const Transform* b) {
        return a->localPosition().y > b->localPosition().y;
      });
      break;
    case Sorting::Custom:
      // Without a comparison the cells stay in child order.
      if (onCustomSort)
        SortCells(list,
                  [&](const Transform* a, const Transform* b) { return onCustomSort(*a, *b); });
      break;
    case Sorting::None:
      break;
  }
}

std::vector<Transform*> UITable::GetChildList() const {
  std::vector<Transform*> list;
  FillChildList(list);
  return list;
}

void UITable::set_repositionNow(bool value) {
  repositionNow_ = value;
  SetUpdateWanted(value);
}

void UITable::Reposition() {
  // Cleared before the work, so a request made from onReposition stays pending for the next update
  // instead of being wiped.
  set_repositionNow(false);
  std::vector<Transform*>& list = cells_;
  FillChildList(list);
  size_t n = list.size();
  // At least 1 even for an empty table, because the column count is a divisor below.
  size_t cols = columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(n, 1);
  // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, the last with one cell.
  size_t rows = n > 0 ? (n + cols - 1) / cols : 0;
  std::vector<Bounds>& bounds = cellBounds_;
  bounds.assign(n, Bounds());
  std::vector<float>& colWidth = colWidth_;
  std::vector<float>& rowHeight = rowHeight_;
  colWidth.assign(cols, 0.0f);
  rowHeight.assign(rows, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    // Measured relative to the cell itself, so its present position does not affect the result.
    bounds[i] = UIMath::CalculateRelativeWidgetBounds(*list[i], *list[i], !hideInactive);
    colWidth[i % cols] = std::max(colWidth[i % cols], bounds[i].size().x);
    rowHeight[i / cols] = std::max(rowHeight[i / cols], bounds[i].size().y);
  }
  float sign = direction == Direction::Down ? -1.0f : 1.0f;
  float y = 0.0f;
  for (size_t r = 0; r < rows; ++r) {
    float x = 0.0f;
    for (size_t c = 0; c < cols && r * cols + c < n; ++c) {
      size_t i = r * cols + c;
      const Bounds& b = bounds[i];
      Vector3 p = list[i]->localPosition();
      // Aligns the content's left edge, not the cell's origin: at x 0 with padding 5 and bounds
      // starting at -50, the cell goes to 55 and its content begins at 5.
      p.x = x + padding.x - b.min().x;
      // Down: the cell's top edge at the row's top; up: its bottom edge at the row's bottom.
      p.y = direction == Direction::Down ? y - padding.y - b.max().y : y + padding.y - b.min().y;
      list[i]->set_localPosition(p);
      // Padding counts on both sides: a column 100 wide with padding 5 puts the next one 110
      // further on.
      x += colWidth[c] + padding.x * 2.0f;
    }
    y += sign * (rowHeight[r] + padding.y * 2.0f);
  }
  // y runs negative when rows go down, hence the absolute value; the padding of each row is
  // included.
  tableHeight_ = engine::Mathf::RoundToInt(std::abs(y));
  if (mLabelScaleAdjuster) mLabelScaleAdjuster->OnGridOrTableReposition();
  if (onReposition) onReposition();
}

void UITable::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "mLabelScaleAdjuster", mLabelScaleAdjuster);
}

void UITable::Start() {
  Reposition();
}

void UITable::Update() {
  if (repositionNow_) {
    Reposition();
  } else {
    // Nothing is due, so the component gives up Update until the next request.
    SetUpdateWanted(false);
  }
}
