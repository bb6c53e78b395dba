#include "framework/core/WQX_File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <mutex>

#include "framework/core/AtomicFile.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

class AtomicFileTest : public testing::Test {
 protected:
  void TearDown() override { AtomicFile::BeforeRename = nullptr; }
  TempFolder dir_;
  std::string error_;
};

TEST_F(AtomicFileTest, CreatesMissingFoldersAndReplacesTheWholeFile) {
  const std::string file = dir_ / "a/b/save.dat";
  ASSERT_TRUE(AtomicFile::Write(file, Bytes("long old content"), error_)) << error_;
  ASSERT_TRUE(AtomicFile::Write(file, Bytes("new"), error_)) << error_;
  EXPECT_EQ(TempFolder::ReadText(file), "new");
  EXPECT_EQ(TempFolder::List(dir_ / "a/b"), std::vector<std::string>{"save.dat"});
  ASSERT_TRUE(AtomicFile::Write(file, {}, error_));
  EXPECT_EQ(TempFolder::ReadText(file), "");
}

TEST_F(AtomicFileTest, AnInterruptionBeforeTheRenameKeepsTheOldFile) {
  const std::string file = dir_ / "save.dat";
  TempFolder::WriteText(file, "previous save");
  std::string seen;
  AtomicFile::BeforeRename = [&](const std::string& temporary) {
    seen = TempFolder::ReadText(temporary);  // the new bytes are complete at this point
    return false;
  };
  EXPECT_FALSE(AtomicFile::Write(file, Bytes("next save"), error_));
  EXPECT_EQ(seen, "next save");
  EXPECT_FALSE(error_.empty());
  EXPECT_EQ(TempFolder::ReadText(file), "previous save");
  EXPECT_EQ(TempFolder::List(dir_.path()), std::vector<std::string>{"save.dat"});
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeFailsWithADescription) {
  TempFolder::WriteText(dir_ / "plain", "x");
  EXPECT_FALSE(AtomicFile::Write(dir_ / "plain/sub/save.dat", Bytes("x"), error_));
  EXPECT_NE(error_.find("plain/sub"), std::string::npos) << error_;
  EXPECT_FALSE(AtomicFile::Write(dir_.path() + "/", Bytes("x"), error_));
  EXPECT_FALSE(AtomicFile::Write("", Bytes("x"), error_));
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
  const std::string file = dir_ / "save.dat";
  TempFolder::WriteText(file, "x");
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  ASSERT_TRUE(AtomicFile::Write(file, Bytes("y"), error_));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

class FileWriteThreadTest : public testing::Test {
 protected:
  void TearDown() override { Writer().WaitIdle(); }
  static WQX_File::FileWriteThread& Writer() { return WQX_File::FileWriteThread::Instance(); }
  TempFolder dir_;
};

TEST_F(FileWriteThreadTest, JobsAreWrittenInOrderAndTheWorkerEnds) {
  const std::string file = dir_ / "cache/img.png";
  for (const char* content : {"one", "two", "three"})
    WQX_File::BytesToFileBackground(file, Bytes(content));
  Writer().WaitIdle();
  EXPECT_EQ(TempFolder::ReadText(file), "three");
  EXPECT_FALSE(Writer().IsWorking());
  EXPECT_EQ(Writer().QueueCount(), 0);
  // An idle writer starts a new worker for the next job.
  WQX_File::BytesToFileBackground(file, Bytes("four"));
  Writer().WaitIdle();
  EXPECT_EQ(TempFolder::ReadText(file), "four");
}

TEST_F(FileWriteThreadTest, AFailedJobDoesNotStopTheNextOne) {
  TempFolder::WriteText(dir_ / "plain", "x");
  WQX_File::BytesToFileBackground(dir_ / "plain/sub/a.dat", Bytes("lost"));
  WQX_File::BytesToFileBackground(dir_ / "b.dat", Bytes("kept"));
  Writer().WaitIdle();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "plain/sub"));
  EXPECT_EQ(TempFolder::ReadText(dir_ / "b.dat"), "kept");
}

