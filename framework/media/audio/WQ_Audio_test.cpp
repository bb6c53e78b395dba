// The audio manager on a running headless engine: the one-shot ring, pooled loops and voices,
// music with its fades and timed ends, volumes, mutes and the master switch.
#include "framework/media/audio/WQ_Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using Fade = WQ_Audio::AudioFade;

// Records how often a finish callback ran and the last interrupted flag. The lambda captures this,
// so a Finish has to outlive the music it is handed to.
struct Finish {
  int calls = 0;
  bool interrupted = false;
  WQ_Audio::delegateFinish Callback() {
    return [this](GameObject*, bool wasInterrupted) {
      ++calls;
      interrupted = wasInterrupted;
    };
  }
};

// The manager keeps its state in statics that outlast a test, so the constructor puts the switch
// and both mutes back before it adds the component. Members are initialised in declaration order,
// so h exists when GameObject::Create runs and is destroyed last.
class WQ_AudioTest : public ::testing::Test {
 protected:
  WQ_AudioTest() {
    WQ_Audio::AudioSessionEnabled = true;
    WQ_Audio::MusicMute(false);
    WQ_Audio::SoundMute(false);
    manager.AddComponent<WQ_Audio>();
  }
  ~WQ_AudioTest() override { WQ_Audio::AudioSessionEnabled = true; }

  static AudioSource* Source(GameObject* object) { return object->GetComponent<AudioSource>(); }
  AudioSource* Ring(int i) {
    return h.Find<AudioSource>("Audio/OneShotSound-" + std::to_string(i));
  }
  float Volume(const engine::Ref<GameObject>& object) { return Source(object.get())->volume(); }

  // Frames advance 0.25 s, so the waits below are multiples of it, often ending one frame before
  // or after the moment under test.
  engine::testing::Harness h{{.dt = 0.25f}};
  GameObject& manager = GameObject::Create("Audio");
  AudioClip bgm{"bgm", 60.0f};
  AudioClip sfx{"sfx", 1.5f};
};

TEST_F(WQ_AudioTest, OneShotsTakeTheRingInTurn) {
  WQ_Audio::PlayOneShotSound(&sfx, 1.1f);
  WQ_Audio::PlayOneShotSound(&sfx, 1.2f);
  // The ring holds two sources by default, so the third play wraps to source 0 and its pitch 1.3
  // replaces 1.1.
  WQ_Audio::PlayOneShotSound(&sfx, 1.3f);
  ASSERT_NE(Ring(0), nullptr);
  EXPECT_FLOAT_EQ(Ring(0)->pitch(), 1.3f);
  EXPECT_FLOAT_EQ(Ring(1)->pitch(), 1.2f);
  EXPECT_TRUE(Ring(0)->isPlaying());
  EXPECT_TRUE(Ring(1)->isPlaying());
  WQ_Audio::StopAllOneShotSound();
  EXPECT_FALSE(Ring(0)->isPlaying());
  EXPECT_FALSE(Ring(1)->isPlaying());
}

TEST_F(WQ_AudioTest, SilencedOneShotsPlayNothingWhilePooledSoundsStillStart) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    bool session;
  };
  const Case cases[] = {{"volume 0", 0.0f, false, true},
                        {"muted", 1.0f, true, true},
                        {"switched off", 1, false, false}};
  for (const Case& c : cases) {
    WQ_Audio::SetSoundVolume(c.volume);
    WQ_Audio::SoundMute(c.mute);
    WQ_Audio::AudioSessionEnabled = c.session;
    WQ_Audio::PlayOneShotSound(&sfx);
    EXPECT_FALSE(Ring(0)->isPlaying() || Ring(1)->isPlaying()) << c.what;
    // Volume 0 and mute silence a pooled loop without refusing it, so it still starts. The master
    // switch refuses it, and the call returns null.
    GameObject* loop = WQ_Audio::PlaySoundLoop(&sfx, 0);
    if (c.session) {
      ASSERT_NE(loop, nullptr) << c.what;
      EXPECT_TRUE(Source(loop)->isPlaying()) << c.what;
      EXPECT_EQ(Source(loop)->mute(), c.mute) << c.what;
      EXPECT_EQ(Source(loop)->volume(), c.volume) << c.what;
      WQ_Audio::StopAudio(loop, true);
    } else {
      EXPECT_EQ(loop, nullptr) << c.what;
      EXPECT_EQ(WQ_Audio::PlayMusic(&bgm), nullptr) << c.what;
    }
  }
}

