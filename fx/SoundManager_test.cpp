/*
 * Runs the sound manager in a test harness with a clip source that builds clips in memory and can
 * refuse a name. The fixture counts the clips it hands out by name, so a test can tell a fresh
 * load from a reused record. What plays is read from the manager's own lookups and return values,
 * or from a recording backend placed in the audio listener.
 */
#include "fx/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"
#include "fx/UIPlaySoundOneShotWhenClicked.h"

namespace {

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // The source captures this and is set through a static call, so the destructor has to take it
    // out again before the fixture's clips and counters are gone.
    SoundManager::SetClipSource(
        [this](std::string_view name, SoundManager::eSoundType) -> engine::AudioClip* {
          // A null clip stands for a failed load and is not counted in loads_.
          if (name.starts_with("Missing")) return nullptr;
          ++loads_[std::string(name)];
          clips_.push_back(std::make_unique<engine::AudioClip>(std::string(name), 2.0f));
          return clips_.back().get();
        });
    engine::GameObject::Create("Audio").AddComponent<WQ_Audio>();
    sounds_ = &engine::GameObject::Create("Sounds").AddComponent<SoundManager>();
    harness_.Frames(1);
  }
  ~SoundTest() override { SoundManager::SetClipSource(nullptr); }

  engine::testing::Harness harness_;
  // Clips are held by pointer so that their addresses stay the same while the vector grows; the
  // manager is given the raw pointers.
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  std::map<std::string, int> loads_;
  SoundManager* sounds_ = nullptr;
};

TEST_F(SoundTest, LoadedSoundsComeBeforePreloadedOnesAndUnloadSkipsOthers) {
  sounds_->PreloadFromAssetBundle();
  EXPECT_TRUE(sounds_->IsPreloaded("UI_Button_B"));
  // One name that is already preloaded, one new name and one the source refuses.
  const std::vector<std::string> screen = {"UI_Button_B", "Swing", "Missing_Clip"};
  sounds_->LoadFromAssetBundle(&screen);
  EXPECT_EQ(loads_["UI_Button_B"], 1);  // preloaded: not loaded again
  EXPECT_TRUE(sounds_->IsLoaded("Swing"));
  EXPECT_FALSE(sounds_->IsLoaded("Missing_Clip"));
  EXPECT_EQ(sounds_->FindSound("UI_Button_B"),
            sounds_->FindSound(ToString(eSoundPreload::UI_Button_B)));
  sounds_->LoadFromAssetBundle(nullptr);
  sounds_->Unload(&screen);
  EXPECT_FALSE(sounds_->IsLoaded("Swing"));
  EXPECT_TRUE(sounds_->IsPreloaded("UI_Button_B"));  // preloaded sounds are not unloaded this way
}

// Each click the toolkit reports on the widget plays its chosen interface sound once.
TEST_F(SoundTest, AClickedWidgetPlaysItsSoundOnce) {
  auto backend = std::make_unique<engine::RecordingAudioBackend>();
  // The listener takes ownership below, so the test keeps a reference for reading the recorded
  // calls.
  engine::RecordingAudioBackend& calls = *backend;
  engine::AudioListener::SetBackend(std::move(backend));
  sounds_->PreloadFromAssetBundle();
  engine::GameObject& button = engine::GameObject::Create("Button");
  button.AddComponent<UIPlaySoundOneShotWhenClicked>().m_PlaySound = eSoundPreload::UI_Button_C;
  engine::GameObject& plain = engine::GameObject::Create("Plain");
  plain.AddComponent<UIPlaySoundOneShotWhenClicked>();  // the default sound
  harness_.Frames(1);
  // Drops what was recorded during setup, so the counts below cover the three clicks alone.
  calls.Clear();
  button.SendMessage("OnClick");
  button.SendMessage("OnClick");
  plain.SendMessage("OnClick");
  harness_.Frames(1);
  const auto plays = [&](const char* clip) {
    // The spaces around the name make it match as a whole word, so UI_Button_C is not found inside
    // a longer clip name.
    const std::string played = std::string(" ") + clip + " one-shot ";
    return std::count_if(calls.calls().begin(), calls.calls().end(), [&](const std::string& call) {
      return call.starts_with("start ") && call.find(played) != std::string::npos;
    });
  };
  EXPECT_EQ(plays("UI_Button_C"), 2);
  EXPECT_EQ(plays("UI_Button_A"), 1);
  EXPECT_EQ(std::count_if(calls.calls().begin(), calls.calls().end(),
                          [](const std::string& call) { return call.starts_with("start "); }),
            3)
      << "nothing else played";
  // Comes last because calls refers to the backend that the listener owns.
  engine::AudioListener::Reset();
}

