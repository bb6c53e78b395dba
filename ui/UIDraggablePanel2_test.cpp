#include "ui/UIDraggablePanel2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Arrangement = UIDraggablePanel2::EArrangement;

constexpr float kCell = 100.0f;

struct Options {
  Arrangement arrangement = Arrangement::Vertical;
  int lineCount = 3;
  float clipW = 300.0f;
  float clipH = 400.0f;
  bool swipe = false;
};

// A list under the UI root: its panel clips (300 x 400 by default, no soft edge) and each row is a
// 100 x 100 label with a collider. The change callback writes the row's data index as its text and
// records which rows it was asked to refresh.
class ListTest : public ::testing::Test {
 protected:
  void Make(Options o) {
    options_ = o;
    UIPanel& panel = ui_.Panel("List", 1);
    panel.set_clipping(UIPanel::Clipping::SoftClip);
    panel.set_baseClipRegion({0.0f, 0.0f, o.clipW, o.clipH});
    panel.set_clipSoftness({0.0f, 0.0f});
    panel_ = &panel;
    list_ = &panel.gameObject().AddComponent<UIDraggablePanel2>();
    list_->Arrangement = o.arrangement;
    list_->movement = o.arrangement == Arrangement::Vertical ? UIScrollView::Movement::Vertical
                                                             : UIScrollView::Movement::Horizontal;
    list_->CellWidth = kCell;
    list_->CellHeight = kCell;
    list_->LineCount = o.lineCount;
    list_->Swipe = o.swipe;
    engine::GameObject& row = ui_.Object("Row", &panel.transform());
    UILabel& label = row.AddComponent<UILabel>();
    label.SetDimensions(100, 100);
    label.set_overflowMethod(UILabel::Overflow::ClampContent);
    row.AddComponent<engine::BoxCollider>();
    label.autoResizeBoxCollider = true;
    label.ResizeCollider();
    list_->TemplatePrefab = &row;
  }

  void Init(int count) {
    list_->Init<UILabel>(
        count, [this](UIDraggablePanel2::Rows rows) { made_ += static_cast<int>(rows.size()); },
        [this](UIDraggablePanel2::Rows rows) { removed_ += static_cast<int>(rows.size()); },
        [this](UIDraggablePanel2::Rows rows) {
          ++callbacks_;
          refreshed_.clear();
          for (DP2ListItemBase* row : rows) {
            if (!row->NeedRefresh) continue;
            refreshed_.push_back(row->Index());
            row->ItemComponent<UILabel>()->set_text(std::to_string(row->Index()));
          }
        });
  }

  // The middle of the view (the panel's object is the content and moves).
  Vector2 ScreenCentre() const {
    Vector3 s = ui_.camera().WorldToScreenPoint(ui_.root().transform().position());
    return {s.x, s.y};
  }

  // How far the content has scrolled from its start along the list (positive toward the tail).
  float Scrolled() const {
    const Vector3 local = list_->transform().localPosition();
    return options_.arrangement == Arrangement::Vertical ? local.y : -local.x;
  }

