/*
 * Holds the listener's global volume and pause and the one backend that the audio sources send to.
 * Each change of volume or pause is stored and then passed on with both values together.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Mathf.h"

namespace engine {

namespace {

std::unique_ptr<IAudioBackend>& backendSlot() {
  // Made on first use, so the slot is already filled however early a caller asks.
  static std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

}  // namespace

void AudioListener::set_volume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  backend().SetListener(volume_, paused_);
}

void AudioListener::set_pause(bool paused) {
  paused_ = paused;
  backend().SetListener(volume_, paused_);
}

IAudioBackend& AudioListener::backend() {
  return *backendSlot();
}

void AudioListener::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  // The slot is never left null, which lets backend() dereference it unchecked. The previous
  // backend is destroyed here, so references to it must not be kept.
  backendSlot() = backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioListener::Reset() {
  volume_ = 1.0f;
  paused_ = false;
  // The next id is 1 again; 0 stays free, as sources use it for "no voice".
  lastVoice_ = 0;
  SetBackend(nullptr);
}

}  // namespace engine