TEST_F(FileWriteThreadTest, StopAllDropsQueuedJobsAndLeavesTheWriterUsable) {
  // Hold the worker in its first write so that the rest stay queued.
  std::mutex gate;
  std::unique_lock hold(gate);
  std::promise<void> entered;
  AtomicFile::BeforeRename = [&](const std::string&) {
    entered.set_value();
    std::lock_guard wait(gate);
    return true;
  };
  for (int i = 0; i < 5; ++i)
    WQX_File::BytesToFileBackground(dir_ / ("f" + std::to_string(i)), Bytes("x"));
  entered.get_future().wait();
  EXPECT_TRUE(Writer().IsWorking());
  EXPECT_GE(Writer().QueueCount(), 4);
  Writer().StopAll();
  EXPECT_EQ(Writer().QueueCount(), 0);
  hold.unlock();
  Writer().WaitIdle();
  AtomicFile::BeforeRename = nullptr;
  EXPECT_EQ(TempFolder::List(dir_.path()), std::vector<std::string>{"f0"});
  WQX_File::BytesToFileBackground(dir_ / "f9", Bytes("x"));
  Writer().WaitIdle();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "f9"));
}

TEST(WQX_FileTest, FileNamesAndExtensions) {
  EXPECT_EQ(WQX_File::ValidFileNameConvert("save_a/b_1.dat", '_'), "save_a_b_1.dat");
  EXPECT_EQ(WQX_File::ValidFileNameConvert(std::string("a\0b:c", 5), '_'), "a_b:c");
  EXPECT_EQ(WQX_File::GetFileExtentionFull("table.xml.bin.enc.bytes"), ".xml.bin.enc.bytes");
  EXPECT_EQ(WQX_File::GetFileExtentionFull("readme"), "");
}

TEST(WQX_FileTest, Md5ChecksCompareTheBase64DigestExactly) {
  TempFolder dir;
  TempFolder::WriteText(dir / "empty", "");
  TempFolder::WriteText(dir / "abc", "abc");
  EXPECT_TRUE(WQX_File::MD5HashCheck(dir / "empty", "1B2M2Y8AsgTpgAmY7PhCfg=="));
  EXPECT_FALSE(WQX_File::MD5HashCheck(dir / "empty", "1b2m2y8asgtpgamy7phcfg=="));
  EXPECT_TRUE(WQX_File::MD5HashCheck(dir / "abc", "kAFQmDzST7DWlj99KOF/cg=="));
  EXPECT_FALSE(WQX_File::MD5HashCheck(dir / "missing", "1B2M2Y8AsgTpgAmY7PhCfg=="));
  EXPECT_EQ(WQX_File::MD5Hash(dir / "abc"), "kAFQmDzST7DWlj99KOF/cg==");
  EXPECT_EQ(WQX_File::MD5Hash(dir / "missing"), "");
  EXPECT_EQ(WQX_File::MD5Hash(dir.path()), "");  // a folder is no file
}

TEST(WQX_FileTest, DirectoryDeleteEmptiesAsAsked) {
  TempFolder dir;
  auto fill = [&] {
    TempFolder::WriteText(dir / "d/f1", "x");
    TempFolder::WriteText(dir / "d/sub/f2", "x");
  };
  fill();
  WQX_File::DirectoryDelete(dir / "d", false, false);
  EXPECT_EQ(TempFolder::List(dir / "d"), std::vector<std::string>{"sub"});
  fill();
  WQX_File::DirectoryDelete(dir / "d", false, true);
  EXPECT_TRUE(TempFolder::List(dir / "d").empty());
  fill();
  WQX_File::DirectoryDelete(dir / "d", true, false);
  EXPECT_FALSE(std::filesystem::exists(dir / "d"));
  EXPECT_THROW(WQX_File::DirectoryDelete(dir / "missing", true, true),
               std::filesystem::filesystem_error);
}

TEST(WQX_FileTest, DirectoryDeleteRemovesLinksWithoutFollowingThem) {
  TempFolder dir;
  TempFolder::WriteText(dir / "outside/keep", "x");
  TempFolder::WriteText(dir / "d/f", "x");
  std::filesystem::create_directory_symlink(dir / "outside", dir / "d/link");
  WQX_File::DirectoryDelete(dir / "d", true, true);
  EXPECT_TRUE(std::filesystem::exists(dir / "outside/keep"));
}

}  // namespace
