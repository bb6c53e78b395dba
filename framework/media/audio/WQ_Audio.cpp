/*
 * Plays one-shot sounds, pooled sounds and music on child objects of the manager. One-shots rotate
 * through a fixed ring of sources; pooled sounds borrow an object from a queue; each piece of
 * music gets an object of its own. A timed sound runs from its play method through StartTimer to
 * OnTimeout, which stops it or fades it out, and both ways end in ReleaseAudioObject, where the
 * object is queued again or destroyed. Awake has to run first, because objects are created only
 * while _Self is set.
 */
#include "framework/media/audio/WQ_Audio.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "framework/core/WQX_TimedCallbackComponent.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

constexpr const char* kIdleName = "AudioSource";

// Null for a null object as well as for one without a source, so callers need a single check.
AudioSource* SourceOf(GameObject* object) {
  return object != nullptr ? object->GetComponent<AudioSource>() : nullptr;
}

// Uses the manager without a check, so callers make sure of it first: Awake sets _Self before
// building the ring, and the other callers test _Self.
GameObject& Child(std::string name) {
  GameObject& child = GameObject::Create(std::move(name), &WQ_Audio::Manager()->transform());
  child.transform().set_localPosition(engine::Vector3::zero);
  child.transform().set_localScale(engine::Vector3::one);
  return child;
}

}  // namespace

// ---- life cycle ----

void WQ_Audio::Awake() {
  // Must come before AudioLoad, which does nothing while _Self is unset.
  _Self = this;
  mOneShotSound.clear();
  mOneShotSoundIndex = 0;
  for (int32_t i = 0; i < OneShotSound_Source_Size; ++i) {
    GameObject& ring = Child("OneShotSound-" + std::to_string(i));
    auto& source = ring.AddComponent<AudioSource>();
    source.set_playOnAwake(false);
    source.set_volume(engine::AudioListener::volume());
    mOneShotSound.push_back(&ring);
  }
  AudioLoad();
}

void WQ_Audio::Start() {
  if (m_Persistent && transform().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void WQ_Audio::OnDestroy() {
  UnInit();
  // A later Awake may have put another manager here, which must stay registered.
  if (_Self == this) _Self = nullptr;
}

void WQ_Audio::AudioLoad() {
  // Filling the queue happens once; a second call does nothing until AudioUnload resets the flag.
  if (mIsAudioLoaded || !_Self) return;
  for (int32_t i = 0; i < _Self->AUDIO_Source_Size; ++i)
    mAudioObjectQueue.emplace_back(CreateSoundObject(false));
  mIsAudioLoaded = true;
  mSoundVolume = 1.0f;
  mMusicVolume = 1.0f;
}

void WQ_Audio::AudioUnload() {
  // Silences the source and lets go of the clip before the object is destroyed.
  auto discard = [](GameObject* object) {
    if (object == nullptr) return;
    if (AudioSource* source = SourceOf(object)) {
      source->Stop();
      source->set_enabled(false);
      source->set_clip(nullptr);
    }
    engine::Destroy(object);
  };
  for (auto& object : mAudioObjectQueue) discard(object.get());
  for (auto& object : mSoundPoolObjectList) discard(object.get());
  mAudioObjectQueue.clear();
  mSoundPoolObjectList.clear();
  mIsAudioLoaded = false;
}

void WQ_Audio::UnInit() {
  // Music is destroyed directly here, not through ReleaseAudioObject, which is the place that
  // calls finish handlers.
  for (auto& object : mMusicObjectList) {
    if (object) engine::Destroy(object.get());
  }
  mMusicObjectList.clear();
  AudioUnload();
  mOneShotSound.clear();
  mOneShotSoundIndex = 0;
}

// ---- sound objects ----

GameObject* WQ_Audio::CreateSoundObject(bool destroyAfterStop) {
  if (!_Self) return nullptr;
  GameObject& object = Child(kIdleName);
  object.AddComponent<WQX_TimedCallbackComponent>();
  auto& util = object.AddComponent<WQX_AudioUtilComponent>();
  // Makes a completed fade-out end in the same release as a direct stop.
  util.ReleaseHandler(&WQ_Audio::ReleaseAudioObject);
  util.IsDestroyAfterStop(destroyAfterStop);
  auto& source = object.AddComponent<AudioSource>();
  source.set_playOnAwake(false);
  // A disabled source marks an idle object: OnTimeout and ReleaseAudioObject both test for it, and
  // the play methods enable it.
  source.set_enabled(false);
  return &object;
}

GameObject* WQ_Audio::PrepareAudioObject() {
  if (!AudioSessionEnabled) return nullptr;
  // Skips queue entries that no longer refer to an object. When none is left a new one is created,
  // so the pool grows with demand and the extra object joins the queue on release.
  while (!mAudioObjectQueue.empty()) {
    engine::Ref<GameObject> head = mAudioObjectQueue.front();
    mAudioObjectQueue.pop_front();
    if (head) return head.get();
  }
  return CreateSoundObject(false);
}

bool WQ_Audio::Listed(const ObjectList& list, const GameObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& entry) { return entry.get() == object; });
}

