#pragma once
// WQ_Audio: the framework's audio manager, one scene component whose state is static so that every
// operation is a static call. Three kinds of sound:
//   one-shots   on a small ring of sources that play overlapping clips (interface sounds, effects);
//   pooled      looping sounds (optionally for a duration) and single plays (voices) on sound
//   objects
//               taken from a reusable pool and given back when stopped or when their time is up;
//   music       one new sound object per play with optional fade-in, fade-out and duration,
//               destroyed when stopped.
// Sound objects are children of the manager carrying a timed callback (scaled game time for the
// timed stops), a WQX_AudioUtilComponent (fades on unscaled time) and an audio source. Without a
// manager in the scene nothing plays and the play calls answer none.
//
// A sound object is released once: a release of an object that is already idle in the pool does
// nothing, and a release ends a fade still running on it, so that no object ever sits in the pool
// twice or is faded after it was reused.
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/audio/WQX_AudioUtilComponent.h"

class WQ_Audio : public engine::Behaviour {
  ENGINE_COMPONENT(WQ_Audio, engine::Behaviour)

  enum class AudioFade : int32_t { None = 0, In = 1, Out = 2, Both = 3 };
  using delegateFinish = WQX_AudioUtilComponent::delegateAudio;

  // Settings of the placed manager.
  float FadeInDuration = 2.0f;
  float FadeOutDuration = 2.0f;
  int32_t AUDIO_Source_Size = 2;         // sound objects made ahead for the pool
  int32_t OneShotSound_Source_Size = 2;  // sources in the one-shot ring
  bool m_Persistent = true;              // survive scene changes when at the scene's root

  // Master switch: while off no music, loop or pooled sound starts and no one-shot plays.
  static inline bool AudioSessionEnabled = true;

  static void PlayOneShotSound(engine::AudioClip* clip, float pitch = 1.0f);
  // Stopped after duration seconds of game time when above 0.
  static engine::GameObject* PlaySoundLoop(engine::AudioClip* clip, float duration);
  // Released after the clip's length.
  static engine::GameObject* PlaySoundPool(engine::AudioClip* clip);
  // A duration of 0 plays a looping clip until stopped and any other clip for its length; with Out
  // the fade-out (FadeOutDuration long) starts fade_duration (or FadeOutDuration) before that end.
  static engine::GameObject* PlayMusic(engine::AudioClip* clip, bool autoPlay, bool isLoop,
                                       AudioFade fadeFlag, float fade_duration, float duration,
                                       delegateFinish finish);
  static engine::GameObject* PlayMusic(engine::AudioClip* clip, bool autoPlay, bool isLoop,
                                       AudioFade fadeFlag, float fade_duration,
                                       delegateFinish finish);
  static engine::GameObject* PlayMusic(engine::AudioClip* clip, delegateFinish finish = nullptr);
  // The clip loaded as a resource by name; none when there is no such clip.
  static engine::GameObject* PlayMusic(std::string_view musicClipName, bool autoPlay, bool isLoop,
                                       AudioFade fadeFlag, float fade_duration,
                                       delegateFinish finish);
  // At once, or faded out over fadeout_duration (FadeOutDuration when not above 0).
  static void StopAudio(engine::GameObject* object, bool immediate, float fadeout_duration = 0.0f);
  static void AllMusicStop(bool immediate);
  static void FadeInAudio(engine::GameObject* object, float duration);
  static void FadeOutAudio(engine::GameObject* object, float duration, bool interrupted);
  static void StopAllOneShotSound();
  static bool IsPlayingMusic();

  // Clamped to 0..1, stored and applied to what plays.
  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);
  static void MusicMute(bool mute);
  static void SoundMute(bool mute);
  static bool IsMusicMute() { return mMusicMute; }
  static bool IsSoundMute() { return mSoundMute; }
  // The stored values; writing them does not touch what plays.
  static float MusicVolume() { return mMusicVolume; }
  static void set_MusicVolume(float volume) { mMusicVolume = volume; }
  static float SoundVolume() { return mSoundVolume; }
  static void set_SoundVolume(float volume) { mSoundVolume = volume; }

  // A child with an enabled source holding the clip at the music mute and volume, not played.
  static engine::GameObject* CreatEmptyAudioSource(engine::AudioClip* clip);
  static void DestroyEmptyAudioSource(engine::GameObject* object);

  static void AudioLoad();
  static void AudioUnload();
  static void UnInit();
  // Back to the pool, or destroyed for music; the finish callback hears (object, interrupted).
  static void ReleaseAudioObject(engine::GameObject* object, bool interrupted);

  // The manager, or null.
  static WQ_Audio* Manager() { return _Self.get(); }
  // Idle pooled objects (tests and diagnostics).
  static int IdleCount() { return static_cast<int>(mAudioObjectQueue.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  static engine::GameObject* CreateSoundObject(bool destroyAfterStop);
  static engine::GameObject* PrepareAudioObject();
  static void OnTimeout(engine::GameObject& object, AudioFade fadeFlag);
  static void StartTimer(engine::GameObject& object, float seconds, AudioFade fadeFlag);
  static bool Has(AudioFade flags, AudioFade flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
  }
  static bool Listed(const ObjectList& list, const engine::GameObject* object);
  static void Unlist(ObjectList& list, const engine::GameObject* object);
  static float DefaultFadeIn() { return _Self ? _Self->FadeInDuration : 2.0f; }
  static float DefaultFadeOut() { return _Self ? _Self->FadeOutDuration : 2.0f; }

  static inline engine::Ref<WQ_Audio> _Self;
  static inline std::deque<engine::Ref<engine::GameObject>> mAudioObjectQueue;
  static inline ObjectList mSoundPoolObjectList;
  static inline ObjectList mMusicObjectList;
  static inline ObjectList mEmptyAudioSourceList;
  static inline ObjectList mOneShotSound;
  static inline int32_t mOneShotSoundIndex = 0;
  static inline bool mMusicMute = false;
  static inline bool mSoundMute = false;
  static inline bool mIsAudioLoaded = false;
  static inline float mMusicVolume = 1.0f;
  static inline float mSoundVolume = 1.0f;
};
