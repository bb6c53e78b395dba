#pragma once
// JQOffsetAnimation: the shared part of the JQ animations that swing one transform value of their
// subject (local position, local scale or local Euler angles) around `start` by an offset that
// depends on the pass's progress: punches, shakes and crashes. They set the value to their begin
// when they start, always run in mode By, and return the value to `start` when they end; a plain
// stop leaves it where the last step put it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/media/widgets/JQAnimation.h"
#include "framework/media/widgets/JQAnimator.h"

class JQOffsetAnimation : public JQAnimation {
 public:
  enum class Channel { Position, Scale, Rotation };

  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Vector3 start;
  engine::Vector3 magnitude;
  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::Transform> subTrans;
  engine::Vector3 temp;
  float factor = 0.0f;

 protected:
  JQOffsetAnimation(ANIM_TYPE animType, Channel channel)
      : JQAnimation(animType), channel_(channel) {}

  // The value the animation drives, as it is now on the subject.
  engine::Vector3 Current() const;
  void Apply(const engine::Vector3& value);
  // Subject, transform, begin value (set at once), mode By and timing.
  void Begin(engine::GameObject& target, const engine::Vector3& begin, float newDuration,
             float delay, CompletionDelegate onStart, CompletionDelegate onComplete);
  void Register();
  // Progress of the pass, 0 to 1.
  float Progress() const { return interval > 0.0f ? timeElapsed / interval : 1.0f; }
  // Each negative component becomes a random magnitude in [1, -component], fixed for the run.
  static void RandomizeNegatives(engine::Vector3& v);
  static float RandomizeNegative(float value);

  // The value at the current progress; the transform is there.
  virtual engine::Vector3 Offset() = 0;
  void DoAnim() override;
  void _end() override;

  Channel channel_;
};
