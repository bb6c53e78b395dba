#pragma once
// SpringPanel: moves a scroll view's panel toward a target by a spring on the toolkit clock,
// shifting the clip offset the other way so the view stays in place. Within a squared distance of
// UIConstants::kSpringSnapSquared it snaps, switches itself off, calls onFinished and then runs the
// one-shot list onFinishedMulti.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventDelegate.h"

class UIPanel;
class UIScrollView;

class SpringPanel : public engine::Behaviour {
  ENGINE_COMPONENT(SpringPanel, engine::Behaviour)

 public:
  static inline SpringPanel* current = nullptr;

  engine::Vector3 target;
  float strength = 10.0f;
  std::function<void()> onFinished;
  std::function<void()> onUpdating;
  std::vector<EventDelegate> onFinishedMulti;

  // Gets or adds the spring on the panel's object, aims it, clears its callbacks and enables it.
  static SpringPanel& Begin(engine::GameObject& panelObject, const engine::Vector3& position,
                            float strength);

  ENGINE_OPTIONAL_REFS(onFinishedMulti)

 protected:
  void Update() override;

 private:
  // The panel and scroll view on this object, looked up again only when its components change
  // (a moving spring runs every frame) or the spring is a copy on another object.
  void FindParts();
  engine::Ref<UIPanel> panel_;
  engine::Ref<UIScrollView> scrollView_;
  const engine::GameObject* partsOwner_ = nullptr;
  uint32_t partsVersion_ = 0;
};

// SpringPosition: moves any object toward a target position by a spring (local or world space),
// then calls onFinished and switches itself off.
class SpringPosition : public engine::Behaviour {
  ENGINE_COMPONENT(SpringPosition, engine::Behaviour)

 public:
  engine::Vector3 target;
  float strength = 10.0f;
  bool worldSpace = false;
  bool ignoreTimeScale = false;
  // Also keeps a scroll view above the object's scroll bars up to date.
  bool updateScrollView = false;
  std::function<void()> onFinished;

  static SpringPosition& Begin(engine::GameObject& object, const engine::Vector3& position,
                               float strength);

 protected:
  void Update() override;
};
