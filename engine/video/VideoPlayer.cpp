/*
 * Runs a video's life as a state machine driven by Update. Prepare starts a countdown, Update
 * opens the address through the shared backend when it ends, and from then on advances the clock
 * while playing. Play before preparation only records the wish to start, which Update honours once
 * the video is open. Events fire from inside Play and Update, after the state has been changed, so
 * handlers see the new state.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::unique_ptr<IVideoBackend>& backendSlot() {
  static std::unique_ptr<IVideoBackend> backend = std::make_unique<NullVideoBackend>();
  return backend;
}

}  // namespace

// Copies the settings only. The copy starts idle at time 0 with no event handlers and has to
// prepare for itself.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other),
      url_(other.url_),
      playOnAwake_(other.playOnAwake_),
      looping_(other.looping_),
      renderMode_(other.renderMode_),
      targetCamera_(other.targetCamera_),
      tracks_(other.tracks_) {}

IVideoBackend& VideoPlayer::backend() {
  return *backendSlot();
}

// The slot is never left empty, as backend() dereferences it unchecked.
void VideoPlayer::SetBackend(std::unique_ptr<IVideoBackend> backend) {
  backendSlot() = backend != nullptr ? std::move(backend) : std::make_unique<NullVideoBackend>();
}

void VideoPlayer::set_url(std::string url) {
  if (url == url_) return;
  url_ = std::move(url);
  state_ = State::Idle;
  playWhenPrepared_ = false;
  time_ = 0.0;
}

void VideoPlayer::Prepare() {
  // Failed is let through so that the same address can be tried again.
  if (state_ != State::Idle && state_ != State::Failed) return;
  state_ = State::Preparing;
  prepareFramesLeft_ = std::max(backend().prepareFrames(), 1);
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("VideoPlayer: cannot play while disabled");
    return;
  }
  if (state_ == State::Playing) return;
  if (isPrepared()) {
    // Resuming from a pause, or starting after a seek, does not fire started.
    const bool fromStart = state_ == State::Prepared && time_ == 0.0;
    state_ = State::Playing;
    if (fromStart) Fire(started);
    return;
  }
  // During a running preparation Prepare returns at once, and this flag alone brings about the
  // start.
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

// Drops the preparation too, so the next Play opens the video again.
void VideoPlayer::Stop() {
  if (isPrepared() || state_ == State::Preparing) state_ = State::Idle;
  playWhenPrepared_ = false;
  time_ = 0.0;
}

void VideoPlayer::set_time(double seconds) {
  // Before preparation length() is 0, so a seek made then ends up at 0.
  time_ = std::clamp(seconds, 0.0, length());
}

void VideoPlayer::set_controlledAudioTrackCount(int count) {
  tracks_.resize(static_cast<size_t>(std::clamp(count, 0, kMaxAudioTracks)));
}

const VideoPlayer::Track* VideoPlayer::TrackAt(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? &tracks_[track] : nullptr;
}

// Unlike the const overload, this one adds missing tracks: index 3 on a player with one track
// makes four, the new ones with default settings.
VideoPlayer::Track* VideoPlayer::TrackAt(int track) {
  if (track < 0 || track >= kMaxAudioTracks) {
    Log::Error("VideoPlayer: audio track " + std::to_string(track) + " is out of range");
    return nullptr;
  }
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return &tracks_[track];
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
  if (Track* t = TrackAt(track)) t->enabled = enabled;
}
bool VideoPlayer::IsAudioTrackEnabled(int track) const {
  const Track* t = TrackAt(track);
  return t != nullptr && t->enabled;
}
void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (Track* t = TrackAt(track)) t->volume = Mathf::Clamp01(volume);
}
float VideoPlayer::GetDirectAudioVolume(int track) const {
  const Track* t = TrackAt(track);
  return t != nullptr ? t->volume : 1.0f;
}
void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (Track* t = TrackAt(track)) t->mute = mute;
}
bool VideoPlayer::GetDirectAudioMute(int track) const {
  const Track* t = TrackAt(track);
  return t != nullptr && t->mute;
}

void VideoPlayer::Fire(const Event& event) {
  if (event) event(*this);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake_ && !url_.empty()) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::Update() {
  if (state_ == State::Preparing && --prepareFramesLeft_ <= 0) {
    std::string error;
    if (!backend().Open(url_, info_, error)) {
      state_ = State::Failed;
      playWhenPrepared_ = false;
      Log::Warning("VideoPlayer: " + error);
      if (errorReceived) errorReceived(*this, error);
      return;
    }
    state_ = State::Prepared;
    time_ = 0.0;
    Fire(prepareCompleted);
    // The state is checked again because the prepareCompleted handler may have played, stopped or
    // changed the address.
    if (playWhenPrepared_ && state_ == State::Prepared) {
      playWhenPrepared_ = false;
      state_ = State::Playing;
      Fire(started);
    }
    return;
  }
  if (state_ != State::Playing) return;
  time_ += Time::unscaledDeltaTime();
  if (time_ < info_.length) return;
  // The length check keeps fmod from dividing by zero. With a length of 10, a time of 10.02 wraps
  // to 0.02, so no time is lost.
  if (looping_ && info_.length > 0.0) {
    time_ = std::fmod(time_, info_.length);
  } else {
    time_ = 0.0;
    // Still prepared, so Play can start again without reopening.
    state_ = State::Prepared;
  }
  Fire(loopPointReached);
}

}  // namespace engine
