#pragma once
// UISlider: a progress bar the player sets by touching or dragging along it: the value follows the
// touch's place across the background widget (left to right, or bottom to top for the vertical
// directions). Needs a collider on its object to catch the touch.
#include "engine/core/Vector2.h"
#include "engine/ui/UIProgressBar.h"

class UISlider : public UIProgressBar {
  ENGINE_COMPONENT(UISlider, UIProgressBar)

 public:
  ENGINE_METHODS(OnPress, OnDrag)

  void OnPress(bool pressed);
  void OnDrag(engine::Vector2 delta);

 private:
  void FollowTouch();
};
