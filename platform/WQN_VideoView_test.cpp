/*
 * Checks both ends of the video view's talk with a scripted plugin: the text that Play sends, and
 * what becomes of the replies. The first two tests take the plugin's "play" handler away and read
 * the recorded call. The others let the plugin answer as frames run, or hand reply text straight
 * to OnReceivedMessage. The view, its handlers and its answer listener are reached through
 * statics, so the fixture clears the listener and resets the device after each test.
 */
#include "platform/WQN_VideoView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/sdk/NativePlugin.h"
#include "platform/NativeTestKit_test.h"
#include "platform/WQN_NativeBase.h"

namespace {

class WQN_VideoViewTest : public ::testing::Test {
 protected:
  WQN_VideoViewTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void TearDown() override {
    // The listener is static and may hold references to a test's local variables, so it must not
    // outlive the test.
    WQN_VideoView::onAnswer = nullptr;
    NativeTestKit::ResetDevice();
  }
  std::shared_ptr<engine::sdk::ScriptedNativeModule> Plugin() {
    return engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kVideoViewClass);
  }
  engine::testing::Harness h;
};

// Item 0 is the method name, so the n-th value sent sits at index n: "play|intro.mp4" gives "play"
// at 0 and the video at 1.
std::vector<std::string> Fields(const std::string& call) {
  return WQN_NativeBase::SplitAt(call, {"|"});
}

TEST_F(WQN_VideoViewTest, TheShortFormSendsSeventeenValuesWithTheDefaults) {
  Plugin()->RemoveHandler("play");
  WQN_VideoView* view = WQN_VideoView::Instance();
  h.Frames(1);
  view->Play("intro.mp4", nullptr, nullptr);
  h.Frames(1);
  // An assertion that stops the test, because the next line reads the first call and would run
  // past an empty list.
  ASSERT_EQ(Plugin()->calls().size(), 1u);
  const std::vector<std::string> f = Fields(Plugin()->calls()[0]);
  // Seventeen values plus the method name in front.
  ASSERT_EQ(f.size(), 18u);
  EXPECT_EQ(f[0], "play");
  EXPECT_EQ(f[1], "intro.mp4");
  EXPECT_EQ(f[4], "0") << "skip button position None";
  EXPECT_EQ(f[5], "0");
  // With no base height given, the screen's own height goes out; the full form below puts its 960
  // in this same place.
  EXPECT_EQ(f[6], std::to_string(engine::Screen::height()));
  EXPECT_EQ(f[10], "#FFFFFF");
  EXPECT_EQ(f[12], "#00000000");
  EXPECT_EQ(f[17], "#000000");
}

TEST_F(WQN_VideoViewTest, TheFullFormInOrder) {
  Plugin()->RemoveHandler("play");
  WQN_VideoView::PlayOptions o;
  o.skip_button = true;
  o.skip_btn_pos = WQN_VideoView::eSkipButtonPosition::RightTop;
  o.base_screen_height = 960;
  o.has_subtitle = true;
  o.subtitle_size = 38;
  o.typeface = WQN_VideoView::eSubtitleTextTypeFace::Bold;
  o.subtitle_shadow = true;
  // The three shadow numbers take places 14 to 16 and go out as plain "5", without decimals.
  o.subtitle_shadowR = o.subtitle_shadowX = o.subtitle_shadowY = 5.0f;
  WQN_VideoView::Instance()->Play("prolog.mp4", o, nullptr, nullptr);
  h.Frames(2);
  ASSERT_EQ(Plugin()->calls().size(), 1u);
  // Comparing the whole text catches a swapped or missing value anywhere. Booleans travel as True
  // and False and enums as numbers: RightTop is the 2 at place 4, Bold the 1 at place 9. Options
  // left unset show their defaults, such as #FFFFFF.
  EXPECT_EQ(
      Plugin()->calls()[0],
      "play|prolog.mp4|False|True|2|0|960|True|38|1|#FFFFFF|False|#00000000|True|5|5|5|#000000");
}