void WQ_Audio::Unlist(ObjectList& list, const GameObject* object) {
  // Empty entries go too, so passing nullptr just tidies the list, as IsPlayingMusic does.
  std::erase_if(list, [&](const auto& entry) { return !entry || entry.get() == object; });
}

void WQ_Audio::StartTimer(GameObject& object, float seconds, AudioFade fadeFlag) {
  if (auto* timer = object.GetComponent<WQX_TimedCallbackComponent>()) {
    // Captures the flag alone and takes the object from the component that calls back, so no
    // object pointer is stored.
    timer->Begin(seconds, [fadeFlag](WQX_TimedCallbackComponent& self, const ValueArray&) {
      OnTimeout(self.gameObject(), fadeFlag);
    });
  }
}

void WQ_Audio::OnTimeout(GameObject& object, AudioFade fadeFlag) {
  AudioSource* source = SourceOf(&object);
  // A disabled source means the object was already released, so a late timeout is ignored.
  if (source == nullptr || !source->enabled()) return;
  if (Has(fadeFlag, AudioFade::Out)) {
    FadeOutAudio(&object, DefaultFadeOut(), false);
  } else {
    StopAudio(&object, true);
  }
}

// ---- playing ----

void WQ_Audio::PlayOneShotSound(AudioClip* clip, float pitch) {
  if (!AudioSessionEnabled || mSoundVolume == 0.0f || mSoundMute || clip == nullptr ||
      mOneShotSound.empty())
    return;
  // Guards against an index left beyond the end of the ring.
  if (mOneShotSoundIndex >= static_cast<int32_t>(mOneShotSound.size())) mOneShotSoundIndex = 0;
  AudioSource* source = SourceOf(mOneShotSound[static_cast<size_t>(mOneShotSoundIndex)].get());
  // With 3 sources the index runs 0, 1, 2, 0, so a source is used again only after the others have
  // had their turn.
  mOneShotSoundIndex = (mOneShotSoundIndex + 1) % static_cast<int32_t>(mOneShotSound.size());
  if (source == nullptr) return;
  source->set_pitch(pitch);
  source->PlayOneShot(clip);
}

GameObject* WQ_Audio::PlaySoundLoop(AudioClip* clip, float duration) {
  if (clip == nullptr) return nullptr;
  GameObject* object = PrepareAudioObject();
  AudioSource* source = SourceOf(object);
  // Also covers a null object, when the session is disabled or there is no manager; null is then
  // returned.
  if (source == nullptr) return object;
  object->set_name("SoundLoop-" + clip->name());
  source->set_mute(mSoundMute);
  source->set_volume(mSoundVolume);
  // Pool objects arrive disabled and must be enabled before Play.
  source->set_enabled(true);
  source->set_loop(true);
  source->set_clip(clip);
  source->Play();
  // Being listed lets SetSoundVolume and SoundMute reach the sound while it plays.
  mSoundPoolObjectList.emplace_back(object);
  // Without a positive duration there is no timer, and the loop runs until someone stops it.
  if (duration > 0.0f) StartTimer(*object, duration, AudioFade::None);
  return object;
}

GameObject* WQ_Audio::PlaySoundPool(AudioClip* clip) {
  if (clip == nullptr) return nullptr;
  GameObject* object = PrepareAudioObject();
  AudioSource* source = SourceOf(object);
  if (source == nullptr) return object;
  object->set_name("Audio-" + clip->name());
  source->set_mute(mSoundMute);
  source->set_volume(mSoundVolume);
  source->set_enabled(true);
  source->set_loop(false);
  source->set_clip(clip);
  source->Play();
  mSoundPoolObjectList.emplace_back(object);
  // The timer runs for the clip's length and then returns the object to the queue.
  StartTimer(*object, clip->length(), AudioFade::None);
  return object;
}

