/*
 * Checks the positions that UIGrid and UITable give their children, using real objects in a test
 * harness. The grid test runs one grid through a series of settings, so each block starts from the
 * fields and positions the block before it left. The table test works out its expected numbers
 * from the cell sizes and the padding.
 */
#include "engine/ui/UIGrid.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class LayoutTest : public ::testing::Test {
 protected:
  GameObject& Child(GameObject& parent, const char* name, int w = 10, int h = 10) {
    GameObject& c = GameObject::Create(name, &parent.transform());
    UIWidget& widget = c.AddComponent<UIWidget>();
    widget.SetDimensions(w, h);
    // With a top left pivot a child's position is its top left corner, so the table's expected
    // values read directly as cell corners.
    widget.set_rawPivot(UIPivot::TopLeft);
    return c;
  }
  static Vector3 At(GameObject& o) { return o.transform().localPosition(); }
  engine::testing::Harness h;
};

TEST_F(LayoutTest, GridsPlaceChildrenOnCellsByRowsOrColumns) {
  GameObject& object = GameObject::Create("Grid");
  UIGrid& grid = object.AddComponent<UIGrid>();
  grid.cellWidth = 100;
  grid.cellHeight = 50;
  grid.maxPerLine = 2;
  // Created in the order c, a, b, so that child order and name order give different layouts.
  GameObject& c = Child(object, "c");
  GameObject& a = Child(object, "a");
  GameObject& b = Child(object, "b");
  Child(object, "hidden").SetActive(false);
  grid.Reposition();
  EXPECT_EQ(At(c), Vector3(0, 0, 0));
  EXPECT_EQ(At(a), Vector3(100, 0, 0));
  EXPECT_EQ(At(b), Vector3(0, -50, 0));
  EXPECT_EQ(grid.GetChildList().size(), 3u) << "inactive children take no cell";

  grid.sorting = UIGrid::Sorting::Alphabetic;
  // By name in columns of two: a and b fill the first column, c starts the second.
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.Reposition();
  EXPECT_EQ(At(a), Vector3(0, 0, 0));
  EXPECT_EQ(At(b), Vector3(0, -50, 0));
  EXPECT_EQ(At(c), Vector3(100, 0, 0));

  grid.pivot = UIPivot::Center;
  grid.arrangement = UIGrid::Arrangement::Horizontal;
  grid.Reposition();  // cells centred on the grid: two columns, two rows
  EXPECT_EQ(At(a), Vector3(-50, 25, 0));
  EXPECT_EQ(At(c), Vector3(-50, -25, 0));

  // Reversed lines run right to left; the short last line sits at the right end.
  grid.pivot = UIPivot::TopLeft;
  grid.directionReverseByMaxPerLine = true;
  // Line one holds a and b counted from the right, at 100 and 0. c is alone on line two and still
  // takes the position at 100.
  grid.Reposition();
  EXPECT_EQ(At(a), Vector3(100, 0, 0));
  EXPECT_EQ(At(b), Vector3(0, 0, 0));
  EXPECT_EQ(At(c), Vector3(100, -50, 0));
  grid.directionReverseByMaxPerLine = false;

  int laidOut = 0;
  grid.onReposition = [&] { ++laidOut; };
  grid.set_repositionNow(true);
  // The request only sets a flag; the layout, and with it the callback, comes with the next
  // frame's update.
  h.Frames(1);
  EXPECT_EQ(laidOut, 1);
  h.Frames(2);
  EXPECT_EQ(laidOut, 1) << "one layout, then idle";
  grid.set_repositionNow(true);
  h.Frames(1);
  EXPECT_EQ(laidOut, 2) << "an idle grid lays out again once asked";

  // A smooth grid moves a child to its new cell over a moment, not at once.
  grid.pivot = UIPivot::Center;
  // Laid out before smoothing is switched on, so the children jump to the centred cells and the
  // glide has a known start.
  grid.Reposition();
  grid.animateSmoothly = true;
  grid.pivot = UIPivot::TopLeft;
  grid.Reposition();
  // Reposition has only begun the tween, so a has not moved yet.
  EXPECT_EQ(At(a), Vector3(-50, 25, 0));
  h.Frames(3);
  EXPECT_GT(At(a).x, -50.0f);
  EXPECT_LT(At(a).x, 0.0f);
  // Longer than the 0.2 second glide, so both children have arrived.
  h.Seconds(0.5f);
  EXPECT_EQ(At(a), Vector3(0, 0, 0));
  EXPECT_EQ(At(c), Vector3(0, -50, 0));
}

TEST_F(LayoutTest, TablesSizeRowsAndColumnsToTheirCellsInNameOrder) {
  // The items are added out of name order, to show that the table sorts them by name.
  GameObject& object = GameObject::Create("Table");
  UITable& table = object.AddComponent<UITable>();
  table.columns = 2;
  table.padding = {5, 2};
  GameObject& second = Child(object, "Item_02", 40, 30);
  GameObject& first = Child(object, "Item_01", 60, 20);
  GameObject& third = Child(object, "Item_03", 20, 50);
  table.Reposition();
  // Columns 60 and 40 wide, rows 30 and 50 tall, 5 and 2 of padding around each cell.
  EXPECT_EQ(At(first), Vector3(5, -2, 0));
  // The first column takes 5 + 60 + 5, and the second cell adds its own left padding of 5: x is
  // 75.
  EXPECT_EQ(At(second), Vector3(5 + 60 + 10, -2, 0));
  EXPECT_EQ(At(third), Vector3(5, -(2 + 30 + 4), 0));
  // Both rows plus 2 of padding above and below each: 30 + 50 + 8 = 88.
  EXPECT_EQ(table.TableHeight(), 30 + 50 + 8);

  third.SetActive(false);
  table.Reposition();
  // Only the first row is left: its taller cell of 30 plus 4 of padding.
  EXPECT_EQ(table.TableHeight(), 34);
}

}  // namespace
