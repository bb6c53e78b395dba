// The extraction job, at once and stepped, on archives made here with libzip and with the zip tool.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/core/WQX_ZIP.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}
Bytes Filled(size_t size, uint8_t seed) {
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
  return data;
}

struct Entry {
  std::string name;  // ending in "/" for a folder
  Bytes data;
};

// An archive with the entries in order, written by libzip (names are taken as they are).
Bytes MakeArchive(const TempFolder& folder, const std::vector<Entry>& entries) {
  const std::string path = folder / "made.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const Entry& entry : entries) {
    if (entry.name.ends_with('/')) {
      EXPECT_GE(zip_dir_add(archive, entry.name.substr(0, entry.name.size() - 1).c_str(),
                            ZIP_FL_ENC_UTF_8),
                0);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    EXPECT_GE(zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << entry.name;
  }
  EXPECT_EQ(zip_close(archive), 0);
  Bytes bytes = TempFolder::Read(path);
  fs::remove(path);
  return bytes;
}

// The archive with its first entry's uncompressed size replaced, in the local header and in the
// central directory.
Bytes WithClaimedSize(Bytes archive, uint32_t size) {
  auto put = [&](size_t at) {
    for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<uint8_t>(size >> (8 * i));
  };
  put(22);
  const Bytes central = {0x50, 0x4B, 0x01, 0x02};
  const auto found = std::search(archive.begin(), archive.end(), central.begin(), central.end());
  EXPECT_NE(found, archive.end());
  put(static_cast<size_t>(found - archive.begin()) + 24);
  return archive;
}

// The archive with its first entry's flags replaced in the central directory.
Bytes WithFlags(Bytes archive, uint16_t flags) {
  const Bytes central = {0x50, 0x4B, 0x01, 0x02};
  const auto found = std::search(archive.begin(), archive.end(), central.begin(), central.end());
  EXPECT_NE(found, archive.end());
  const size_t at = static_cast<size_t>(found - archive.begin()) + 8;
  archive[at] = static_cast<uint8_t>(flags);
  archive[at + 1] = static_cast<uint8_t>(flags >> 8);
  return archive;
}

// Sets the read limits for one test.
class ScopedLimits {
 public:
  explicit ScopedLimits(WQX_ZIP::Limits limits) : old_(WQX_ZIP::limits()) {
    WQX_ZIP::limits() = limits;
  }
  ~ScopedLimits() { WQX_ZIP::limits() = old_; }

 private:
  WQX_ZIP::Limits old_;
};

// What a job reported, one line per callback.
struct Trace {
  std::vector<std::string> lines;
  std::vector<std::pair<float, bool>> progress;
  std::vector<Bytes> entries;

  WQX_ZIP::delegateGetEntryCount Count() {
    return [this](int id, int64_t count) {
      lines.push_back("count " + std::to_string(id) + " " + std::to_string(count));
    };
  }
  WQX_ZIP::delegateEntryProgress Progress() {
    return [this](int, const std::string&, float value, bool isRead) {
      progress.emplace_back(value, isRead);
    };
  }
  WQX_ZIP::delegateEntryComplete Entry() {
    return [this](int, const std::string& path, const Bytes* bytes, bool isDirectory) {
      lines.push_back((isDirectory ? "dir " : bytes != nullptr ? "entry " : "skipped ") + path);
      if (bytes != nullptr) entries.push_back(*bytes);
    };
  }
  WQX_ZIP::delegateZIPComplete Complete() {
    return [this](int id) { lines.push_back("complete " + std::to_string(id)); };
  }
  WQX_ZIP::delegateError Error() {
    return [this](int id, const std::string& error) {
      lines.push_back("error " + std::to_string(id) + " " + error);
    };
  }
};

// Runs a stepped job by hand, one step per frame; returns how many frames it waited.
int RunSteps(WQX_ZIP& zip, Trace& trace) {
  engine::Task task = zip.DecompressAsync(trace.Count(), trace.Progress(), trace.Entry(),
                                          trace.Complete(), trace.Error());
  int frames = 0;
  while (!task.done()) {
    ++frames;
    task.Step();
  }
  return frames;
}

class ZipExtractTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string out = folder / "out";
  engine::testing::LogCapture log;
};

