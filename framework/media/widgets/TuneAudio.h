#pragma once
// TuneAudio: moves the pitch of an audio source. Mode FromTo sets the begin pitch at once only when
// there is no delay.
#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "framework/media/widgets/JQValueAnimation.h"

class TuneAudio : public JQValueAnimation<float> {
 public:
  TuneAudio() : JQValueAnimation(ANIM_TYPE::TuneAudio) { pingPong = false; }

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current value.
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static TuneAudio* Do(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static TuneAudio* Do(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
                  float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::AudioSource> subject;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subject); }
  float Read() const override { return subject->pitch(); }
  void Write(const float& value) override { subject->set_pitch(value); }
};
