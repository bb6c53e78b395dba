#pragma once
// UIEventListener: callbacks for the touch messages its object receives, for code that watches an
// object without a component class of its own.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

class UIEventListener : public engine::Behaviour {
  ENGINE_COMPONENT(UIEventListener, engine::Behaviour)

 public:
  using VoidDelegate = std::function<void(engine::GameObject*)>;
  using BoolDelegate = std::function<void(engine::GameObject*, bool)>;
  using VectorDelegate = std::function<void(engine::GameObject*, engine::Vector2)>;
  using ObjectDelegate = std::function<void(engine::GameObject*, engine::GameObject*)>;
  using KeyDelegate = std::function<void(engine::GameObject*, int)>;

  UIEventListener() = default;
  // A copy starts without callbacks: they belong to whoever installed them on the original.
  UIEventListener(const UIEventListener& other) : Behaviour(other) {}

  // The object's listener, added when it has none.
  static UIEventListener& Get(engine::GameObject& object);

  VoidDelegate onClick, onDoubleClick, onDragStart, onDragEnd, onSubmit;
  BoolDelegate onHover, onPress, onSelect;
  VectorDelegate onDrag;
  ObjectDelegate onDragOver, onDragOut, onDrop;
  KeyDelegate onKey;

  void OnClick();
  void OnDoubleClick();
  void OnSubmit();
  void OnHover(bool isOver);
  void OnPress(bool isPressed);
  void OnSelect(bool selected);
  void OnDragStart();
  void OnDrag(engine::Vector2 delta);
  void OnDragOver(engine::GameObject* dragged);
  void OnDragOut(engine::GameObject* dragged);
  void OnDragEnd();
  void OnDrop(engine::GameObject* dragged);
  void OnKey(int key);

  ENGINE_METHODS(OnClick, OnDoubleClick, OnSubmit, OnHover, OnPress, OnSelect, OnDragStart, OnDrag,
                 OnDragOver, OnDragOut, OnDragEnd, OnDrop, OnKey)
};
