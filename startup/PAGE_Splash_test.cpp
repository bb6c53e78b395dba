#include "startup/PAGE_Splash.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/AppPropertyInfo.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "framework/core/AtomicFile.h"
#include "kvl/testing/TempFolder.h"
#include "player/SaveMainData.h"
#include "startup/PAGE_PageRelay.h"
#include "startup/StartScene_test.h"
#include "ui/SoundPort.h"

namespace {

using namespace std::chrono_literals;
using shell_testing::Contains;
using shell_testing::RecordingPage;
using start_testing::StartScene;

bool Same(const AnyValue& a, const AnyValue& b) {
  if (a.As<int>() != nullptr && b.As<int>() != nullptr) return *a.As<int>() == *b.As<int>();
  if (a.As<std::string>() != nullptr && b.As<std::string>() != nullptr)
    return *a.As<std::string>() == *b.As<std::string>();
  return false;
}

TEST(SplashListTest, EntriesBecomeTextsImagesAndVideosInOrderAndEmptyOnesAreLeftOut) {
  AppPropertyInfo property;
  AppPropertyInfo::SplashInfo splash;
  splash.PageFadeTime = 0.25f;
  const auto entry = [](std::string name, bool bundle, bool text, std::string words = {}) {
    AppPropertyInfo::SplashInfo::SplashData data;
    data.SplashName = std::move(name);
    data.IsBundle = bundle;
    data.IsText = text;
    data.Text = std::move(words);
    data.MovieLength = 3.0f;
    data.Vector3Value = {0.5f, 2.0f, 0.75f};
    return data;
  };
  splash.DataList = {entry("company.mp4", false, false), entry("", false, false),
                     entry("rating", true, false), entry("ignored", false, true, "Made with care")};
  property.SplashProperty = splash;
  float fade = 0.5f;
  const std::vector<PAGE_Splash::CIMovieData> list = PAGE_Splash::BuildMovieList(&property, fade);
  EXPECT_EQ(fade, 0.25f);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].m_CIMovieName, "company.mp4");  // a video
  EXPECT_EQ(list[0].m_CIMovieLength, 3.0f);
  EXPECT_EQ(list[1].m_CIMovieName, "");  // a bundle image plays as an image
  EXPECT_EQ(list[1].m_CIResourcePath, "rating");
  EXPECT_TRUE(list[1].m_IsImageBundle);
  EXPECT_TRUE(list[2].m_IsText);
  EXPECT_EQ(list[2].m_Text, "Made with care");
  EXPECT_EQ(list[2].m_CIMovieName, "");
  EXPECT_EQ(list[2].m_CIFadeTime.z, 0.75f);
}

// The videos' sound follows the device's effect-sound settings as the settings popup stores them
// (a volume of 0 to 1, an off switch).
TEST(SplashPageTest, TheVideoSoundFollowsTheDevicesEffectSoundSettings) {
  struct Case {
    const char* what;
    bool off;
    float volume;
  };
  const Case cases[] = {{"on at 0.4", false, 0.4f}, {"switched off", true, 1.0f}};
  engine::testing::Harness h;
  SaveMainData& device = SaveMainData::Instance();
  const bool wasOff = device.mEffectSoundOff();
  const float wasVolume = device.mSoundVolume();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device.set_mEffectSoundOff(c.off);
    device.set_mSoundVolume(c.volume);
    engine::VideoPlayer& player =
        engine::GameObject::Create("Video").AddComponent<engine::VideoPlayer>();
    PAGE_Splash::SetupVideoPlayer(player);
    EXPECT_EQ(player.GetDirectAudioMute(0), c.off);
    EXPECT_FLOAT_EQ(player.GetDirectAudioVolume(0), c.volume);
  }
  device.set_mEffectSoundOff(wasOff);
  device.set_mSoundVolume(wasVolume);
}

// The splash and the title page both stop the game's music when they begin, so that a logout or a
// fatal disconnect from a page with music does not carry it onto the title.
TEST(SplashPageTest, TheSplashAndTheTitleStopTheGamesMusic) {
  class Music : public SoundPort {
   public:
    explicit Music(int& stops) : stops_(stops) {}
    void StopMainMusic() override { ++stops_; }

   private:
    int& stops_;
  };
  int stops = 0;
  engine::testing::Harness h;
  SoundPort::Install(std::make_unique<Music>(stops));
  StartScene s(h, true);
  ASSERT_TRUE(s.shell.Boot());
  EXPECT_TRUE(h.RunUntil([&] { return stops >= 2; }, 120, "the splash's and the title's stop"));
  SoundPort::Reset();
}

TEST(SplashPageTest, WithoutEntriesTheTitleFollowsAtOnce) {
  engine::testing::Harness h;
  StartScene s(h, true);
  ASSERT_TRUE(s.shell.Boot());
  // No black fade: the title's load starts within a few frames of the splash page's begin.
  EXPECT_TRUE(h.RunUntil([&] { return Contains(s.shell.actions, "PL:PAGE_Title"); }, 5,
                         "the title's load"));
}

