/*
 * Drives a slider by writing UICamera::lastWorldPosition and calling its handlers directly, so no
 * real touch is needed.
 */
#include "engine/ui/UISlider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace {

TEST(UISliderTest, TheValueFollowsTheTouchAlongTheBar) {
  engine::testing::Harness h;
  engine::GameObject& object = engine::GameObject::Create("Slider");
  object.transform().set_localPosition({100, 50, 0});
  UIWidget& bar = object.AddComponent<UIWidget>();
  bar.SetDimensions(200, 20);
  UISlider& slider = object.AddComponent<UISlider>();
  slider.backgroundWidget = &bar;
  struct Case {
    UISlider::FillDirection direction;
    float x;
    float value;
  };
  using D = UISlider::FillDirection;
  // The bar is 200 wide around x 100 and spans 0 to 200: x 50 is a quarter from the left and three
  // quarters from the right, while 250 and -40 lie past the ends and give 1 and 0.
  const Case cases[] = {{D::LeftToRight, 0, 0},      {D::LeftToRight, 50, 0.25f},
                        {D::LeftToRight, 100, 0.5f}, {D::LeftToRight, 250, 1},
                        {D::LeftToRight, -40, 0},    {D::RightToLeft, 50, 0.75f}};
  for (const Case& c : cases) {
    slider.fillDirection = c.direction;
    UICamera::lastWorldPosition = {c.x, 50, 0};
    slider.OnPress(true);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << c.x;
  }
  slider.fillDirection = D::LeftToRight;
  UICamera::lastWorldPosition = {180, 50, 0};
  // The delta has no effect: the position alone gives 180 / 200 = 0.9.
  slider.OnDrag({5, 0});
  EXPECT_FLOAT_EQ(slider.value(), 0.9f);
}

}  // namespace
