#pragma once
// SandboxRecord: what the sandbox's servers received, one JSON object per message, verify record
// or disconnect, and each fault on cue, in arrival order:
//   {"server":"game","class":"C2G_AccountLogin","fields":{...}}
//   {"server":"game","class":"KVL.PacketDisconnect","by":"client","fields":{...}}
//   {"server":"arena","class":"Fault","fields":{"fault":"close","after":"C2CS_BattleBegin"}}
// Secret fields show "(redacted)". The newest entries are kept in memory for tests (a bounded
// number, so that a client that sends without end cannot grow the sandbox without end) and, when a
// file is given, every entry is appended to it as one line, written at once so that a reader sees
// every line that was recorded.
//
// The file only ever holds whole lines: a write that fails part way is cut back to the last whole
// line. A failure is reported once through the log, with the entries lost while it lasts, and
// again when writing works again; with onWriteFailure Stop the record then stops writing and
// reports Failed, so that its owner can stop.
#include <sys/types.h>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/MessageJson.h"

class SandboxRecord {
 public:
  enum class OnWriteFailure { Continue, Stop };

  struct Options {
    std::optional<std::filesystem::path> file;
    size_t memoryEntries = 10000;
    OnWriteFailure onWriteFailure = OnWriteFailure::Continue;
    std::function<void(const std::string&)> log;
    // The system's write, replaceable so that tests can fill the disk.
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
  };

  SandboxRecord() : SandboxRecord(Options{}) {}
  // Appends to the file when one is given; throws std::runtime_error when it cannot be opened.
  explicit SandboxRecord(Options options);
  ~SandboxRecord();
  SandboxRecord(const SandboxRecord&) = delete;
  SandboxRecord& operator=(const SandboxRecord&) = delete;

  void Add(Json entry);
  // The newest entries, oldest first.
  const std::deque<Json>& Entries() const { return entries_; }
  // The entries of one server and class, in order.
  std::vector<Json> Of(std::string_view server, std::string_view className) const;
  // Whether writing stopped after a failure (onWriteFailure Stop).
  bool Failed() const { return failed_; }

 private:
  void Write(const std::string& line);
  void Lost(int error);

  Options options_;
  std::deque<Json> entries_;
  int fd_ = -1;
  bool regular_ = false;  // a regular file, whose length is kept to whole lines
  off_t whole_ = 0;       // the file's length up to its last whole line
  size_t lost_ = 0;       // entries not written since writing last failed
  bool cut_ = false;      // the file may end in a part of a line past whole_
  bool failed_ = false;
};
