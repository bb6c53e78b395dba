// Sound files from bundles and resources: any bytes give a clip with a sane length or a reason.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto clip = engine::AudioClip::FromFileBytes("clip", std::span(data, size), error);
  if (clip == nullptr ? error.empty() : !(clip->length() >= 0.0f && std::isfinite(clip->length())))
    __builtin_trap();
  return 0;
}