TEST_F(SoundTest, LoopsAreKeptByKey) {
  const std::vector<std::string> screen = {"Count"};
  sounds_->LoadFromAssetBundle(&screen);
  sounds_->PlayLoop("Count", "exp", 0);
  // Same clip and same key as the loop before, so no second loop is added; the key "gold" then
  // adds one, which makes 2.
  sounds_->PlayLoop("Count", "exp", 0);
  sounds_->PlayLoop("Count", "gold", 0);
  EXPECT_EQ(sounds_->FindSound("Count")->LoopCount(), 2u);
  sounds_->StopLoop("Count", "exp");
  sounds_->StopLoop("Count", "none");  // no such loop: nothing happens
  EXPECT_EQ(sounds_->FindSound("Count")->LoopCount(), 1u);
}

// The lobby music fades out and leaves its table at once: a new play loads a fresh clip while the
// old record waits for its fade to end, and is destroyed then.
TEST_F(SoundTest, LobbyMusicFadesOutWhileANewOnePlays) {
  sounds_->PlayMainMusic();
  SoundManager::SoundData* music = sounds_->FindSound("BG_Lobby");
  ASSERT_NE(music, nullptr);
  engine::GameObject* object = music->SoundObject();
  ASSERT_NE(object, nullptr);
  sounds_->PlayMainMusic();  // still playing: not restarted
  EXPECT_EQ(music->SoundObject(), object);
  sounds_->StopMainMusic();
  EXPECT_FALSE(sounds_->IsLoaded("BG_Lobby"));
  EXPECT_EQ(sounds_->PendingCount(), 1u);
  sounds_->PlayMainMusic();
  // One load for the first play and one after the stop; the repeated play in between did not ask
  // the source.
  EXPECT_EQ(loads_["BG_Lobby"], 2);
  EXPECT_NE(sounds_->FindSound("BG_Lobby")->SoundObject(), nullptr);
  // One second is enough for the fade to finish and the pending record to go.
  harness_.Seconds(1.0f);
  EXPECT_EQ(sounds_->PendingCount(), 0u);
}

TEST_F(SoundTest, StopMusicImmediateWithDestroyRemovesAtOnce) {
  const std::vector<std::string> screen = {"Theme"};
  sounds_->LoadFromAssetBundle(&screen);
  sounds_->PlayMusic("Theme");
  sounds_->StopMusic("Theme", false, false);  // fade only: the record stays
  EXPECT_TRUE(sounds_->IsLoaded("Theme"));
  sounds_->StopMusic("Theme", true, true);
  EXPECT_FALSE(sounds_->IsLoaded("Theme"));
  // Nothing is left waiting for a fade, unlike the lobby music after StopMainMusic.
  EXPECT_EQ(sounds_->PendingCount(), 0u);
}

TEST_F(SoundTest, VoicesReturnTheirLength) {
  // Lists may hold empty names, both when loading and when unloading.
  const std::vector<std::string> voices = {"V_Hello", "", "V_Bye"};
  sounds_->LoadVoice(&voices);
  EXPECT_FLOAT_EQ(sounds_->PlayVoice("V_Hello"), 2.0f);
  EXPECT_FLOAT_EQ(sounds_->PlayVoice("V_Unknown"), 0.0f);
  const std::vector<std::string> one = {"V_Bye", ""};
  sounds_->UnloadVoice(&one);
  EXPECT_FLOAT_EQ(sounds_->PlayVoice("V_Bye"), 0.0f);
  EXPECT_FLOAT_EQ(sounds_->PlayVoice("V_Hello"), 2.0f) << "only the named voice goes";
  sounds_->UnloadVoice(nullptr);
  sounds_->UnloadVoiceAll();
  EXPECT_FLOAT_EQ(sounds_->PlayVoice("V_Hello"), 0.0f);
}

}  // namespace
