/*
 * Runs the playback of a source: a main voice that can be paused, looped and restarted, and
 * one-shots that overlap it. Play and PlayOneShot take a new voice id and start it on the
 * listener's backend; Update then counts time and stops voices that have run out. The setters pass
 * volume and pitch on to the voices already sounding. A main voice id of 0 means that there is
 * none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

// Voice id, position and one-shots keep their defaults. If the id were copied, stopping or
// destroying the copy would stop the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  // Program exit may come after the backend is gone; nothing plays by then.
  if (voice_ != 0 || !oneShots_.empty()) Stop();
}

void AudioSource::set_clip(AudioClip* clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_.get()) return;
  StopMain();
  clip_ = clip;
}

void AudioSource::set_volume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  PushVolume();
}

void AudioSource::set_pitch(float pitch) {
  pitch_ = Mathf::Clamp(pitch, -3.0f, 3.0f);
  IAudioBackend& backend = AudioListener::backend();
  if (voice_ != 0) backend.SetPitch(voice_, pitch_);
  for (const auto& shot : oneShots_) backend.SetPitch(shot.voice, pitch_);
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  PushVolume();
}

void AudioSource::set_loop(bool loop) {
  // Update reads this when the clip reaches its end, so a change during play still counts.
  loop_ = loop;
}

void AudioSource::PushVolume() {
  IAudioBackend& backend = AudioListener::backend();
  if (voice_ != 0) backend.SetVolume(voice_, VoiceVolume());
  // Each one-shot keeps its own scale: source volume 0.5 and scale 0.5 give 0.25, or 0 while
  // muted.
  for (const auto& shot : oneShots_) backend.SetVolume(shot.voice, VoiceVolume(shot.scale));
}

void AudioSource::set_time(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  // Comes before the clip test, so Play without a clip still ends the current voice. One-shots go
  // on.
  StopMain();
  AudioClip* clip = clip_.get();
  if (clip == nullptr) return;
  voice_ = AudioListener::NewVoiceId();
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  AudioListener::backend().Start({voice_, this, clip, false, loop_, VoiceVolume(), pitch_, 0.0f});
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  const uint64_t voice = AudioListener::NewVoiceId();
  // The remaining time is in clip seconds; Update takes the pitch into account as it counts down.
  oneShots_.push_back({voice, clip, clip->length(), volumeScale});
  AudioListener::backend().Start(
      {voice, this, clip, true, false, VoiceVolume(volumeScale), pitch_, 0.0f});
}

void AudioSource::StopMain() {
  if (voice_ != 0) AudioListener::backend().Stop(voice_);
  // With the id at 0, a second stop sends nothing to the backend.
  voice_ = 0;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Stop() {
  StopMain();
  for (const auto& shot : oneShots_) AudioListener::backend().Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  // playing_ and paused_ are never both true. Pausing holds the main voice and its position only;
  // one-shots keep sounding, and Play afterwards starts again from 0.
  if (!playing_ || paused_) return;
  paused_ = true;
  playing_ = false;
  AudioListener::backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
  AudioListener::backend().SetPaused(voice_, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Update() {
  if (AudioListener::pause()) return;
  // A negative pitch also counts forward: 0.1 s at pitch -2 advances 0.2 s. At pitch 0 nothing
  // advances, so voices do not end.
  const float step = Time::unscaledDeltaTime() * std::fabs(pitch_);
  if (playing_) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ += step;
    if (time_ >= length) {
      if (loop_ && length > 0.0f) {
        // Keeps the overshoot, so loops do not drift: 2.1 s into a 2 s clip becomes 0.1. The
        // length test above matters because fmod by 0 gives NaN, so an empty looping clip is
        // stopped instead.
        time_ = std::fmod(time_, length);
      } else {
        StopMain();
      }
    }
  }
  for (auto& shot : oneShots_) shot.remaining -= step;
  // Moves ended one-shots to the back, where they are still whole and their ids can be sent to the
  // backend before they are erased. The order of the others may change.
  auto ended = std::partition(oneShots_.begin(), oneShots_.end(),
                              [](const OneShot& s) { return s.remaining > 0.0f; });
  for (auto it = ended; it != oneShots_.end(); ++it) AudioListener::backend().Stop(it->voice);
  oneShots_.erase(ended, oneShots_.end());
}

}  // namespace engine