TEST_F(ZipExtractTest, AtOnceWritesEveryFileBelowTheOutputFolder) {
  const Bytes archive = MakeArchive(
      folder,
      {{"a.txt", Text("alpha")}, {"dir/", {}}, {"dir/sub/b.png", Text("beta")}, {"empty.dat", {}}});
  WQX_ZIP zip(3, archive, out);
  EXPECT_EQ(zip.GetZipEntryCount(), 4);
  Trace trace;
  EXPECT_TRUE(zip.Decompress(trace.Count(), trace.Entry(), trace.Complete()));
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"count 3 4", "entry " + out + "/a.txt", "dir ",
                                                   "entry " + out + "/dir/sub/b.png",
                                                   "entry " + out + "/empty.dat", "complete 3"}));
  EXPECT_EQ(TempFolder::ReadText(out + "/a.txt"), "alpha");
  EXPECT_EQ(TempFolder::ReadText(out + "/dir/sub/b.png"), "beta");
  EXPECT_TRUE(fs::exists(out + "/empty.dat"));  // taken at once; only the stepped job refuses it
  EXPECT_TRUE(log.warnings().empty());
}

TEST_F(ZipExtractTest, OutputFiltersChooseWhatIsWritten) {
  const Bytes archive = MakeArchive(
      folder, {{"Icon.PNG", Text("i")}, {"icon.jpg", Text("j")}, {"README.txt", Text("r")}});
  struct Case {
    std::string output;
    std::vector<std::string> filters;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {out, {"*.png"}, {"Icon.PNG"}},
      {out, {"icon.*"}, {"Icon.PNG", "icon.jpg"}},
      {out, {"readme.txt"}, {"README.txt"}},
      {out, {}, {}},
      {"", {"*.*"}, {}},
  };
  for (const Case& c : cases) {
    fs::remove_all(out);
    WQX_ZIP zip(1, archive, "");
    zip.SetOutputPath(c.output, c.filters);
    Trace trace;
    ASSERT_TRUE(zip.Decompress(nullptr, trace.Entry(), nullptr));
    std::vector<std::string> written =
        fs::exists(out) ? TempFolder::List(out) : std::vector<std::string>{};
    EXPECT_EQ(written, c.written) << (c.filters.empty() ? "" : c.filters[0]);
    EXPECT_EQ(trace.entries.size(), 3u);  // every entry is delivered
  }
}

TEST_F(ZipExtractTest, SteppedJobReadsAndWritesOneChunkPerFrameWithHalvedProgress) {
  const Bytes first = Filled(300000, 1);
  const Bytes second = Filled(300000, 2);
  WQX_ZIP zip(9, MakeArchive(folder, {{"one.bin", first}, {"sub/two.bin", second}}), out);
  Trace trace;
  EXPECT_EQ(RunSteps(zip, trace),
            2 * (3 + 3 + 1));  // read steps, write steps, one after each entry
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"count 9 2", "entry " + out + "/one.bin",
                                                   "entry " + out + "/sub/two.bin", "complete 9"}));
  ASSERT_EQ(trace.progress.size(), 12u);
  const double expected[] = {131072, 262144, 300000, 431072, 562144, 600000};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(trace.progress[i].first, static_cast<float>(expected[i % 6] / 600000.0)) << i;
    EXPECT_EQ(trace.progress[i].second, i % 6 < 3) << i;
  }
  EXPECT_EQ(TempFolder::Read(out + "/one.bin"), first);
  EXPECT_EQ(TempFolder::Read(out + "/sub/two.bin"), second);
  EXPECT_EQ(trace.entries, (std::vector<Bytes>{first, second}));
}

TEST_F(ZipExtractTest, SteppedJobWithoutOutputReadsOnlyAndSkipsIgnoredEntries) {
  const Bytes archive =
      MakeArchive(folder, {{"keep.bin", Filled(200000, 3)}, {"skip.log", Text("x")}, {"d/", {}}});
  WQX_ZIP zip(2, archive, "");
  zip.SetIgnoreFilter({"*.log"});
  Trace trace;
  RunSteps(zip, trace);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"count 2 3", "entry keep.bin",
                                                   "skipped skip.log", "dir ", "complete 2"}));
  ASSERT_EQ(trace.progress.size(), 2u);
  EXPECT_FLOAT_EQ(trace.progress[0].first, 131072.0f / 200000.0f);
  EXPECT_EQ(trace.progress[1], std::make_pair(1.0f, true));
}

