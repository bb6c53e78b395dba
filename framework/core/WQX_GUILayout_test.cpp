#include "framework/core/WQX_GUILayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/imgui/GUI.h"

namespace {

using Kind = engine::GUIControl::Kind;

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GUI::Reset();
    WQX_GUILayout::ComboBox::forceToUnShow = false;
    WQX_GUILayout::ComboBox::useControlID = -1;
  }
  void TearDown() override { engine::GUI::Reset(); }

  // One GUI pass drawing both boxes; returns their selections.
  std::pair<int, int> Pass() {
    std::pair<int, int> selected;
    engine::GUI::RunPass([&] {
      selected.first = first.List({10, 20, 100, 30}, "Server", items, style);
      selected.second = second.List({200, 20, 80, 30}, "Language", languages, style);
    });
    return selected;
  }
  int Count(Kind kind) const {
    int n = 0;
    for (const auto& control : engine::GUI::lastPass()) n += control.kind == kind ? 1 : 0;
    return n;
  }

  const std::vector<std::string> items{"Live", "Staging", "Local"};
  const std::vector<std::string> languages{"English", "Korean"};
  engine::GUIStyle style{"list", 24.0f};
  WQX_GUILayout::ComboBox first;
  WQX_GUILayout::ComboBox second;
};

TEST_F(ComboBoxTest, AnOpenBoxListsItsItemsInAScrollViewBelowTheButton) {
  Pass();
  EXPECT_EQ(Count(Kind::ScrollView), 0);
  engine::GUI::Click("Server");
  Pass();
  ASSERT_EQ(Count(Kind::ScrollView), 1);
  const engine::GUIControl* view = nullptr;
  const engine::GUIControl* grid = nullptr;
  for (const auto& control : engine::GUI::lastPass()) {
    if (control.kind == Kind::ScrollView) view = &control;
    if (control.kind == Kind::SelectionGrid) grid = &control;
  }
  ASSERT_NE(view, nullptr);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(view->rect, engine::Rect(10, 50, 140, 200));  // 1.4 times as wide as the area, 200 high
  EXPECT_EQ(grid->items, items);
  EXPECT_FLOAT_EQ(grid->rect.height, 8 * 24.0f);  // item height times (items + 5)
  EXPECT_FLOAT_EQ(grid->rect.width, 100.0f);
}

TEST_F(ComboBoxTest, AChoiceIsKeptAndClosesTheList) {
  engine::GUI::Click("Server");
  Pass();
  engine::GUI::Click("Local");
  EXPECT_EQ(Pass().first, 2);
  EXPECT_EQ(first.GetSelectedItemIndex(), 2);
  Pass();
  EXPECT_EQ(Count(Kind::ScrollView), 0);
}

TEST_F(ComboBoxTest, OpeningAnotherBoxClosesTheOpenOne) {
  engine::GUI::Click("Server");
  Pass();
  engine::GUI::Click("Language");
  Pass();  // both show in this pass; the first closes on its next one
  Pass();
  ASSERT_EQ(Count(Kind::ScrollView), 1);
  for (const auto& control : engine::GUI::lastPass()) {
    if (control.kind == Kind::SelectionGrid) {
      EXPECT_EQ(control.items, languages);
    }
  }
}

}  // namespace
