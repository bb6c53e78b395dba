#include "ui/UIArrange.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

using Type = UIArrange::ArrangeType;
using Dir = UIArrange::ArrangeDirection;

struct Case {
  const char* what;
  Type type;
  Dir direction;
  int areaW, areaH;
  std::vector<engine::Vector2> childSizes;
  std::function<void(UIArrange&)> settings;
  std::vector<engine::Vector2> expected;  // local x, y of each child
};

class UIArrangeTest : public ::testing::Test {
 protected:
  // A reference widget of the area's size with the children, laid out on the first frame.
  UIArrange& Make(const Case& c) {
    engine::GameObject& object = ui_.Object("Arrange");
    UIWidget& area = object.AddComponent<UIWidget>();
    area.SetDimensions(c.areaW, c.areaH);
    UIArrange& arrange = object.AddComponent<UIArrange>();
    arrange.m_ArrangeType = c.type;
    arrange.m_ArrangeDirection = c.direction;
    int i = 0;
    for (engine::Vector2 size : c.childSizes) {
      UIWidget& w =
          ui_.Widget<UIWidget>("C" + std::to_string(i++), {0, 7}, static_cast<int>(size.x),
                               static_cast<int>(size.y), 0, &object.transform());
      arrange.m_ChildOrderArray.emplace_back(w.gameObject());
    }
    if (c.settings) c.settings(arrange);
    return arrange;
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
};

TEST_F(UIArrangeTest, ChildrenLandWhereTheSpacingAndDirectionPutThem) {
  const std::vector<engine::Vector2> three{{100, 50}, {100, 50}, {100, 50}};
  const std::vector<engine::Vector2> two{{100, 50}, {100, 50}};
  const Case cases[] = {
      {"spread left to right",
       Type::Horizontal,
       Dir::Left2Right,
       600,
       100,
       three,
       nullptr,
       {{-250, 0}, {0, 0}, {250, 0}}},
      {"spread with space at the ends",
       Type::Horizontal,
       Dir::Left2Right,
       600,
       100,
       three,
       [](UIArrange& a) { a.m_IncludeSpaceBeginEnd = true; },
       {{-200, 0}, {0, 0}, {200, 0}}},
      {"right to left within margins",
       Type::Horizontal,
       Dir::Right2Left,
       600,
       100,
       three,
       [](UIArrange& a) {
         a.m_LeftRightMargin = {20, 40};
       },
       {{210, 0}, {-10, 0}, {-230, 0}}},
      {"fixed spacing top to bottom",
       Type::Vertical,
       Dir::Top2Bottom,
       100,
       400,
       two,
       [](UIArrange& a) {
         a.m_Orderly = true;
         a.m_OrderlySpace = 10;
       },
       {{0, 175}, {0, 115}}},
      {"fixed spacing centred vertically",
       Type::Vertical,
       Dir::Center,
       100,
       400,
       two,
       [](UIArrange& a) {
         a.m_Orderly = true;
         a.m_OrderlySpace = 10;
       },
       {{0, 35}, {0, -25}}},
      {"fixed spacing centred horizontally",
       Type::Horizontal,
       Dir::Center,
       600,
       100,
       three,
       [](UIArrange& a) {
         a.m_Orderly = true;
         a.m_OrderlySpace = 10;
       },
       {{-115, 0}, {-5, 0}, {105, 0}}},
      {"bottom to top",
       Type::Vertical,
       Dir::Bottom2Top,
       100,
       400,
       two,
       nullptr,
       {{0, -175}, {0, 175}}},
      {"locked y keeps its own",
       Type::Horizontal,
       Dir::Left2Right,
       600,
       100,
       three,
       [](UIArrange& a) { a.m_LockY = true; },
       {{-250, 7}, {0, 7}, {250, 7}}},
      {"one child, space at the ends: spacing 0, starts at the margin",
       Type::Horizontal,
       Dir::Left2Right,
       600,
       100,
       {{100, 50}},
       [](UIArrange& a) {
         a.m_IncludeSpaceBeginEnd = true;
         a.m_LeftRightMargin = {20, 0};
       },
       {{-230, 0}}},
      {"one child centred, pivot top left",
       Type::Horizontal,
       Dir::Left2Right,
       600,
       100,
       {{100, 50}},
       [](UIArrange& a) {
         a.m_CenterByChildCountOne = true;
         a.m_RelativeWidget->set_rawPivot(UIWidget::Pivot::TopLeft);
       },
       {{300, 7}}},
  };
  for (const Case& c : cases) {
    UIArrange& arrange = Make(c);
    h_.Frames(1);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      engine::Vector3 p = arrange.m_ChildOrderArray[i]->transform().localPosition();
      EXPECT_NEAR(p.x, c.expected[i].x, 1e-3f) << c.what << ", child " << i;
      EXPECT_NEAR(p.y, c.expected[i].y, 1e-3f) << c.what << ", child " << i;
    }
    engine::Destroy(arrange.gameObject());
    h_.Frames(1);
  }
}

TEST_F(UIArrangeTest, OnlyInactiveChildrenAndActiveOnlyMoveNothing) {
  UIArrange& arrange =
      Make({"", Type::Horizontal, Dir::Left2Right, 600, 100, {{100, 50}, {100, 50}}, nullptr, {}});
  for (auto& child : arrange.m_ChildOrderArray) child->SetActive(false);
  h_.Frames(1);
  arrange.UpdateArrange(true);
  for (auto& child : arrange.m_ChildOrderArray)
    EXPECT_EQ(child->transform().localPosition(), engine::Vector3(0, 7, 0));
  arrange.SetActiveAndArrange({1});
  EXPECT_FALSE(arrange.GetChildObject(0)->activeSelf());
  EXPECT_EQ(arrange.GetChildObject(1)->transform().localPosition().x, -250.0f);
}

TEST_F(UIArrangeTest, TheLayoutFollowsTheReferenceWidgetsSize) {
  UIArrange& arrange =
      Make({"", Type::Horizontal, Dir::Left2Right, 600, 100, {{100, 50}, {100, 50}}, nullptr, {}});
  h_.Frames(1);
  EXPECT_EQ(arrange.GetChildObject(1)->transform().localPosition().x, 250.0f);
  arrange.m_RelativeWidget->SetDimensions(400, 100);
  h_.Frames(1);
  EXPECT_EQ(arrange.GetChildObject(1)->transform().localPosition().x, 150.0f);
  EXPECT_EQ(arrange.Width(), 400);
}

TEST_F(UIArrangeTest, WithoutAWidgetTheCameraGivesTheArea) {
  engine::GameObject& object = ui_.Object("Arrange");
  UIArrange& arrange = object.AddComponent<UIArrange>();
  arrange.m_LeftRightMargin = {40, 0};
  h_.Frames(1);
  EXPECT_EQ(arrange.Width(), 1400);
  EXPECT_EQ(arrange.Height(), 960);
}

}  // namespace
