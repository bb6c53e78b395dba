#pragma once
// UIButton: a clickable object with four looks (normal, hover, pressed, disabled) shown on its
// target widget by colour and, when the target is a sprite, by sprite name. A click runs onClick
// while UIButton::current is the button. Looks change at once.
//
// A button is enabled while the component is and its collider (if any) is; set_isEnabled switches
// the collider.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"

namespace engine {
class Collider;
}

class UIButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIButton, engine::Behaviour)

 public:
  enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

  // The button whose click list runs now.
  static inline UIButton* current = nullptr;

  UIButton() = default;
  UIButton(const UIButton& other);

  // The object whose widget shows the looks (the button's own object when unset).
  engine::Ref<engine::GameObject> tweenTarget;
  engine::Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1.0f};
  engine::Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1.0f};
  engine::Color disabledColor = engine::Color::grey;
  // A drag that comes back over the button shows it pressed also when another object was pressed.
  bool dragHighlight = false;
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  std::vector<EventDelegate> onClick;

  const std::string& normalSprite() const { return normalSprite_; }
  void set_normalSprite(std::string_view name);
  State state() const { return state_; }
  void SetState(State state, bool immediate = true);
  bool isEnabled() const;
  void set_isEnabled(bool value);
  // The target's colour in the normal state.
  const engine::Color& defaultColor() const { return defaultColor_; }
  void set_defaultColor(const engine::Color& value);

  virtual void OnHover(bool isOver);
  virtual void OnPress(bool isPressed);
  virtual void OnClick();
  virtual void OnDragOver(engine::GameObject* dragged);
  virtual void OnDragOut(engine::GameObject* dragged);

  ENGINE_OPTIONAL_REFS(tweenTarget, onClick)
  ENGINE_METHODS(OnHover, OnPress, OnClick, OnDragOver, OnDragOut)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  void Show(State state);
  // The object's collider, looked up again only when its components change: card widgets switch
  // their buttons on every set-up. A copy starts without the cache.
  engine::Collider* OwnCollider() const;

  std::string normalSprite_;
  engine::Color defaultColor_ = engine::Color::white;
  State state_ = State::Normal;
  bool initDone_ = false;
  mutable engine::Ref<engine::Collider> collider_;
  mutable uint32_t colliderVersion_ = UINT32_MAX;
};

// UIButtonExt: a button that ignores hover, press, click and drags over and out while disabled.
class UIButtonExt : public UIButton {
  ENGINE_COMPONENT(UIButtonExt, UIButton)

 public:
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDragOver(engine::GameObject* dragged) override;
  void OnDragOut(engine::GameObject* dragged) override;
};
