#include "framework/core/WQX_File.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "framework/core/AtomicFile.h"
#include "framework/core/Base64.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "kvl/data/MD5String.h"

namespace fs = std::filesystem;

WQX_File::FileWriteThread& WQX_File::FileWriteThread::Instance() {
  static FileWriteThread instance;
  return instance;
}

WQX_File::FileWriteThread::~FileWriteThread() {
  WaitIdle();
  if (mWorkerThread.joinable()) mWorkerThread.join();
}

void WQX_File::FileWriteThread::AddWriter(std::string filePath, std::vector<uint8_t> data) {
  {
    std::lock_guard lock(mLock);
    mWriteQueue.push_back(WriteData{std::move(filePath), std::move(data)});
  }
  BeginWrite();
}

void WQX_File::FileWriteThread::BeginWrite() {
  std::lock_guard lock(mLock);
  if (mRunning || mWriteQueue.empty()) return;
  // A previous worker has already decided to end (under this lock); collect it.
  if (mWorkerThread.joinable()) mWorkerThread.join();
  mRunning = true;
  mWorkerThread = std::thread([this] { BeginWriteWorker(); });
}

void WQX_File::FileWriteThread::BeginWriteWorker() {
  for (;;) {
    WriteData job;
    {
      std::lock_guard lock(mLock);
      if (mWriteQueue.empty()) {
        mRunning = false;
        mIdle.notify_all();
        return;
      }
      job = std::move(mWriteQueue.front());
      mWriteQueue.pop_front();
    }
    std::string error;
    if (AtomicFile::Write(job.m_FilePath, job.m_Data, error)) {
      job.OnComplete();
    } else {
      job.OnFailed(error);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void WQX_File::FileWriteThread::StopAll() {
  std::lock_guard lock(mLock);
  mWriteQueue.clear();
}

int WQX_File::FileWriteThread::QueueCount() {
  std::lock_guard lock(mLock);
  return static_cast<int>(mWriteQueue.size());
}

bool WQX_File::FileWriteThread::IsWorking() {
  std::lock_guard lock(mLock);
  return mRunning;
}

void WQX_File::FileWriteThread::WaitIdle() {
  std::unique_lock lock(mLock);
  mIdle.wait(lock, [this] { return !mRunning; });
}

void WQX_File::BytesToFileBackground(std::string filepath, std::vector<uint8_t> bytes) {
  FileWriteThread::Instance().AddWriter(std::move(filepath), std::move(bytes));
}

std::string WQX_File::ValidFileNameConvert(std::string_view src, char replace_char) {
  std::string out(src);
  for (char& c : out) {
    if (c == '\0' || c == '/') c = replace_char;
  }
  return out;
}

std::string WQX_File::GetFileExtentionFull(std::string_view filename) {
  size_t dot = filename.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(filename.substr(dot));
}

namespace {

// The Base64 MD5 text of a file; none when it does not exist; a read failure is logged.
std::optional<std::string> FileDigest(const std::string& filepath) {
  std::error_code code;
  if (!fs::is_regular_file(filepath, code)) return std::nullopt;
  std::FILE* file = std::fopen(filepath.c_str(), "rb");
  std::vector<uint8_t> bytes;
  bool ok = file != nullptr;
  if (ok) {
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
      bytes.insert(bytes.end(), buffer, buffer + n);
    ok = !std::ferror(file);
  }
  const int error = errno;
  if (file != nullptr) std::fclose(file);
  if (!ok) {
    Debug::LogWarning(KVL::Format("Could not read {0}: {1}", filepath, std::strerror(error)));
    return std::nullopt;
  }
  return Base64::Encode(KVL::MD5String::Compute(bytes));
}

}  // namespace

bool WQX_File::MD5HashCheck(const std::string& filepath, std::string_view base_64_md5) {
  const std::optional<std::string> digest = FileDigest(filepath);
  return digest && *digest == base_64_md5;
}

std::string WQX_File::MD5Hash(const std::string& filepath) {
  return FileDigest(filepath).value_or("");
}

void WQX_File::DirectoryDelete(const std::string& dir, bool dir_delete, bool include_sub_dirs,
                               bool /*logging*/) {
  const fs::path root(dir);
  std::vector<fs::path> files, folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_symlink() && entry.is_directory()) {  // a link is removed, never followed
      folders.push_back(entry.path());
    } else {
      files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) fs::remove(file);
  if (include_sub_dirs) {
    for (const fs::path& folder : folders) fs::remove_all(folder);
  }
  if (dir_delete) fs::remove_all(root);
}
