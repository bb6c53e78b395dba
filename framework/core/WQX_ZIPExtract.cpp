// WQX_ZIP: the extraction job over libzip, at once and stepped.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/tasks/Task.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/core/ZipEntryName.h"
#include "kvl/data/Format.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoInput = "WQX_ZIP : Input file or Input bytes is null!";

std::string Outside(const std::string& name) {
  return KVL::Format("WQX_ZIP : The entry {0} would be written outside the output folder", name);
}

// One entry's data stream.
class EntryData {
 public:
  EntryData() = default;
  EntryData(const EntryData&) = delete;
  EntryData& operator=(const EntryData&) = delete;
  ~EntryData() { Close(); }

  bool Open(zip_t* archive, zip_uint64_t index, std::string& error) {
    Close();
    file_ = zip_fopen_index(archive, index, 0);
    if (file_ == nullptr) error = zip_strerror(archive);
    return file_ != nullptr;
  }
  // Bytes read, 0 at the end, -1 on a failure (described in error).
  int64_t Read(uint8_t* buffer, size_t size, std::string& error) {
    const zip_int64_t n = zip_fread(file_, buffer, size);
    if (n < 0) error = zip_file_strerror(file_);
    return n;
  }
  void Close() {
    if (file_ != nullptr) zip_fclose(file_);
    file_ = nullptr;
  }

 private:
  zip_file_t* file_ = nullptr;
};

// A file written in parts that replaces its target only when it is complete: the parts go to a
// temporary file beside the target, which is renamed over it at the end and removed otherwise.
class PartialFile {
 public:
  PartialFile() = default;
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }

  bool Open(const std::string& target, std::string& error) {
    target_ = target;
    const fs::path path(target);
    // The hidden name appended in place: GCC 12's Release inlining of "." + a temporary reports a
    // memcpy past any object's size (-Wstringop-overflow) that cannot happen.
    std::string name(1, '.');
    name += path.filename().string();
    name += ".XXXXXX";
    temporary_ = (path.parent_path() / name).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
      temporary_.clear();
      return Failed("Could not create a file beside", error);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
    return true;
  }
  bool Write(const uint8_t* data, size_t size, std::string& error) {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Failed("Could not write", error);
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  bool Commit(std::string& error) {
    if (::fdatasync(fd_) != 0) return Failed("Could not write", error);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Failed("Could not write", error);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
      return Failed("Could not replace", error);
    temporary_.clear();
    return true;
  }

 private:
  bool Failed(std::string_view what, std::string& error) {
    error = KVL::Format("{0} {1}: {2}", what, target_, std::strerror(errno));
    return false;
  }
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

// Why an entry is refused before anything is read or allocated for it, from the sizes the archive
// claims; empty when it may be read.
std::string RefusalOf(const zip_stat_t& stat) {
  const WQX_ZIP::Limits& limits = WQX_ZIP::limits();
  if (stat.size > limits.maxEntrySize) {
    return KVL::Format("WQX_ZIP : The entry {0} is {1} bytes, past the limit of {2}", stat.name,
                       stat.size, limits.maxEntrySize);
  }
  // libzip leaks what it set up when asked to open such an entry with a password.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE &&
      !zip_encryption_method_supported(stat.encryption_method, 0)) {
    return KVL::Format("WQX_ZIP : The entry {0} is encrypted by a method that cannot be read",
                       stat.name);
  }
  if ((stat.valid & ZIP_STAT_COMP_SIZE) != 0 && stat.size > limits.ratioFreeSize &&
      stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > limits.maxRatio) {
    return KVL::Format("WQX_ZIP : The entry {0} claims {1} bytes from {2} compressed bytes",
                       stat.name, stat.size, stat.comp_size);
  }
  return {};
}

std::string LongerThanClaimed(const zip_stat_t& stat) {
  return KVL::Format("WQX_ZIP : The entry {0} holds more than its {1} bytes", stat.name, stat.size);
}

bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code code;
  fs::create_directories(folder, code);
  if (code)
    error = KVL::Format("Could not create the folder {0}: {1}", folder.string(), code.message());
  return !code;
}

}  // namespace

class WQX_ZIP::Archive {
 public:
  explicit Archive(zip_t* archive) : zip_(archive) {}
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() { zip_discard(zip_); }

  int64_t count() const { return zip_get_num_entries(zip_, 0); }
  bool Stat(int64_t index, zip_stat_t& stat, std::string& error) const {
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
      error = zip_strerror(zip_);
      return false;
    }
    return true;
  }
  void SetPassword(const std::string& password) {
    zip_set_default_password(zip_, password.empty() ? nullptr : password.c_str());
  }
  zip_t* get() const { return zip_; }

 private:
  zip_t* zip_;
};

bool WQX_ZIP::HasInput() const {
  return !mInputFilePath.empty() || !mInputBytes.empty();
}

