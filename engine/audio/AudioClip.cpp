/*
 * Works out a clip's length, rate and channel count from the bytes of a WAV or Ogg Vorbis file
 * without decoding sound. The leading bytes choose the reader; each reader checks bounds before it
 * reads a field and gives null with a reason when the data does not fit. The resource loaders for
 * both extensions go through the same entry point, and the finished clip keeps only the numbers.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

uint32_t Le32(const uint8_t* p) {
  // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
  // reach the sign bit of an int. Bytes 44 AC 00 00 give 0xAC44, or 44100.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t Le64(const uint8_t* p) {
  return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

// RIFF/WAVE: the "fmt " chunk gives channels, rate and bytes per second; the "data" chunk's size
// gives the length.
std::unique_ptr<AudioClip> ReadWav(std::string name, std::span<const uint8_t> b,
                                   std::string& error) {
  // Skips "RIFF", the file size and "WAVE", 12 bytes that the caller has already checked to be
  // there.
  size_t at = 12;
  uint32_t channels = 0, rate = 0, bytesPerSecond = 0;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    const uint32_t size = Le32(chunk + 4);
    const size_t bodyEnd = at + 8 + static_cast<size_t>(size);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below lie in the first 16 bytes of the body, which starts at chunk + 8. A
      // shorter or cut-off format chunk ends the search with the general error at the bottom.
      if (size < 16 || bodyEnd > b.size()) break;
      channels = Le16(chunk + 10);
      rate = Le32(chunk + 12);
      bytesPerSecond = Le32(chunk + 16);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "WAV data before its format";
        return nullptr;
      }
      // Also keeps the division below from dividing by zero.
      if (channels == 0 || rate == 0 || bytesPerSecond == 0) {
        error = "WAV format without channels, rate or byte rate";
        return nullptr;
      }
      // A data chunk that claims more than the file holds counts what is there.
      const size_t available = std::min<size_t>(size, b.size() - (at + 8));
      // 176400 bytes at 88200 bytes per second give 2 seconds.
      const double seconds = static_cast<double>(available) / bytesPerSecond;
      return std::make_unique<AudioClip>(std::move(name), static_cast<float>(seconds),
                                         static_cast<int>(rate), static_cast<int>(channels));
    }
    at = bodyEnd + (size & 1);  // chunks are padded to even sizes
  }
  error = "WAV without format and data chunks";
  return nullptr;
}

// Ogg Vorbis: the first page carries the identification header ("\x01vorbis", version, channels,
// rate); the last page's granule position is the sample count.
std::unique_ptr<AudioClip> ReadOgg(std::string name, std::span<const uint8_t> b,
                                   std::string& error) {
  // 27 bytes is the fixed part of an Ogg page header. Its last byte, at 26, counts the entries of
  // the segment table that follows, and the packet starts after that table.
  if (b.size() < 27) {
    error = "truncated Ogg page";
    return nullptr;
  }
  const size_t segments = b[26];
  const size_t headerEnd = 27 + segments;
  // The 16 bytes needed are 7 of signature, 4 of version, 1 of channels and 4 of rate.
  if (headerEnd + 16 > b.size()) {
    error = "truncated Ogg page";
    return nullptr;
  }
  const uint8_t* id = b.data() + headerEnd;
  if (std::memcmp(id, "\x01vorbis", 7) != 0) {
    error = "Ogg stream that is not Vorbis";
    return nullptr;
  }
  const uint32_t channels = id[11];
  const uint32_t rate = Le32(id + 12);
  if (channels == 0 || rate == 0) {
    error = "Vorbis header without channels or rate";
    return nullptr;
  }
  uint64_t granule = 0;
  bool found = false;
  // Searches backwards, so the first match is the last page. Starting 27 bytes before the end
  // keeps the 8-byte position at offset 6 inside the data. The index is unsigned, so the loop has
  // to leave at 0 before it is decremented.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (std::memcmp(b.data() + at, "OggS", 4) == 0) {
      granule = Le64(b.data() + at + 6);
      found = true;
      break;
    }
    if (at == 0) break;
  }
  // All bits set is Ogg's mark for a page on which no packet ends, so it is no sample count.
  if (!found || granule == UINT64_MAX) {
    error = "Ogg stream without a final page position";
    return nullptr;
  }
  // Divides as double, because a float cannot hold every sample count above 2^24. 66150 samples at
  // 44100 give 1.5 seconds.
  return std::make_unique<AudioClip>(std::move(name),
                                     static_cast<float>(static_cast<double>(granule) / rate),
                                     static_cast<int>(rate), static_cast<int>(channels));
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, int frequency, int channels)
    : Object(std::move(name)),
      length_(length > 0.0f ? length : 0.0f),
      frequency_(std::max(frequency, 1)),
      channels_(std::max(channels, 1)) {}

// The content decides, not the file's extension. The size tests come first so that short or empty
// input is never compared past its end, and error is emptied so that an old reason does not
// survive a success.
std::unique_ptr<AudioClip> AudioClip::FromFileBytes(std::string name,
                                                    std::span<const uint8_t> bytes,
                                                    std::string& error) {
  error.clear();
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    return ReadWav(std::move(name), bytes, error);
  }
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    return ReadOgg(std::move(name), bytes, error);
  error = "neither a WAV nor an Ogg file";
  return nullptr;
}

void AudioClip::RegisterResourceLoaders() {
  for (const char* extension : {"wav", "ogg"}) {
    Resources::AddFileLoader(
        extension, [](const std::string& name, std::string bytes) -> std::unique_ptr<Object> {
          std::string error;
          return FromFileBytes(
              name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
        });
  }
}

}  // namespace engine
