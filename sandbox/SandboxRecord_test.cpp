/*
 * Checks the record in memory and against a real temporary file whose disk can be made full. Disk
 * stands in for the write call and lets a set number of bytes through, then fails with ENOSPC.
 * Tests change its room while the record is open and compare the file's text and the log with what
 * they expect.
 */
#include "sandbox/SandboxRecord.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs side by side apart, but tests within one process share the path.
// The removal at the end is needed for that reason: the record appends, so left-over lines would
// show up in the next test.
struct TempFile {
  fs::path path =
      fs::temp_directory_path() / ("record-test-" + std::to_string(::getpid()) + ".jsonl");
  ~TempFile() { fs::remove(path); }
  std::string Text() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

Json Entry(int n) {
  return Json{{"server", "game"}, {"class", "C2G_Test"}, {"fields", {{"n", n}}}};
}
// The bytes the record writes for that entry: compact JSON and a newline.
std::string Line(int n) {
  return Entry(n).dump() + "\n";
}

// A disk that takes `room` more bytes and then is full, until it is given room again.
struct Disk {
  size_t room = SIZE_MAX;
  std::function<ssize_t(int, const void*, size_t)> Writer() {
    // Captures this, so that a change of room reaches a record already open; the Disk must outlive
    // that record.
    return [this](int fd, const void* data, size_t size) -> ssize_t {
      if (room == 0) {
        errno = ENOSPC;
        return -1;
      }
      // A short count is returned first and the error only on the next call, which is how a line
      // gets cut.
      const size_t take = std::min(size, room);
      room -= take;
      return ::write(fd, data, take);
    };
  }
};

// A record to a temporary file on a disk that tests fill, with its log kept.
struct RecordOnDisk {
  TempFile file;
  Disk disk;
  std::vector<std::string> log;

  SandboxRecord::Options Options(SandboxRecord::OnWriteFailure onFailure) {
    SandboxRecord::Options options;
    options.file = file.path;
    options.write = disk.Writer();
    options.onWriteFailure = onFailure;
    options.log = [this](const std::string& line) { log.push_back(line); };
    return options;
  }
};

TEST(SandboxRecordTest, MemoryKeepsTheNewestEntries) {
  SandboxRecord::Options options;
  options.memoryEntries = 3;
  SandboxRecord record(options);
  for (int n = 0; n < 5; ++n) record.Add(Entry(n));
  // Of the entries 0 to 4 the oldest two are dropped, leaving 2, 3 and 4.
  ASSERT_EQ(record.Entries().size(), 3u);
  EXPECT_EQ(record.Entries().front()["fields"]["n"], 2);
  EXPECT_EQ(record.Of("game", "C2G_Test").back()["fields"]["n"], 4);
}

TEST(SandboxRecordTest, AFullDiskIsReportedOnceLeavesOnlyWholeLinesAndWritingResumes) {
  RecordOnDisk on;
  auto& [file, disk, log] = on;
  SandboxRecord record(on.Options(SandboxRecord::OnWriteFailure::Continue));

  record.Add(Entry(1));
  disk.room = Line(2).size() / 2;  // the next line is cut by the full disk
  // Entry 2 writes half its line, fails and is cut back; 3 and 4 find no room at all. That makes
  // the 3 lost entries in the log below.
  for (int n = 2; n <= 4; ++n) record.Add(Entry(n));
  EXPECT_EQ(file.Text(), Line(1));
  disk.room = SIZE_MAX;  // space returns
  record.Add(Entry(5));
  record.Add(Entry(6));

  EXPECT_EQ(file.Text(), Line(1) + Line(5) + Line(6));
  EXPECT_EQ(log,
            (std::vector<std::string>{
                "record: cannot write " + file.path.string() +
                    ": No space left on device; entries are lost until it can write again",
                "record: writing " + file.path.string() + " again; 3 entries were not written"}));
  EXPECT_FALSE(record.Failed());
  EXPECT_EQ(record.Entries().size(), 6u);  // memory keeps them all
}

TEST(SandboxRecordTest, WithStopAFailureEndsTheWriting) {
  RecordOnDisk on;
  auto& [file, disk, log] = on;
  SandboxRecord record(on.Options(SandboxRecord::OnWriteFailure::Stop));

  record.Add(Entry(1));
  disk.room = 0;
  record.Add(Entry(2));
  EXPECT_TRUE(record.Failed());
  disk.room = SIZE_MAX;
  // Room is back, but a stopped record no longer tries the file; this entry goes to memory alone.
  record.Add(Entry(3));
  EXPECT_EQ(file.Text(), Line(1));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("the record stops"), std::string::npos) << log[0];
}

TEST(SandboxRecordTest, ALineCutByAnEarlierRunIsDroppedOnOpen) {
  TempFile file;
  // The temporary stream is closed at the end of this statement, so its bytes are in the file
  // before the record opens it.
  std::ofstream(file.path, std::ios::binary) << Line(1) << "{\"server\":\"ga";
  SandboxRecord::Options options;
  options.file = file.path;
  SandboxRecord record(options);
  record.Add(Entry(2));
  EXPECT_EQ(file.Text(), Line(1) + Line(2));
}

TEST(SandboxRecordTest, AFileThatCannotBeOpenedIsRefused) {
  SandboxRecord::Options options;
  // Opening creates a missing file but not a missing folder.
  options.file = "/nonexistent-folder/record.jsonl";
  try {
    SandboxRecord record(options);
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "cannot write the record file /nonexistent-folder/record.jsonl: No such file or directory");
  }
}

}  // namespace
