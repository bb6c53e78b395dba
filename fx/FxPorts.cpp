/*
 * Connects callers that know no particle or sound classes to the effect player and the sound
 * manager. InstallEffectPorts fills the startup port with functions that work on particle systems,
 * while the FxSoundPort methods forward to the objects given by FxPlayer and FxSounds. Those two
 * create their object when none is registered, so even a stop or unload call can create one; Clear
 * is the exception.
 */
#include "fx/FxPorts.h"

#include <string>
#include <vector>

#include <string>

#include "engine/render/Camera.h"
#include "framework/media/audio/WQ_Audio.h"
#include "fx/CLParticleCamera.h"
#include "fx/SoundManager.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParameters.h"
#include "fx/particles/CLParticleSystem.h"
#include "startup/StartupPorts.h"

namespace {
// The colour keys of the colour parameters on an emitter's direct active children, then those of
// each sub-emitter, depth first.
void Recolour(CLEmitter& emitter,
              const std::function<engine::Color(const engine::Color&)>& recolour) {
  // Only the child's own active flag counts, and inactive children keep their colours.
  // Sub-emitters below are visited whatever their state. Keys change in place and visits are not
  // tracked, so a second call recolours the already changed colours, and an emitter listed twice
  // is recoloured twice. The lists must not form a cycle, or the recursion would not end.
  for (int i = 0; i < emitter.transform().childCount(); ++i) {
    engine::GameObject& child = emitter.transform().GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    std::vector<CLParticleColorBase*> colours;
    child.GetComponents(colours);
    for (CLParticleColorBase* colour : colours) {
      for (ColorKey& key : colour->Colors) key.Color = recolour(key.Color);
    }
  }
  for (const auto& sub : emitter.Emitter()) {
    if (sub.get() != nullptr) Recolour(*sub, recolour);
  }
}
}  // namespace

// Returns the registered player or builds one. The layers are pushed in order, so index 0 is
// EffectLayer0 and index 1 is EffectLayer1. The main camera is the first in the engine's list at
// that moment; with no camera the field is left as it was.
CLParticleCamera& FxPlayer() {
  if (CLParticleCamera* player = CLParticleCamera::Registered()) return *player;
  engine::GameObject& root = engine::GameObject::Create("CLParticleCamera");
  root.SetActive(false);  // set up before it wakes
  auto& player = root.AddComponent<CLParticleCamera>();
  for (const char* name : {"EffectLayer0", "EffectLayer1"})
    player.m_EffectLayer.push_back(
        &engine::GameObject::Create(name, &root.transform()).transform());
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (!cameras.empty()) player.m_MainCamera = cameras.front();
  // Comes last, so the component wakes with its layers and camera already in place.
  root.SetActive(true);
  return player;
}

SoundManager& FxSounds() {
  if (SoundManager* sounds = SoundManager::Registered()) return *sounds;
  // The audio manager is created first so that it exists by the time the SoundManager component is
  // added.
  if (WQ_Audio::Manager() == nullptr)
    engine::GameObject::Create("WQ_Audio").AddComponent<WQ_Audio>();
  return engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
}

void InstallEffectPorts() {
  CLEffectTemplate::RegisterEffectTemplateKind();
  StartupPorts::EffectPort& port = StartupPorts::Effect();
  // The port deals in plain engine::Component references, so the other two functions cast back to
  // CLParticleSystem and do nothing for a component of another type.
  port.particleSystemOf = [](engine::GameObject& effect) -> engine::Component* {
    return effect.GetComponent<CLParticleSystem>();
  };
  // Ownership of the texture comes in with the call. If the cast fails, the texture is destroyed
  // when the function returns.
  port.setTextureAtlas = [](engine::Component& system, std::unique_ptr<engine::Texture2D> texture) {
    if (auto* particles = dynamic_cast<CLParticleSystem*>(&system))
      particles->SetOwnedTextureAtlas(std::move(texture));
  };
  port.recolourEmitters = [](engine::Component& system,
                             const std::function<engine::Color(const engine::Color&)>& recolour) {
    auto* particles = dynamic_cast<CLParticleSystem*>(&system);
    if (particles == nullptr) return;
    // Starts from the system's own emitters, skipping null entries; Recolour then goes down
    // through their sub-emitters.
    for (const auto& emitter : particles->Emitter()) {
      if (emitter.get() != nullptr) Recolour(*emitter, recolour);
    }
  };
}

void FxSoundPort::Init() {
  FxSounds().PreloadFromAssetBundle();
}

void FxSoundPort::Clear() {
  // Uses Registered instead of FxSounds, so clearing does not create a manager just to empty it.
  if (SoundManager* sounds = SoundManager::Registered()) sounds->Clear();
}

void FxSoundPort::PlayOneShot(std::string_view sound) {
  FxSounds().PlayOneShot(sound);
}

