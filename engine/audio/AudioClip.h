#pragma once
// engine::AudioClip: a sound's name and length. Headless there are no samples; a clip knows its
// length, sample rate and channel count, which is all that playback timing needs.
//
// FromFileBytes reads those from a WAV (RIFF, PCM or other formats with a data chunk) or an Ogg
// Vorbis file: for Ogg the sample rate of the identification header and the granule position of
// the last page. Bytes that are neither, or are damaged, give null and a reason.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
 public:
  // A negative length is taken as 0; frequency and channels below 1 as 1.
  AudioClip(std::string name, float length, int frequency = 44100, int channels = 2);

  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int samples() const { return static_cast<int>(static_cast<double>(length_) * frequency_); }

  static std::unique_ptr<AudioClip> FromFileBytes(std::string name, std::span<const uint8_t> bytes,
                                                  std::string& error);
  // Makes Resources load ".wav" and ".ogg" files as clips.
  static void RegisterResourceLoaders();

 private:
  float length_;
  int frequency_;
  int channels_;
};

}  // namespace engine
