#pragma once
// RunAnimClip: plays a named clip on the subject's clip player after its delay, at once or blended
// in toward a weight over `duration` seconds, and ends on the first step at which the clip no
// longer plays. It steps on its own: no pauses, no sequence turns, no start callback.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQAnimation.h"

class RunAnimClip : public JQAnimation {
 public:
  RunAnimClip() : JQAnimation(ANIM_TYPE::AnimClip) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  // Registers nothing when the subject has no clip player.
  void Start(engine::GameObject& target, std::string clipName, float blendWeight, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static RunAnimClip* Do(engine::GameObject& target, std::string clipName, float blendWeight,
                         float newDuration, float delay, CompletionDelegate onStart = {},
                         CompletionDelegate onComplete = {});
  bool Step(float dt) override;
  void DoAnim() override {}
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  std::string m_clip;
  bool waitForClip = true;
  bool playedYet = false;
  float blending = 0.0f;
};
