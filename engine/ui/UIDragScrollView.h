#pragma once
// UIDragScrollView: on the items of a scroll view (list rows), hands their presses and drags to
// the scroll view, so dragging an item drags the list.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class UIScrollView;

class UIDragScrollView : public engine::Behaviour {
  ENGINE_COMPONENT(UIDragScrollView, engine::Behaviour)

 public:
  // The scroll view (the nearest one above when not set).
  engine::Ref<UIScrollView> scrollView;

  void OnPress(bool pressed);
  void OnDrag(engine::Vector2 delta);

  ENGINE_OPTIONAL_REFS(scrollView)
  ENGINE_METHODS(OnPress, OnDrag)

 private:
  UIScrollView* View();
};