  // Every row shows the item it holds at that item's own cell, every item inside the view has a
  // row, each row's neighbours are those of the pool order, and the pool keeps its size.
  void ExpectConsistent(const std::string& when) {
    const int n = list_->ItemMaxCount();
    UIDraggablePanel2::Rows rows = list_->GetList();
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->Prev, i > 0 ? rows[i - 1] : nullptr) << when << ": row " << i;
      EXPECT_EQ(rows[i]->Next, i + 1 < rows.size() ? rows[i + 1] : nullptr)
          << when << ": row " << i;
    }
    if (n >= list_->MinShowCount()) {
      EXPECT_EQ(static_cast<int>(rows.size()), list_->MinShowCount()) << when;
    }
    std::set<int> indices;
    for (DP2ListItemBase* row : rows) {
      const Vector3 at = row->Target->transform().localPosition();
      EXPECT_TRUE(indices.insert(row->Index()).second)
          << when << ": index " << row->Index() << " twice";
      if (row->Index() >= n) {
        EXPECT_EQ(at.x, UIDraggablePanel2::NOT_USE_ITEM_POSITION) << when;
        continue;
      }
      ASSERT_EQ(row->Target->GetComponent<UILabel>()->text(), std::to_string(row->Index())) << when;
      const Vector2 cell = list_->CellPosition(row->Index());
      EXPECT_EQ(at.x, cell.x) << when << ": item " << row->Index();
      EXPECT_EQ(at.y, cell.y) << when << ": item " << row->Index();
    }
    const float view =
        options_.arrangement == Arrangement::Vertical ? options_.clipH : options_.clipW;
    const float from = std::max(0.0f, Scrolled());
    const int l = options_.lineCount;
    const int first = static_cast<int>(std::floor(from / kCell));
    const int last = static_cast<int>(std::ceil((from + view) / kCell)) - 1;
    for (int line = first; line <= last; ++line) {
      for (int c = 0; c < l; ++c) {
        const int item = line * l + c;
        if (item >= n) continue;
        EXPECT_NE(list_->GetItem(item), nullptr)
            << when << ": item " << item << " is in the view but has no row";
      }
    }
  }

  // One finger drag by delta over frames, checking the list after every frame.
  void DragChecked(Vector2 delta, int frames, const std::string& what) {
    const Vector2 from = ScreenCentre();
    engine::Input::TouchDown(0, from);
    h_.Frames(1);
    for (int i = 1; i <= frames; ++i) {
      engine::Input::TouchMove(0,
                               from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
      h_.Frames(1);
      ExpectConsistent(what + ", frame " + std::to_string(i));
    }
    engine::Input::TouchUp(0);
    h_.Frames(1);
  }

  // Frames until the content stops (coast and spring), checking each one.
  void SettleChecked(const std::string& what, int maxFrames = 600) {
    Vector3 before = list_->transform().localPosition();
    for (int i = 0; i < maxFrames; ++i) {
      h_.Frames(1);
      ExpectConsistent(what + ", settling frame " + std::to_string(i));
      const Vector3 now = list_->transform().localPosition();
      if (now == before && list_->currentMomentum() == Vector3::zero) return;
      before = now;
    }
    ADD_FAILURE() << what << ": still moving after " << maxFrames << " frames";
  }

  int RowObjects() const { return list_->transform().childCount() - 1; }  // less the template

  // The cell of a view index in a vertical list, worked out here from the panel and settings of
  // now.
  Vector2 VerticalCellNow(int v) const {
    const engine::Vector4 clip = panel_->baseClipRegion();
    const Vector2 soft = panel_->clipSoftness();
    const float x0 = clip.x - (clip.z - list_->CellWidth + soft.x) * 0.5f;
    const float y0 = clip.y + (clip.w - list_->CellHeight + soft.y) * 0.5f;
    const int across = std::max(1, list_->LineCount);
    return {x0 + list_->CellWidth * static_cast<float>(v % across),
            y0 - list_->CellHeight * static_cast<float>(v / across)};
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  Options options_;
  UIPanel* panel_ = nullptr;
  UIDraggablePanel2* list_ = nullptr;
  int made_ = 0, removed_ = 0, callbacks_ = 0;
  std::vector<int> refreshed_;
};

TEST_F(ListTest, AThousandRowsDraggedEndToEndKeepThePoolAndTheRightItemInEveryRow) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  h_.Frames(2);
  ASSERT_EQ(list_->MinShowCount(), 15);  // 3 columns x (4 visible lines + 1)
  ExpectConsistent("at the start");

  // 334 lines of 100: drag the content up (toward the tail) until it rests at the end.
  const float end = 334.0f * kCell - options_.clipH;
  for (int i = 0; i < 80 && Scrolled() < end - 0.5f; ++i) {
    DragChecked({0.0f, 600.0f}, 6, "down the list, drag " + std::to_string(i));
    SettleChecked("down the list, drag " + std::to_string(i));
  }
  ASSERT_NEAR(Scrolled(), end, 0.5f);
  EXPECT_NE(list_->GetItem(999), nullptr);
  EXPECT_EQ(list_->GetItem(0), nullptr);
  for (int i = 0; i < 80 && Scrolled() > 0.5f; ++i) {
    DragChecked({0.0f, -600.0f}, 6, "up the list, drag " + std::to_string(i));
    SettleChecked("up the list, drag " + std::to_string(i));
  }
  ASSERT_NEAR(Scrolled(), 0.0f, 0.5f);
  EXPECT_NE(list_->GetItem(0), nullptr);

  // Rows were recycled, never made while scrolling.
  EXPECT_EQ(made_, 15);
  EXPECT_EQ(RowObjects(), 15);
}

