/*
 * Builds tweens that drive one value of a widget or label through two lambdas, one reading it and
 * one writing it. The forms without a start value build the tween and set its target; the forms
 * with one call those and then fix the start. The caller gets the tween back to add an ease or
 * delay, or to place it in a sequence.
 */
#include "engine/tween/ShortcutExtentionYarrow.h"

#include "engine/core/Mathf.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

using engine::Color;
using engine::Tweener;
using engine::Tweens;

// The lambdas hold the widget by pointer: the widget is the tween's target, and a tween whose
// target is gone is killed before it steps again.

Tweener<float>& ShortcutExtentionYarrow::DOFade(UIWidget& widget, float endValue, float duration) {
  UIWidget* w = &widget;
  // Clamping the end changes the whole fade: 1.5 becomes 1, so a linear fade from 0 stands at 0.5
  // halfway, not 0.75.
  auto& tween = Tweens::To<float>([w] { return w->alpha(); }, [w](float a) { w->set_alpha(a); },
                                  engine::Mathf::Clamp01(endValue), duration);
  // Without a target, targetLost() stays false and the lambdas would go on using w after the
  // widget is destroyed.
  tween.SetTarget(w);
  return tween;
}

Tweener<Color>& ShortcutExtentionYarrow::DOColor(UIWidget& widget, const Color& endValue,
                                                 float duration) {
  UIWidget* w = &widget;
  auto& tween = Tweens::To<Color>([w] { return w->color(); }, [w](Color c) { w->set_color(c); },
                                  endValue, duration);
  tween.SetTarget(w);
  return tween;
}

Tweener<Color>& ShortcutExtentionYarrow::DOColor(UIWidget& widget, const Color& startValue,
                                                 const Color& endValue, float duration) {
  return DOColor(widget, endValue, duration).SetStartValue(startValue);
}

engine::TextTweener& ShortcutExtentionYarrow::DOText(UILabel& label, std::string endValue,
                                                     float duration, bool richTextEnabled,
                                                     engine::ScrambleMode scrambleMode,
                                                     std::string scrambleChars) {
  UILabel* l = &label;
  // The getter runs in TextTweener::Startup, after any delay, so text set on the label before then
  // is what the tween starts from.
  auto& tween = Tweens::ToText([l] { return l->text(); },
                               [l](std::string text) { l->set_text(text); }, std::move(endValue),
                               duration, richTextEnabled, scrambleMode, std::move(scrambleChars));
  // SetTarget returns a plain Tween&, so the TextTweener is returned separately to keep
  // SetStartValue within the caller's reach.
  tween.SetTarget(l);
  return tween;
}

Tweener<int>& ShortcutExtentionYarrow::DOHeight(UIWidget& widget, int endValue, float duration) {
  UIWidget* w = &widget;
  auto& tween = Tweens::To<int>([w] { return w->height(); }, [w](int h) { w->set_height(h); },
                                endValue, duration);
  tween.SetTarget(w);
  return tween;
}

Tweener<int>& ShortcutExtentionYarrow::DOHeight(UIWidget& widget, int startValue, int endValue,
                                                float duration) {
  return DOHeight(widget, endValue, duration).SetStartValue(startValue);
}

Tweener<int>& ShortcutExtentionYarrow::DOWidth(UIWidget& widget, int endValue, float duration) {
  UIWidget* w = &widget;
  auto& tween = Tweens::To<int>([w] { return w->width(); }, [w](int width) { w->set_width(width); },
                                endValue, duration);
  tween.SetTarget(w);
  return tween;
}

// The argument count picks the form, with the start before the end: 10, 105 runs from 10 to 105 in
// whole units, showing 58 halfway.
Tweener<int>& ShortcutExtentionYarrow::DOWidth(UIWidget& widget, int startValue, int endValue,
                                               float duration) {
  return DOWidth(widget, endValue, duration).SetStartValue(startValue);
}
