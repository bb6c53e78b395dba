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
#include <vector>

class AtomicFile {
 public:
  // Where a write failed: before anything was written (the folder or the temporary file could
  // not be made), or while writing, flushing or renaming.
  enum class Failure { None, Open, Write };

  // Replaces the file at path with bytes, making the missing folders of path unless told not to
  // (then a missing folder fails to open). On failure returns false with a description in error
  // and, when asked, where it failed.
  static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                    Failure* failure = nullptr, bool createFolders = true);

  // Removes, under folder and its subfolders, the temporary files of writes that a kill or a crash
  // interrupted before their rename: the names Write gives them (".NAME.XXXXXX") whose last change
  // is older than this process, so that no write of this run is touched. Symbolic links are not
  // followed. Returns the paths removed; what cannot be read or removed is left as it is.
  static std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

  // Test hook, called once the temporary file holds the bytes and before the rename; returning
  // false stands for an interruption at that point.
  static inline std::function<bool(const std::string& temporaryPath)> BeforeRename;
  // Hears every write that failed, with its description, whoever asked for it: the client tells
  // the player once that its files cannot be written.
  static inline std::function<void(const std::string& path, const std::string& error)> OnFailure;

 private:
  static bool WriteReplacing(const std::string& path, std::span<const uint8_t> bytes,
                             std::string& error, Failure* failure, bool createFolders);
};
