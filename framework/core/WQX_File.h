#pragma once
// WQX_File: small file work: byte arrays written in the background on a worker thread, file-name
// cleaning, full extensions, MD5 checks of downloaded files and emptying folders.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class WQX_File {
 public:
  // The one background writer. Jobs are written one at a time in the order they were added, each
  // replacing its file whole (AtomicFile). The queue and the running flag are shared with the
  // main thread under one lock; the writing itself happens outside it, so adding a job never waits
  // for the disk. A worker thread lives only while there are jobs.
  class FileWriteThread {
   public:
    struct WriteData {
      std::string m_FilePath;
      std::vector<uint8_t> m_Data;

      void OnComplete() {}
      void OnFailed(const std::string& /*error*/) {}
    };

    static FileWriteThread& Instance();

    // Takes the bytes over; the worker writes them later.
    void AddWriter(std::string filePath, std::vector<uint8_t> data);
    void BeginWrite();
    // Drops every queued job; a write in progress completes and the worker then ends.
    void StopAll();
    int QueueCount();
    bool IsWorking();

    // Waits until the worker has ended (tests, and the end of the run: queued saves are written).
    void WaitIdle();

    ~FileWriteThread();

   private:
    FileWriteThread() = default;
    void BeginWriteWorker();

    std::mutex mLock;
    std::condition_variable mIdle;
    std::deque<WriteData> mWriteQueue;
    bool mRunning = false;
    std::thread mWorkerThread;
  };

  static void BytesToFileBackground(std::string filepath, std::vector<uint8_t> bytes);

  // src with every character this platform forbids in file names (NUL and "/") replaced.
  static std::string ValidFileNameConvert(std::string_view src, char replace_char);
  // From the first "." of filename to its end, the dot included; empty without a dot.
  static std::string GetFileExtentionFull(std::string_view filename);

  // Whether the Base64 text of the file's MD5 digest equals base_64_md5 exactly. False for a
  // missing file; a read failure logs a warning and gives false.
  static bool MD5HashCheck(const std::string& filepath, std::string_view base_64_md5);
  // The Base64 text of the file's MD5 digest; empty for a missing file or, with a warning, on
  // failure.
  static std::string MD5Hash(const std::string& filepath);

  // Deletes the files directly in dir; with include_sub_dirs also every sub-folder; with dir_delete
  // dir itself with all that remains. Failures (a missing dir included) throw
  // std::filesystem::filesystem_error. logging has no effect.
  static void DirectoryDelete(const std::string& dir, bool dir_delete, bool include_sub_dirs,
                              bool logging = false);
};
