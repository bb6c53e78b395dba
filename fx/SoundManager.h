#pragma once
// SoundManager: sound effects, loops, music and voices by name. Three tables of loaded clips:
// the preloaded interface sounds (eSoundPreload), the sounds screens load and unload, and voices.
// Plays go through WQ_Audio; the manager keeps the audio objects of the loops, music and voices it
// started so it can stop them, fading where asked, and destroys a sound only after its fade-out.
//
// A name that is not loaded plays nothing; nothing here raises errors.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/audio/WQ_Audio.h"

enum class eSoundPreload : int32_t {
  UI_Button_A = 0,
  UI_Button_B = 1,
  UI_Button_C = 2,
  UI_Button_D = 3,
  UI_Button_E = 4,
  UI_ToolTip = 5,
  UI_GoldGet = 6,
  UI_GaugeUp = 7,
  UI_SetCard = 8,
  UI_StartGame = 9
};
// The value names of eSoundPreload, in value order: the clip names in the sound bundles.
inline constexpr std::array<std::string_view, 10> kSoundPreloadNames = {
    "UI_Button_A", "UI_Button_B", "UI_Button_C", "UI_Button_D", "UI_Button_E",
    "UI_ToolTip",  "UI_GoldGet",  "UI_GaugeUp",  "UI_SetCard",  "UI_StartGame"};
std::string_view ToString(eSoundPreload sound);

class SoundManager : public engine::Behaviour {
  ENGINE_COMPONENT(SoundManager, engine::Behaviour)

  enum class eSoundType : int32_t { Sound = 0, Voice = 1 };
  static constexpr std::string_view kLobbyMusic = "BG_Lobby";

  class SoundData {
   public:
    SoundData(std::string id, engine::AudioClip* clip, eSoundType type)
        : mSoundType(type), mSoundID(std::move(id)), mClip(clip) {}
    eSoundType SoundType() const { return mSoundType; }
    const std::string& SoundID() const { return mSoundID; }
    bool PendingDestroy() const { return mPendingDestroy; }
    engine::AudioClip* Clip() const { return mClip.get(); }
    engine::GameObject* SoundObject() const { return mSoundObject.get(); }
    size_t LoopCount() const { return mLoopSounds.size(); }

    void PlayOneShot();
    void PlayLoop(std::string_view loop_id, float duration);
    void StopLoop(std::string_view loop_id, bool immediate, float fadetime = 0.5f);
    void StopAllLoop();
    float PlayVoice();
    void StopVoice(SoundManager& manager, bool destroy_finished = true);
    void PlayMusic(WQ_Audio::AudioFade fadeflag = WQ_Audio::AudioFade::Both, float fadetime = 1.0f);
    void StopMusic(SoundManager& manager, bool immediate = true, float fade_time = 0.5f,
                   bool destroy_finished = false);
    void Destroy();
    // The fade-out of a record waiting to be destroyed has ended.
    void OnAudioFinished(engine::GameObject* audio, bool interrupted);

   private:
    eSoundType mSoundType;
    std::string mSoundID;
    engine::Ref<engine::AudioClip> mClip;
    engine::Ref<engine::GameObject> mSoundObject;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> mLoopSounds;
    bool mPendingDestroy = false;
    engine::Ref<SoundManager> mOwner;
  };

  // Where clips come from: the sound and voice bundles unless a tool or test gives its own.
  using ClipSource = std::function<engine::AudioClip*(std::string_view name, eSoundType type)>;
  static void SetClipSource(ClipSource source);

  SoundManager() = default;
  SoundManager(const SoundManager& other) : engine::Behaviour(other) {}
  ~SoundManager() override;

  static SoundManager* Instance();
  // The registered instance, or null without a warning.
  static SoundManager* Registered() { return _instance.get(); }
  void Init() {}
  void PreloadFromAssetBundle();
  void LoadFromAssetBundle(const std::vector<std::string>* sound_ids);
  void Load(std::span<const std::string_view> names);
  void Unload(const std::vector<std::string>* sound_ids);
  void Unload(std::span<const std::string_view> names);
  void LoadVoice(const std::vector<std::string>* voice_ids);
  void UnloadVoice(const std::vector<std::string>* voice_ids);
  void UnloadVoiceAll();
  void Clear();
  void PlayOneShot(std::string_view sound);
  void PlayOneShot(eSoundPreload sound) { PlayOneShot(ToString(sound)); }
  void PlayLoop(std::string_view sound, std::string_view loop_id, float duration = 0.0f);
  void StopLoop(std::string_view sound, std::string_view loop_id, bool immediate = true,
                float fadetime = 0.5f);
  void PlayMusic(std::string_view sound, WQ_Audio::AudioFade fadeflag = WQ_Audio::AudioFade::Both,
                 float fadetime = 1.0f);
  void StopMusic(std::string_view sound, bool immediate, bool destroy_finished,
                 float fadetime = 0.5f);
  float PlayVoice(std::string_view voice);
  void StopVoice(std::string_view voice);
  void PlayMainMusic();
  void StopMainMusic();
  void RemoveSound(SoundData& data, bool immediate);
  void DestroyPending(SoundData& data);

  SoundData* FindSound(std::string_view key);
  SoundData* FindVoice(std::string_view key);
  bool IsPreloaded(std::string_view key) const { return mPreloadedSounds.contains(key); }
  bool IsLoaded(std::string_view key) const { return mLoadedSounds.contains(key); }
  size_t PendingCount() const { return mDestoryPendingList.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using Table = std::map<std::string, std::unique_ptr<SoundData>, std::less<>>;
  static engine::AudioClip* LoadClip(std::string_view name, eSoundType type);
  void LoadOne(std::string_view name);
  Table mPreloadedSounds;
  Table mLoadedSounds;
  std::vector<std::unique_ptr<SoundData>> mDestoryPendingList;
  Table mLoadedVoices;
  static inline engine::Ref<SoundManager> _instance;
};
