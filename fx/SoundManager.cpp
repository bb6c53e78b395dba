/*
 * Keeps loaded clips as SoundData records in tables by name and plays them through WQ_Audio. The
 * manager looks a record up and the record starts or stops its own audio objects; an unknown name
 * does nothing. Stopping music with a fade and then destroying it takes two steps:
 * SoundData::StopMusic asks the audio object for a finish notice and RemoveSound moves the record
 * to the pending list, then OnAudioFinished leads to DestroyPending, which frees it. The tables
 * and that list own the records, so a call that may remove a record has to be the last use of it.
 */
#include "fx/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/media/audio/WQX_AudioUtilComponent.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRSoundAsset.h"
#include "startup/QVRVoiceAsset.h"

namespace {
// A function-local static is built on first use, so a source can be set whatever the order of
// static initialisation. An empty function means the bundles are used.
SoundManager::ClipSource& Source() {
  static SoundManager::ClipSource source;
  return source;
}

bool IsPlaying(engine::GameObject* object) {
  if (object == nullptr) return false;
  auto* source = object->GetComponent<engine::AudioSource>();
  return source != nullptr && source->isPlaying();
}
}  // namespace

// A negative value becomes a huge size_t, so one comparison covers both ends: 9 gives
// "UI_StartGame", while 10 and -1 give an empty view.
std::string_view ToString(eSoundPreload sound) {
  const auto index = static_cast<size_t>(sound);
  return index < kSoundPreloadNames.size() ? kSoundPreloadNames[index] : std::string_view();
}

void SoundManager::SetClipSource(ClipSource source) {
  Source() = std::move(source);
}

// A set source replaces the bundles entirely, even when it returns null. Null also means that the
// bundle asset is absent; the loaders then add no record.
engine::AudioClip* SoundManager::LoadClip(std::string_view name, eSoundType type) {
  if (Source()) return Source()(name, type);
  if (type == eSoundType::Voice) {
    auto* maker = QVRBundleManager::GetAsset<QVRVoiceAsset>(eBUNDLE_ASSET_TYPE::Voice);
    return maker != nullptr ? maker->MakeVoice(name) : nullptr;
  }
  auto* maker = QVRBundleManager::GetAsset<QVRSoundAsset>(eBUNDLE_ASSET_TYPE::Sound);
  return maker != nullptr ? maker->MakeSound(name) : nullptr;
}

// ---- one record

void SoundManager::SoundData::PlayOneShot() {
  // The audio object is not kept, so neither a stop nor Destroy() on this record reaches a
  // one-shot that is already sounding.
  if (engine::AudioClip* clip = mClip.get()) WQ_Audio::PlayOneShotSound(clip);
}

void SoundManager::SoundData::PlayLoop(std::string_view loop_id, float duration) {
  engine::AudioClip* clip = mClip.get();
  if (clip == nullptr) return;
  // A loop id is unique within its record: playing "a" again restarts it, while "a" and "b" run
  // side by side. With no clip the method has already returned, and the old loop plays on.
  if (auto it = mLoopSounds.find(loop_id); it != mLoopSounds.end()) {
    WQ_Audio::StopAudio(it->second.get(), true);
    mLoopSounds.erase(it);
  }
  mLoopSounds[std::string(loop_id)] = WQ_Audio::PlaySoundLoop(clip, duration);
}

void SoundManager::SoundData::StopLoop(std::string_view loop_id, bool immediate, float fadetime) {
  auto it = mLoopSounds.find(loop_id);
  if (it == mLoopSounds.end()) return;
  // The object is read before the erase, which invalidates the iterator. The id is free at once,
  // even while the old loop is still fading.
  engine::GameObject* object = it->second.get();
  mLoopSounds.erase(it);
  if (object != nullptr) WQ_Audio::StopAudio(object, immediate, fadetime);
}

void SoundManager::SoundData::StopAllLoop() {
  for (auto& [key, object] : mLoopSounds) {
    if (object.get() != nullptr) WQ_Audio::StopAudio(object.get(), true);
  }
  mLoopSounds.clear();
}

