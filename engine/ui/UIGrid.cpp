/*
 * Works out the cell of each child and moves the child there. A layout begins in Start, in a
 * direct Reposition, or in an Update that finds a pending request. Reposition clears the request,
 * collects and sorts the children, derives columns and rows, and then sets or tweens each
 * position. The label scale adjuster and onReposition hear of it last, once every child has its
 * target.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabelScaleAdjust.h"

using engine::Transform;
using engine::Vector3;

namespace {

// How long a child of a smooth grid takes to reach its cell.
constexpr float kSmoothSeconds = 0.2f;

// Looks at each child's own active flag, not its parents'. The sorts are stable, so children with
// equal names or positions keep child order, as do all of them under Custom without a comparison.
template <class Sorting, class Comparison>
std::vector<Transform*> Children(const Transform& self, bool hideInactive, Sorting sorting,
                                 const Comparison& custom) {
  std::vector<Transform*> list;
  for (int i = 0; i < self.childCount(); ++i) {
    Transform* t = self.GetChild(i);
    if (!hideInactive || t->gameObject().activeSelf()) list.push_back(t);
  }
  switch (sorting) {
    case Sorting::Alphabetic:
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        return a->name() < b->name();
      });
      break;
    case Sorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        return a->localPosition().x < b->localPosition().x;
      });
      break;
    case Sorting::Vertical:
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        // The greater y comes first, which lists the children from top to bottom.
        return a->localPosition().y > b->localPosition().y;
      });
      break;
    case Sorting::Custom:
      if (custom)
        std::stable_sort(list.begin(), list.end(),
                         [&](const Transform* a, const Transform* b) { return custom(*a, *b); });
      break;
    case Sorting::None:
      break;
  }
  return list;
}

}  // namespace

std::vector<Transform*> UIGrid::GetChildList() const {
  return Children(transform(), hideInactive, sorting, onCustomSort);
}

void UIGrid::set_repositionNow(bool value) {
  repositionNow_ = value;
  SetUpdateWanted(value);
}

void UIGrid::Reposition() {
  // Cleared before the layout, so a request made by onReposition stays pending for a later update.
  set_repositionNow(false);
  std::vector<Transform*> list = GetChildList();
  int n = static_cast<int>(list.size());
  int perLine = maxPerLine > 0 ? maxPerLine : std::max(n, 1);
  // Rounds up: 5 children at 2 per line give (5 + 1) / 2 = 3 lines.
  int lines = n > 0 ? (n + perLine - 1) / perLine : 0;
  // A reversed line spans perLine cells even with fewer children: a lone child with perLine 3 goes
  // to position 2, the far end.
  const int along = directionReverseByMaxPerLine ? perLine : std::min(perLine, std::max(n, 1));
  int cols = arrangement == Arrangement::Horizontal ? along : lines;
  int rows = arrangement == Arrangement::Horizontal ? lines : along;
  engine::Vector2 po = UIMath::GetPivotOffset(pivot);
  float spanW = static_cast<float>(std::max(cols - 1, 0)) * cellWidth;
  float spanH = static_cast<float>(std::max(rows - 1, 0)) * cellHeight;
  // The first cell's centre. The spans count the gaps between centres: two columns 100 wide span
  // 100, so a pivot offset of 0.5 starts them at -50.
  float ox = -po.x * spanW, oy = (1.0f - po.y) * spanH;
  for (int i = 0; i < n; ++i) {
    int a = i % perLine, b = i / perLine;
    if (directionReverseByMaxPerLine) a = perLine - 1 - a;
    int col = arrangement == Arrangement::Horizontal ? a : b;
    int row = arrangement == Arrangement::Horizontal ? b : a;
    // Starts from the child's own position so that its z is kept.
    Vector3 p = list[i]->localPosition();
    p.x = ox + static_cast<float>(col) * cellWidth;
    p.y = oy - static_cast<float>(row) * cellHeight;
    if (animateSmoothly && p != list[i]->localPosition()) {
      TweenPosition::Begin(list[i]->gameObject(), kSmoothSeconds, p);
    } else {
      list[i]->set_localPosition(p);
    }
  }
  if (mLabelScaleAdjuster) mLabelScaleAdjuster->OnGridOrTableReposition();
  if (onReposition) onReposition();
}

void UIGrid::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "mLabelScaleAdjuster", mLabelScaleAdjuster);
}

void UIGrid::Start() {
  Reposition();
}

void UIGrid::Update() {
  if (repositionNow_) {
    Reposition();
  } else {
    // No layout is due, so this update was not needed and the component stops taking them.
    SetUpdateWanted(false);
  }
}
