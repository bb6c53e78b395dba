#pragma once
// UIPlayAnimation: plays a clip of an animation component when its object is clicked (or pressed),
// or when Play is called, and runs onFinished when the clip has played. A missing animation or clip
// counts as played at once.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"

namespace engine {
class Animation;
}

class UIPlayAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(UIPlayAnimation, engine::Behaviour)

 public:
  enum class Trigger { OnClick = 0, OnPressTrue = 1, OnPressFalse = 2, Manual = 3 };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  static inline UIPlayAnimation* current = nullptr;

  // The animation (the object's own, or the first under it, when not set).
  engine::Ref<engine::Animation> target;
  std::string clipName;
  Trigger trigger = Trigger::OnClick;
  Direction playDirection = Direction::Forward;
  std::vector<EventDelegate> onFinished;

  void Play(bool forward);

  void OnClick();
  void OnPress(bool isPressed);
  ENGINE_METHODS(OnClick, OnPress)
  ENGINE_OPTIONAL_REFS(target, onFinished)

 private:
  void Finished();
  bool forward_ = true;
};