TEST_F(WQ_AudioTest, PooledSoundsGrowThePoolAndComeBack) {
  EXPECT_EQ(WQ_Audio::IdleCount(), 2);
  std::vector<GameObject*> loops;
  // Two objects were made ahead, so the third loop needs a new one, and after the stops the pool
  // holds 3.
  for (int i = 0; i < 3; ++i) loops.push_back(WQ_Audio::PlaySoundLoop(&sfx, 0));
  EXPECT_EQ(WQ_Audio::IdleCount(), 0);
  EXPECT_EQ(std::set<GameObject*>(loops.begin(), loops.end()).size(), 3u);
  EXPECT_EQ(loops[2]->name(), "SoundLoop-sfx");
  EXPECT_EQ(loops[2]->transform().parent(), &manager.transform());
  EXPECT_TRUE(Source(loops[2])->loop());
  h.Seconds(5);
  EXPECT_TRUE(Source(loops[0])->isPlaying());  // a loop without a duration plays on
  for (GameObject* loop : loops) WQ_Audio::StopAudio(loop, true);
  EXPECT_EQ(WQ_Audio::IdleCount(), 3);
  // A release undoes the setup: generic name, source disabled, clip dropped. Later checks use the
  // name to tell an idle object from one in use, since the pointer stays valid.
  EXPECT_EQ(loops[0]->name(), "AudioSource");
  EXPECT_FALSE(Source(loops[0])->enabled());
  EXPECT_EQ(Source(loops[0])->clip(), nullptr);

  GameObject* timed = WQ_Audio::PlaySoundLoop(&sfx, 3);
  GameObject* voice = WQ_Audio::PlaySoundPool(&sfx);
  EXPECT_EQ(voice->name(), "Audio-sfx");
  EXPECT_FALSE(Source(voice)->loop());
  // At 1.75 s the 1.5 s voice has gone and the 3 s loop has not; the next wait brings the total to
  // 3.25 s.
  h.Seconds(1.75f);
  EXPECT_EQ(voice->name(), "AudioSource");  // released after the clip's 1.5 s
  EXPECT_EQ(timed->name(), "SoundLoop-sfx");
  h.Seconds(1.5f);
  EXPECT_EQ(timed->name(), "AudioSource");
  EXPECT_EQ(WQ_Audio::IdleCount(), 3);
}

TEST_F(WQ_AudioTest, ASoundObjectIsReleasedOnceHoweverItIsStopped) {
  GameObject* loop = WQ_Audio::PlaySoundLoop(&sfx, 1);  // its time runs out during the fade below
  WQ_Audio::StopAudio(loop, false);
  h.Seconds(0.5f);
  WQ_Audio::StopAudio(loop, false, 0.5f);  // a second fade replaces the first
  // By now the second fade, due about 1 s after the start, and the 1 s timer have both run out,
  // and the immediate stop below meets an idle object. The count stays 2 only if just one release
  // took effect.
  h.Seconds(3);
  WQ_Audio::StopAudio(loop, true);
  EXPECT_EQ(WQ_Audio::IdleCount(), 2);
  std::set<GameObject*> handedOut;
  // Two idle objects and a new one give three different pointers; an object queued twice would be
  // handed out twice and leave the set smaller.
  for (int i = 0; i < 3; ++i) handedOut.insert(WQ_Audio::PlaySoundLoop(&sfx, 0));
  EXPECT_EQ(handedOut.size(), 3u);  // no object came out of the pool twice
  // A released object that is reused is not faded by the fade it had before.
  GameObject* again = WQ_Audio::PlaySoundPool(&bgm);
  WQ_Audio::StopAudio(again, false, 1);
  WQ_Audio::StopAudio(again, true);
  GameObject* reused = WQ_Audio::PlaySoundLoop(&sfx, 0);
  ASSERT_EQ(reused, again);
  // Longer than the 1 s fade that was cut off, so a fade left running would show as a lowered
  // volume or a stopped source.
  h.Seconds(2);
  EXPECT_EQ(Source(reused)->volume(), 1.0f);
  EXPECT_TRUE(Source(reused)->isPlaying());
}