TEST_F(ZipExtractTest, SteppedJobLeavesAnExistingFileWhenOverwritingIsOff) {
  TempFolder::WriteText(out + "/a.txt", "old");
  WQX_ZIP zip(1, MakeArchive(folder, {{"a.txt", Text("new")}}), out);
  zip.SetOutputOverwrite(false);
  Trace trace;
  RunSteps(zip, trace);
  EXPECT_EQ(trace.progress, (std::vector<std::pair<float, bool>>{{0.5f, true}, {1.0f, false}}));
  EXPECT_EQ(TempFolder::ReadText(out + "/a.txt"), "old");
  EXPECT_EQ(trace.entries, (std::vector<Bytes>{Text("new")}));
  EXPECT_EQ(trace.lines.back(), "complete 1");
}

TEST_F(ZipExtractTest, SteppedJobFailures) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;  // none: no input at all
    std::string error;
  };
  const Case cases[] = {
      {"no input", {}, "error 1 WQX_ZIP : Input file or Input bytes is null!"},
      {"an empty entry",
       {{"a.txt", Text("a")}, {"empty.dat", {}}},
       "error 1 Invalid EntryBuffer:empty.dat"},
  };
  for (const Case& c : cases) {
    WQX_ZIP zip(1, c.entries.empty() ? Bytes{} : MakeArchive(folder, c.entries), "");
    Trace trace;
    RunSteps(zip, trace);
    EXPECT_EQ(trace.lines.back(), c.error) << c.what;
    EXPECT_EQ(zip.GetErrorString(), c.error.substr(8)) << c.what;
  }
  WQX_ZIP none(1, Bytes{}, out);
  EXPECT_FALSE(none.Decompress(nullptr, nullptr, nullptr));
  EXPECT_EQ(none.GetZipEntryCount(), 0);
}

