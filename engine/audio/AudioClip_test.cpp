/*
 * Builds small WAV and Ogg files in memory and checks what the clip reader makes of them. The
 * helpers append little-endian fields to a byte vector, and the file makers put them together in
 * the layout the reader expects. One test compares length, rate and channels; the other damages
 * such files at fixed offsets, so a change to a maker's layout must be matched there.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Appends the characters without the closing zero, as chunk names need.
void PutText(std::vector<uint8_t>& b, const char* text) {
  b.insert(b.end(), text, text + std::strlen(text));
}

// A PCM WAV: 16-bit, the given rate and channels, `frames` sample frames of silence.
std::vector<uint8_t> Wav(uint32_t rate, uint16_t channels, uint32_t frames) {
  const uint32_t data = frames * channels * 2;
  std::vector<uint8_t> b;
  PutText(b, "RIFF");
  Put32(b, 36 + data);
  PutText(b, "WAVE");
  PutText(b, "LIST");  // an unrelated chunk of odd size, padded
  // Size 3 plus one padding byte puts the format chunk at offset 24. A reader that ignored the
  // padding would look for it at 23 and lose its place.
  Put32(b, 3);
  PutText(b, "abc");
  b.push_back(0);
  PutText(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * 2);
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  PutText(b, "data");
  Put32(b, data);
  b.resize(b.size() + data);
  return b;
}

// A page with a single segment: the count is at offset 26, the one table entry at 27 and the
// packet from 28. One entry describes a whole packet only below 255 bytes, so packets must stay
// shorter than that.
std::vector<uint8_t> OggPage(uint64_t granule, const std::vector<uint8_t>& packet) {
  std::vector<uint8_t> b;
  PutText(b, "OggS");
  b.push_back(0);
  b.push_back(0);
  // The position is written low half first and starts at offset 6, after the 4-byte mark and two
  // single bytes.
  Put32(b, static_cast<uint32_t>(granule));
  Put32(b, static_cast<uint32_t>(granule >> 32));
  Put32(b, 1);  // serial
  Put32(b, 0);  // sequence
  Put32(b, 0);  // checksum (not checked)
  b.push_back(1);
  b.push_back(static_cast<uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
  return b;
}

// Two pages: the identification header at position 0, then a page whose position is the sample
// count. The reader must take the second one, or the length would be 0. The filler value 7 cannot
// be mistaken for a page mark.
std::vector<uint8_t> Ogg(uint32_t rate, uint8_t channels, uint64_t samples) {
  std::vector<uint8_t> id;
  PutText(id, "\x01vorbis");
  Put32(id, 0);
  id.push_back(channels);
  Put32(id, rate);
  id.resize(30);
  std::vector<uint8_t> b = OggPage(0, id);
  const std::vector<uint8_t> last = OggPage(samples, std::vector<uint8_t>(40, 7));
  b.insert(b.end(), last.begin(), last.end());
  return b;
}

// For the stereo case, 44100 frames of 4 bytes make 176400 bytes at 88200 per second, so 2
// seconds. The mono case has 4000 bytes at 16000 per second, so 0.25.
TEST(AudioClipTest, ReadsLengthsFromWavAndOgg) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    float length;
    int frequency;
    int channels;
  } cases[] = {
      {"stereo WAV", Wav(22050, 2, 44100), 2.0f, 22050, 2},
      {"mono WAV", Wav(8000, 1, 2000), 0.25f, 8000, 1},
      {"Ogg Vorbis", Ogg(44100, 2, 44100 * 3 / 2), 1.5f, 44100, 2},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = AudioClip::FromFileBytes("Voice", c.bytes, error);
    ASSERT_NE(clip, nullptr) << c.what << ": " << error;
    EXPECT_FLOAT_EQ(clip->length(), c.length) << c.what;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->name(), "Voice");
  }
}

TEST(AudioClipTest, RefusesDamagedFilesWithAReason) {
  std::vector<uint8_t> noFormat = Wav(8000, 1, 10);
  // Offset 24 holds the name of the format chunk. Renamed, the chunk is skipped as unknown and the
  // data chunk comes up with no format read.
  std::memcpy(noFormat.data() + 24, "junk", 4);
  std::vector<uint8_t> zeroRate = Wav(0, 1, 10);
  std::vector<uint8_t> notVorbis = Ogg(44100, 2, 10);
  // The packet starts at 28 with the byte 1, so 29 is the "v" of "vorbis".
  notVorbis[29] = 'X';
  std::vector<uint8_t> truncatedOgg = Ogg(44100, 2, 10);
  // 30 bytes hold the fixed page header but not the 16 bytes needed from offset 28, so the second
  // length check refuses it.
  truncatedOgg.resize(30);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "neither"},
      {"text", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'}, "neither"},
      {"WAV without a format chunk", noFormat, "WAV data before its format"},
      {"WAV with rate 0", zeroRate, "without channels"},
      {"Ogg of another codec", notVorbis, "not Vorbis"},
      {"truncated Ogg", truncatedOgg, "truncated"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::FromFileBytes("x", c.bytes, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace engine
