#pragma once
// AtomicFile: writes a whole file so that it is either the old file or the new one, never a
// mixture. The bytes go to a temporary file beside the target, are flushed to the disk and then
// renamed over the target; any failure removes the temporary file and leaves the target as it was.
// Saves, caches and downloads are all written this way, so a crash or a full disk never costs the
// player the file that was there before.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class AtomicFile {
 public:
  // Creates the missing folders of path, then replaces the file with bytes. On failure returns
  // false with a description in error.
  static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // Test hook, called once the temporary file holds the bytes and before the rename; returning
  // false stands for an interruption at that point.
  static inline std::function<bool(const std::string& temporaryPath)> BeforeRename;
};
