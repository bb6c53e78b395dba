/*
 * Holds one value in 0..1, shows it on the foreground widget and then runs onChange, so receivers
 * find the widget already up to date.
 */
#include "engine/ui/UIProgressBar.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/UIBasicSprite.h"

void UIProgressBar::set_value(float v) {
  v = engine::Mathf::Clamp01(v);
  // With 5 steps the values are quarters: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A count of 1
  // would divide by zero and so does not snap.
  if (numberOfSteps > 1)
    v = std::round(v * static_cast<float>(numberOfSteps - 1)) /
        static_cast<float>(numberOfSteps - 1);
  // Compared after snapping, so a move that stays within one step runs no receiver.
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  // While one bar's receivers run, a value set from them still reaches its widget but starts no
  // further onChange.
  if (current == nullptr) {
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
  }
}

float UIProgressBar::alpha() const {
  if (foregroundWidget) return foregroundWidget->alpha();
  if (backgroundWidget) return backgroundWidget->alpha();
  return 1.0f;
}

void UIProgressBar::set_alpha(float a) {
  if (foregroundWidget) foregroundWidget->set_alpha(a);
  if (backgroundWidget) backgroundWidget->set_alpha(a);
}

void UIProgressBar::ForceUpdate() {
  UIWidget* fg = foregroundWidget.get();
  if (fg == nullptr) return;
  auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
  if (sprite != nullptr && sprite->type() == UIBasicSprite::Type::Filled) {
    sprite->set_fillAmount(value_);
    return;
  }
  if (UIWidget* bg = backgroundWidget.get()) {
    bool horizontal =
        fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    if (horizontal) {
      fg->set_width(engine::Mathf::RoundToInt(static_cast<float>(bg->width()) * value_));
    } else {
      fg->set_height(engine::Mathf::RoundToInt(static_cast<float>(bg->height()) * value_));
    }
  }
}