void FxSoundPort::PlayMainMusic() {
  FxSounds().PlayMainMusic();
}

void FxSoundPort::StopMainMusic() {
  FxSounds().StopMainMusic();
}

void FxSoundPort::PlayMusic(std::string_view sound, float fadeSeconds) {
  // The port offers no choice of fade mode: it is fixed to Both, with fadeSeconds passed on
  // unchanged.
  FxSounds().PlayMusic(sound, WQ_Audio::AudioFade::Both, fadeSeconds);
}

void FxSoundPort::StopMusic(std::string_view sound, float fadeSeconds) {
  // The immediate flag is derived from the time: 0 or a negative value gives true, 0.5 gives false
  // and a half-second fade. destroyWhenStopped is fixed to false; StopMusicWith lets the caller
  // set both flags.
  FxSounds().StopMusic(sound, fadeSeconds <= 0, false, fadeSeconds);
}

void FxSoundPort::StopMusicWith(std::string_view sound, bool immediate, bool destroyWhenStopped,
                                float fadeSeconds) {
  FxSounds().StopMusic(sound, immediate, destroyWhenStopped, fadeSeconds);
}

void FxSoundPort::Load(std::string_view sound) {
  // Load takes a list of names, so the single name is wrapped in a local array that lasts for the
  // call.
  const std::string_view names[] = {sound};
  FxSounds().Load(names);
}

void FxSoundPort::Unload(std::string_view sound) {
  const std::string_view names[] = {sound};
  FxSounds().Unload(names);
}

void FxSoundPort::PlayLoop(std::string_view sound, std::string_view loopId, float seconds) {
  FxSounds().PlayLoop(sound, loopId, seconds);
}

void FxSoundPort::LoadVoice(std::string_view voiceId) {
  // The voice calls take a pointer to a list of owned strings, so the view is copied; the list
  // lives only until this method returns.
  const std::vector<std::string> voices{std::string(voiceId)};
  FxSounds().LoadVoice(&voices);
}

float FxSoundPort::PlayVoice(std::string_view voiceId) {
  return FxSounds().PlayVoice(voiceId);
}

void FxSoundPort::UnloadVoice(std::string_view voiceId) {
  const std::vector<std::string> voices{std::string(voiceId)};
  FxSounds().UnloadVoice(&voices);
}

void FxSoundPort::UnloadVoiceAll() {
  FxSounds().UnloadVoiceAll();
}

bool FxSoundPort::LoadEffectImmediate(std::string_view effectId, int baseRenderQueue) {
  // Makes an owned string from the view, as the player's method is given a std::string here.
  return FxPlayer().LoadEffectImmediate(std::string(effectId), baseRenderQueue);
}

float FxSoundPort::PlayEffectEmitterStaticName(std::string_view effectId,
                                               std::string_view emitter) {
  return FxPlayer().PlayEffectEmitterStaticName(effectId, emitter);
}

float FxSoundPort::PlayEffectEmitterStaticNameOn(std::string_view effectId,
                                                 std::string_view emitter,
                                                 std::string_view staticName, float scale,
                                                 engine::GameObject* target) {
  // Same player method as the shorter form above, with the static name, scale and target given by
  // the caller and the flag between them fixed to false.
  return FxPlayer().PlayEffectEmitterStaticName(effectId, emitter, staticName, scale, false,
                                                target);
}

float FxSoundPort::PlayEffectEmitterClone(std::string_view effectId, std::string_view emitter,
                                          float scale, engine::GameObject* target,
                                          std::string* cloneName) {
  CLParticleCamera& player = FxPlayer();
  const float seconds =
      player.PlayEffectEmitterClone(effectId, emitter, scale, false, target, false);
  // The clone's name is read from a player field straight after the call, before another clone
  // call could change it. A caller that does not need the name passes null and still gets the
  // seconds.
  if (cloneName != nullptr) *cloneName = player.tmpEmitterCloneName;
  return seconds;
}

void FxSoundPort::StopEffect(std::string_view effectId) {
  FxPlayer().StopEffect(effectId);
}

void FxSoundPort::UpdateRenderQueue(std::string_view effectId, int renderQueue) {
  FxPlayer().UpdateRenderQueue(effectId, renderQueue);
}

void FxSoundPort::HaltEffect(std::string_view effectId) {
  FxPlayer().HaltEffect(effectId);
}

void FxSoundPort::HaltEffectEmitter(std::string_view effectId, std::string_view emitter) {
  // Passing the emitter as well picks the two-argument form of HaltEffect; HaltEffect above passes
  // the effect id alone.
  FxPlayer().HaltEffect(effectId, emitter);
}

void FxSoundPort::DestroyEffect(std::string_view effectId) {
  FxPlayer().DestroyEffect(effectId);
}