TEST_F(WQ_AudioTest, MusicFadesOutBeforeItsClipEnds) {
  Finish finish;
  // The Ref turns false when the object is destroyed, so the end of the music can be checked
  // without touching a dead pointer.
  engine::Ref<GameObject> music =
      WQ_Audio::PlayMusic(&bgm, true, false, Fade::Out, 0, finish.Callback());
  ASSERT_TRUE(music);
  EXPECT_EQ(music->name(), "Music-bgm");
  EXPECT_TRUE(WQ_Audio::IsPlayingMusic());
  // With a fade_duration of 0 the manager's 2 s applies, so the fade begins at 60 - 2 = 58 s; this
  // wait stops one frame earlier.
  h.Seconds(57.75f);
  EXPECT_EQ(Volume(music), 1.0f);
  h.Seconds(0.75f);  // the fade started at 58 s
  EXPECT_GT(Volume(music), 0.0f);
  EXPECT_LT(Volume(music), 1.0f);
  h.Seconds(2);
  EXPECT_FALSE(music);
  EXPECT_EQ(finish.calls, 1);
  EXPECT_FALSE(finish.interrupted);  // ended by its own timed fade
  EXPECT_FALSE(WQ_Audio::IsPlayingMusic());
}

TEST_F(WQ_AudioTest, LoopingMusicWithADurationFadesAtTheDurationLessTheFade) {
  Finish finish;
  engine::Ref<GameObject> music =
      WQ_Audio::PlayMusic(&bgm, true, true, Fade::Out, 5, 30, finish.Callback());
  // The fade_duration argument sets only the start, 30 - 5 = 25 s. The fade itself lasts 2 s, so
  // the music is gone near 27 s, before the 30 s are up.
  h.Seconds(24.75f);
  EXPECT_EQ(Volume(music), 1.0f);
  h.Seconds(0.5f);
  EXPECT_LT(Volume(music), 1.0f);  // from 25 s, over the manager's 2 s
  h.Seconds(2);
  EXPECT_FALSE(music);
  EXPECT_EQ(finish.calls, 1);
}

TEST_F(WQ_AudioTest, StoppedMusicFadesOnUnscaledTimeAndReportsAnInterruption) {
  Finish endless;
  engine::Ref<GameObject> music =
      WQ_Audio::PlayMusic(&bgm, true, true, Fade::None, 0, endless.Callback());
  // Ten times the clip's length: looping music with no duration has no timed end.
  h.Seconds(600);
  ASSERT_TRUE(music);
  EXPECT_TRUE(Source(music.get())->isPlaying());
  // Game time stands still from here, so the fade can progress only on unscaled time.
  engine::Time::set_timeScale(0.0f);
  WQ_Audio::StopAudio(music.get(), false);
  h.Seconds(1);
  ASSERT_TRUE(music);
  // One second into a 2 s fade is half volume; a single frame moves it by 0.25 / 2 = 0.125, hence
  // the tolerance.
  EXPECT_NEAR(Volume(music), 0.5f, 0.13f);
  h.Seconds(1.25f);
  // Put back before the second half, whose timed stop runs on game time.
  engine::Time::set_timeScale(1.0f);
  EXPECT_FALSE(music);
  EXPECT_EQ(endless.calls, 1);
  EXPECT_TRUE(endless.interrupted);

  Finish natural;  // a clip that ends without a fade is stopped at its end, also "interrupted"
  engine::Ref<GameObject> song = WQ_Audio::PlayMusic(&sfx, natural.Callback());
  h.Seconds(1.75f);
  EXPECT_FALSE(song);
  EXPECT_EQ(natural.calls, 1);
  EXPECT_TRUE(natural.interrupted);
}

TEST_F(WQ_AudioTest, MusicFadesInToTheMusicVolume) {
  WQ_Audio::SetMusicVolume(0.8f);
  engine::Ref<GameObject> music = WQ_Audio::PlayMusic(&bgm, true, true, Fade::In, 1, nullptr);
  EXPECT_EQ(Volume(music), 0.0f);
  h.Seconds(0.5f);
  // Halfway through a 1 s fade towards 0.8 is 0.4, so the fade aims at the stored music volume and
  // not at 1.
  EXPECT_NEAR(Volume(music), 0.4f, 0.01f);
  h.Seconds(1);
  EXPECT_FLOAT_EQ(Volume(music), 0.8f);
}

