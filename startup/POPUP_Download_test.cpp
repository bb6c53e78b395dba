#include "startup/POPUP_Download.h"

#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "player/SaveMainData.h"
#include "startup/PatchTestKit_test.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartScene_test.h"
#include "ui/POPUP_Message.h"

namespace {

using start_testing::StartScene;

constexpr const char* kEmptyList = R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC"><List/></Patch>)";

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QVRBundleManager::SetOnLoadFailedHandler(nullptr);
    ASSERT_TRUE(s.shell.Boot());
  }
  void TearDown() override { QVRBundleManager::SetOnLoadFailedHandler(nullptr); }
  void Open(bool recovery = false) {
    POPUP_Download::OpenPopup(
        recovery, 0.01f, [this](int, const ValueArray&) { ++closed; }, [this](int, const ValueArray&) { ++initialised; });
  }
  // Frames until a message box shows (true) or the download popup closed.
  // A close counts once, whether it happened before the call or during it.
  bool RunUntilMessage() {
    // Real time, not frames: the patch server answers on its own thread.
    KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return closed > closesSeen || s.shell.Message() != nullptr; },
                            "a message box or the popup's close");
    h.Frames(30);
    closesSeen = closed;
    return s.shell.Message() != nullptr;
  }
  // The entry "a" of 5 bytes under the data folder; `extra` goes into the list's root.
  std::string ListWithEntry(const std::string& extra) const {
    return R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC" Alert="1048576" )" + extra +
           R"(><List><E ID="a" Location="d" FileName="a.txt" PatchType="Download" Version="2" FileSize="5" FileCRC=")" +
           std::to_string(patchtest::Crc("hello")) + R"("/></List></Patch>)";
  }
  engine::testing::Harness h;
  StartScene s{h};
  int closed = 0;
  int initialised = 0;
  int closesSeen = 0;
};

TEST_F(DownloadTest, TheFirstOpeningInitialisesTheGameFetchesTheListsAndClosesWithoutDownloading) {
  s.ServeList(ListWithEntry(""));
  s.Serve("data/d/a.txt", "hello");
  Open();
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(s.shell.main->IsGameInit());
  EXPECT_TRUE(QVRPatch::Instance().HasPatch()) << "the default flow leaves the patch for after the login";
  EXPECT_FALSE(std::filesystem::exists(URLData::GetDataFilePath("d/a.txt")));
  EXPECT_FALSE(QVRBundleManager::HasOnLoadFailedHandler()) << "a finish without clearing installs nothing";

  // The check after the login downloads it, without a size question (the size is below Alert).
  Open();
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(initialised, 1) << "the game was initialised twice";
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(URLData::GetDataFilePath("d/a.txt")), "hello");

  // The finish with clearing makes a bundle that fails to load a failure the game records.
  ASSERT_TRUE(QVRBundleManager::HasOnLoadFailedHandler());
  SaveMainData::Instance().ClearAssetbundleFailedlist();
  const std::string missing = URLData::GetDataFilePath("bundle/ui/skin_a.qbundle");
  EXPECT_EQ(QVRBundleManager::LoadAssetBundle(missing, "bundle/ui", "skin_a"), nullptr);
  EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList(), std::vector<std::string>{missing});
}

TEST_F(DownloadTest, AFetchErrorOffersARetryOfTheWholeFlow) {
  s.Unserve("list/" + QVRPatch::PATCH_FILE_NAME());
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_TRUE(s.shell.MessageText().starts_with("POPUP_Download_DownloadError")) << s.shell.MessageText();
  EXPECT_EQ(closed, 0);
  s.ServeList(kEmptyList);
  s.shell.Answer(1, 0);
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 1);
}

TEST_F(DownloadTest, ANewerApplicationVersionStopsTheStartWithTheUpdateBox) {
  s.ServeList(R"(<Patch BaseURL="$base" Version="1.0" ClientVersion="99.0.0" DownloadMessage="Get the new version"><List/></Patch>)");
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_EQ(s.shell.MessageText(), "Get the new version");
  // Its one button quits the application (not pressed here: the quit would outlive the test).
  ASSERT_NE(s.shell.Message(), nullptr);
  EXPECT_EQ(s.shell.Message()->m_Btns.size(), 1u);
  h.Frames(60);
  EXPECT_EQ(closed, 0) << "the start went on past a newer application version";
}

TEST_F(DownloadTest, AnEntryThatFailsAgainAfterARetryAsksAgainAndClosingKeepsTheOldLists) {
  // The entry's file is not on the server, so every pass fails.
  s.ServeList(ListWithEntry(R"(OptionFlags="SeqLegacy" RequireForce="false")"));
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadError");
  s.shell.Answer(1, 0);  // retry
  ASSERT_TRUE(RunUntilMessage()) << "the failed retry reported success";
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadErrorConfirm");
  EXPECT_EQ(closed, 0);
  s.shell.Answer(2, 0);  // close
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(s.shell.Message(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME())))
      << "the list was stored over a failed entry";
}

TEST_F(DownloadTest, AFullDiskStopsTheDownloadWithItsOwnBox) {
  s.ServeList(ListWithEntry(R"(OptionFlags="SeqLegacy" RequireForce="false")"));
  s.Serve("data/d/a.txt", "hello");
  // The staged download goes to a device that is always full.
  const std::filesystem::path staged = URLData::GetDataFilePath("d/a.txt.part");
  std::filesystem::create_directories(staged.parent_path());
  std::filesystem::create_symlink("/dev/full", staged);
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_TRUE(s.shell.MessageText().starts_with("POPUP_Download_DiskFullException")) << s.shell.MessageText();
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(std::filesystem::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME())))
      << "the list was stored over a failed entry";
}

}  // namespace
