// The prologue page's steps: decks that cannot be read skip the battle, and the page loaded back
// from its battle goes home; on a phone each video plays in the plug-in's video view, which is
// waited for and fed the subtitle cues.
#include "screens/battle/PAGE_Prolog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "engine/app/Application.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/sdk/NativePlugin.h"
#include "kvl/data/ClientStringData.h"
#include "net/dispatch/PlatformPort.h"
#include "platform/WQN_VideoView.h"
#include "screens/battle/BattleTemplates.h"
#include "startup/QVRBundleManager.h"

namespace {

// Loads the prologue page by name in a booted shell and judges it from outside: by the page the
// shell ends on, the custom bundle, and the calls the scripted video module recorded. Each test
// puts its process-wide state, such as the deck strings or a module handler, in place before
// LoadPage, then steps frames until a condition holds or its frame budget runs out. Emptying the
// self deck is the usual way past the battle. Fixtures that swap paths, the platform port, the
// bundle source or the native module restore them in TearDown.
class PAGE_PrologTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    // A fatal failure here makes gtest skip the test body, so no test runs on a shell that did not
    // boot.
    ASSERT_TRUE(s_.InitGame() && s_.Boot());
  }
  engine::testing::Harness h_;
  // Built from h_, so it must stay declared after it: members are constructed from top to bottom.
  shell_testing::ShellScene s_{h_};
};

TEST_F(PAGE_PrologTest, DecksThatCannotBeReadSkipTheBattleAndThePrologueEndsAtHome) {
  KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_SelfDeck",
                                                         {"101,5,2200,380,260"});
  // Here the enemy's list is the empty one while the own deck has an entry; the other fixtures
  // empty the own deck instead.
  KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_EnemyDeck", {});
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
  EXPECT_EQ(BattleData::Instance().mBattle, nullptr) << "no battle was built";
  // The entry page is recorded even though no battle followed.
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Prolog");
}

// Before the first download the prologue plays from the bundle shipped in the content folder,
// which answers every asset request until the prologue ends.
class PAGE_PrologBeforeDownloadTest : public PAGE_PrologTest {
 protected:
  struct PatchPending : PlatformPort {
    bool HasPatch() const override { return true; }
  };
  // The shell boots first on the ordinary port and paths; the pending patch and the content folder
  // are put in only afterwards, for the page alone to meet.
  void SetUp() override {
    PAGE_PrologTest::SetUp();
    shell_testing::RegisterRecordingPage("PAGE_Title");
    PlatformPort::Install(std::make_unique<PatchPending>());
    paths_ = engine::Application::DefaultPaths();
    // The seed does not change between the tests of one run, so they share this folder name;
    // TearDown's removal is what keeps one test's bundle out of the next.
    content_ =
        std::filesystem::temp_directory_path() /
        ("prolog-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(content_);
    engine::Application::SetPaths(
        {paths_.persistentData, content_.string(), paths_.temporaryCache});
    // Decks that cannot be read: no battle, so the page goes straight on to its finish.
    KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_SelfDeck", {});
  }
  // The bundle is let go before its folder is deleted, also when a test stopped before the
  // prologue's finish released it.
  void TearDown() override {
    QVRBundleManager::UnloadCustomBundle();
    engine::Application::SetPaths(paths_);
    PlatformPort::Reset();
    std::filesystem::remove_all(content_);
  }
  void WriteBundle() {
    engine::AssetBundlePacker packer("ca_prolog");
    packer.AddText("Assets/Prolog/greeting.txt", "hello");
    uint32_t crc = 0;
    std::string error;
    ASSERT_TRUE(packer.WriteFile((content_ / PROLOG_BUNDLE).string(), &crc, error)) << error;
  }
  engine::Application::Paths paths_;
  std::filesystem::path content_;
};

TEST_F(PAGE_PrologBeforeDownloadTest, TheShippedBundleAnswersUntilThePrologueEnds) {
  WriteBundle();
  s_.main->LoadPage("PAGE_Prolog");
  // The finish clears the custom bundle again, so it has to be caught while the page is still
  // running, before the wait for the title.
  ASSERT_TRUE(h_.RunUntil([] { return QVRBundleManager::CustomBundle() != nullptr; }, 60,
                          "the prologue's bundle set as the custom bundle"));
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Title", 120)) << "with a patch pending the title comes next";
  EXPECT_EQ(QVRBundleManager::CustomBundle(), nullptr) << "the finish releases the bundle";
}

// The content folder exists but is empty, as WriteBundle is not called.
TEST_F(PAGE_PrologBeforeDownloadTest, WithoutTheShippedBundleThePrologueStillPlays) {
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Title", 120));
  EXPECT_EQ(QVRBundleManager::CustomBundle(), nullptr);
}

// The deck strings are left alone here, so it is the page's argument, not an empty deck, that
// keeps a battle from being built.
TEST_F(PAGE_PrologTest, LoadedBackFromItsBattleThePageGoesHome) {
  s_.main->LoadPage("PAGE_Prolog", {true});
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
  EXPECT_EQ(BattleData::Instance().mBattle, nullptr) << "no second battle";
}

// The bundles' subtitle texts, as the text maker answers them.
struct Subtitles : URLData::BundleSource {
  // Every text request in order, including those answered with nothing.
  std::vector<std::string> asked;
  std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND, std::string_view,
                                                std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> MakeText(std::string_view category, std::string_view key) override {
    asked.push_back(std::string(category) + "/" + std::string(key));
    if (key == "Subtitle_English_prolog_video_a") {
      // Two cues, 0.1 to 0.4 s and 0.6 to 0.9 s, with a gap between them; both fit into a
      // one-second video.
      return "1\n00:00:00,100 --> 00:00:00,400\nThe gate opens.\n\n2\n00:00:00,600 --> "
             "00:00:00,900\nRun.\n";
    }
    return std::nullopt;
  }
};

engine::testing::HarnessOptions Phone(engine::RuntimePlatform platform) {
  engine::testing::HarnessOptions options;
  options.platform = platform;
  return options;
}

class PAGE_PrologVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Calls recorded by an earlier test would otherwise be counted in this one.
    engine::sdk::NativePlugin::Instance().Reset();
    URLData::SetBundleSource(subtitles);
    RegisterBattleTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    ASSERT_TRUE(s_.InitGame() && s_.Boot());
    // No battle: the prologue goes from the first video straight to the second.
    KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_SelfDeck", {});
  }
  void TearDown() override {
    URLData::SetBundleSource(nullptr);
    engine::sdk::NativePlugin::Instance().Reset();
    WQN_VideoView::ClearHandlers();
  }
  std::shared_ptr<engine::sdk::ScriptedNativeModule> View() {
    return engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kVideoViewClass);
  }
  // Returns whole call strings, arguments included, in the order made; the match is by prefix.
  std::vector<std::string> Calls(std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& call : View()->calls()) {
      if (call.starts_with(name)) found.push_back(call);
    }
    return found;
  }

  std::shared_ptr<Subtitles> subtitles = std::make_shared<Subtitles>();
  engine::testing::Harness h_{Phone(engine::RuntimePlatform::Android)};
  shell_testing::ShellScene s_{h_};
};