TEST_F(WQ_AudioTest, VolumesAndMutesReachWhatPlays) {
  engine::Ref<GameObject> music = WQ_Audio::PlayMusic(&bgm, true, true, Fade::None, 0, nullptr);
  GameObject* loop = WQ_Audio::PlaySoundLoop(&sfx, 0);
  WQ_Audio::SetSoundVolume(1.5f);
  EXPECT_EQ(WQ_Audio::SoundVolume(), 1.0f);
  WQ_Audio::SetMusicVolume(-1);
  EXPECT_EQ(WQ_Audio::MusicVolume(), 0.0f);
  EXPECT_EQ(Volume(music), 0.0f);
  WQ_Audio::set_MusicVolume(0.5f);  // stored only
  EXPECT_EQ(Volume(music), 0.0f);
  WQ_Audio::SetSoundVolume(0.25f);
  EXPECT_EQ(Source(loop)->volume(), 0.25f);
  EXPECT_EQ(Ring(1)->volume(), 0.25f);
  // The two mutes are separate: the music mute leaves the loop audible, and the sound mute covers
  // pooled loops and the ring alike.
  WQ_Audio::MusicMute(true);
  EXPECT_TRUE(Source(music.get())->mute());
  EXPECT_FALSE(Source(loop)->mute());
  WQ_Audio::SoundMute(true);
  EXPECT_TRUE(Source(loop)->mute());
  EXPECT_TRUE(Ring(0)->mute());
}

TEST_F(WQ_AudioTest, AllMusicStopEmptiesTheListAtOnce) {
  engine::Ref<GameObject> a = WQ_Audio::PlayMusic(&bgm, true, true, Fade::None, 0, nullptr);
  engine::Ref<GameObject> b = WQ_Audio::PlayMusic(&bgm);
  // The list is cleared when the stop is asked for, not when the fades finish, so IsPlayingMusic
  // is false while both objects live on for the 2 s fade.
  WQ_Audio::AllMusicStop(false);
  EXPECT_FALSE(WQ_Audio::IsPlayingMusic());
  h.Frames(1);
  EXPECT_TRUE(a && b);  // still fading out
  h.Seconds(2.5f);
  EXPECT_FALSE(a || b);
}

TEST_F(WQ_AudioTest, MusicByNameAndEmptySources) {
  EXPECT_EQ(WQ_Audio::PlayMusic("Sound/Missing", true, false, Fade::None, 0, nullptr), nullptr);
  engine::Resources::Add("Sound/Title", std::make_unique<AudioClip>("Title", 90.0f));
  GameObject* title = WQ_Audio::PlayMusic("Sound/Title", true, true, Fade::None, 0, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->name(), "Music-Title");
  WQ_Audio::MusicMute(true);
  engine::Ref<GameObject> empty = WQ_Audio::CreatEmptyAudioSource(&bgm);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->name(), "Music-bgm");
  EXPECT_TRUE(Source(empty.get())->enabled());
  EXPECT_TRUE(Source(empty.get())->mute());
  EXPECT_EQ(Source(empty.get())->clip(), &bgm);
  EXPECT_FALSE(Source(empty.get())->isPlaying());
  WQ_Audio::DestroyEmptyAudioSource(empty.get());
  h.Frames(1);
  EXPECT_FALSE(empty);
  engine::Resources::Reset();
}

TEST_F(WQ_AudioTest, DestroyingTheManagerLetsEverythingGo) {
  engine::Ref<GameObject> music = WQ_Audio::PlayMusic(&bgm, true, true, Fade::None, 0, nullptr);
  engine::Destroy(manager);
  // Music objects are children of the manager and go with it, while the static lists outlive it
  // and have to be emptied separately.
  h.Frames(1);
  EXPECT_EQ(WQ_Audio::Manager(), nullptr);
  EXPECT_EQ(WQ_Audio::IdleCount(), 0);
  EXPECT_FALSE(WQ_Audio::IsPlayingMusic());
  EXPECT_FALSE(music);
  EXPECT_EQ(WQ_Audio::PlaySoundLoop(&sfx, 0), nullptr);  // no manager: nothing plays
  WQ_Audio::PlayOneShotSound(&sfx);
}

}  // namespace
