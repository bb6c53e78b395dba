#pragma once
// JQAnimation: one running JQ animation with its timing. After `wait` seconds of delay it plays a
// pass of `interval` seconds; a negative `duration` loops with that period, `repeatCount` times in
// all (0 or less: for ever), forward again or, with `pingPong`, back and forth, waiting
// `repeatDelay` before each new pass. The scene-wide driver (JQAnimator) owns every animation and
// steps the running ones once per frame; an animation is never destroyed, only returned to its
// type's pool, which keeps the fields its starters do not set.
//
// Concrete classes fill the slots: Start (from a transition element), DoAnim (apply the current
// time), GetSubject, and where they need them StartInitial (first played step), WaitDone (delay
// over), LoopReset (a new pass) and _end (final state, then _stop).
#include <cstdint>
#include <functional>

#include "framework/media/widgets/JQLinkedList.h"

namespace engine {
class GameObject;
class Object;
struct Vector3;
}  // namespace engine
class AnimParams;
class JQTransition;

class JQAnimation : public IJQLinkedListItem<JQAnimation> {
 public:
  enum class ANIM_TYPE : int32_t {
    AnimClip = 0,
    FadeSprite = 1,
    FadeMaterial = 2,
    __FadeText = 3,
    Translate = 4,
    PunchPosition = 5,
    Crash = 6,
    SmoothCrash = 7,
    Shake = 8,
    Scale = 9,
    PunchScale = 10,
    Rotate = 11,
    PunchRotation = 12,
    ShakeRotation = 13,
    CrashRotation = 14,
    FadeAudio = 15,
    TuneAudio = 16,
    Deactivate = 17,
    Activate = 18,
    SendMessage = 19,
    Destroy = 20,
    SpriteClip = 21,
    JQAnimateClip = 22,
    WQAudioClip = 23,
    Flipping = 24,
    WhiteOut = 25,
    FadeAlpha = 26,
    SpriteSize = 27,
  };
  static constexpr int kTypeCount = 28;

  enum class ANIM_MODE : int32_t {
    By = 0,      // the destination is a delta added to the start
    To = 1,      // from the current value to the destination
    FromTo = 2,  // from a given start (applied at once) to the destination
  };

  enum class EASING_TYPE : int32_t {
    Linear = 0,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
    CircularIn,
    CircularOut,
    CircularInOut,
    CircularOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ExponentialOutIn,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuadraticOutIn,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuarticOutIn,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    QuinticOutIn,
    SinusoidalIn,
    SinusoidalOut,
    SinusoidalInOut,
    SinusoidalOutIn,
    Spring = 41,
    Switch = 42,
  };

  using CompletionDelegate = std::function<void(JQAnimation&)>;
  // (elapsed time, start, change, duration) -> value.
  using Interpolator = float (*)(float t, float b, float c, float d);

  virtual ~JQAnimation() = default;
  JQAnimation(const JQAnimation&) = delete;
  JQAnimation& operator=(const JQAnimation&) = delete;

  // ---- slots ----
  // Starts the animation for a transition element on the subject; false when it cannot run there.
  virtual bool Start(engine::GameObject* subject, AnimParams& params) = 0;
  virtual void DoAnim() = 0;
  virtual void StartInitial();
  // One frame of dt seconds; false once the animation has finished.
  virtual bool Step(float dt);
  // Stops through the driver without applying the final state.
  virtual void Stop();
  virtual void _end();
  virtual void LoopReset() {}
  virtual engine::Object* GetSubject() const = 0;
  virtual void WaitDone() {}

  // Common to every starter, after it filled its fields.
  void StartCommon();
  // Ends through the driver, applying the final state.
  void End();
  bool Paused() const { return m_paused; }
  // Takes effect only while running.
  void set_Paused(bool paused);
  void SetSequentialAnim(JQTransition* transition, int index);
  ANIM_MODE Mode() const { return m_mode; }
  float Wait() const { return m_wait; }
  float Duration() const { return duration; }
  JQLinkedListNode<JQAnimation*>* Data() const { return data; }

  // The easing for a number; unknown numbers give Linear.
  static Interpolator GetInterpolator(EASING_TYPE easing);
  // A decaying swing: 0 at value 0 and 1, else amplitude x 2^(-10 value) x sin(value 2 pi / 0.3).
  static float punch(float amplitude, float value);
  // The same swing of each component, the curve worked out once: each one as the one-value form.
  static engine::Vector3 punch(const engine::Vector3& amplitude, float value);

  ANIM_TYPE type;
  bool pingPong = true;
  float repeatDelay = 0.0f;
  int32_t repeatCount = 0;
  int32_t m_repeatCount = 0;
  bool restartOnRepeat = false;
  bool running = false;
  bool m_paused = false;
  // The owning transition's list node, while a transition runs this animation.
  JQLinkedListNode<JQAnimation*>* data = nullptr;
  ANIM_MODE m_mode = ANIM_MODE::By;
  float direction = 1.0f;
  float timeElapsed = 0.0f;
  float wait = 0.0f;
  float m_wait = 0.0f;
  float duration = 0.0f;
  float interval = 0.0f;
  CompletionDelegate completedDelegate;
  CompletionDelegate startDelegate;
  Interpolator interpolator = nullptr;
  int32_t m_seqIndex = 0;
  bool m_isStartInitial = false;
  bool m_seqStart = false;
  JQTransition* m_transition = nullptr;

 protected:
  explicit JQAnimation(ANIM_TYPE animType) : type(animType) {}

  // Clears the run state and reports the end through completedDelegate.
  void _stop();
  // The easing at the current time from `from` by `delta` over the pass; a pass of no length is at
  // its start before any time has passed and at its end after.
  float Ease(float from, float delta) const;
  // Sets the delegates and timing that every direct starter takes.
  void SetTiming(float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete);
  // What every parameter starter takes from its element: the loop settings; returns the completion
  // callback that reports to the owning transition.
  CompletionDelegate FromElement(const AnimParams& params);
  // The completion callback that reports to the element's transition (none without one).
  static CompletionDelegate ReportTo(const AnimParams& params);

 private:
  friend class JQAnimator;
  bool madeByDriver_ = false;  // only the driver's own animations go into its pools
};
