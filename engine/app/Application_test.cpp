#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Screen.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

TEST(ApplicationTest, OpenUrlRecordsWebAddressesOnly) {
  testing::Harness h;
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/notice?id=1", true},
      {"HTTP://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https:example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
  EXPECT_EQ(Application::openedURLs(),
            (std::vector<std::string>{"https://example.com/notice?id=1", "HTTP://example.com"}));
  EXPECT_EQ(h.log().Count(LogType::Warning), 5);
}

TEST(ApplicationTest, FoldersDefaultUnderTheUserDataFolders) {
  Application::Reset();
  setenv("XDG_DATA_HOME", "/data", 1);
  setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  Application::Paths paths = Application::DefaultPaths();
  EXPECT_EQ(paths.persistentData, "/data/qvr-client/documents");
  EXPECT_EQ(paths.streamingAssets, "/data/qvr-client/content");
  EXPECT_EQ(paths.temporaryCache, "/home/player/.cache/qvr-client");
  // A documents folder given takes the cache in with it; the content folder stays.
  Application::Paths given = Application::PathsWithDocuments("/run/documents");
  EXPECT_EQ(given.persistentData, "/run/documents");
  EXPECT_EQ(given.streamingAssets, "/data/qvr-client/content");
  EXPECT_EQ(given.temporaryCache, "/run/documents/cache");
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
  Application::SetPaths({"/a", "/b", "/c"});
  EXPECT_EQ(Application::streamingAssetsPath(), "/b");
  Application::Reset();
}

TEST(ApplicationTest, TheDeviceIdIsStableHexAndNotTheMachineIdItself) {
  // Without a machine id the id is kept in the documents folder: point that at a scratch folder.
  std::string folder = (std::filesystem::temp_directory_path() / "engine-device-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  auto usePaths = [&] {
    Application::Reset();
    Application::SetPaths({folder, folder, folder});
  };
  usePaths();
  std::string id = Application::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::string machine;
  std::ifstream("/etc/machine-id") >> machine;
  EXPECT_NE(id, machine);
  usePaths();
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
  Application::Reset();
  std::filesystem::remove_all(folder);
}

TEST(ApplicationTest, LanguageComesFromTheLocale) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"ja_JP", SystemLanguage::Japanese},
      {"C.UTF-8", SystemLanguage::English},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    Application::Reset();
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(Application::systemLanguage(), c.language) << c.locale;
  }
  unsetenv("LC_ALL");
  Application::Reset();
}

TEST(ApplicationTest, QuitEndsTheFrameThenTheEngine) {
  testing::Harness h;
  h.engine().AddPhaseHook(Phase::Update, [] { Application::Quit(); });
  EXPECT_TRUE(Application::isPlaying());
  h.Frames(1);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_FALSE(Application::isPlaying());
}

TEST(ApplicationTest, HarnessSettingsAndScreen) {
  testing::HarnessOptions options;
  options.platform = RuntimePlatform::Android;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  testing::Harness h(options);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_TRUE(Screen::safeArea() == Rect(0, 0, 1280, 720));
  EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
  EXPECT_EQ(Application::persistentDataPath(), h.folder() + "/documents");
  Screen::set_sleepTimeout(Screen::kNeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), -1);
}

}  // namespace
}  // namespace engine
