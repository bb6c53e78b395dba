#pragma once
// UIStretch: sizes the widget on its object (or, without one, the object's scale) to its container:
// a widget, a panel's visible area, or without either the screen as the UI root sees it. The size
// is the container's times relativeSize, less borderPadding on each side.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class UIStretch : public engine::Behaviour {
  ENGINE_COMPONENT(UIStretch, engine::Behaviour)

 public:
  enum class Style {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
    BasedOnHeight = 4,
    FillKeepingRatio = 5,
    FitInternalKeepingRatio = 6
  };

  engine::Ref<engine::GameObject> container;
  Style style = Style::None;
  bool runOnlyOnce = true;
  engine::Vector2 relativeSize{1.0f, 1.0f};
  engine::Vector2 initialSize{1.0f, 1.0f};
  engine::Vector2 borderPadding;

  // Applies the stretch now.
  void Stretch();

  ENGINE_OPTIONAL_REFS(container)

 protected:
  void Start() override { Stretch(); }
  void Update() override;
};
