#pragma once
// engine::AudioListener: the ear of the scene, and the global listener volume and pause that apply
// to every source. While paused, no source advances.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
  ENGINE_COMPONENT(AudioListener, Behaviour)

 public:
  static float volume() { return volume_; }
  static void set_volume(float volume);  // clamped to 0..1
  static bool pause() { return paused_; }
  static void set_pause(bool paused);

  static IAudioBackend& backend();
  // Null puts back the null backend.
  static void SetBackend(std::unique_ptr<IAudioBackend> backend);
  // Volume 1, not paused, the null backend, voice ids from 1 again (tests).
  static void Reset();

  static uint64_t NewVoiceId() { return ++lastVoice_; }

 private:
  static inline float volume_ = 1.0f;
  static inline bool paused_ = false;
  static inline uint64_t lastVoice_ = 0;
};

}  // namespace engine
