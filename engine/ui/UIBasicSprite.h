#pragma once
// UIBasicSprite: what sprites and textures share: how the image fills the rectangle (simple,
// sliced, tiled, filled), the fill of a filled sprite, and mirroring.
#include "engine/ui/UIWidget.h"

class UIBasicSprite : public UIWidget {
  ENGINE_COMPONENT(UIBasicSprite, UIWidget)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
  enum class FillDirection {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

  Type type() const { return type_; }
  void set_type(Type value);
  FillDirection fillDirection() const { return fillDirection_; }
  void set_fillDirection(FillDirection value);
  // Clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float value);
  bool invert() const { return invert_; }
  void set_invert(bool value);
  Flip flip() const { return flip_; }
  void set_flip(Flip value);

 protected:
  UIBasicSprite() = default;

 private:
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Radial360;
  float fillAmount_ = 1.0f;
  bool invert_ = false;
  Flip flip_ = Flip::Nothing;
};
