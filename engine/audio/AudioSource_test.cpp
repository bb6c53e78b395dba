/*
 * Steps simulated frames of 0.1 s and compares isPlaying, time and a recording backend's call log
 * with what the clip lengths predict. The fixture hands that backend to AudioListener and keeps a
 * raw pointer for reading the log back. The clips last 1.0 s and 2.5 s, so the frame counts in the
 * tests must change together with those lengths or with dt.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The pointer is taken before the move empties the unique_ptr. AudioListener owns the backend
    // from then on, so backend_ must not be used after Reset.
    backend_ = backend.get();
    AudioListener::SetBackend(std::move(backend));
  }
  ~AudioSourceTest() override { AudioListener::Reset(); }

  AudioSource& MakeSource(const char* name) {
    auto& source = GameObject::Create(name).AddComponent<AudioSource>();
    source.set_playOnAwake(false);
    return source;
  }

  testing::Harness h_{{.dt = 0.1f}};
  RecordingAudioBackend* backend_;
  AudioClip clip_{"UI_Button_C", 1.0f};
  AudioClip long_{"BG_Lobby", 2.5f};
};

// At pitch 1 the 1.0 s clip still plays after 9 frames (0.9 s) and has ended after 10, even at
// time scale 0. Pitch 2 halves that to 5 frames, and pitch -2 ends just as soon.
TEST_F(AudioSourceTest, PlaysForTheClipLengthOnUnscaledTimeAtAnyTimeScale) {
  struct Case {
    float timeScale;
    float pitch;
    int frames;
    bool playing;
  } cases[] = {
      {1.0f, 1.0f, 9, true},   {1.0f, 1.0f, 10, false}, {0.0f, 1.0f, 9, true},
      {0.0f, 1.0f, 10, false}, {2.0f, 1.0f, 9, true},   {1.0f, 2.0f, 4, true},
      {1.0f, 2.0f, 5, false},  {1.0f, -2.0f, 5, false},
  };
  for (const Case& c : cases) {
    Time::set_timeScale(c.timeScale);
    AudioSource& source = MakeSource("Audio");
    source.set_clip(&clip_);
    source.set_pitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    h_.Frames(c.frames);
    EXPECT_EQ(source.isPlaying(), c.playing)
        << "scale " << c.timeScale << " pitch " << c.pitch << " frames " << c.frames;
    Destroy(source.gameObject());
    h_.Frames(1);
  }
  // The time scale is set through a static call, so it is put back here instead of being left to
  // whichever case ran last.
  Time::set_timeScale(1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
  AudioSource& source = MakeSource("OneShotSound-0");
  source.set_volume(0.5f);
  source.PlayOneShot(&clip_);
  h_.Frames(5);
  // The scale multiplies the source's own volume: 0.5 * 0.5 gives the 0.25 in the log below.
  source.PlayOneShot(&long_, 0.5f);
  h_.Frames(5);
  EXPECT_TRUE(source.isPlaying());  // the first has ended, the second goes on
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend_->calls(), (std::vector<std::string>{
                                   "start OneShotSound-0 UI_Button_C one-shot vol=0.5 pitch=1 #1",
                                   "start OneShotSound-0 BG_Lobby one-shot vol=0.25 pitch=1 #2",
                                   "stop #1",
                                   "stop #2",
                               }));
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndTimeWraps) {
  AudioSource& source = MakeSource("SoundLoop");
  source.set_clip(&clip_);
  source.set_loop(true);
  source.Play();
  // 25 frames are 2.5 s, which wraps twice round the 1.0 s clip and leaves the position at 0.5.
  h_.Frames(25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-4);
  source.Pause();
  h_.Frames(3);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-4);
  source.UnPause();
  h_.Frames(1);
  EXPECT_NEAR(source.time(), 0.6f, 1e-4);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, OnlyEnabledSourcesPlayAndPlayOnAwakeStartsOnEnable) {
  AudioSource& source = MakeSource("Music");
  source.set_clip(&long_);
  source.set_enabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "Can not play a disabled audio source"));
  // Set while the source is still disabled, so that enabling it is what starts the clip.
  source.set_playOnAwake(true);
  source.set_enabled(true);
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsPlaybackAndVolumesReachTheBackend) {
  AudioSource& source = MakeSource("Music");
  source.set_clip(&clip_);
  source.Play();
  AudioListener::set_pause(true);
  // Twice the clip's length passes, yet the source still counts as playing and needs its full 10
  // frames after the pause.
  h_.Frames(20);
  EXPECT_TRUE(source.isPlaying());
  AudioListener::set_pause(false);
  // The listener's volume is clamped to 1, hence the second "listener 1 playing" in the log. The
  // 0.3 set while muted goes out as 0 and is heard once the mute ends.
  AudioListener::set_volume(2.0f);
  source.set_mute(true);
  source.set_volume(0.3f);
  source.set_mute(false);
  h_.Frames(10);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(backend_->calls(), (std::vector<std::string>{
                                   "start Music UI_Button_C vol=1 pitch=1 #1",
                                   "listener 1 paused",
                                   "listener 1 playing",
                                   "listener 1 playing",
                                   "volume #1 0",
                                   "volume #1 0",
                                   "volume #1 0.3",
                                   "stop #1",
                               }));
}

}  // namespace
}  // namespace engine