TEST_F(ZipExtractTest, EntriesThatWouldLeaveTheOutputFolderAreRefusedAndNeverWritten) {
  for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt"}) {
    SCOPED_TRACE(name);
    const Bytes archive = MakeArchive(folder, {{"fine.txt", Text("ok")}, {name, Text("evil")}});
    {
      WQX_ZIP zip(1, archive, out);
      Trace trace;
      EXPECT_FALSE(zip.Decompress(nullptr, trace.Entry(), trace.Complete()));
      EXPECT_EQ(trace.lines, (std::vector<std::string>{"entry " + out + "/fine.txt"}));
      EXPECT_NE(zip.GetErrorString().find("outside the output folder"), std::string::npos);
    }
    {
      WQX_ZIP zip(1, archive, out);
      Trace trace;
      RunSteps(zip, trace);
      ASSERT_FALSE(trace.lines.empty());
      EXPECT_EQ(trace.lines.back().rfind("error 1 WQX_ZIP : The entry", 0), 0u)
          << trace.lines.back();
    }
    EXPECT_FALSE(fs::exists(folder / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
  }
}

TEST_F(ZipExtractTest, UnreadableInputEndsWithTheErrorCallback) {
  const Bytes good = MakeArchive(folder, {{"a.bin", Filled(50000, 5)}});
  Bytes corrupt = good;
  for (size_t i = 60; i < 200; ++i) corrupt[i] ^= 0xA5;  // inside the entry's compressed data
  struct Case {
    const char* what;
    std::string file;
    Bytes bytes;
  };
  const Case cases[] = {
      {"missing file", folder / "absent.zip", {}},
      {"not an archive", "", Text("this is no zip archive")},
      {"corrupt entry data", "", corrupt},
  };
  for (const Case& c : cases) {
    auto zip = c.file.empty() ? WQX_ZIP(1, c.bytes, out) : WQX_ZIP(1, c.file, out);
    Trace trace;
    RunSteps(zip, trace);
    ASSERT_FALSE(trace.lines.empty()) << c.what;
    EXPECT_EQ(trace.lines.back().rfind("error 1 ", 0), 0u) << c.what << ": " << trace.lines.back();
    EXPECT_FALSE(zip.GetErrorString().empty());
    EXPECT_FALSE(fs::exists(out + "/a.bin")) << c.what;
  }
}

TEST_F(ZipExtractTest, AStoppedJobLeavesTheOldFileWholeAndNoPartialFile) {
  TempFolder::WriteText(out + "/big.bin", "old");
  WQX_ZIP zip(1, MakeArchive(folder, {{"big.bin", Filled(600000, 6)}}), out);
  Trace trace;
  {
    engine::Task task = zip.DecompressAsync(nullptr, trace.Progress(), trace.Entry(),
                                            trace.Complete(), trace.Error());
    while (trace.progress.size() < 7) ASSERT_TRUE(task.Step());  // 5 reads, then 2 writes
  }                                                              // the host stops the job here
  EXPECT_EQ(TempFolder::ReadText(out + "/big.bin"), "old");
  EXPECT_EQ(TempFolder::List(out), (std::vector<std::string>{"big.bin"}));
}

TEST_F(ZipExtractTest, ArchivesOfTheZipToolWithAndWithoutPassword) {
  TempFolder::WriteText(folder / "src/docs/readme.txt", "read me");
  TempFolder::WriteText(folder / "src/data.bin", std::string(100000, 'z'));
  const std::string command =
      "cd '" + folder.path() +
      "/src' && zip -qr ../plain.zip . && zip -qr -P secret ../locked.zip .";
  ASSERT_EQ(std::system(command.c_str()), 0);

  WQX_ZIP plain(1, folder / "plain.zip", out);
  Trace trace;
  RunSteps(plain, trace);
  EXPECT_EQ(trace.lines.back(), "complete 1");
  EXPECT_EQ(TempFolder::ReadText(out + "/docs/readme.txt"), "read me");
  EXPECT_EQ(TempFolder::ReadText(out + "/data.bin"), std::string(100000, 'z'));

  fs::remove_all(out);
  WQX_ZIP locked(1, folder / "locked.zip", out);
  Trace refused;
  RunSteps(locked, refused);
  EXPECT_EQ(refused.lines.back().rfind("error 1 ", 0), 0u);
  WQX_ZIP unlocked(1, folder / "locked.zip", out);
  unlocked.SetPassword("secret");
  EXPECT_TRUE(unlocked.Decompress(nullptr, nullptr, nullptr));
  EXPECT_EQ(TempFolder::ReadText(out + "/docs/readme.txt"), "read me");
}

TEST_F(ZipExtractTest, EntriesPastTheLimitsClaimingTooMuchOrUnreadableAreRefusedBeforeTheyAreRead) {
  const Bytes small = MakeArchive(folder, {{"a.bin", Text("abc")}});
  const Bytes zeros = MakeArchive(folder, {{"z.bin", Bytes(200000, 0)}});
  struct Case {
    const char* what;
    Bytes archive;
    WQX_ZIP::Limits limits;
    std::string error;  // the start of the error text
  };
  const Case cases[] = {
      {"2.6 GB claimed by a few bytes",
       WithClaimedSize(small, 2600000000u),
       {},
       "WQX_ZIP : The entry a.bin is 2600000000 bytes, past the limit of 536870912"},
      {"400 MB claimed by a few bytes",
       WithClaimedSize(small, 400000000u),
       {},
       "WQX_ZIP : The entry a.bin claims 400000000 bytes from 3 compressed bytes"},
      {"past the entry limit",
       zeros,
       {.maxEntrySize = 100000},
       "WQX_ZIP : The entry z.bin is 200000 bytes, past the limit of 100000"},
      {"past the ratio limit",
       zeros,
       {.maxRatio = 10},
       "WQX_ZIP : The entry z.bin claims 200000 bytes from"},
      {"holding more than it claims",
       WithClaimedSize(zeros, 1000),
       {},
       "WQX_ZIP : The entry z.bin"},
      {"encrypted by an unknown method",
       WithFlags(small, 0x41),
       {},
       "WQX_ZIP : The entry a.bin is encrypted by a method that cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedLimits limits(c.limits);
    {
      WQX_ZIP zip(1, c.archive, out);
      zip.SetPassword("secret");
      Trace trace;
      EXPECT_FALSE(zip.Decompress(nullptr, trace.Entry(), trace.Complete()));
      EXPECT_TRUE(trace.lines.empty());
      EXPECT_EQ(zip.GetErrorString().rfind(c.error, 0), 0u) << zip.GetErrorString();
    }
    {
      WQX_ZIP zip(1, c.archive, out);
      Trace trace;
      RunSteps(zip, trace);
      ASSERT_EQ(trace.lines.size(), 2u);
      EXPECT_EQ(trace.lines[1].rfind("error 1 " + c.error, 0), 0u) << trace.lines[1];
    }
    EXPECT_FALSE(fs::exists(out));
  }
  // Within the limits the same entries read.
  WQX_ZIP zip(1, zeros, out);
  EXPECT_TRUE(zip.Decompress(nullptr, nullptr, nullptr));
  EXPECT_EQ(TempFolder::Read(out + "/z.bin"), Bytes(200000, 0));
}

}  // namespace