GameObject* WQ_Audio::PlayMusic(AudioClip* clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                float fade_duration, float duration, delegateFinish finish) {
  if (!AudioSessionEnabled || clip == nullptr) return nullptr;
  // Passing true makes the release destroy this object instead of queueing it.
  GameObject* object = CreateSoundObject(true);
  AudioSource* source = SourceOf(object);
  if (source == nullptr) return nullptr;
  // Kept on the object until ReleaseAudioObject calls it.
  object->GetComponent<WQX_AudioUtilComponent>()->AudioFinishNotify(std::move(finish));
  object->set_name("Music-" + clip->name());
  source->set_mute(mMusicMute);
  source->set_enabled(true);
  source->set_loop(isLoop);
  source->set_clip(clip);
  // Has to be set before the fade-in, which takes the source's present volume as its target.
  source->set_volume(mMusicVolume);
  if (autoPlay) source->Play();
  if (Has(fadeFlag, AudioFade::In))
    FadeInAudio(object, fade_duration > 0.0f ? fade_duration : DefaultFadeIn());
  mMusicObjectList.emplace_back(object);
  // Endless music gets no timer and plays until it is stopped.
  if (duration <= 0.0f && isLoop) return object;
  // A positive duration wins over the clip's length, so it can cut a clip short or end a loop.
  float time = duration > 0.0f ? duration : clip->length();
  if (Has(fadeFlag, AudioFade::Out)) {
    const float fade = fade_duration > 0.0f ? fade_duration : DefaultFadeOut();
    // Starts the fade-out early: with a time of 10 and a fade of 2 the timer fires at 8. A time no
    // longer than the fade is left whole, so it never drops to 0 or below.
    if (time > fade) time -= fade;
  }
  StartTimer(*object, time, fadeFlag);
  return object;
}

GameObject* WQ_Audio::PlayMusic(AudioClip* clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                float fade_duration, delegateFinish finish) {
  return PlayMusic(clip, autoPlay, isLoop, fadeFlag, fade_duration, 0.0f, std::move(finish));
}

GameObject* WQ_Audio::PlayMusic(AudioClip* clip, delegateFinish finish) {
  return PlayMusic(clip, true, false, AudioFade::None, 0.0f, 0.0f, std::move(finish));
}

GameObject* WQ_Audio::PlayMusic(std::string_view musicClipName, bool autoPlay, bool isLoop,
                                AudioFade fadeFlag, float fade_duration, delegateFinish finish) {
  AudioClip* clip = engine::Resources::Load<AudioClip>(musicClipName);
  // The finish handler is not called when the clip cannot be loaded.
  if (clip == nullptr) return nullptr;
  return PlayMusic(clip, autoPlay, isLoop, fadeFlag, fade_duration, 0.0f, std::move(finish));
}

// ---- stopping and fades ----

void WQ_Audio::StopAudio(GameObject* object, bool immediate, float fadeout_duration) {
  if (immediate) {
    // The true here and in the fade below tells the finish handler that the sound was stopped
    // before its time.
    ReleaseAudioObject(object, true);
  } else {
    FadeOutAudio(object, fadeout_duration > 0.0f ? fadeout_duration : DefaultFadeOut(), true);
  }
}

void WQ_Audio::AllMusicStop(bool immediate) {
  // Works on a copy, because an immediate stop removes entries from mMusicObjectList during the
  // loop.
  const ObjectList music = mMusicObjectList;
  for (const auto& object : music) {
    if (object) StopAudio(object.get(), immediate);
  }
  // Music still fading out leaves the list at once, so IsPlayingMusic no longer counts it. Its
  // release still goes through, because its source is enabled.
  mMusicObjectList.clear();
}

void WQ_Audio::ReleaseAudioObject(GameObject* object, bool interrupted) {
  if (object == nullptr) return;
  AudioSource* source = SourceOf(object);
  // Either sign of use is enough: a list entry or an enabled source. With neither, a repeated call
  // returns here and cannot queue the same object twice.
  const bool listed = Listed(mMusicObjectList, object) || Listed(mSoundPoolObjectList, object);
  if (!listed && (source == nullptr || !source->enabled()))
    return;  // already idle: released before
  Unlist(mMusicObjectList, object);
  Unlist(mSoundPoolObjectList, object);
  // A timer left running could fire during the object's next use and cut that sound off.
  if (auto* timer = object->GetComponent<WQX_TimedCallbackComponent>()) timer->Stop();
  if (auto* util = object->GetComponent<WQX_AudioUtilComponent>()) {
    util->StopFade();
    // Takes a copy and clears the stored handler before the call, so one play notifies at most
    // once. The source has not been stopped yet, so the handler still finds the clip on it.
    if (WQX_AudioUtilComponent::delegateAudio notify = util->AudioFinishNotify()) {
      util->AudioFinishNotify(nullptr);
      notify(object, interrupted);
    }
    if (util->IsDestroyAfterStop()) {
      if (source != nullptr) {
        source->Stop();
        source->set_enabled(false);
        source->set_clip(nullptr);
      }
      engine::Destroy(object);
      return;
    }
  }
  if (source != nullptr) {
    source->Stop();
    source->set_clip(nullptr);
    source->set_enabled(false);
  }
  object->set_name(kIdleName);
  // Joins the back of the queue, while PrepareAudioObject takes from the front.
  mAudioObjectQueue.emplace_back(object);
}

