#pragma once
// UIGrid: lays its children out on a grid of equal cells, in child order or sorted. Horizontal
// fills rows of maxPerLine cells left to right (0: one row), Vertical fills columns top to bottom.
// The grid's pivot says which point of the laid-out cell centres sits at the grid's origin.
// Layout happens at start, on Reposition, and in the next update after set_repositionNow. With
// animateSmoothly a child glides to its new cell (a short position tween) instead of jumping.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIMath.h"

class UILabelScaleAdjust;

class UIGrid : public engine::Behaviour {
  ENGINE_COMPONENT(UIGrid, engine::Behaviour)

 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };
  enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
  using OnReposition = std::function<void()>;
  using Comparison = std::function<bool(const engine::Transform&, const engine::Transform&)>;

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  UIPivot pivot = UIPivot::TopLeft;
  int maxPerLine = 0;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  bool hideInactive = true;
  // Each line runs the other way (right to left, or bottom to top), its cells still counted from
  // the line's full length of maxPerLine, so that a short last line sits at the far end.
  bool directionReverseByMaxPerLine = false;
  bool animateSmoothly = false;
  OnReposition onReposition;
  Comparison onCustomSort;
  // A label scale group to tell after each layout.
  engine::Ref<UILabelScaleAdjust> mLabelScaleAdjuster;

  // The children that take part, in layout order.
  std::vector<engine::Transform*> GetChildList() const;
  void Reposition();
  // Lays the children out in the next update. The component takes Update only while a layout is
  // due: a page holds many grids and tables, and most of them are idle most frames.
  void set_repositionNow(bool value);
  bool repositionNow() const { return repositionNow_; }

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool repositionNow_ = false;
};