TEST_F(ListTest, HeadIndexMovesBringTheItemIntoViewWithTheRightRows) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  h_.Frames(1);
  struct Case {
    const char* how;
    int head;
    float scrolledLine;  // the line at the top of the view afterwards
  };
  const Case cases[] = {
      {"force", 300, 100.0f},  {"force", 0, 0.0f},   {"top", 601, 200.0f}, {"top", 3, 1.0f},
      {"centre", 450, 147.5f}, {"adjust", 30, 7.0f}, {"adjust", 0, 0.0f},  {"force", 999, 333.0f},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.how) + " " + std::to_string(c.head);
    bool ended = false;
    auto end = [&] { ended = true; };
    const std::string how = c.how;
    if (how == "force") {
      list_->ForceHeadIndexMove(c.head);
      ended = true;
    } else if (how == "top") {
      list_->UpdateHeadIndexMoveOnTop(c.head, true, end);
    } else if (how == "centre") {
      list_->UpdateHeadIndexMoveOnCenter(c.head, false, end);
    } else {
      list_->AdjustConstrainHeadIndex(c.head, false, end);
    }
    ASSERT_TRUE(h_.RunUntil([&] { return ended; }, 600, what + " ends"));
    h_.Frames(1);
    EXPECT_NEAR(Scrolled(), c.scrolledLine * kCell, 0.5f) << what;
    ExpectConsistent(what);
  }
}

TEST_F(ListTest, CentringWhereTheListAlreadyIsStillEndsTheMove) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  int ended = 0;
  list_->UpdateHeadIndexMoveOnCenter(450, false, [&] { ++ended; });
  ASSERT_TRUE(h_.RunUntil([&] { return ended == 1; }, 600, "the first move ends"));
  list_->UpdateHeadIndexMoveOnCenter(450, false, [&] { ++ended; });
  EXPECT_EQ(ended, 2);
}