// Replaying a voice cuts off its own earlier play, not other voices. Returns the clip's length, or
// 0 when there is no clip.
float SoundManager::SoundData::PlayVoice() {
  if (engine::GameObject* previous = mSoundObject.get()) WQ_Audio::StopAudio(previous, true);
  mSoundObject = nullptr;
  engine::AudioClip* clip = mClip.get();
  if (clip == nullptr) return 0.0f;
  mSoundObject = WQ_Audio::PlaySoundPool(clip);
  return clip->length();
}

void SoundManager::SoundData::StopVoice(SoundManager& manager, bool destroy_finished) {
  if (engine::GameObject* object = mSoundObject.get()) WQ_Audio::StopAudio(object, true);
  mSoundObject = nullptr;
  // Frees this record, so nothing may follow it. SoundManager::StopVoice passes false, which keeps
  // the voice loaded for another play.
  if (destroy_finished) manager.RemoveSound(*this, true);
}

void SoundManager::SoundData::PlayMusic(WQ_Audio::AudioFade fadeflag, float fadetime) {
  // Music that is already playing goes on untouched and the new fade arguments are ignored, so
  // repeated calls do not restart the track.
  if (IsPlaying(mSoundObject.get())) return;
  if (engine::GameObject* previous = mSoundObject.get()) WQ_Audio::StopAudio(previous, true, 0.5f);
  mSoundObject = nullptr;
  if (engine::AudioClip* clip = mClip.get())
    mSoundObject = WQ_Audio::PlayMusic(clip, true, true, fadeflag, fadetime, nullptr);
}

void SoundManager::SoundData::OnAudioFinished(engine::GameObject* /*audio*/, bool /*interrupted*/) {
  // May free this record: nothing of it is used afterwards.
  if (SoundManager* manager = mOwner.get()) manager->DestroyPending(*this);
}

void SoundManager::SoundData::StopMusic(SoundManager& manager, bool immediate, float fade_time,
                                        bool destroy_finished) {
  if (engine::GameObject* object = mSoundObject.get()) {
    // A notice is needed just for a fade; an immediate stop lets RemoveSound destroy the record
    // straight away.
    if (destroy_finished && !immediate) {
      if (auto* util = object->GetComponent<WQX_AudioUtilComponent>()) {
        mPendingDestroy = true;
        mOwner = &manager;
        // The record lives in its manager's lists: without the manager it is gone too.
        engine::Ref<SoundManager> owner = &manager;
        // The raw pointer still fits when the notice comes, because RemoveSound moves the
        // unique_ptr to the pending list and not the record itself.
        util->AudioFinishNotify([owner, self = this](engine::GameObject* audio, bool interrupted) {
          if (owner.get() != nullptr) self->OnAudioFinished(audio, interrupted);
        });
      }
    }
    WQ_Audio::StopAudio(object, immediate, fade_time);
    // Forgotten although it may still be fading, so a following PlayMusic starts a new object
    // instead of taking the fading one for music that is playing.
    mSoundObject = nullptr;
  }
  // May free this record: nothing of it is used afterwards.
  if (destroy_finished) manager.RemoveSound(*this, immediate);
}

// Silences the record and lets go of its clip, but does not free it; the caller erases it.
// SoundData has no destructor that stops audio, so erasing without this call would leave loops and
// music sounding.
void SoundManager::SoundData::Destroy() {
  if (engine::GameObject* object = mSoundObject.get()) WQ_Audio::StopAudio(object, true);
  mSoundObject = nullptr;
  StopAllLoop();
  mClip = nullptr;
}

// ---- the manager

SoundManager::~SoundManager() = default;

// When no manager has registered itself, searches the active scene's roots and their children, and
// remembers the first match so that later calls skip the search. Callers must allow for null.
SoundManager* SoundManager::Instance() {
  if (SoundManager* registered = _instance.get()) return registered;
  if (engine::Scene* scene = engine::Scene::TryActive()) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      if (auto* manager = scene->GetRoot(i).GetComponentInChildren<SoundManager>(true)) {
        _instance = manager;
        return manager;
      }
    }
  }
  engine::Log::Warning("SoundManager instancing failed!");
  return nullptr;
}

