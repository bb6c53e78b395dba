#pragma once
// WQX_AudioUtilComponent: sits on every pooled and music sound object and runs its fades on
// unscaled time, so that a paused game (time scale 0) still fades its music. A new fade replaces a
// running one, so the two can never both end the sound.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

class WQX_AudioUtilComponent : public engine::Behaviour {
  ENGINE_COMPONENT(WQX_AudioUtilComponent, engine::Behaviour)

  // (the sound object, whether it was stopped before its time)
  using delegateAudio = std::function<void(engine::GameObject* object, bool interrupted)>;

  WQX_AudioUtilComponent() = default;
  WQX_AudioUtilComponent(const WQX_AudioUtilComponent& other)
      : engine::Behaviour(other), mDestroyAfterStop(other.mDestroyAfterStop) {}

  // Fade-in: from 0 up to the source's present volume. Fade-out: from the present volume down to 0,
  // then the release handler with (object, interrupted), or the object destroyed without one.
  void FadeAudio(bool isIn, float duration, bool interrupted);
  void StopFade();

  void ReleaseHandler(delegateAudio handler) { mReleaseHandler = std::move(handler); }
  const delegateAudio& AudioFinishNotify() const { return mAudioFinishNotify; }
  void AudioFinishNotify(delegateAudio notify) { mAudioFinishNotify = std::move(notify); }
  bool IsDestroyAfterStop() const { return mDestroyAfterStop; }
  void IsDestroyAfterStop(bool value) { mDestroyAfterStop = value; }

 private:
  engine::Task FadeIn(float duration);
  engine::Task FadeOut(float duration, bool interrupted);

  delegateAudio mReleaseHandler;
  delegateAudio mAudioFinishNotify;
  bool mDestroyAfterStop = false;
  engine::TaskHandle mFade;
};
