#pragma once
// engine::VideoPlayer: plays a video from an address. Prepare opens it over the next frames
// (isPrepared, prepareCompleted; errorReceived when it cannot be opened); Play prepares first when
// needed and starts as soon as it is prepared. Playback runs on unscaled time; at the end the
// player stops and rewinds (or wraps when looping) and loopPointReached fires. Before preparation
// length is 0.
//
// Audio tracks are addressed by index; their volume and mute are kept for the backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/video/VideoBackend.h"

namespace engine {

enum class VideoRenderMode : int {
  CameraFarPlane = 0,
  CameraNearPlane = 1,
  RenderTexture = 2,
  MaterialOverride = 3,
  APIOnly = 4
};

class VideoPlayer final : public Behaviour {
  ENGINE_COMPONENT(VideoPlayer, Behaviour)

 public:
  static constexpr int kMaxAudioTracks = 64;
  using Event = std::function<void(VideoPlayer&)>;
  using ErrorEvent = std::function<void(VideoPlayer&, const std::string&)>;

  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& other);

  const std::string& url() const { return url_; }
  // A new address drops what was prepared.
  void set_url(std::string url);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }
  bool isLooping() const { return looping_; }
  void set_isLooping(bool value) { looping_ = value; }
  VideoRenderMode renderMode() const { return renderMode_; }
  void set_renderMode(VideoRenderMode mode) { renderMode_ = mode; }
  Camera* targetCamera() const { return targetCamera_.get(); }
  void set_targetCamera(Camera* camera) { targetCamera_ = camera; }

  void Prepare();
  bool isPrepared() const {
    return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused;
  }
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }

  double length() const { return isPrepared() ? info_.length : 0.0; }
  double time() const { return time_; }
  void set_time(double seconds);
  double frameRate() const { return isPrepared() ? info_.frameRate : 0.0; }
  long long frame() const { return static_cast<long long>(time_ * frameRate()); }
  unsigned long long frameCount() const {
    return static_cast<unsigned long long>(length() * frameRate());
  }

  int controlledAudioTrackCount() const { return static_cast<int>(tracks_.size()); }
  void set_controlledAudioTrackCount(int count);
  void EnableAudioTrack(int track, bool enabled);
  bool IsAudioTrackEnabled(int track) const;
  void SetDirectAudioVolume(int track, float volume);  // clamped to 0..1
  float GetDirectAudioVolume(int track) const;
  void SetDirectAudioMute(int track, bool mute);
  bool GetDirectAudioMute(int track) const;

  Event prepareCompleted;
  Event started;
  Event loopPointReached;
  ErrorEvent errorReceived;

  static IVideoBackend& backend();
  // Null puts back a fresh null backend.
  static void SetBackend(std::unique_ptr<IVideoBackend> backend);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Idle, Preparing, Prepared, Playing, Paused, Failed };
  struct Track {
    bool enabled = true;
    float volume = 1.0f;
    bool mute = false;
  };
  const Track* TrackAt(int track) const;
  Track* TrackAt(int track);
  void Fire(const Event& event);

  std::string url_;
  bool playOnAwake_ = true;
  bool looping_ = false;
  VideoRenderMode renderMode_ = VideoRenderMode::CameraFarPlane;
  Ref<Camera> targetCamera_;
  std::vector<Track> tracks_ = std::vector<Track>(1);

  State state_ = State::Idle;
  bool playWhenPrepared_ = false;
  int prepareFramesLeft_ = 0;
  VideoInfo info_;
  double time_ = 0.0;
};

}  // namespace engine
