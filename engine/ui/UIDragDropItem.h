#pragma once
// UIDragDropItem: an item that can be picked up and dropped on another object. A drag that the
// restriction allows (Horizontal or Vertical: mostly along that axis; PressAndHold: only after
// pressAndHoldDelay of pressing) starts StartDragging, which moves the item itself or, with
// cloneOnDrag, a copy; the dragged object's collider is off meanwhile so the surface below can be
// found. At release OnDragDropRelease gets the object under the touch (or none). Subclasses
// override the steps and call the base step after their own work; a StartDragging that does not
// call the base refuses the drag.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIConstants.h"

class UIDragDropItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIDragDropItem, engine::Behaviour)

 public:
  enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

  Restriction restriction = Restriction::None;
  bool cloneOnDrag = false;
  float pressAndHoldDelay = 1.0f;
  bool interactable = true;

  // The object being dragged (the item or its copy), none when no drag runs.
  engine::GameObject* dragged() const { return dragged_.get(); }
  bool isDragging() const { return dragging_; }

  void OnPress(bool pressed);
  void OnDragStart();
  virtual void OnDrag(engine::Vector2 delta);
  void OnDragEnd();
  ENGINE_METHODS(OnPress, OnDragStart, OnDrag, OnDragEnd)

 protected:
  virtual void StartDragging();
  virtual void OnDragDropStart();
  virtual void OnDragDropMove(engine::Vector2 screenDelta);
  virtual void OnDragDropRelease(engine::GameObject* surface);
  virtual void OnDragDropEnd() {}

 private:
  engine::Ref<engine::GameObject> dragged_;
  float pressTime_ = 0.0f;
  bool dragging_ = false;
};
