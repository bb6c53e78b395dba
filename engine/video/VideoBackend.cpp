/*
 * Answers for videos without decoding: unavailable addresses are refused first, others get a fixed
 * size and a set or default length.
 */
#include "engine/video/VideoBackend.h"

namespace engine {

bool NullVideoBackend::Open(const std::string& url, VideoInfo& info, std::string& error) {
  if (unavailable_.count(url) != 0) {
    error = "cannot open " + url;
    return false;
  }
  auto it = lengths_.find(url);
  info = VideoInfo();
  info.length = it != lengths_.end() ? it->second : defaultLength_;
  info.width = 1440;
  info.height = 960;
  return true;
}

}  // namespace engine
