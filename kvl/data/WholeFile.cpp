#include "kvl/data/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace KVL {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

enum class Outcome { Read, Failed, TooLarge };

// Reads to the end into a buffer of `initial` bytes that grows as needed, up to one byte past
// `maxBytes`; Failed on a read error (a folder reads as one).
Outcome ReadAll(int fd, size_t initial, size_t maxBytes, std::vector<uint8_t>& bytes) {
  const size_t limit = maxBytes + 1;
  bytes.resize(std::max<size_t>(1, std::min(initial, limit)));
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (filled >= limit) return Outcome::TooLarge;
      bytes.resize(std::min(bytes.size() * 2, limit));
    }
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Outcome::Failed;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) return Outcome::TooLarge;
  bytes.resize(filled);
  return Outcome::Read;
}

}  // namespace

std::optional<std::vector<uint8_t>> WholeFile::TryRead(const std::string& path, std::string& error,
                                                       size_t maxBytes) {
  const Descriptor fd(
      path.find('\0') == std::string::npos ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1);
  if (fd.get() < 0) {
    error = "Could not find file '" + path + "'.";
    return std::nullopt;
  }
  struct stat info {};
  std::vector<uint8_t> bytes;
  // A regular file's size and one byte more, so that its end shows without growing the buffer.
  const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
  switch (
      ReadAll(fd.get(), regular ? static_cast<size_t>(info.st_size) + 1 : 65536, maxBytes, bytes)) {
    case Outcome::Read:
      return bytes;
    case Outcome::Failed:
      error = "Could not read file '" + path + "'.";
      return std::nullopt;
    case Outcome::TooLarge:
      break;
  }
  error = "File '" + path + "' is larger than " + std::to_string(maxBytes) + " bytes.";
  return std::nullopt;
}

std::string WholeFile::LocalPath(std::string_view location) {
  constexpr std::string_view kFileScheme = "file://";
  if (location.substr(0, kFileScheme.size()) == kFileScheme)
    return std::string(location.substr(kFileScheme.size()));
  if (location.find("://") != std::string_view::npos) {
    throw std::invalid_argument("Only local files are read as tables: '" + std::string(location) +
                                "'.");
  }
  return std::string(location);
}

}  // namespace KVL
