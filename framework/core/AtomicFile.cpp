/*
 * Replaces files by way of a temporary file and clears away temporaries left by earlier runs.
 * Write passes its work to WriteReplacing and tells OnFailure about a failed result.
 * WriteReplacing and IsTemporaryName share one name pattern: if one changes, the other must
 * follow, or leftovers are no longer found.
 */
#include "framework/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "kvl/data/Format.h"

namespace {

namespace fs = std::filesystem;

std::string Describe(std::string_view what, const std::string& path, int code) {
  return KVL::Format("{0} {1}: {2}", what, path, std::strerror(code));
}

// When this process began, on the clock of the files' times: a temporary file changed before it
// belongs to an earlier run.
const fs::file_time_type kProcessStart = fs::file_time_type::clock::now();

constexpr size_t kUniqueLength = 6;  // mkstemp's XXXXXX

// ".NAME.XXXXXX": a dot, a name, a dot and mkstemp's six letters and digits.
bool IsTemporaryName(std::string_view name) {
  // The shortest match has 9 characters: in ".a.Ab12Cd" the second dot is at 9 - 6 - 1 = 2, which
  // leaves one character for the name.
  if (name.size() < kUniqueLength + 3 || name.front() != '.') return false;
  const size_t dot = name.size() - kUniqueLength - 1;
  if (name[dot] != '.') return false;
  const std::string_view unique = name.substr(dot + 1);
  return std::all_of(unique.begin(), unique.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // Interrupted by a signal before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept only part of the bytes; the loop goes on with the rest.
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                       Failure* failure, bool createFolders) {
  const bool written = WriteReplacing(path, bytes, error, failure, createFolders);
  if (!written && OnFailure) OnFailure(path, error);
  return written;
}

bool AtomicFile::WriteReplacing(const std::string& path, std::span<const uint8_t> bytes,
                                std::string& error, Failure* failure, bool createFolders) {
  error.clear();
  Failure ignored;
  Failure& stage = failure != nullptr ? *failure : ignored;
  // The stage is set ahead of the steps it covers, so each early return already reports the right
  // one.
  stage = Failure::Open;
  const fs::path target(path);
  if (path.empty() || !target.has_filename()) {
    error = KVL::Format("Not a file path: \"{0}\"", path);
    return false;
  }
  const fs::path folder = target.parent_path();
  // A bare file name has an empty parent: there is no folder to create, and the temporary lands in
  // the working directory.
  if (!folder.empty() && createFolders) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
      error = KVL::Format("Could not create the folder {0}: {1}", folder.string(), code.message());
      return false;
    }
  }

  // The hidden name appended in place: GCC 12's Release inlining of "." + a temporary reports a
  // memcpy past any object's size (-Wstringop-overflow) that cannot happen.
  std::string name(1, '.');
  name += target.filename().string();
  name += ".XXXXXX";
  // For "saves/a.dat" this is "saves/.a.dat.XXXXXX". Staying in the target's folder matters
  // because rename cannot move a file to another file system.
  std::string temporary = (folder / name).string();
  // mkstemp overwrites the X's in place, so from here on temporary holds the real name.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Describe("Could not create a file in the folder of", path, errno);
    return false;
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  // mkstemp creates the file readable and writable by its owner alone; without this, a replaced
  // file would lose its wider access. The mask drops the file type bits from st_mode.
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  stage = Failure::Write;
  bool written = WriteAll(fd, bytes);
  // Saved at once, since the calls below may change errno.
  int code = errno;
  // The flush comes before the rename, so that after a power loss the target's name does not stand
  // for data that never reached the disk.
  if (written && ::fdatasync(fd) != 0) written = false, code = errno;
  // Closes even after a failed write, to release the descriptor, but keeps the earlier error code.
  if (::close(fd) != 0 && written) written = false, code = errno;
  if (!written) {
    ::unlink(temporary.c_str());
    error = Describe("Could not write", path, code);
    return false;
  }
  if (BeforeRename && !BeforeRename(temporary)) {
    ::unlink(temporary.c_str());
    error = KVL::Format("Writing {0} was interrupted", path);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    ::unlink(temporary.c_str());
    error = Describe("Could not replace", path, code);
    return false;
  }
  stage = Failure::None;
  return true;
}

std::vector<std::string> AtomicFile::RemoveStaleTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code code;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, code);
  // An error in the walk itself ends the loop; errors on single entries go to ignored and skip
  // just that entry.
  for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    // is_regular_file follows links, so a link to a regular file needs the second test.
    if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    const fs::file_time_type changed = entry.last_write_time(ignored);
    if (ignored || changed >= kProcessStart) continue;
    // remove returns false when the file is already gone, so only files deleted here are listed.
    if (fs::remove(entry.path(), ignored) && !ignored) removed.push_back(entry.path().string());
  }
  return removed;
}
