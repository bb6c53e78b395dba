/*
 * Tracks a button's state and paints it onto a target object. The input handlers check isEnabled
 * and pass a state to SetState, which records it and has Show write the matching colour and sprite
 * name. Init captures the target's own look as the normal one, so it has to run before the first
 * paint. UIButtonExt puts a check of the recorded state in front of the same handlers.
 */
#include "engine/ui/UIButton.h"

#include "engine/physics/Collider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"

// The collider cache is left out, so a copy looks up the collider on its own object. initDone_
// travels with the captured colour and sprite, so a copy of a hovered button does not take the
// hover tint for its normal look.
UIButton::UIButton(const UIButton& other)
    : Behaviour(other),
      tweenTarget(other.tweenTarget),
      hover(other.hover),
      pressed(other.pressed),
      disabledColor(other.disabledColor),
      dragHighlight(other.dragHighlight),
      hoverSprite(other.hoverSprite),
      pressedSprite(other.pressedSprite),
      disabledSprite(other.disabledSprite),
      onClick(other.onClick),
      normalSprite_(other.normalSprite_),
      defaultColor_(other.defaultColor_),
      initDone_(other.initDone_) {}

void UIButton::Init() {
  if (initDone_) return;
  initDone_ = true;
  if (!tweenTarget) tweenTarget = &gameObject();
  if (auto* w = tweenTarget->GetComponent<UIWidget>()) defaultColor_ = w->color();
  // A normal sprite name that is already set wins over the one the target shows.
  if (auto* s = tweenTarget->GetComponent<UISprite>(); s != nullptr && normalSprite_.empty()) {
    normalSprite_ = s->spriteName();
  }
}

void UIButton::Awake() {
  Init();
}

void UIButton::OnEnable() {
  SetState(isEnabled() ? State::Normal : State::Disabled);
}

void UIButton::OnDisable() {
  // Show rather than SetState, so state_ keeps its value. Before Init there is no captured look to
  // put back.
  if (initDone_) Show(State::Normal);
}

engine::Collider* UIButton::OwnCollider() const {
  const uint32_t version = gameObject().componentsVersion();
  // A lookup that finds no collider is cached too, until the object's components change.
  if (version != colliderVersion_) {
    collider_ = GetComponent<engine::Collider>();
    colliderVersion_ = version;
  }
  return collider_.get();
}

bool UIButton::isEnabled() const {
  if (!enabled()) return false;
  auto* collider = OwnCollider();
  return collider == nullptr || collider->enabled();
}

void UIButton::set_isEnabled(bool value) {
  if (isEnabled() == value) return;
  // With a collider, only the collider is switched and the component's own enabled flag is left as
  // it is.
  if (auto* collider = OwnCollider()) {
    collider->set_enabled(value);
  } else {
    set_enabled(value);
  }
  SetState(value ? State::Normal : State::Disabled);
}

void UIButton::set_normalSprite(std::string_view name) {
  Init();
  normalSprite_.assign(name);
  if (state_ == State::Normal) Show(State::Normal);
}

void UIButton::set_defaultColor(const engine::Color& value) {
  // Init must come first, or a later Init would overwrite this colour with the widget's current
  // one.
  Init();
  defaultColor_ = value;
  if (state_ == State::Normal) Show(State::Normal);
}

void UIButton::SetState(State state, bool /*immediate*/) {
  Init();
  state_ = state;
  Show(state);
}

void UIButton::Show(State state) {
  engine::GameObject* target = tweenTarget.get();
  if (target == nullptr) return;
  if (auto* w = target->GetComponent<UIWidget>()) {
    switch (state) {
      case State::Normal:
        w->set_color(defaultColor_);
        break;
      case State::Hover:
        w->set_color(hover);
        break;
      case State::Pressed:
        w->set_color(pressed);
        break;
      case State::Disabled:
        w->set_color(disabledColor);
        break;
    }
  }
  if (auto* s = target->GetComponent<UISprite>()) {
    // States without a sprite of their own fall back to the normal one; if that is empty too, the
    // target keeps the sprite it has.
    const std::string* name = &normalSprite_;
    if (state == State::Hover && !hoverSprite.empty()) name = &hoverSprite;
    if (state == State::Pressed && !pressedSprite.empty()) name = &pressedSprite;
    if (state == State::Disabled && !disabledSprite.empty()) name = &disabledSprite;
    if (!name->empty()) s->set_spriteName(*name);
  }
}

void UIButton::OnHover(bool isOver) {
  if (isEnabled()) SetState(isOver ? State::Hover : State::Normal);
}

void UIButton::OnPress(bool isPressed) {
  if (isEnabled()) SetState(isPressed ? State::Pressed : State::Normal);
}

void UIButton::OnClick() {
  // A click that arrives while current is still set, such as one raised from inside an onClick
  // callback, is dropped.
  if (current != nullptr || !isEnabled()) return;
  current = this;
  EventDelegate::Execute(onClick);
  current = nullptr;
}

void UIButton::OnDragOver(engine::GameObject* /*dragged*/) {
  if (!isEnabled()) return;
  UICamera::MouseOrTouch* touch = UICamera::currentTouch;
  // Without dragHighlight, only a touch that was pressed on this very object shows the button as
  // pressed again when it is dragged back.
  if (dragHighlight || (touch != nullptr && touch->pressed.get() == &gameObject()))
    SetState(State::Pressed);
}

void UIButton::OnDragOut(engine::GameObject* /*dragged*/) {
  if (isEnabled()) SetState(State::Normal);
}

// The base handlers look at isEnabled, which can be true while the state is Disabled, for instance
// after a direct SetState(State::Disabled). These overrides check the state as well, so hovering
// or pressing does not replace the disabled look.
void UIButtonExt::OnHover(bool isOver) {
  if (state() != State::Disabled) UIButton::OnHover(isOver);
}
void UIButtonExt::OnPress(bool isPressed) {
  if (state() != State::Disabled) UIButton::OnPress(isPressed);
}
void UIButtonExt::OnClick() {
  if (state() != State::Disabled) UIButton::OnClick();
}
void UIButtonExt::OnDragOver(engine::GameObject* dragged) {
  if (state() != State::Disabled) UIButton::OnDragOver(dragged);
}
void UIButtonExt::OnDragOut(engine::GameObject* dragged) {
  if (state() != State::Disabled) UIButton::OnDragOut(dragged);
}
