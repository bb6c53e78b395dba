#pragma once
// UIEventTrigger: event lists run by the touch messages its object receives (bound in templates or
// added by code). UIEventTrigger::current is the trigger whose list runs.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"

class UIEventTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(UIEventTrigger, engine::Behaviour)

 public:
  static inline UIEventTrigger* current = nullptr;

  std::vector<EventDelegate> onHoverOver, onHoverOut, onPress, onRelease, onSelect, onDeselect,
      onClick, onDoubleClick, onDragStart, onDragEnd, onDragOver, onDragOut, onDrag;

  void OnHover(bool isOver);
  void OnPress(bool isPressed);
  void OnSelect(bool selected);
  void OnClick();
  void OnDoubleClick();
  void OnDragStart();
  void OnDragEnd();
  void OnDragOver(engine::GameObject* dragged);
  void OnDragOut(engine::GameObject* dragged);
  void OnDrag(engine::Vector2 delta);

  ENGINE_OPTIONAL_REFS(onHoverOver, onHoverOut, onPress, onRelease, onSelect, onDeselect, onClick,
                       onDoubleClick, onDragStart, onDragEnd, onDragOver, onDragOut, onDrag)
  ENGINE_METHODS(OnHover, OnPress, OnSelect, OnClick, OnDoubleClick, OnDragStart, OnDragEnd,
                 OnDragOver, OnDragOut, OnDrag)

 private:
  void Run(std::vector<EventDelegate>& list);
};
