#pragma once
// UITweener: the toolkit's tween base. After `delay` it advances a factor from 0 to 1 over
// `duration` (backwards when played in reverse), in the styles Once, Loop or PingPong, shapes it by
// the method (and the animation curve, unless switched off), and hands it to OnUpdate each frame.
// Once-style tweens end at the end value, switch themselves off and run onFinished with
// UITweener::current set. With ignoreTimeScale they run on the toolkit clock (RealTime), else on
// scaled game time.
//
// Begin<T>(object, duration, group) gets the object's tween of that class and tween group, or
// adds one, and starts it afresh: a duration of 0 or less jumps to the end at once.
#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"

class UITweener : public engine::Behaviour {
  ENGINE_COMPONENT(UITweener, engine::Behaviour)

 public:
  enum class Method {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5
  };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  static inline UITweener* current = nullptr;

  Method method = Method::Linear;
  Style style = Style::Once;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool useAnimationCurve = true;
  bool ignoreTimeScale = true;
  bool steeperCurves = false;
  float delay = 0.0f;
  float duration = 1.0f;
  int tweenGroup = 0;
  std::vector<EventDelegate> onFinished;

  float tweenFactor() const { return factor_; }
  void set_tweenFactor(float value);
  Direction direction() const { return forward_ ? Direction::Forward : Direction::Reverse; }
  // Factor units per second, negative while running in reverse.
  float amountPerDelta() const;

  void Play(bool forward = true);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle() { Play(!forward_); }
  // Back to the start of the current direction (the delay runs again).
  void ResetToBeginning();
  // Shapes the factor and applies it.
  void Sample(float factor, bool isFinished);

  template <class T>
  static T& Begin(engine::GameObject& object, float duration, int group = 0);
  // The part of Begin before the instant jump: for tweens that set their ends first.
  template <class T>
  static T& Prepare(engine::GameObject& object, float duration, int group = 0);
  // With a duration of 0 or less: the end value now, and the tween off.
  void JumpIfInstant();

  ENGINE_OPTIONAL_REFS(onFinished)

 protected:
  UITweener() = default;
  UITweener(const UITweener& other) = default;

  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // Runs at the end of a once-style run: the finished list with current set. Subclasses that act
  // first override it and then call the base.
  virtual void OnFinishedStep();

  void Start() override;
  void Update() override;

 private:
  void Restart(float newDuration);

  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool forward_ = true;
  bool started_ = false;
};

template <class T>
T& UITweener::Prepare(engine::GameObject& object, float duration, int group) {
  std::vector<T*> existing;
  object.GetComponents<T>(existing);
  T* tween = nullptr;
  for (T* t : existing) {
    if (t->tweenGroup == group) {
      tween = t;
      break;
    }
  }
  if (tween == nullptr) {
    tween = &object.AddComponent<T>();
    tween->tweenGroup = group;
  }
  tween->Restart(duration);
  return *tween;
}

template <class T>
T& UITweener::Begin(engine::GameObject& object, float duration, int group) {
  T& tween = Prepare<T>(object, duration, group);
  tween.JumpIfInstant();
  return tween;
}
