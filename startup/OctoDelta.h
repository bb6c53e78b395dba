#pragma once
// OctoDelta: applies binary deltas in the published Octodiff format to a basis file. The patcher
// runs it on a worker thread for each delta of a chain (PatchInfo).
//
// Layout (integers little-endian):
//   "OCTODELTA"       9 bytes
//   version           1 byte, 1
//   hash algorithm    text: its UTF-8 length in 7-bit groups (low group first, high bit = more),
//                     then the bytes; only "SHA1" is known
//   hash length       int32, 20 for SHA1
//   hash              that many bytes: the SHA-1 of the result
//   ">>>"             end of the metadata
//   commands, up to the end of the delta:
//     0x60  copy      int64 offset, int64 length: that part of the basis
//     0x80  data      int64 length, then that many bytes of the result
//
// The result is hashed as it is written and must match the declared hash. Delta bytes come from a
// server, so every count is checked before it is used: a delta that ends inside its metadata or a
// command, names an unknown command, copies outside the basis or has data running past its end
// fails with a reason, as does a result with another hash. A failed output is the caller's to
// delete; nothing else is written.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "startup/DeltaProgress.h"

class OctoDelta {
 public:
  static constexpr uint8_t kCopyCommand = 0x60;
  static constexpr uint8_t kDataCommand = 0x80;

  // Writes the result of delta over basis to output (created or truncated). The reporters, when
  // given, follow the delta read (apply) and the result hashed (hash check).
  static bool ApplyFiles(const std::string& basisPath, const std::string& deltaPath,
                         const std::string& outputPath, DeltaProgress* apply,
                         DeltaProgress* hashCheck, std::string& error);
  // The same over bytes in memory.
  static bool ApplyBytes(std::span<const uint8_t> basis, std::span<const uint8_t> delta,
                         std::vector<uint8_t>& output, std::string& error);
};
