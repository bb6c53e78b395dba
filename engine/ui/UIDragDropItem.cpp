/*
 * Touch messages drive a drag in a fixed order: OnPress stamps the time, OnDragStart applies the
 * restriction, StartDragging picks the object and sets dragging_, OnDrag moves it and OnDragEnd
 * releases it. Moves and the end are ignored while dragging_ is false, so a drag refused at its
 * start stays without effect.
 */
#include "engine/ui/UIDragDropItem.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/RealTime.h"
#include "engine/ui/UICamera.h"

void UIDragDropItem::OnPress(bool pressed) {
  if (pressed) pressTime_ = engine::RealTime::time();
}

void UIDragDropItem::OnDragStart() {
  if (!interactable || !isActiveAndEnabled() || dragging_) return;
  engine::Vector2 total = UICamera::currentTouch != nullptr ? UICamera::currentTouch->totalDelta
                                                            : engine::Vector2::zero;
  switch (restriction) {
    case Restriction::Horizontal:
      // A total of (12, 5) passes Horizontal and fails Vertical. Equal components pass both, and
      // so does the zero used when there is no current touch.
      if (std::abs(total.x) < std::abs(total.y)) return;
      break;
    case Restriction::Vertical:
      if (std::abs(total.y) < std::abs(total.x)) return;
      break;
    case Restriction::PressAndHold:
      // The hold is tested only here, so holding longer after a refused start does not begin the
      // drag.
      if (engine::RealTime::time() - pressTime_ < pressAndHoldDelay) return;
      break;
    case Restriction::None:
      break;
  }
  StartDragging();
}

void UIDragDropItem::StartDragging() {
  if (dragging_) return;
  engine::GameObject* item = &gameObject();
  // With a copy, the original keeps its collider on, since only the dragged object's is disabled.
  if (cloneOnDrag) item = &engine::Instantiate(gameObject(), transform().parent());
  dragged_ = item;
  dragging_ = true;
  if (auto* collider = item->GetComponent<engine::Collider>()) collider->set_enabled(false);
  OnDragDropStart();
}

void UIDragDropItem::OnDragDropStart() {}

void UIDragDropItem::OnDrag(engine::Vector2 delta) {
  if (dragging_ && isActiveAndEnabled()) OnDragDropMove(delta);
}

void UIDragDropItem::OnDragDropMove(engine::Vector2 screenDelta) {
  engine::GameObject* item = dragged_.get();
  if (item == nullptr) return;
  UICamera* ui = UICamera::FindCameraForLayer(item->layer());
  engine::Camera* cam = ui != nullptr ? ui->cachedCamera() : nullptr;
  if (cam == nullptr) return;
  // Subtracting the world point of the screen's origin cancels the camera's position and leaves a
  // displacement: at 0.01 world units per pixel, 30 pixels become 0.3.
  engine::Vector3 world = cam->ScreenToWorldPoint({screenDelta.x, screenDelta.y, 0.0f}) -
                          cam->ScreenToWorldPoint(engine::Vector3::zero);
  item->transform().set_position(item->transform().position() + world);
}

void UIDragDropItem::OnDragEnd() {
  if (!dragging_) return;
  // Cleared before the release step, so overrides see isDragging() false while dragged() still
  // returns the item, until the base release clears it.
  dragging_ = false;
  OnDragDropRelease(UICamera::hoveredObject.get());
  OnDragDropEnd();
}

void UIDragDropItem::OnDragDropRelease(engine::GameObject* /*surface*/) {
  engine::GameObject* item = dragged_.get();
  if (item != nullptr) {
    if (cloneOnDrag) {
      engine::Destroy(item);
    } else if (auto* collider = item->GetComponent<engine::Collider>()) {
      collider->set_enabled(true);
    }
  }
  dragged_ = nullptr;
}
