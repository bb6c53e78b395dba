#pragma once
// UITable: lays its children out in rows and columns sized to their content (each child's widget
// bounds): every column is as wide as its widest cell and every row as tall as its tallest, with
// `padding` around each cell. Children are sorted by name unless told otherwise; `columns` 0 puts
// all of them in one row. Rows go down from the table's origin (or up).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

class UILabelScaleAdjust;

class UITable : public engine::Behaviour {
  ENGINE_COMPONENT(UITable, engine::Behaviour)

 public:
  enum class Direction { Down = 0, Up = 1 };
  enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
  using OnReposition = std::function<void()>;
  using Comparison = std::function<bool(const engine::Transform&, const engine::Transform&)>;

  int columns = 1;
  Direction direction = Direction::Down;
  Sorting sorting = Sorting::Alphabetic;
  engine::Vector2 padding;
  bool hideInactive = true;
  OnReposition onReposition;
  Comparison onCustomSort;
  engine::Ref<UILabelScaleAdjust> mLabelScaleAdjuster;

  std::vector<engine::Transform*> GetChildList() const;
  void Reposition();
  // Lays the children out in the next update. The component takes Update only while a layout is
  // due: a page holds many grids and tables, and most of them are idle most frames.
  void set_repositionNow(bool value);
  bool repositionNow() const { return repositionNow_; }
  // Height of the children after the last layout.
  int TableHeight() const { return tableHeight_; }

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool repositionNow_ = false;
  void FillChildList(std::vector<engine::Transform*>& list) const;

  int tableHeight_ = 0;
  // Kept between layouts so that laying out again allocates nothing.
  std::vector<engine::Transform*> cells_;
  std::vector<engine::Bounds> cellBounds_;
  std::vector<float> colWidth_, rowHeight_;
};
