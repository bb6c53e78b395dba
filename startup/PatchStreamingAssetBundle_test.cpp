// Content shipped in the application: when it counts as newer, and what the copies bring over.
#include "startup/PatchStreamingAssetBundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/URLData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Path.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "startup/LZ4File.h"
#include "startup/QVRPatch.h"
#include "startup/StartupPorts.h"

namespace {

using KVL::testing::TempFolder;

namespace fs = std::filesystem;

// An empty behaviour whose only use is to run the copy tasks.
struct Host : engine::Behaviour {};

// Ships files by writing them into the content folder and runs copy tasks by stepping frames.
// Reports collect in one member across runs, so a test that runs two copies has to clear it in
// between.
class PatchStreamingAssetBundleTest : public ::testing::Test {
 protected:
  // The ports are process-wide state, so they are reset before and after each test to keep tests
  // independent.
  PatchStreamingAssetBundleTest() { StartupPorts::Reset(); }
  ~PatchStreamingAssetBundleTest() override { StartupPorts::Reset(); }

  void Ship(const std::string& relative, const std::string& bytes) {
    TempFolder::WriteText(WQX_Path::GetStreamingAssetsPath("_patch_bundle/" + relative), bytes);
  }
  static std::string List(const char* version) {
    return std::string("<Patch Version=\"") + version + "\"><List/></Patch>";
  }
  // Runs a copy task to its end; the reports it made.
  std::vector<std::string> Run(engine::Task task) {
    // The worker runs in real time while frames are stepped, hence polling with a time limit and
    // not a fixed number of frames.
    engine::TaskHandle handle = host.StartTask(std::move(task));
    EXPECT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !handle.running(); },
                                        "the load's end", std::chrono::seconds(10),
                                        std::chrono::microseconds(200)));
    return reports;
  }
  // Keeps endings and any progress outside 0..1. Ordinary progress depends on timing and is left
  // out, so a result of exactly one "complete" entry also shows that no progress value was out of
  // range.
  PatchStreamingAssetBundle::delegatePatchDownloadCallback Recorder() {
    return [this](bool complete, float progress, const std::string& error) {
      if (complete)
        reports.push_back("complete " + std::to_string(progress) + " [" + error + "]");
      else if (progress > 1.0f || progress < 0.0f)
        reports.push_back("bad progress");
    };
  }

  engine::testing::Harness h;
  Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
  std::vector<std::string> reports;
};

// Each row gives the two versions and the expected decision. The file old.qbundle serves as the
// probe for the second effect: it must vanish exactly when the shipped content is needed.
TEST_F(PatchStreamingAssetBundleTest, ShippedContentIsNewerOnlyAboveTheDevicesList) {
  struct Case {
    const char* what;
    const char* shipped;  // null: none shipped
    const char* device;   // null: none stored
    bool need;
  };
  const Case cases[] = {
      {"nothing shipped", nullptr, "1.2.0", false},
      {"an older shipped list", "1.1.9", "1.2.0", false},
      {"the same list", "1.2.0", "1.2.0", false},
      {"a newer shipped list", "1.3.0", "1.2.0", true},
      {"no list on the device", "1.0", nullptr, true},
      {"a shipped list without version", "", "1.2.0", false},
  };
  for (const Case& c : cases) {
    // Both lists are removed first, so that a row with a null does not inherit the list of the row
    // before.
    fs::remove_all(WQX_Path::GetStreamingAssetsPath("_patch_bundle"));
    fs::remove(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()));
    if (c.shipped) Ship(QVRPatch::PATCH_FILE_NAME(), List(c.shipped));
    if (c.device)
      TempFolder::WriteText(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()),
                            List(c.device));
    TempFolder::WriteText(URLData::GetDataFilePath("bundle/old.qbundle"), "old");
    // Built inside the loop because the decision and the emptying of the data folder happen in the
    // constructor.
    PatchStreamingAssetBundle streaming;
    EXPECT_EQ(streaming.NeedFirstPatch(), c.need) << c.what;
    EXPECT_EQ(fs::exists(URLData::GetDataFilePath("bundle/old.qbundle")), !c.need) << c.what;
  }
}

