// LZ4 archives: unpacking, the declared size, and what a bad archive leaves behind.
#include "startup/LZ4File.h"

#include <gtest/gtest.h>
#include <lz4frame.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

// Fixed bytes, the same in each run. The pattern shifts every 512 bytes: byte 0 is 0, and byte 512
// is (3584 ^ 7 >> 3) in no case but 0 ^ 1 = 1 after the cast.
std::vector<uint8_t> Sample() {
  std::vector<uint8_t> bytes(300000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
  return bytes;
}

// Building the string from iterators keeps zero bytes, which a C string would end at.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  TempFolder::WriteText(path, std::string(bytes.begin(), bytes.end()));
}

TEST(LZ4FileTest, UnpacksAFrameAndCountsTheBytes) {
  TempFolder folder;
  const std::vector<uint8_t> data = Sample();
  Write(folder / "a.bin.lz4", LZ4File::CompressBytes(data));
  EXPECT_EQ(LZ4File::UncompressedSize(folder / "a.bin.lz4"), static_cast<int64_t>(data.size()));
  std::atomic<int64_t> unpacked{0};
  std::string error;
  ASSERT_EQ(LZ4File::Decompress(folder / "a.bin.lz4", folder / "a.bin", &unpacked, error),
            LZ4File::Success)
      << error;
  EXPECT_EQ(TempFolder::Read(folder / "a.bin"), data);
  EXPECT_EQ(unpacked.load(), static_cast<int64_t>(data.size()));
}

// Each case must give its code and a description, and leave the folder with the earlier output
// unchanged.
TEST(LZ4FileTest, ABadArchiveLeavesTheOutputAsItWas) {
  const std::vector<uint8_t> data = Sample();
  const std::vector<uint8_t> packed = LZ4File::CompressBytes(data);
  // Without preferences LZ4 writes a valid frame that declares no content size, which is the one
  // thing wrong with it.
  std::vector<uint8_t> noSize(LZ4F_compressFrameBound(data.size(), nullptr));
  noSize.resize(
      LZ4F_compressFrame(noSize.data(), noSize.size(), data.data(), data.size(), nullptr));
  std::vector<uint8_t> trailing = packed;
  trailing.push_back(0);
  std::vector<uint8_t> damaged = packed;
  // Inverts one byte in the middle, behind the header, so the frame is recognised and fails only
  // while decoding.
  damaged[damaged.size() / 2] ^= 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> archive;
    // 0 means no limit; the last case sets 1000 against the sample's 300000 bytes.
    int64_t limit;
    int result;
  };
  const Case cases[] = {
      {"no LZ4 frame", {'n', 'o', 'p', 'e', '!', '!', '!', '!'}, 0, LZ4File::NotAFrame},
      {"no content size", noSize, 0, LZ4File::NotAFrame},
      {"cut short", std::vector<uint8_t>(packed.begin(), packed.begin() + 100), 0,
       LZ4File::Damaged},
      {"bytes after the frame", trailing, 0, LZ4File::Damaged},
      {"damaged", damaged, 0, LZ4File::Damaged},
      {"larger than the limit", packed, 1000, LZ4File::WrongSize},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no case sees the files of another.
    TempFolder folder;
    TempFolder::WriteText(folder / "a.bin", "installed");
    Write(folder / "a.bin.lz4", c.archive);
    std::string error;
    EXPECT_EQ(LZ4File::Decompress(folder / "a.bin.lz4", folder / "a.bin", nullptr, error, c.limit),
              c.result)
        << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(TempFolder::ReadText(folder / "a.bin"), "installed") << c.what;
    // The exact listing shows that no staged file stays behind either.
    EXPECT_EQ(TempFolder::List(folder.path()), (std::vector<std::string>{"a.bin", "a.bin.lz4"}))
        << c.what;
  }
  TempFolder folder;
  std::string error;
  EXPECT_EQ(LZ4File::Decompress(folder / "missing.lz4", folder / "out", nullptr, error),
            LZ4File::OpenFailed);
  // A missing file gives the same -1 as a frame without a declared size.
  EXPECT_EQ(LZ4File::UncompressedSize(folder / "missing.lz4"), -1);
}

}  // namespace
