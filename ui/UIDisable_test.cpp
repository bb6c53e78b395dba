#include "ui/UIDisable.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UIButton.h"

namespace {

using engine::Color;

class UIDisableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button_ = &ui_.Box("Button", {0, 0}, 200, 80);
    button_->gameObject().AddComponent<UIButton>();
    icon_ = &ui_.Box("Icon", {-60, 0}, 40, 40, 1, &button_->transform());
    icon_->set_color({1.0f, 0.8f, 0.6f, 1.0f});
    badge_ = &ui_.Box("Badge", {60, 0}, 40, 40, 1, &button_->transform());
    disable_ = &button_->gameObject().AddComponent<UIDisable>();
    h_.Frames(1);
  }
  bool Collider(UIWidget& w) { return w.GetComponent<engine::BoxCollider>()->enabled(); }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIWidget* button_ = nullptr;
  UIWidget* icon_ = nullptr;
  UIWidget* badge_ = nullptr;
  UIDisable* disable_ = nullptr;
};

TEST_F(UIDisableTest, GreyingHalvesTheColoursBlocksTapsAndRestoringGivesThemBack) {
  button_->set_alpha(0.8f);
  disable_->SetDisable(true);
  EXPECT_TRUE(disable_->IsDisabled());
  EXPECT_EQ(button_->color(), Color(0.5f, 0.5f, 0.5f, 0.8f));
  EXPECT_EQ(icon_->color(), Color(0.5f, 0.4f, 0.3f, 1.0f));
  EXPECT_FALSE(Collider(*button_));
  EXPECT_FALSE(Collider(*icon_));
  EXPECT_FALSE(h_.TryTap("UIRoot/Panel/Button"));

  disable_->SetDisable(false);
  EXPECT_EQ(button_->color(), Color(1.0f, 1.0f, 1.0f, 0.8f));
  EXPECT_EQ(icon_->color(), Color(1.0f, 0.8f, 0.6f, 1.0f));
  EXPECT_TRUE(Collider(*icon_));
  EXPECT_TRUE(h_.TryTap("UIRoot/Panel/Button"));
}

TEST_F(UIDisableTest, AWidgetRecolouredWhileGreyedKeepsItsColour) {
  struct Case {
    bool dontChangeAlpha;
    Color expected;
  };
  // Faded to 0.3 while greyed: only with m_DontChangeAlpha does that still count as greyed.
  const Case cases[] = {{true, {1.0f, 1.0f, 1.0f, 0.3f}}, {false, {0.5f, 0.5f, 0.5f, 0.3f}}};
  for (const Case& c : cases) {
    UIWidget& w = ui_.Widget<UIWidget>("W", {0, 0}, 10, 10);
    UIDisable& d = w.gameObject().AddComponent<UIDisable>();
    d.m_DontChangeAlpha = c.dontChangeAlpha;
    d.SetDisable(true);
    w.set_alpha(0.3f);
    d.SetDisable(false);
    EXPECT_EQ(w.color(), c.expected) << c.dontChangeAlpha;
  }
}

TEST_F(UIDisableTest, IgnoredChildrenAndIgnoredParentsAreLeftAlone) {
  disable_->m_IgnoreWidgets.emplace_back(badge_);
  disable_->m_IgnoreParents.emplace_back(icon_->gameObject());
  disable_->SetDisable(true);
  EXPECT_EQ(badge_->color(), Color::white);
  EXPECT_TRUE(Collider(*badge_));
  EXPECT_EQ(icon_->color(), Color(1.0f, 0.8f, 0.6f, 1.0f));
  disable_->SetDisable(false);
  EXPECT_EQ(badge_->color(), Color::white);
  // Never greyed: restoring again changes nothing.
  UIDisable& fresh =
      ui_.Widget<UIWidget>("Other", {0, 0}, 10, 10).gameObject().AddComponent<UIDisable>();
  fresh.SetDisable(false);
  EXPECT_FALSE(fresh.IsDisabled());
}

}  // namespace
