#pragma once
// UIProgressBar: a value from 0 to 1 shown by a foreground widget (a filled sprite's fill amount,
// or a width or height that is the value's share of the background's). Scroll views use progress
// bars as scroll bars.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"

class UIWidget;

class UIProgressBar : public engine::Behaviour {
  ENGINE_COMPONENT(UIProgressBar, engine::Behaviour)

 public:
  enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  static inline UIProgressBar* current = nullptr;

  engine::Ref<UIWidget> foregroundWidget;
  engine::Ref<UIWidget> backgroundWidget;
  FillDirection fillDirection = FillDirection::LeftToRight;
  // 0: any value; else the value snaps to that many steps.
  int numberOfSteps = 0;
  // Run when the value changes.
  std::vector<EventDelegate> onChange;
  // The values between which a thumb that rides the bar follows the value; beyond them it stays
  // at the bound and its owner shows the rest otherwise.
  float thumbLockMinValue = 0.0f;
  float thumbLockMaxValue = 1.0f;

  float value() const { return value_; }
  // Clamped to 0..1 (and snapped to the steps).
  void set_value(float v);
  // The alpha of the bar's widgets.
  float alpha() const;
  void set_alpha(float a);
  // Shows the value on the widgets now.
  void ForceUpdate();

  ENGINE_OPTIONAL_REFS(foregroundWidget, backgroundWidget, onChange)

 protected:
  void Start() override { ForceUpdate(); }

 private:
  float value_ = 1.0f;
};