TEST_F(PAGE_PrologVideoTest, BothVideosPlayInTheVideoViewWithThePrologueSettings) {
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 600));
  // Apart from the file name, the two calls differ only in the field after 960: True for the first
  // video, False for the second.
  EXPECT_EQ(Calls("play"),
            (std::vector<std::string>{"play|prolog_video_a.mp4|False|True|2|0|960|True|38|1|#"
                                      "FFFFFF|False|#00000000|True|5|5|5|#000000",
                                      "play|prolog_video_b.mp4|False|True|2|0|960|False|38|1|#"
                                      "FFFFFF|False|#00000000|True|5|5|5|#000000"}))
      << "subtitles on only for the video that has them";
  // The current language is English here, so the second video's failed request and its fallback
  // ask for the same key twice; the first is answered at once.
  EXPECT_EQ(subtitles->asked,
            (std::vector<std::string>{"Subtitle/Subtitle_English_prolog_video_a",
                                      "Subtitle/Subtitle_English_prolog_video_b",
                                      "Subtitle/Subtitle_English_prolog_video_b"}))
      << "the current language first, English when it has none";
}

TEST_F(PAGE_PrologVideoTest, EachCueIsSentWithALineBreakAndClearedAtItsEnd) {
  // A view that prepares a one-second video and then plays it out without a finish report.
  View()->On("play", [](const engine::sdk::ScriptedNativeModule::Call& call) {
    // The length is in milliseconds.
    call.ReplyAs(1, "onVideoPrepared", {call.values().front(), "1000"});
  });
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 600));
  // Each cue makes two calls, its text and then an empty one; the second video has no cues and
  // adds none.
  EXPECT_EQ(Calls("subtitle"), (std::vector<std::string>{"subtitle|The gate opens.\n", "subtitle|",
                                                         "subtitle|Run.\n", "subtitle|"}));
}

TEST_F(PAGE_PrologVideoTest, TheFinishReportEndsTheVideoBeforeItsDuration) {
  // The stand-in reports a 12.5-second video and finishes it a frame later (a skip).
  s_.main->LoadPage("PAGE_Prolog");
  int frames = 0;
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        ++frames;
        return Calls("play").size() == 2;
      },
      600, "second video started"));
  // At 60 frames a second 12.5 s would be 750 frames, beyond even the 600 allowed above.
  EXPECT_LT(frames, 60) << "the first video ended on its finish report, not after 12.5 s";
  // The first cue starts at 0.1 s, about six frames in, later than the finish report.
  EXPECT_TRUE(Calls("subtitle").empty()) << "no cue was due before the finish";
}

TEST_F(PAGE_PrologVideoTest, AVideoNeverPreparedEndsAfterItsConfiguredLength) {
  // The call is still recorded, but nothing answers it, so no prepared or finish report arrives.
  View()->RemoveHandler("play");
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(h_.RunUntil([&] { return Calls("play").size() == 1; }, 60, "first video asked for"));
  // The page's lengths are 60 s each: the second video is not asked for before the first's is up.
  h_.Frames(59 * 60);
  EXPECT_EQ(Calls("play").size(), 1u);
  ASSERT_TRUE(h_.RunUntil([&] { return Calls("play").size() == 2; }, 2 * 60,
                          "second video after the first's length"));
}

// The platform is fixed when the harness is built, so each pass makes its own harness and shell
// instead of using the Android fixture.
TEST(PAGE_PrologPlatformTest, OffAndroidNoVideoIsAskedFor) {
  for (engine::RuntimePlatform platform :
       {engine::RuntimePlatform::WindowsPlayer, engine::RuntimePlatform::IPhonePlayer}) {
    engine::sdk::NativePlugin::Instance().Reset();
    engine::testing::Harness h(Phone(platform));
    shell_testing::ShellScene s(h);
    RegisterBattleTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    ASSERT_TRUE(s.InitGame() && s.Boot());
    KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_SelfDeck", {});
    s.main->LoadPage("PAGE_Prolog");
    // 120 frames are far less than one video's 60 s, so the page cannot have waited out a
    // configured length either.
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main", 120));
    EXPECT_TRUE(engine::sdk::NativePlugin::Instance()
                    .Module(engine::sdk::NativePlugin::kVideoViewClass)
                    ->calls()
                    .empty())
        << static_cast<int>(platform);
  }
}

}  // namespace
