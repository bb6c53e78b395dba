/*
 * Fades the sound object's AudioSource with one task per fade, stepping the volume once a frame.
 * mFade holds the running task; a finished fade-out hands the object to the release handler.
 */
#include "framework/media/audio/WQX_AudioUtilComponent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

void WQX_AudioUtilComponent::FadeAudio(bool isIn, float duration, bool interrupted) {
  StopFade();
  mFade = StartTask(isIn ? FadeIn(duration) : FadeOut(duration, interrupted));
}

void WQX_AudioUtilComponent::StopFade() {
  if (mFade) StopTask(mFade);
  mFade = {};
}

engine::Task WQX_AudioUtilComponent::FadeIn(float duration) {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr) co_return;
  // The present volume is the target, so callers set it before starting the fade.
  const float volume = source->volume();
  source->set_volume(0.0f);
  for (float elapsed = 0.0f;;) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
    // Leaving before the division keeps a duration of 0 from dividing by zero.
    if (elapsed >= duration) break;
    source->set_volume(engine::Mathf::Clamp01(volume * (elapsed / duration)));
  }
  source->set_volume(volume);
}

engine::Task WQX_AudioUtilComponent::FadeOut(float duration, bool interrupted) {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr) co_return;
  const float volume = source->volume();
  for (float elapsed = 0.0f;;) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
    if (elapsed >= duration) break;
    source->set_volume(engine::Mathf::Clamp01(volume * (1.0f - elapsed / duration)));
  }
  source->set_volume(0.0f);
  // Cleared first, so that a StopFade called from the handler does not stop the task it is running
  // in.
  mFade = {};
  if (mReleaseHandler) {
    // The handler may queue the object for reuse or destroy it: nothing of this task runs after it.
    delegateAudio handler = mReleaseHandler;
    handler(&gameObject(), interrupted);
  } else {
    engine::Destroy(gameObject());
  }
}
