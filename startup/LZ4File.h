#pragma once
// LZ4File: the patcher's LZ4 archives: one LZ4 frame whose header declares the content size (what
// `lz4 --content-size` writes), so that the unpacked size is known before unpacking and progress
// can be shown. Unpacking streams the frame into a staged file that replaces the output only when
// it is complete and exactly the declared size.
//
// Results: 0 success; otherwise one of the codes below, with a description in `error`.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class LZ4File {
 public:
  enum Result : int {
    Success = 0,
    OpenFailed = -1,   // the archive cannot be read
    NotAFrame = -2,    // no LZ4 frame, or one that declares no content size
    Damaged = -3,      // the frame does not decode, or has bytes after its end
    WrongSize = -4,    // the content is not the declared size (or above the limit)
    WriteFailed = -5,  // the output cannot be written
  };

  // The content size the frame declares; -1 when the file is missing, no frame, or declares none.
  static int64_t UncompressedSize(const std::string& path);
  // Unpacks input into output. `unpacked` (when given) follows the bytes written. A declared
  // size above `limit` (when above 0) is refused before anything is written.
  static int Decompress(const std::string& input, const std::string& output,
                        std::atomic<int64_t>* unpacked, std::string& error, int64_t limit = 0);

  // One frame with the content size, for tools and tests.
  static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes);
};
