#pragma once
// engine::IAudioBackend: what an audio device receives. Every play is a voice: a source's main
// voice (Play) or a one-shot (PlayOneShot) that overlaps it. The engine keeps the timing (a voice
// ends after its clip's length at its pitch, on unscaled time); a backend only makes the sound.
// Volumes are the voice's own (source volume x one-shot scale, 0 while muted); the listener volume
// and pause come separately.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

struct AudioVoice {
  uint64_t id = 0;
  const AudioSource* source = nullptr;
  const AudioClip* clip = nullptr;
  bool oneShot = false;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  float time = 0.0f;  // start position in seconds
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Start(const AudioVoice& /*voice*/) {}
  virtual void Stop(uint64_t /*voiceId*/) {}
  virtual void SetPaused(uint64_t /*voiceId*/, bool /*paused*/) {}
  virtual void SetVolume(uint64_t /*voiceId*/, float /*volume*/) {}
  virtual void SetPitch(uint64_t /*voiceId*/, float /*pitch*/) {}
  virtual void SetListener(float /*volume*/, bool /*paused*/) {}
};

class NullAudioBackend final : public IAudioBackend {};

// Keeps one line per call, for tests: "start Music-BG_Lobby BG_Lobby loop vol=0.5 pitch=1",
// "stop 3", "volume 3 0.25", "pitch 3 1.5", "pause 3", "resume 3", "listener 0.5 playing".
class RecordingAudioBackend final : public IAudioBackend {
 public:
  void Start(const AudioVoice& voice) override;
  void Stop(uint64_t voiceId) override;
  void SetPaused(uint64_t voiceId, bool paused) override;
  void SetVolume(uint64_t voiceId, float volume) override;
  void SetPitch(uint64_t voiceId, float pitch) override;
  void SetListener(float volume, bool paused) override;

  const std::vector<std::string>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace engine
