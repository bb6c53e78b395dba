#include "startup/StagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "kvl/data/Format.h"

namespace fs = std::filesystem;

std::string StagedFile::SystemError(std::string_view what, int code) {
  if (code == ENOSPC) return KVL::Format("Disk full while {0}: {1}", what, std::strerror(code));
  return KVL::Format("{0} failed: {1}", what, std::strerror(code));
}

StagedFile::~StagedFile() {
  Discard();
}

bool StagedFile::Open(const std::string& target, std::string& error, std::string_view suffix) {
  Discard();
  target_ = target;
  staged_ = target + std::string(suffix);
  finished_ = false;
  size_ = 0;
  std::error_code ec;
  const fs::path folder = fs::path(staged_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    error = SystemError("making the folder " + folder.string(), ec.value());
    return false;
  }
  fd_ = ::open(staged_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = SystemError("creating " + staged_, errno);
    return false;
  }
  return true;
}

bool StagedFile::Append(std::span<const uint8_t> bytes, std::string& error) {
  if (fd_ < 0) {
    error = "writing " + staged_ + " failed: the file is not open";
    return false;
  }
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(fd_, data, left);
    if (put >= 0) {
      data += put;
      left -= static_cast<size_t>(put);
      size_ += put;
    } else if (errno != EINTR) {
      error = SystemError("writing " + staged_, errno);
      return false;
    }
  }
  return true;
}

bool StagedFile::Finish(std::string& error) {
  if (finished_) return true;
  if (fd_ < 0) {
    error = "finishing " + staged_ + " failed: the file is not open";
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  const bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  if (::close(fd) != 0 || !synced) {
    error = SystemError("flushing " + staged_, synced ? errno : syncError);
    return false;
  }
  finished_ = true;
  return true;
}

bool StagedFile::Commit(std::string& error) {
  if (!Finish(error)) return false;
  if (::rename(staged_.c_str(), target_.c_str()) != 0) {
    error = SystemError("moving " + staged_ + " over " + target_, errno);
    return false;
  }
  staged_.clear();
  finished_ = false;
  return true;
}

void StagedFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!staged_.empty()) ::unlink(staged_.c_str());
  staged_.clear();
  finished_ = false;
}