// The archive from the input file, or else from the input bytes; null with the reason in the
// error text.
std::unique_ptr<WQX_ZIP::Archive> WQX_ZIP::Open() {
  if (!HasInput()) {
    mErrorString = kNoInput;
    return nullptr;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = nullptr;
  if (!mInputFilePath.empty()) {
    int code = 0;
    archive = zip_open(mInputFilePath.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) zip_error_init_with_code(&error, code);
  } else if (zip_source_t* source =
                 zip_source_buffer_create(mInputBytes.data(), mInputBytes.size(), 0, &error)) {
    archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) zip_source_free(source);
  }
  if (archive == nullptr) {
    mErrorString = KVL::Format("WQX_ZIP : {0}", zip_error_strerror(&error));
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  return std::make_unique<Archive>(archive);
}

void WQX_ZIP::Fail(std::string error) {
  mErrorString = std::move(error);
  mFailed = true;
}

int64_t WQX_ZIP::GetZipEntryCount() {
  std::unique_ptr<Archive> archive = Open();
  return archive ? std::max<int64_t>(archive->count(), 0) : 0;
}

bool WQX_ZIP::Decompress(delegateGetEntryCount onCount, delegateEntryComplete onEntry,
                         delegateZIPComplete onComplete) {
  if (!HasInput()) {
    mErrorString = kNoInput;
    return false;
  }
  mOnEntryCompleteHandler = std::move(onEntry);
  mOnZIPCompleteHandler = std::move(onComplete);
  mFailed = false;
  // A failure at any step ends the run with the warning; the archive closes with its holder.
  auto failed = [&](std::string error) {
    Fail(std::move(error));
    Debug::LogWarning(mErrorString);
    return false;
  };
  std::unique_ptr<Archive> archive = Open();
  if (!archive) return failed(mErrorString);
  archive->SetPassword(mPassword);
  const int64_t count = archive->count();
  if (onCount) onCount(mID, count);

  std::string error;
  for (int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (!archive->Stat(i, stat, error)) return failed(error);
    const ZipEntryName parts = ZipEntryName::Parse(stat.name);
    std::string name = parts.file;
    if (parts.directory) {
      if (mOnEntryCompleteHandler) mOnEntryCompleteHandler(mID, name, nullptr, true);
      continue;
    }
    if (std::string refusal = RefusalOf(stat); !refusal.empty()) return failed(refusal);
    EntryData data;
    if (!data.Open(archive->get(), static_cast<zip_uint64_t>(i), error)) return failed(error);
    // The buffer grows with the bytes inflated, one read at a time; a byte past the claimed size
    // is asked for so that an entry longer than its claim is caught.
    std::vector<uint8_t> bytes;
    const size_t chunk = static_cast<size_t>(std::max(1, READ_BUFFER_SIZE));
    try {
      for (;;) {
        const size_t done = bytes.size();
        const size_t want = static_cast<size_t>(std::min<uint64_t>(stat.size - done + 1, chunk));
        bytes.resize(done + want);
        const int64_t n = data.Read(bytes.data() + done, want, error);
        if (n < 0) return failed(error);
        bytes.resize(done + static_cast<size_t>(n));
        if (n == 0) break;
        if (bytes.size() > stat.size) return failed(LongerThanClaimed(stat));
      }
    } catch (const std::exception& e) {
      return failed(
          KVL::Format("WQX_ZIP : The entry {0} could not be stored: {1}", stat.name, e.what()));
    }
    if (bytes.size() < stat.size)
      return failed(KVL::Format("WQX_ZIP : The entry {0} ends early", stat.name));
    data.Close();
    if (!mOutputPath.empty() && ZipEntryName::MatchesAny(parts.file, mOutputFilters)) {
      if (!parts.inside) return failed(Outside(stat.name));
      const std::string path = (fs::path(mOutputPath) / parts.folder / parts.file).string();
      if (!AtomicFile::Write(path, bytes, error)) return failed(error);
      name = path;
    }
    if (mOnEntryCompleteHandler) mOnEntryCompleteHandler(mID, name, &bytes, false);
  }
  archive.reset();
  if (mOnZIPCompleteHandler) mOnZIPCompleteHandler(mID);
  return true;
}

engine::Task WQX_ZIP::DecompressAsync(delegateGetEntryCount onCount,
                                      delegateEntryProgress onProgress,
                                      delegateEntryComplete onEntry, delegateZIPComplete onComplete,
                                      delegateError onError) {
  mOnCountHandler = std::move(onCount);
  mOnEntryProgressHandler = std::move(onProgress);
  mOnEntryCompleteHandler = std::move(onEntry);
  mOnZIPCompleteHandler = std::move(onComplete);
  mOnErrorHandler = std::move(onError);
  return DecompressSteps(weak_from_this().lock(), this);
}

engine::Task WQX_ZIP::DecompressSteps(std::shared_ptr<WQX_ZIP> keepAlive, WQX_ZIP* job) {
  (void)keepAlive;
  WQX_ZIP& z = *job;
  z.mFailed = false;
  std::unique_ptr<Archive> archive = z.Open();
  if (!archive) {
    z.mFailed = true;
  } else {
    if (z.mOnCountHandler) z.mOnCountHandler(z.mID, archive->count());
    archive->SetPassword(z.mPassword);
  }
  const int64_t count = archive ? archive->count() : 0;
  const size_t chunkSize = static_cast<size_t>(std::max(1, z.READ_BUFFER_SIZE));
  std::vector<uint8_t> chunk;
  std::string error;

  for (int64_t i = 0; i < count && !z.mFailed; ++i) {
    zip_stat_t stat;
    if (!archive->Stat(i, stat, error)) {
      z.Fail(error);
      break;
    }
    const ZipEntryName parts = ZipEntryName::Parse(stat.name);
    std::string path = parts.file;
    if (parts.directory) {
      if (z.mOnEntryCompleteHandler) z.mOnEntryCompleteHandler(z.mID, path, nullptr, true);
      continue;
    }
    if (ZipEntryName::MatchesAny(parts.file, z.mIgnoreFilters)) {
      if (z.mOnEntryCompleteHandler) z.mOnEntryCompleteHandler(z.mID, path, nullptr, false);
      continue;
    }
    const bool toFile =
        !z.mOutputPath.empty() && ZipEntryName::MatchesAny(parts.file, z.mOutputFilters);
    if (toFile && !parts.inside) {
      z.Fail(Outside(stat.name));
      break;
    }
    if (std::string refusal = RefusalOf(stat); !refusal.empty()) {
      z.Fail(std::move(refusal));
      break;
    }
    EntryData data;
    if (!data.Open(archive->get(), static_cast<zip_uint64_t>(i), error)) {
      z.Fail(error);
      break;
    }
    const double total = static_cast<double>(stat.size) * (toFile ? 2.0 : 1.0);
    double done = 0.0;
    auto report = [&](bool isRead) {
      if (z.mOnEntryProgressHandler && !z.mFailed) {
        z.mOnEntryProgressHandler(z.mID, path,
                                  total > 0.0 ? static_cast<float>(done / total) : 1.0f, isRead);
      }
    };

    // Read pass: the entry's bytes, one chunk per frame.
    std::vector<uint8_t> bytes;
    chunk.resize(chunkSize);
    for (;;) {
      const int64_t n = data.Read(chunk.data(), chunk.size(), error);
      if (n < 0) {
        z.Fail(error);
        break;
      }
      if (n == 0) break;
      if (bytes.size() + static_cast<size_t>(n) > stat.size) {
        z.Fail(LongerThanClaimed(stat));
        break;
      }
      try {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
      } catch (const std::exception& e) {
        z.Fail(
            KVL::Format("WQX_ZIP : The entry {0} could not be stored: {1}", stat.name, e.what()));
        break;
      }
      done += static_cast<double>(n);
      report(true);
      co_await engine::NextFrame{};
    }
    if (!z.mFailed && bytes.empty()) z.Fail("Invalid EntryBuffer:" + path);

    // File pass: the entry's data again, written one chunk per frame.
    if (!z.mFailed && toFile) {
      const fs::path folder = fs::path(z.mOutputPath) / parts.folder;
      path = (folder / parts.file).string();
      std::error_code code;
      if (!MakeFolder(folder, error)) {
        z.Fail(error);
      } else if (fs::exists(path, code) && !z.mOutputOverwrite) {
        if (z.mOnEntryProgressHandler) z.mOnEntryProgressHandler(z.mID, path, 1.0f, false);
      } else {
        PartialFile file;
        if (!file.Open(path, error) ||
            !data.Open(archive->get(), static_cast<zip_uint64_t>(i), error)) {
          z.Fail(error);
        }
        while (!z.mFailed) {
          const int64_t n = data.Read(chunk.data(), chunk.size(), error);
          if (n < 0 || (n > 0 && !file.Write(chunk.data(), static_cast<size_t>(n), error))) {
            z.Fail(error);
            break;
          }
          if (n == 0) {
            if (!file.Commit(error)) z.Fail(error);
            break;
          }
          done += static_cast<double>(n);
          report(false);
          co_await engine::NextFrame{};
        }
      }
    }
    data.Close();
    if (!z.mFailed && z.mOnEntryCompleteHandler)
      z.mOnEntryCompleteHandler(z.mID, path, &bytes, false);
    co_await engine::NextFrame{};
  }

  archive.reset();
  if (z.mFailed) {
    if (z.mOnErrorHandler) z.mOnErrorHandler(z.mID, z.mErrorString);
  } else if (z.mOnZIPCompleteHandler) {
    z.mOnZIPCompleteHandler(z.mID);
  }
}