TEST_F(ListTest, SmallCountsMakeOnlyTheRowsTheyNeedAndNeverMoveThem) {
  struct Case {
    int count;
    int rows;
  };
  const Case cases[] = {{0, 0}, {5, 5}, {14, 14}, {15, 15}, {16, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Make({});
    made_ = 0;
    callbacks_ = 0;
    Init(0);
    list_->Refresh(c.count);
    EXPECT_EQ(callbacks_, 1) << "the change callback runs even for an empty pool";
    EXPECT_EQ(static_cast<int>(list_->GetList().size()), c.rows);
    EXPECT_EQ(made_, c.rows);
    EXPECT_EQ(list_->endMatrixIndex(), (c.count + 2) / 3 * 3);
    h_.Frames(1);
    ExpectConsistent("set up");
    const std::vector<int> before = [&] {
      std::vector<int> v;
      for (DP2ListItemBase* row : list_->GetList()) v.push_back(row->Index());
      return v;
    }();
    DragChecked({0.0f, 300.0f}, 3, "dragged");
    SettleChecked("dragged");
    if (c.count < 15) {
      std::vector<int> after;
      for (DP2ListItemBase* row : list_->GetList()) after.push_back(row->Index());
      EXPECT_EQ(after, before) << "rows of a list shorter than the pool never move";
    }
    list_->ItemDestroy();
    engine::Destroy(&list_->gameObject());
    h_.Frames(1);
  }
}

TEST_F(ListTest, RowsPastTheCountAreParkedAndArriveWithoutRefresh) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  list_->ForceHeadIndexMove(999);
  h_.Frames(1);
  // The last line holds item 999 and two empty cells (1000 and 1001 are past the count).
  std::vector<DP2ListItemBase*> past;
  for (DP2ListItemBase* row : list_->GetList()) {
    if (row->Index() >= 1000) past.push_back(row);
  }
  ASSERT_EQ(past.size(), 2u);
  list_->Refresh();
  for (int index : refreshed_) EXPECT_LT(index, 1000);
  for (DP2ListItemBase* row : past) {
    EXPECT_EQ(row->Target->transform().localPosition().x, UIDraggablePanel2::NOT_USE_ITEM_POSITION);
    EXPECT_EQ(row->Target->transform().localPosition().y, UIDraggablePanel2::NOT_USE_ITEM_POSITION);
  }
}

TEST_F(ListTest, AJumpMovesOneLineButReindexesEveryRowAndRefreshesOnlyChangedOnes) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  h_.Frames(1);
  list_->SetDragAmount(0.0f, 0.5f, true);  // about line 165 in one step
  EXPECT_EQ(refreshed_.size(), 15u);
  ExpectConsistent("after the jump");
  // One line further down: only the three rows that moved need new content.
  list_->MoveRelative({0.0f, kCell, 0.0f});
  EXPECT_EQ(refreshed_.size(), 3u);
  ExpectConsistent("one line on");
}