void SoundManager::Awake() {
  // The manager that wakes last becomes the instance. OnDestroy therefore clears the reference
  // only if it is its own, so that an older manager's end does not unregister a newer one.
  _instance = this;
}

void SoundManager::Start() {
  // Applies to a root object; a manager under a parent shares that parent's lifetime.
  if (transform().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void SoundManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void SoundManager::PreloadFromAssetBundle() {
  for (std::string_view name : kSoundPreloadNames) {
    engine::AudioClip* clip = LoadClip(name, eSoundType::Sound);
    if (clip == nullptr) continue;
    // The clip's own name wins over the listed one: a clip loaded for "UI_GoldGet" but named
    // "Coin" is found as "Coin". A repeated preload keeps the existing record and the loops it
    // tracks.
    const std::string key = clip->name().empty() ? std::string(name) : clip->name();
    if (!mPreloadedSounds.contains(key))
      mPreloadedSounds[key] = std::make_unique<SoundData>(key, clip, eSoundType::Sound);
  }
}

void SoundManager::LoadOne(std::string_view name) {
  // FindSound tries the loaded table first, so loading a preloaded name again would hide the
  // preloaded record and its running loops. A failed load leaves no entry and can be tried again.
  if (mPreloadedSounds.contains(name) || mLoadedSounds.contains(name)) return;
  if (engine::AudioClip* clip = LoadClip(name, eSoundType::Sound))
    mLoadedSounds[std::string(name)] =
        std::make_unique<SoundData>(std::string(name), clip, eSoundType::Sound);
}

void SoundManager::LoadFromAssetBundle(const std::vector<std::string>* sound_ids) {
  if (sound_ids == nullptr) return;
  for (const std::string& name : *sound_ids) LoadOne(name);
}

// An enumeration's value names load and unload as a list of names.
void SoundManager::Load(std::span<const std::string_view> names) {
  const std::vector<std::string> ids(names.begin(), names.end());
  LoadFromAssetBundle(&ids);
}

void SoundManager::Unload(std::span<const std::string_view> names) {
  const std::vector<std::string> ids(names.begin(), names.end());
  Unload(&ids);
}

// Works on the loaded table alone, so preloaded interface sounds survive. A name listed twice is
// simply not found the second time.
void SoundManager::Unload(const std::vector<std::string>* sound_ids) {
  if (sound_ids == nullptr) return;
  for (const std::string& name : *sound_ids) {
    auto it = mLoadedSounds.find(name);
    if (it == mLoadedSounds.end() || it->second->PendingDestroy()) continue;
    it->second->Destroy();
    mLoadedSounds.erase(it);
  }
}

void SoundManager::LoadVoice(const std::vector<std::string>* voice_ids) {
  if (voice_ids == nullptr) return;
  for (const std::string& name : *voice_ids) {
    if (name.empty() || mLoadedVoices.contains(name)) continue;
    if (engine::AudioClip* clip = LoadClip(name, eSoundType::Voice))
      mLoadedVoices[name] = std::make_unique<SoundData>(name, clip, eSoundType::Voice);
  }
}

void SoundManager::UnloadVoice(const std::vector<std::string>* voice_ids) {
  if (voice_ids == nullptr) return;
  for (const std::string& name : *voice_ids) {
    auto it = name.empty() ? mLoadedVoices.end() : mLoadedVoices.find(name);
    if (it == mLoadedVoices.end() || it->second->PendingDestroy()) continue;
    it->second->Destroy();
    mLoadedVoices.erase(it);
  }
}

void SoundManager::UnloadVoiceAll() {
  for (auto& [name, data] : mLoadedVoices) data->Destroy();
  mLoadedVoices.clear();
}

// The pending list is left alone: records in it are still fading and are freed by their finish
// notice.
void SoundManager::Clear() {
  for (Table* table : {&mLoadedVoices, &mLoadedSounds, &mPreloadedSounds}) {
    for (auto& [name, data] : *table) data->Destroy();
    table->clear();
  }
}

SoundManager::SoundData* SoundManager::FindSound(std::string_view key) {
  if (auto it = mLoadedSounds.find(key); it != mLoadedSounds.end()) return it->second.get();
  if (auto it = mPreloadedSounds.find(key); it != mPreloadedSounds.end()) return it->second.get();
  return nullptr;
}

SoundManager::SoundData* SoundManager::FindVoice(std::string_view key) {
  auto it = mLoadedVoices.find(key);
  return it != mLoadedVoices.end() ? it->second.get() : nullptr;
}

void SoundManager::PlayOneShot(std::string_view sound) {
  if (SoundData* data = FindSound(sound)) data->PlayOneShot();
}

void SoundManager::PlayLoop(std::string_view sound, std::string_view loop_id, float duration) {
  if (SoundData* data = FindSound(sound)) data->PlayLoop(loop_id, duration);
}

void SoundManager::StopLoop(std::string_view sound, std::string_view loop_id, bool immediate,
                            float fadetime) {
  if (SoundData* data = FindSound(sound)) data->StopLoop(loop_id, immediate, fadetime);
}

void SoundManager::PlayMusic(std::string_view sound, WQ_Audio::AudioFade fadeflag, float fadetime) {
  if (SoundData* data = FindSound(sound)) data->PlayMusic(fadeflag, fadetime);
}

void SoundManager::StopMusic(std::string_view sound, bool immediate, bool destroy_finished,
                             float fadetime) {
  if (SoundData* data = FindSound(sound))
    data->StopMusic(*this, immediate, fadetime, destroy_finished);
}

float SoundManager::PlayVoice(std::string_view voice) {
  SoundData* data = FindVoice(voice);
  return data != nullptr ? data->PlayVoice() : 0.0f;
}

void SoundManager::StopVoice(std::string_view voice) {
  if (SoundData* data = FindVoice(voice)) data->StopVoice(*this, false);
}

void SoundManager::PlayMainMusic() {
  // StopMainMusic takes the record out of the table, so the lobby music may need loading again; if
  // it is still loaded, this does nothing.
  LoadOne(kLobbyMusic);
  PlayMusic(kLobbyMusic, WQ_Audio::AudioFade::Both, 1.0f);
}

void SoundManager::StopMainMusic() {
  // Fades for 0.5 s and then destroys. The name is free at once, so PlayMainMusic during the fade
  // loads a second record and the two overlap.
  StopMusic(kLobbyMusic, false, true, 0.5f);
}

void SoundManager::RemoveSound(SoundData& data, bool immediate) {
  // Preloaded sounds are not searched, so a stop that asks for destruction leaves a preloaded
  // record in its table.
  Table& table = data.SoundType() == eSoundType::Voice ? mLoadedVoices : mLoadedSounds;
  auto it = table.find(data.SoundID());
  // Compares addresses as well as names, since the table may by now hold a newer record under the
  // same name, which must stay.
  if (it == table.end() || it->second.get() != &data) return;
  // Taken out before the erase, which would otherwise free the record while data still refers to
  // it.
  std::unique_ptr<SoundData> record = std::move(it->second);
  table.erase(it);
  if (immediate) {
    record->Destroy();
  } else {
    mDestoryPendingList.push_back(std::move(record));
  }
}

void SoundManager::DestroyPending(SoundData& data) {
  // Searched by address because names can repeat here: stopping, playing and stopping the lobby
  // music within 0.5 s leaves two "BG_Lobby" records waiting.
  auto it = std::find_if(mDestoryPendingList.begin(), mDestoryPendingList.end(),
                         [&](const std::unique_ptr<SoundData>& d) { return d.get() == &data; });
  if (it == mDestoryPendingList.end()) return;
  std::unique_ptr<SoundData> record = std::move(*it);
  mDestoryPendingList.erase(it);
  record->Destroy();
}
