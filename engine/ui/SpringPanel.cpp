/*
 * Two components that ease an object towards a target a little each frame, snap onto it once close
 * enough and then switch themselves off. Begin adds or reuses the component and turns it on. The
 * panel version also shifts the panel's clipping and refreshes the scroll view as it moves.
 */
#include "engine/ui/SpringPanel.h"

#include "engine/core/Transform.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

using engine::Vector2;
using engine::Vector3;

SpringPanel& SpringPanel::Begin(engine::GameObject& panelObject, const Vector3& position,
                                float strength) {
  SpringPanel* spring = panelObject.GetComponent<SpringPanel>();
  if (spring == nullptr) spring = &panelObject.AddComponent<SpringPanel>();
  spring->target = position;
  spring->strength = strength;
  // Callbacks left from an earlier run are dropped, so set new ones after Begin returns.
  spring->onFinished = nullptr;
  spring->onUpdating = nullptr;
  spring->onFinishedMulti.clear();
  spring->set_enabled(true);
  return *spring;
}

void SpringPanel::FindParts() {
  const uint32_t version = gameObject().componentsVersion();
  // The component lookups are repeated only when the owner or its component version has changed.
  if (partsOwner_ == &gameObject() && version == partsVersion_) return;
  panel_ = GetComponent<UIPanel>();
  scrollView_ = GetComponent<UIScrollView>();
  partsOwner_ = &gameObject();
  partsVersion_ = version;
}

void SpringPanel::Update() {
  float dt = engine::RealTime::deltaTime();
  engine::Transform& t = transform();
  Vector3 before = t.localPosition();
  Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
  bool done = (after - target).sqrMagnitude() < UIConstants::kSpringSnapSquared;
  if (done) {
    after = target;
    // Switched off before the callbacks run, so one that calls Begin again leaves the spring
    // enabled.
    set_enabled(false);
  }
  t.set_localPosition(after);
  Vector3 moved = after - before;
  FindParts();
  if (UIPanel* p = panel_.get()) {
    // The clip offset moves against the panel, so the visible window stays in place while the
    // content slides: a move of 10 in x takes 10 off the offset.
    p->set_clipOffset(Vector2(p->clipOffset().x - moved.x, p->clipOffset().y - moved.y));
  }
  if (UIScrollView* view = scrollView_.get()) view->UpdateScrollbars(false);
  if (onUpdating) onUpdating();
  if (done) {
    // `current` names this spring only while its finish callbacks run.
    current = this;
    if (onFinished) {
      auto callback = onFinished;  // a callback may begin the spring again
      callback();
    }
    EventDelegate::Execute(onFinishedMulti);
    current = nullptr;
  }
}

SpringPosition& SpringPosition::Begin(engine::GameObject& object, const Vector3& position,
                                      float strength) {
  SpringPosition* spring = object.GetComponent<SpringPosition>();
  if (spring == nullptr) spring = &object.AddComponent<SpringPosition>();
  // worldSpace, ignoreTimeScale and updateScrollView are not reset here, so a reused component
  // keeps its earlier settings.
  spring->target = position;
  spring->strength = strength;
  spring->onFinished = nullptr;
  spring->set_enabled(true);
  return *spring;
}

void SpringPosition::Update() {
  float dt = ignoreTimeScale ? engine::RealTime::deltaTime() : engine::Time::deltaTime();
  engine::Transform& t = transform();
  // `target` is read in the same space, world or local, as the position chosen here.
  Vector3 before = worldSpace ? t.position() : t.localPosition();
  Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
  bool done = (after - target).sqrMagnitude() < UIConstants::kSpringSnapSquared;
  if (done) {
    after = target;
    set_enabled(false);
  }
  if (worldSpace) {
    t.set_position(after);
  } else {
    t.set_localPosition(after);
  }
  if (updateScrollView) {
    if (UIScrollView* view = gameObject().GetComponentInParent<UIScrollView>())
      view->UpdateScrollbars(true);
  }
  if (done && onFinished) {
    // Begin clears onFinished, which would destroy the function while it runs; the copy keeps it
    // alive.
    auto callback = onFinished;
    callback();
  }
}