// A documents folder that takes no file (here under a plain file, which holds for every user,
// root too) is said once, by name, and the application ends: the start goes no further, so no
// save fails and leads back to the splash page.
TEST(SplashPageTest, ADocumentsFolderThatCannotBeWrittenIsSaidOnceAndTheApplicationEnds) {
  engine::testing::Harness h;
  KVL::testing::TempFolder folder;
  KVL::testing::TempFolder::WriteText(folder / "file", "not a folder");
  const std::string documents = folder / "file/documents";
  engine::Application::SetPaths({documents, engine::Application::streamingAssetsPath(),
                                 engine::Application::temporaryCachePath()});
  StartScene s(h, true);
  ASSERT_TRUE(s.shell.Boot());
  std::vector<std::string> messages;
  for (int frame = 0; frame < 600 && !engine::Application::quitRequested(); ++frame) {
    h.Frames(1);
    if (s.shell.Message() != nullptr) {
      messages.push_back(s.shell.MessageText());
      s.shell.Answer(1, 0);
    }
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("The documents folder " + documents + " cannot be written"),
            std::string::npos)
      << messages[0];
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Title"));
  EXPECT_TRUE(PAGE_Splash::StartFailure().starts_with("the documents folder " + documents))
      << PAGE_Splash::StartFailure();
}

// A save killed between its write and its rename leaves its temporary file beside the save
// (".savemain.dat.XXXXXX"), and so does a download in a subfolder; the next start removes those of
// earlier runs and nothing else: files of other names and a write of this run stay.
TEST(SplashPageTest, TheStartRemovesTheTemporaryFilesThatKilledWritesLeft) {
  engine::testing::Harness h;
  KVL::testing::TempFolder folder;
  const std::filesystem::path documents = folder / "documents";
  engine::Application::SetPaths({documents.string(), engine::Application::streamingAssetsPath(),
                                 engine::Application::temporaryCachePath()});
  // The kill itself, in a child process: the write stops where a kill stops it.
  const auto killedWrite = [](const std::filesystem::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      AtomicFile::BeforeRename = [](const std::string&) {
        ::raise(SIGKILL);
        return true;
      };
      const std::vector<uint8_t> bytes(64, 7);
      std::string error;
      AtomicFile::Write(path.string(), bytes, error);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  };
  ASSERT_TRUE(killedWrite(documents / "savemain.dat"));
  ASSERT_TRUE(killedWrite(documents / "cache" / "banner.png"));
  const auto temporaries = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(documents)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".savemain.dat.") || name.starts_with(".banner.png."))
        found.push_back(entry.path());
    }
    return found;
  };
  const std::vector<std::filesystem::path> left = temporaries();
  ASSERT_EQ(left.size(), 2u);
  // They were left by an earlier run: changed before this one began.
  for (const auto& path : left)
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - 24h);
  // A write of this run, and files whose names only look alike.
  KVL::testing::TempFolder::WriteText(documents / ".savemain.dat.AbC123", "being written");
  for (const char* name : {".savemain.dat.old", "notes.txt", ".settings"}) {
    KVL::testing::TempFolder::WriteText(documents / name, "kept");
    std::filesystem::last_write_time(documents / name,
                                     std::filesystem::file_time_type::clock::now() - 24h);
  }
  StartScene s(h, true);
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(h.RunUntil([&] { return Contains(s.shell.actions, "PL:PAGE_Title"); }, 60,
                         "the title's load"));
  for (const auto& path : left) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const char* name : {".savemain.dat.AbC123", ".savemain.dat.old", "notes.txt", ".settings"})
    EXPECT_TRUE(std::filesystem::exists(documents / name)) << name;
}

TEST(PageRelayTest, LoadsTheNamedPageWithItsParametersOrTheHomePage) {
  struct Case {
    ValueArray parameters;
    const char* page;
    ValueArray expected;
  };
  const Case cases[] = {
      {{}, "PAGE_Main", {}},
      {{std::string()}, "PAGE_Main", {}},
      {{std::string("PAGE_Main")}, "PAGE_Main", {}},
      {{std::string("PAGE_Prolog"), 7, std::string("x")}, "PAGE_Prolog", {7, std::string("x")}},
  };
  for (const Case& c : cases) {
    engine::testing::Harness h;
    StartScene s(h);
    ASSERT_TRUE(s.shell.Boot());
    s.shell.main->LoadPage(PAGE_PageRelay::kPageName, c.parameters);
    ASSERT_TRUE(s.shell.RunUntilPage(c.page)) << c.page;
    auto pages = engine::FindObjectsOfType<RecordingPage>();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front()->m_PageName, c.page);
    const ValueArray& got = pages.front()->Params();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_TRUE(Same(got[k], c.expected[k])) << c.page << " parameter " << k;
  }
}

}  // namespace