TEST_F(WQN_VideoViewTest, RepliesCallTheCallbacksOnce) {
  WQN_VideoView* view = WQN_VideoView::Instance();
  h.Frames(1);
  std::vector<std::string> heard;
  view->Play(
      "intro.mp4",
      [&](const std::string& name, bool skip) {
        heard.push_back("finished " + name + (skip ? " skipped" : ""));
      },
      [&](const std::string& name, float seconds) {
        heard.push_back("prepared " + name + " " + std::to_string(seconds));
      });
  // No frame runs after Play, so these hand-fed replies are the only ones. The length arrives in
  // milliseconds and is heard in seconds: 12500 becomes 12.5. The repeated line must stay unheard.
  view->OnReceivedMessage(true, "onVideoPrepared[|$|]intro[|$|]12500[|$|]");
  view->OnReceivedMessage(true, "onVideoPrepared[|$|]intro[|$|]12500[|$|]");
  // Without a third part the finish counts as not skipped. The next reply says True, but the
  // callback is already used up, so no "skipped" entry appears.
  view->OnReceivedMessage(true, "onVideoFinished[|$|]intro[|$|]");
  view->OnReceivedMessage(true, "onVideoFinished[|$|]intro[|$|]True[|$|]");
  EXPECT_EQ(heard, (std::vector<std::string>{"prepared intro 12.500000", "finished intro"}));
}

TEST_F(WQN_VideoViewTest, PlayReplacesTheHandlersAndThePluginAnswersInLaterFrames) {
  int added = 0;
  WQN_VideoView::VideoFinishHandler extra = [&](const std::string&, bool) { ++added; };
  // Adding, removing and adding again leaves the handler registered when Play is called, so the
  // zero count at the end is owed to Play alone.
  WQN_VideoView::AddVideoFinishHandler(extra);
  WQN_VideoView::RemoveVideoFinishHandler(extra);
  WQN_VideoView::AddVideoFinishHandler(extra);

  WQN_VideoView* view = WQN_VideoView::Instance();
  h.Frames(1);
  float duration = 0.0f;
  bool finished = false;
  view->Play(
      "intro.mp4", [&](const std::string&, bool skip) { finished = !skip; },
      [&](const std::string&, float seconds) { duration = seconds; });
  // Two frames bring the prepared answer but not yet the finish, which needs the third.
  h.Frames(2);
  EXPECT_FLOAT_EQ(duration, 12.5f);
  EXPECT_FALSE(finished);
  h.Frames(1);
  EXPECT_TRUE(finished);
  EXPECT_EQ(added, 0) << "Play replaced the handler added before it";
}

// The client's event lines hear the stand-in device's answers as they arrive, after the callbacks,
// and a skip as a skip.
TEST_F(WQN_VideoViewTest, EachAnswerReachesTheListenerAfterTheCallbacks) {
  // Callbacks and listener write to one list, so the comparison also proves their order.
  std::vector<std::string> heard;
  WQN_VideoView::onAnswer = [&](const std::string& video, const std::string& answer) {
    heard.push_back(video + " " + answer);
  };
  WQN_VideoView* view = WQN_VideoView::Instance();
  h.Frames(1);
  view->Play(
      "prolog_video_a.mp4", [&](const std::string&, bool) { heard.push_back("callback finish"); },
      [&](const std::string&, float) { heard.push_back("callback prepared"); });
  h.Frames(3);
  // Null callbacks do not silence the listener. The skip is fed by hand before another frame runs,
  // ahead of any scripted answer for this video.
  view->Play("prolog_video_b.mp4", nullptr, nullptr);
  view->OnReceivedMessage(true, "onVideoFinished[|$|]prolog_video_b.mp4[|$|]True[|$|]");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"callback prepared", "prolog_video_a.mp4 prepared 12.50 s",
                                      "callback finish", "prolog_video_a.mp4 finished",
                                      "prolog_video_b.mp4 skipped"}));
}

}  // namespace