TEST_F(ListTest, ShrinkingAScrolledListReindexesAndStaysFilled) {
  struct Case {
    int to;
  };
  const Case cases[] = {{900}, {100}, {10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Make({});
    Init(0);
    list_->Refresh(1000);
    list_->ForceHeadIndexMove(600);
    h_.Frames(1);
    list_->Refresh(c.to);
    ExpectConsistent("at once");
    SettleChecked("springing back");
    list_->ItemDestroy();
    engine::Destroy(&list_->gameObject());
    h_.Frames(1);
  }
}

TEST_F(ListTest, SwipePagesWrapAtBothEndsOnlyWithInfinity) {
  for (bool infinity : {true, false}) {
    SCOPED_TRACE(infinity);
    Make({Arrangement::Horizontal, 1, 100.0f, 100.0f, true});
    list_->Infinity = infinity;
    std::vector<int> begun;
    list_->SetSwipeChangeIndexCallback([&](int index, bool begin, bool) {
      if (begin) begun.push_back(index);
    });
    Init(0);
    list_->Refresh(5);
    h_.Frames(1);
    auto settle = [&] { h_.Frames(120); };
    for (int page = 1; page <= 4; ++page) {
      list_->ScrollMoveToNextItem();
      settle();
      EXPECT_EQ(list_->RestrictHeadIDX(), page);
    }
    list_->ScrollMoveToNextItem();  // past the last page
    settle();
    EXPECT_EQ(list_->RestrictHeadIDX(), infinity ? 0 : 4);
    if (infinity) {
      EXPECT_EQ(begun.back(), 0);
      list_->ScrollMoveToPrevItem();  // before the first page
      settle();
      EXPECT_EQ(list_->RestrictHeadIDX(), 4);
      EXPECT_EQ(begun.back(), 4);
    }
    // A swipe to the left pages forward; a drag does not move the content by itself.
    const int before = list_->RestrictHeadIDX();
    const Vector2 from = ScreenCentre();
    h_.Drag(from, from + Vector2(-40.0f, 0.0f), 4);
    settle();
    EXPECT_EQ(list_->RestrictHeadIDX(), infinity ? (before + 1) % 5 : std::min(before + 1, 4));
    list_->ItemDestroy();
    engine::Destroy(&list_->gameObject());
    h_.Frames(1);
  }
}

TEST_F(ListTest, ItemDestroyHandsOverPoolAndSparesAndInitBuildsAgain) {
  Make({});
  Init(0);
  list_->Refresh(1000);
  list_->Refresh(4);  // 11 rows go to the spare stack
  EXPECT_EQ(list_->GetList().size(), 4u);
  list_->ItemDestroy();
  EXPECT_EQ(removed_, 15);
  EXPECT_TRUE(list_->GetList().empty());
  h_.Frames(1);
  EXPECT_EQ(RowObjects(), 0);
  made_ = 0;
  Init(0);
  list_->Refresh(20);
  EXPECT_EQ(made_, 15);
  h_.Frames(1);
  ExpectConsistent("built again");
}

// Rows keep their data, cells and neighbours through one-line rotations both ways, jumps, a
// shrink into the spare stack, a view that grows (so that the list makes rows while others are
// held) and a regrowth from the spares, in every arrangement.
TEST_F(ListTest, RowsStayInStepWithTheirItemsThroughRotationsJumpsAndResizes) {
  struct Layout {
    Options options;
    float grownW, grownH;  // the view after it grows
  };
  const Layout layouts[] = {
      {{Arrangement::Vertical, 3, 300.0f, 400.0f}, 300.0f, 700.0f},
      {{Arrangement::Vertical, 1, 100.0f, 300.0f}, 100.0f, 500.0f},
      {{Arrangement::Vertical, 4, 400.0f, 250.0f}, 400.0f, 460.0f},
      {{Arrangement::Horizontal, 2, 300.0f, 200.0f}, 650.0f, 200.0f},
      {{Arrangement::Horizontal, 3, 450.0f, 300.0f}, 800.0f, 300.0f},
  };
  for (const Layout& layout : layouts) {
    const Options& o = layout.options;
    const std::string name =
        std::string(o.arrangement == Arrangement::Vertical ? "vertical " : "horizontal ") +
        std::to_string(o.lineCount) + " per line";
    SCOPED_TRACE(name);
    Make(o);
    made_ = 0;
    Init(0);
    list_->Refresh(200);
    h_.Frames(1);
    ExpectConsistent("set up");
    const Vector3 line = o.arrangement == Arrangement::Vertical ? Vector3(0.0f, kCell, 0.0f)
                                                                : Vector3(-kCell, 0.0f, 0.0f);
    auto lines = [&](int count, const std::string& what) {
      for (int i = 0; i < std::abs(count); ++i) {
        list_->MoveRelative(count > 0 ? line : line * -1.0f);
        h_.Frames(1);
        ExpectConsistent(what + ", line " + std::to_string(i));
      }
    };
    auto jump = [&](int head) {
      list_->ForceHeadIndexMove(head);
      h_.Frames(1);
      ExpectConsistent("jump to " + std::to_string(head));
    };
    auto refresh = [&](int count) {
      list_->Refresh(count);
      ExpectConsistent("refresh to " + std::to_string(count));
      SettleChecked("after the refresh to " + std::to_string(count));
    };
    lines(12, "toward the tail");
    lines(-7, "toward the head");
    jump(97);
    lines(3, "on from the jump");
    jump(5);
    lines(-2, "back to the head");
    jump(150);
    refresh(40);
    refresh(200);
    const size_t before = list_->GetList().size();
    // A taller (or wider) view needs more rows while the list holds pointers to the others.
    options_.clipW = layout.grownW;
    options_.clipH = layout.grownH;
    panel_->set_baseClipRegion({0.0f, 0.0f, layout.grownW, layout.grownH});
    list_->UpdateBasePanelSize();
    refresh(199);
    ASSERT_GT(list_->GetList().size(), before) << "the grown view made more rows";
    lines(9, "in the grown view");
    jump(120);
    lines(-4, "back in the grown view");
    refresh(7);
    refresh(200);
    lines(6, "after the spares came back");

    std::set<const DP2ListItemBase*> records;
    std::set<const engine::GameObject*> objects;
    for (DP2ListItemBase* row : list_->GetList()) {
      EXPECT_TRUE(records.insert(row).second) << "a record twice in the pool";
      ASSERT_TRUE(row->Target) << "a row lost its object";
      EXPECT_TRUE(objects.insert(row->Target.get()).second) << "two rows share an object";
      EXPECT_EQ(row->Target->transform().parent(), &list_->transform());
    }
    EXPECT_EQ(made_, RowObjects()) << "every object the list made is a row of it";
    list_->ItemDestroy();
    engine::Destroy(&list_->gameObject());
    h_.Frames(1);
  }
}

TEST_F(ListTest, AScrollPlacesEveryRowInTheGridOfNowAndARowGivenAnotherObject) {
  // Rows that keep their cell through a scroll are passed over only while the grid and their
  // object are the ones they were placed with; each case changes one of them (or moves a row away
  // before a refresh) and then scrolls by a line, or refreshes.
  struct Case {
    const char* what;
    std::function<void(DP2ListItemBase& kept)> change;
    bool refresh;  // refresh instead of scrolling
  };
  const Case cases[] = {
      {"nothing changes", [](DP2ListItemBase&) {}, false},
      {"the clip region moves",
       [this](DP2ListItemBase&) {
         panel_->set_baseClipRegion({30.0f, -20.0f, 300.0f, 400.0f});
       },
       false},
      {"the clip region moves sideways",
       [this](DP2ListItemBase&) {
         panel_->set_baseClipRegion({30.0f, 0.0f, 300.0f, 400.0f});
       },
       false},
      {"the clip grows softer",
       [this](DP2ListItemBase&) {
         panel_->set_clipSoftness({8.0f, 6.0f});
       },
       false},
      {"the cells widen", [this](DP2ListItemBase&) { list_->CellWidth = 120.0f; }, false},
      {"the clip region moves and the list refreshes",
       [this](DP2ListItemBase&) {
         panel_->set_baseClipRegion({-40.0f, 10.0f, 300.0f, 400.0f});
       },
       true},
      {"the row gets another object",
       [this](DP2ListItemBase& kept) {
         engine::GameObject& other = ui_.Object("Other", &list_->transform());
         other.transform().set_localPosition({777.0f, 777.0f, 0.0f});
         kept.Target = &other;
       },
       false},
      {"the row is moved away, then the list refreshes",
       [](DP2ListItemBase& kept) {
         kept.Target->transform().set_localPosition({777.0f, 777.0f, 0.0f});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make({});
    Init(0);
    list_->Refresh(200);
    list_->ForceHeadIndexMove(60);
    h_.Frames(1);
    // Toward the tail the head line goes to the back; the row at pool position 7 keeps its cell.
    DP2ListItemBase* kept = list_->GetList()[7];
    const int keptIndex = kept->Index();
    c.change(*kept);
    if (c.refresh) {
      list_->Refresh();
    } else {
      list_->MoveRelative({0.0f, kCell, 0.0f});
    }
    h_.Frames(1);
    ASSERT_EQ(kept->Index(), keptIndex) << "the row kept its item";
    for (DP2ListItemBase* row : list_->GetList()) {
      ASSERT_LT(row->Index(), list_->ItemMaxCount());
      const Vector2 cell = list_->CellPosition(row->viewIndex);
      const Vector3 at = row->Target->transform().localPosition();
      EXPECT_EQ(at.x, cell.x) << "item " << row->Index();
      EXPECT_EQ(at.y, cell.y) << "item " << row->Index();
      const Vector2 now = VerticalCellNow(row->viewIndex);
      EXPECT_EQ(cell.x, now.x) << "item " << row->Index();
      EXPECT_EQ(cell.y, now.y) << "item " << row->Index();
    }
    list_->ItemDestroy();
    engine::Destroy(&list_->gameObject());
    h_.Frames(1);
  }
}

TEST_F(ListTest, ScrollingToTheEndOfAChangedCountReachesItsLastItemAndNeverRefreshesEmptyCells) {
  // Counts whose last line is not full: the cells past the count must arrive without NeedRefresh
  // on every scroll, and each new count moves the end the scrolling stops at.
  Make({});
  Init(0);
  std::vector<int> emptyRefreshed;
  const UIDraggablePanel2::ChangeIndexDelegate fill = list_->ChangedIndexCallback();
  list_->set_ChangedIndexCallback([&](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* row : rows) {
      if (row->NeedRefresh && row->Index() >= list_->ItemMaxCount())
        emptyRefreshed.push_back(row->Index());
    }
    fill(rows);
  });
  const Vector3 line(0.0f, kCell, 0.0f);
  for (const int count : {200, 95, 301, 50}) {
    const std::string what = "count " + std::to_string(count);
    list_->Refresh(count);
    SettleChecked(what);
    const int lines = (count + 2) / 3;
    // From wherever the last count left the content, line by line to the end and a little past.
    const int at = static_cast<int>(std::lround(Scrolled() / kCell));
    for (int i = at; i < lines + 2; ++i) {
      list_->MoveRelative(line);
      h_.Frames(1);
      ExpectConsistent(what + ", toward the end, line " + std::to_string(i));
    }
    SettleChecked(what + ", at the end");
    EXPECT_NE(list_->GetItem(count - 1), nullptr) << what << ": the last item has a row";
    for (int i = 0; i < 6; ++i) {
      list_->MoveRelative(line * -1.0f);
      h_.Frames(1);
      ExpectConsistent(what + ", back, line " + std::to_string(i));
    }
  }
  EXPECT_TRUE(emptyRefreshed.empty())
      << "a cell past the count arrived with NeedRefresh, first " << emptyRefreshed.front();
}

TEST(DP2ListItemBaseTest, ItemComponentCachesTheFirstTypeAsked) {
  engine::testing::Harness h;
  engine::GameObject& object = engine::GameObject::Create("Row");
  UILabel& label = object.AddComponent<UILabel>();
  DP2ListItemBase row(4, &object);
  EXPECT_EQ(row.Index(), 4);
  EXPECT_EQ(row.viewIndex, 4);
  EXPECT_EQ(row.ItemComponent<UILabel>(), &label);
  EXPECT_EQ(row.ItemComponent<UIWidget>(), &label) << "the cached label is a widget too";
  EXPECT_EQ(row.ItemComponent<UISprite>(), nullptr) << "the cached label is no sprite";
  row.NeedRefresh = false;
  row.set_Index(4);
  EXPECT_FALSE(row.NeedRefresh);
  row.set_Index(5);
  EXPECT_TRUE(row.NeedRefresh);
}

TEST(DP2ListItemBaseTest, ItemComponentFetchesAgainOnceTheCachedOneIsDestroyed) {
  engine::testing::Harness h;
  engine::GameObject& object = engine::GameObject::Create("Row");
  UILabel& first = object.AddComponent<UILabel>();
  DP2ListItemBase row(0, &object);
  ASSERT_EQ(row.ItemComponent<UILabel>(), &first);
  UILabel& second = object.AddComponent<UILabel>();
  EXPECT_EQ(row.ItemComponent<UILabel>(), &first) << "kept while it lives";
  engine::Destroy(&first);
  h.Frames(1);
  EXPECT_EQ(row.ItemComponent<UILabel>(), &second);
  EXPECT_EQ(row.ItemComponent<UIWidget>(), &second);
  EXPECT_EQ(row.ItemComponent<UISprite>(), nullptr);
  EXPECT_EQ(row.ItemComponent<UILabel>(), &second);
}

}  // namespace
