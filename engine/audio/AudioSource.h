#pragma once
// engine::AudioSource: plays clips on its object. Playback runs on unscaled time (a time scale of 0
// does not stop sound) at the source's pitch, and pauses with the listener.
//
// Play starts the clip from the beginning (restarting it when already playing); PlayOneShot plays a
// clip once over whatever plays, at volume x volumeScale. isPlaying holds while the clip or any
// one-shot still sounds; a looping clip plays until stopped. A source only plays while enabled on
// an active object: Play on a disabled one is refused with a warning, and disabling stops it. With
// playOnAwake the clip starts each time the source becomes enabled.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource final : public Behaviour {
  ENGINE_COMPONENT(AudioSource, Behaviour)

 public:
  AudioSource() = default;
  // A copy takes the settings, not what plays.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.get(); }
  // A new clip stops the old one.
  void set_clip(AudioClip* clip);
  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);  // clamped to -3..3; the magnitude sets the speed
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }

  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip; setting it moves the playback position.
  float time() const { return time_; }
  void set_time(float seconds);

  void Play();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    uint64_t voice;
    Ref<AudioClip> clip;
    float remaining;
    float scale;
  };
  friend class AudioListener;
  float VoiceVolume(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
  void StopMain();
  void PushVolume();

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  uint64_t voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
