/*
 * Drives a VideoPlayer frame by frame over a NullVideoBackend with set lengths and checks its
 * state, its events and the harness's log. Each harness frame is 0.1 s, so frame counts turn
 * straight into playback times. The callbacks from MakePlayer append to events_ in the order they
 * fire, and comparing that whole vector also catches missing, repeated or extra events.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    auto backend = std::make_unique<NullVideoBackend>();
    backend->set_defaultLength(2.0);
    backend->SetLength("content/logo.mp4", 0.5);
    backend->SetUnavailable("content/missing.mp4");
    backend->set_prepareFrames(3);
    VideoPlayer::SetBackend(std::move(backend));
  }
  // Runs before the members are destroyed, so the backend is taken out while h_ still exists.
  ~VideoPlayerTest() override { VideoPlayer::SetBackend(nullptr); }

  VideoPlayer& MakePlayer(const char* url) {
    auto& player = GameObject::Create("Video").AddComponent<VideoPlayer>();
    player.set_playOnAwake(false);
    player.set_url(url);
    // The callbacks capture the fixture, so the player must not raise events after events_ is
    // gone.
    player.prepareCompleted = [this](VideoPlayer&) { events_.push_back("prepared"); };
    player.started = [this](VideoPlayer&) { events_.push_back("started"); };
    player.loopPointReached = [this](VideoPlayer&) { events_.push_back("end"); };
    player.errorReceived = [this](VideoPlayer&, const std::string& e) {
      events_.push_back("error " + e);
    };
    return player;
  }

  testing::Harness h_{{.dt = 0.1f}};
  std::vector<std::string> events_;
};

TEST_F(VideoPlayerTest, PreparesOverFramesThenPlaysItsLengthOnUnscaledTime) {
  VideoPlayer& player = MakePlayer("content/splash.mp4");
  player.Prepare();
  // The length reads 0 until preparation completes, although the backend already has a default of
  // 2 s.
  EXPECT_EQ(player.length(), 0.0);
  h_.Frames(2);
  EXPECT_FALSE(player.isPrepared());
  h_.Frames(1);
  ASSERT_TRUE(player.isPrepared());
  EXPECT_EQ(player.length(), 2.0);
  Time::set_timeScale(0.0f);  // video plays on regardless
  player.Play();
  // 19 frames of 0.1 s reach 1.9 of 2.0 s, so the player is still running; the twentieth frame
  // reaches the end.
  h_.Frames(19);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 1.9, 1e-4);
  h_.Frames(1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(events_, (std::vector<std::string>{"prepared", "started", "end"}));
  // The scale is set through a static call and not on the fixture, so it is put back by hand.
  Time::set_timeScale(1.0f);
}

TEST_F(VideoPlayerTest, PlayBeforePreparationStartsWhenReadyAndLoopingWraps) {
  VideoPlayer& player = MakePlayer("content/logo.mp4");
  player.set_isLooping(true);
  player.Play();
  EXPECT_FALSE(player.isPlaying());
  h_.Frames(3);
  EXPECT_TRUE(player.isPlaying());
  // 12 frames make 1.2 s of a 0.5 s clip: two wraps, hence two "end" events, and 1.2 - 2 * 0.5 =
  // 0.2 s. "started" is not repeated on a wrap.
  h_.Frames(12);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.2, 1e-4);
  EXPECT_EQ(events_, (std::vector<std::string>{"prepared", "started", "end", "end"}));
}

TEST_F(VideoPlayerTest, AnAddressThatDoesNotOpenReportsAnErrorAndNeverPlays) {
  VideoPlayer& player = MakePlayer("content/missing.mp4");
  player.Play();
  // Well past the 3 frames a preparation takes, so a false isPrepared() here means failure and not
  // waiting.
  h_.Frames(10);
  EXPECT_FALSE(player.isPrepared());
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.length(), 0.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"error cannot open content/missing.mp4"}));
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "cannot open"));
}

TEST_F(VideoPlayerTest, AudioTrackSettingsAreKeptPerTrack) {
  VideoPlayer& player = MakePlayer("content/splash.mp4");
  EXPECT_EQ(player.controlledAudioTrackCount(), 1);
  player.SetDirectAudioMute(0, true);
  player.SetDirectAudioVolume(0, 1.5f);
  EXPECT_TRUE(player.GetDirectAudioMute(0));
  // A volume above 1 is read back as 1.
  EXPECT_EQ(player.GetDirectAudioVolume(0), 1.0f);
  // Setting track 2 raises the count from 1 to 3, as the count covers the highest index used.
  player.SetDirectAudioVolume(2, 0.25f);
  EXPECT_EQ(player.controlledAudioTrackCount(), 3);
  EXPECT_EQ(player.GetDirectAudioVolume(2), 0.25f);
  // Valid indices end at kMaxAudioTracks - 1, so this is the first one refused.
  player.SetDirectAudioVolume(VideoPlayer::kMaxAudioTracks, 0.5f);
  EXPECT_TRUE(h_.log().Contains(LogType::Error, "out of range"));
}

}  // namespace
}  // namespace engine
