#include "sandbox/SandboxRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "kvl/data/Format.h"

namespace {

// The length of the file up to the end of its last whole line; its whole length when it cannot
// be read, so that nothing is taken on a guess.
off_t WholeLength(int fd) {
  const off_t length = ::lseek(fd, 0, SEEK_END);
  off_t end = length;
  char buffer[4096];
  while (end > 0) {
    const off_t start =
        end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
    const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
    if (n != end - start) return length;
    for (ssize_t i = n; i > 0; --i) {
      if (buffer[i - 1] == '\n') return start + i;
    }
    end = start;
  }
  return 0;
}

}  // namespace

SandboxRecord::SandboxRecord(Options options) : options_(std::move(options)) {
  if (!options_.write) {
    options_.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
  }
  if (!options_.file) return;
  // Read as well, to find the last whole line; a file that may only be written is written.
  const int flags = O_CREAT | O_APPEND | O_CLOEXEC;
  fd_ = ::open(options_.file->c_str(), O_RDWR | flags, 0644);
  const bool readable = fd_ >= 0;
  if (!readable) fd_ = ::open(options_.file->c_str(), O_WRONLY | flags, 0644);
  if (fd_ < 0) {
    throw std::runtime_error("cannot write the record file " + options_.file->string() + ": " +
                             std::strerror(errno));
  }
  // Only a regular file can be cut back to its last whole line (not a pipe or a device).
  struct stat info {};
  regular_ = readable && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular_) return;
  // A line cut by an earlier run that was stopped in the middle of it goes, so that the next
  // entry starts a line of its own.
  whole_ = WholeLength(fd_);
  if (whole_ != ::lseek(fd_, 0, SEEK_END) && ::ftruncate(fd_, whole_) != 0) {
    const int error = errno;
    ::close(fd_);
    throw std::runtime_error("cannot write the record file " + options_.file->string() + ": " +
                             std::strerror(error));
  }
}

SandboxRecord::~SandboxRecord() {
  if (fd_ >= 0) ::close(fd_);
}

void SandboxRecord::Add(Json entry) {
  if (fd_ >= 0 && !failed_) {
    // Texts from clients may hold bytes that are no UTF-8; they are written replaced.
    Write(entry.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
  }
  entries_.push_back(std::move(entry));
  while (entries_.size() > options_.memoryEntries) entries_.pop_front();
}

void SandboxRecord::Write(const std::string& line) {
  // A cut line that could not be taken back yet must go before anything follows it.
  if (cut_) {
    if (::ftruncate(fd_, whole_) != 0) return Lost(errno);
    cut_ = false;
  }
  size_t done = 0;
  int error = 0;
  while (done < line.size()) {
    const ssize_t n = options_.write(fd_, line.data() + done, line.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error = n < 0 ? errno : ENOSPC;  // a write that takes nothing: the disk is full
      break;
    }
  }
  if (done == line.size()) {
    whole_ += static_cast<off_t>(line.size());
    if (lost_ > 0 && options_.log) {
      options_.log(KVL::Format("record: writing {0} again; {1} entries were not written",
                               options_.file->string(), lost_));
    }
    lost_ = 0;
    return;
  }
  // Never a cut line: the part that went out is taken back (now, or before the next line).
  if (done > 0 && regular_) cut_ = ::ftruncate(fd_, whole_) != 0;
  Lost(error);
}

void SandboxRecord::Lost(int error) {
  const bool stop = options_.onWriteFailure == OnWriteFailure::Stop;
  if (lost_++ == 0 && options_.log) {
    options_.log(KVL::Format(
        "record: cannot write {0}: {1}; {2}", options_.file->string(), std::strerror(error),
        stop ? "the record stops" : "entries are lost until it can write again"));
  }
  failed_ = stop;
}

std::vector<Json> SandboxRecord::Of(std::string_view server, std::string_view className) const {
  std::vector<Json> out;
  for (const Json& entry : entries_) {
    if (entry.value("server", "") == server && entry.value("class", "") == className)
      out.push_back(entry);
  }
  return out;
}
