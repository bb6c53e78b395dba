#pragma once
// ShortcutExtentionYarrow: tweens of widget values through the tweening package. Each makes a tween
// from a getter and a setter on the widget, sets the widget as the tween's target (so killing the
// widget's tweens, or destroying the widget, ends them) and returns the tween.
#include <string>

#include "engine/core/Color.h"
#include "engine/tween/Tweens.h"

class UILabel;
class UIWidget;

class ShortcutExtentionYarrow {
 public:
  // Alpha to the end value, which is clamped to 0..1 first.
  static engine::Tweener<float>& DOFade(UIWidget& widget, float endValue, float duration);
  static engine::Tweener<engine::Color>& DOColor(UIWidget& widget, const engine::Color& endValue,
                                                 float duration);
  // From the given colour instead of the one the widget has at the start.
  static engine::Tweener<engine::Color>& DOColor(UIWidget& widget, const engine::Color& startValue,
                                                 const engine::Color& endValue, float duration);
  static engine::TextTweener& DOText(UILabel& label, std::string endValue, float duration,
                                     bool richTextEnabled = true,
                                     engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                                     std::string scrambleChars = {});
  static engine::Tweener<int>& DOHeight(UIWidget& widget, int endValue, float duration);
  static engine::Tweener<int>& DOHeight(UIWidget& widget, int startValue, int endValue,
                                        float duration);
  static engine::Tweener<int>& DOWidth(UIWidget& widget, int endValue, float duration);
  static engine::Tweener<int>& DOWidth(UIWidget& widget, int startValue, int endValue,
                                       float duration);
};