// No patch list is shipped here, so the constructor leaves the data folder alone and the older
// a.qbundle is still there for the copy to replace.
TEST_F(PatchStreamingAssetBundleTest, TheBundleCopyTakesTheListedFilesToTheirPlaces) {
  Ship("bundle/fx/a.qbundle", "bundle a");
  Ship("bundle/fx/a.qbundle.meta", "meta");
  Ship("bundle/fx/B.qbundle", "bundle b");
  Ship("bundle/fx/c.qbundle", "not listed");
  Ship("data/d.bin.lz4", "packed");
  TempFolder::WriteText(URLData::GetDataFilePath("bundle/fx/a.qbundle"), "older a");
  PatchStreamingAssetBundle streaming;
  // The listed b.qbundle has to match the shipped B.qbundle, and d.bin.lz4 is listed to show that
  // this copy passes over archives even when they are named.
  EXPECT_EQ(Run(streaming.CopyStreamingAssetBundlePatch({"a.qbundle", "b.qbundle", "d.bin.lz4"},
                                                        Recorder())),
            (std::vector<std::string>{"complete 1.000000 []"}));
  EXPECT_EQ(TempFolder::ReadText(URLData::GetDataFilePath("bundle/fx/a.qbundle")), "bundle a");
  // Written under the shipped spelling, not the lower-case name from the list.
  EXPECT_EQ(TempFolder::ReadText(URLData::GetDataFilePath("bundle/fx/B.qbundle")), "bundle b");
  EXPECT_FALSE(fs::exists(URLData::GetDataFilePath("bundle/fx/c.qbundle")));
  EXPECT_FALSE(fs::exists(URLData::GetDataFilePath("bundle/fx/a.qbundle.meta")));
  EXPECT_FALSE(fs::exists(URLData::GetDataFilePath("data/d.bin.lz4")));
}

TEST_F(PatchStreamingAssetBundleTest, TheExtractingCopyUnpacksLz4Files) {
  // A run of one repeated byte gives a valid archive whose unpacked content is easy to compare in
  // full.
  const std::vector<uint8_t> packed = LZ4File::CompressBytes(std::vector<uint8_t>(50000, 'q'));
  Ship("data/d.bin.lz4", std::string(packed.begin(), packed.end()));
  Ship("data/e.txt", "plain");
  Ship("data/e.txt.meta", "meta");
  PatchStreamingAssetBundle streaming;
  EXPECT_EQ(Run(streaming.CopyExtractStreamingAssetBundlePatch(Recorder())),
            (std::vector<std::string>{"complete 1.000000 []"}));
  EXPECT_EQ(TempFolder::ReadText(URLData::GetDataFilePath("data/d.bin")), std::string(50000, 'q'));
  // The archive is first copied next to its output and must be gone once it has been unpacked.
  EXPECT_FALSE(fs::exists(URLData::GetDataFilePath("data/d.bin.lz4")));
  EXPECT_EQ(TempFolder::ReadText(URLData::GetDataFilePath("data/e.txt")), "plain");
  EXPECT_FALSE(fs::exists(URLData::GetDataFilePath("data/e.txt.meta")));
}

TEST_F(PatchStreamingAssetBundleTest, OnlyMetaFilesEndAtOnceAndABadArchiveNamesItself) {
  Ship("bundle/a.qbundle.meta", "meta");
  PatchStreamingAssetBundle streaming;
  engine::Task task = streaming.CopyExtractStreamingAssetBundlePatch(Recorder());
  // Done before any frame is stepped: the coroutine starts within the call, and with nothing but
  // .meta files it never reaches its first wait.
  EXPECT_TRUE(task.done());
  EXPECT_EQ(reports, (std::vector<std::string>{"complete 1.000000 []"}));

  // Without this the ending of the first copy would still be counted below.
  reports.clear();
  Ship("data/broken.lz4", "no frame");
  const std::vector<std::string> ending =
      Run(streaming.CopyExtractStreamingAssetBundlePatch(Recorder()));
  // A failed copy also ends in a single report with complete set to true, so the error text is
  // what tells the two outcomes apart.
  ASSERT_EQ(ending.size(), 1u);
  // Searches for the fixed part of the message, because the result number and the path after it
  // vary.
  EXPECT_NE(ending[0].find("?? CopyAndExtractWorker:LZ4 Decompress result:"), std::string::npos)
      << ending[0];
}

// The list is written out again from the parsed document, so the test looks for the version
// attribute and does not compare the whole text.
TEST_F(PatchStreamingAssetBundleTest, TheShippedListBecomesTheDevicesOwn) {
  Ship(QVRPatch::PATCH_FILE_NAME(), List("1.4"));
  PatchStreamingAssetBundle streaming;
  streaming.SaveStreamingPathInfo();
  const std::string stored =
      TempFolder::ReadText(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()));
  EXPECT_NE(stored.find("Version=\"1.4\""), std::string::npos) << stored;
}

}  // namespace