void WQ_Audio::FadeInAudio(GameObject* object, float duration) {
  AudioSource* source = SourceOf(object);
  // A duration of 0 or less leaves the volume as it is.
  if (source == nullptr || duration <= 0.0f) return;
  if (auto* util = object->GetComponent<WQX_AudioUtilComponent>()) {
    util->FadeAudio(true, duration, false);
  } else {
    source->set_volume(mMusicVolume);
  }
}

void WQ_Audio::FadeOutAudio(GameObject* object, float duration, bool interrupted) {
  AudioSource* source = SourceOf(object);
  // A duration of 0 or less does nothing, not even stop the sound, which is why StopAudio puts in
  // the default first.
  if (source == nullptr || duration <= 0.0f) return;
  if (auto* util = object->GetComponent<WQX_AudioUtilComponent>()) {
    util->FadeAudio(false, duration, interrupted);
  } else {
    // Without the fading component the sound is stopped at once.
    StopAudio(object, true);
  }
}

void WQ_Audio::StopAllOneShotSound() {
  for (const auto& ring : mOneShotSound) {
    if (AudioSource* source = SourceOf(ring.get())) source->Stop();
  }
}

bool WQ_Audio::IsPlayingMusic() {
  // Drops empty entries first, so they do not count as music. The answer rests on the list, not on
  // the source: music created without autoPlay counts as well.
  Unlist(mMusicObjectList, nullptr);
  return !mMusicObjectList.empty();
}

// ---- volumes and mutes ----

void WQ_Audio::SetMusicVolume(float volume) {
  mMusicVolume = engine::Mathf::Clamp01(volume);
  for (const auto& object : mMusicObjectList) {
    if (AudioSource* source = SourceOf(object.get())) source->set_volume(mMusicVolume);
  }
}

void WQ_Audio::SetSoundVolume(float volume) {
  mSoundVolume = engine::Mathf::Clamp01(volume);
  // Covers the ring and the pooled sounds in use. Idle objects in the queue need no update, as the
  // play methods set volume and mute on each use.
  for (const ObjectList* list : {&mOneShotSound, &mSoundPoolObjectList}) {
    for (const auto& object : *list) {
      if (AudioSource* source = SourceOf(object.get())) source->set_volume(mSoundVolume);
    }
  }
}

void WQ_Audio::MusicMute(bool mute) {
  mMusicMute = mute;
  for (const auto& object : mMusicObjectList) {
    if (AudioSource* source = SourceOf(object.get())) source->set_mute(mute);
  }
}

void WQ_Audio::SoundMute(bool mute) {
  mSoundMute = mute;
  for (const ObjectList* list : {&mOneShotSound, &mSoundPoolObjectList}) {
    for (const auto& object : *list) {
      if (AudioSource* source = SourceOf(object.get())) source->set_mute(mute);
    }
  }
}

// ---- empty sources ----

GameObject* WQ_Audio::CreatEmptyAudioSource(AudioClip* clip) {
  if (clip == nullptr || !_Self) return nullptr;
  GameObject& object = Child("EmptyAudioSource");
  auto& source = object.AddComponent<AudioSource>();
  source.set_playOnAwake(false);
  source.set_clip(clip);
  // Takes the music mute and volume as they are now. The object goes into a list of its own, so
  // AllMusicStop does not stop it and the caller ends it with DestroyEmptyAudioSource.
  source.set_mute(mMusicMute);
  source.set_volume(mMusicVolume);
  object.set_name("Music-" + clip->name());
  mEmptyAudioSourceList.emplace_back(&object);
  return &object;
}

void WQ_Audio::DestroyEmptyAudioSource(GameObject* object) {
  if (object == nullptr) return;
  Unlist(mEmptyAudioSourceList, object);
  engine::Destroy(object);
}
