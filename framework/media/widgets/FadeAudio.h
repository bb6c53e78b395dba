#pragma once
// FadeAudio: fades the volume of an audio source. Mode FromTo sets the begin volume at once only when
// there is no delay; with one the volume stays as it is until the delay ends.
#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "framework/media/widgets/JQValueAnimation.h"

class FadeAudio : public JQValueAnimation<float> {
 public:
  FadeAudio() : JQValueAnimation(ANIM_TYPE::FadeAudio) { pingPong = false; }

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current value.
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeAudio* Do(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeAudio* Do(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
                  float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::AudioSource> subject;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subject); }
  float Read() const override { return subject->volume(); }
  void Write(const float& value) override { subject->set_volume(value); }
};
