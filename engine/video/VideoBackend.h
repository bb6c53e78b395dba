#pragma once
// engine::IVideoBackend: opens a video for the player. The engine keeps the playback clock; a
// backend reports what the video is (length, frame rate, size) and would decode and show frames.
//
// NullVideoBackend decodes nothing: every address opens, with the configured length (per address,
// else the default), after the configured number of frames; addresses marked unavailable fail.
#include <map>
#include <set>
#include <string>

namespace engine {

struct VideoInfo {
  double length = 0.0;  // seconds
  double frameRate = 30.0;
  int width = 0;
  int height = 0;
};

class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  // False with a reason when the address cannot be played.
  virtual bool Open(const std::string& url, VideoInfo& info, std::string& error) = 0;
  // Frames a preparation takes before it completes (at least 1).
  virtual int prepareFrames() const { return 1; }
};

class NullVideoBackend final : public IVideoBackend {
 public:
  bool Open(const std::string& url, VideoInfo& info, std::string& error) override;
  int prepareFrames() const override { return prepareFrames_; }

  void set_defaultLength(double seconds) { defaultLength_ = seconds; }
  void SetLength(const std::string& url, double seconds) { lengths_[url] = seconds; }
  void SetUnavailable(const std::string& url) { unavailable_.insert(url); }
  void set_prepareFrames(int frames) { prepareFrames_ = frames < 1 ? 1 : frames; }

 private:
  double defaultLength_ = 0.0;
  int prepareFrames_ = 1;
  std::map<std::string, double> lengths_;
  std::set<std::string> unavailable_;
};

}  // namespace engine
