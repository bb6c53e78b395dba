/*
 * Holds the setters for how an image fills its rectangle; each returns early on an equal value, so
 * only a real change reaches MarkAsChanged.
 */
#include "engine/ui/UIBasicSprite.h"

#include "engine/core/Mathf.h"

void UIBasicSprite::set_type(Type value) {
  if (type_ == value) return;
  type_ = value;
  MarkAsChanged();
}

void UIBasicSprite::set_fillDirection(FillDirection value) {
  if (fillDirection_ == value) return;
  fillDirection_ = value;
  MarkAsChanged();
}

void UIBasicSprite::set_fillAmount(float value) {
  // Clamped before the comparison, so setting 1.5 on a full sprite counts as no change.
  value = engine::Mathf::Clamp01(value);
  if (fillAmount_ == value) return;
  fillAmount_ = value;
  MarkAsChanged();
}

void UIBasicSprite::set_invert(bool value) {
  if (invert_ == value) return;
  invert_ = value;
  MarkAsChanged();
}

void UIBasicSprite::set_flip(Flip value) {
  if (flip_ == value) return;
  flip_ = value;
  MarkAsChanged();
}
