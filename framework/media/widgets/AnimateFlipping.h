#pragma once
// AnimateFlipping: a card-like flip. The main object turns through Euler angles from `start` by
// `delta`; once the eased progress passes one half the front is deactivated, the renderers of the
// back (and its descendants) are switched on, and from then on `delta` is added to the angles, so
// the back faces the viewer. At the end the angles return to `start`.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQValueAnimation.h"

class AnimateFlipping : public JQValueAnimation<engine::Vector3> {
 public:
  AnimateFlipping() : JQValueAnimation(ANIM_TYPE::Flipping) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // Without a front and a back: the subject itself turns.
  static AnimateFlipping* Do(engine::GameObject& target, ANIM_MODE mode,
                             const engine::Vector3& begin, const engine::Vector3& destination,
                             Interpolator ease, float newDuration, float delay,
                             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the subject's current local Euler angles.
  static AnimateFlipping* Do(engine::GameObject& target, ANIM_MODE mode,
                             const engine::Vector3& destination, Interpolator ease,
                             float newDuration, float delay, CompletionDelegate onStart = {},
                             CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  // Switches the renderer of the object and of every descendant on or off.
  static void SetRenderers(engine::GameObject& object, bool enabled);

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::GameObject> main;
  engine::Ref<engine::GameObject> front;
  engine::Ref<engine::GameObject> back;
  bool bFlip = false;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subject); }
  engine::Vector3 Read() const override;
  void Write(const engine::Vector3& value) override;
  engine::Vector3 DeltaBy(const engine::Vector3& begin,
                          const engine::Vector3& destination) const override {
    return destination - begin;
  }
  void StartInitial() override;
  void DoAnim() override;
  void WaitDone() override {}
  void _end() override;
};
