#pragma once
// UIButtonScale: grows its target a little while hovered and pressed (by a scale tween).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class UIButtonScale : public engine::Behaviour {
  ENGINE_COMPONENT(UIButtonScale, engine::Behaviour)

 public:
  // Whether hovering scales any button at all.
  static inline bool g_HoverEnable = true;

  engine::Ref<engine::Transform> tweenTarget;
  engine::Vector3 hover{1.1f, 1.1f, 1.1f};
  engine::Vector3 pressed{1.05f, 1.05f, 1.05f};
  float duration = 0.2f;

  void OnHover(bool isOver);
  void OnPress(bool isPressed);
  ENGINE_METHODS(OnHover, OnPress)
  ENGINE_OPTIONAL_REFS(tweenTarget)

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Transform* Target();
  engine::Vector3 scale_ = engine::Vector3::one;
  bool started_ = false;
  bool hovered_ = false;
};
