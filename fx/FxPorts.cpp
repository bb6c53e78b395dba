#include "fx/FxPorts.h"

#include <string>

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
void Recolour(CLEmitter& emitter, const std::function<engine::Color(const engine::Color&)>& recolour) {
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

void InstallEffectPorts() {
  CLEffectTemplate::RegisterEffectTemplateKind();
  StartupPorts::EffectPort& port = StartupPorts::Effect();
  port.particleSystemOf = [](engine::GameObject& effect) -> engine::Component* {
    return effect.GetComponent<CLParticleSystem>();
  };
  port.setTextureAtlas = [](engine::Component& system, std::unique_ptr<engine::Texture2D> texture) {
    if (auto* particles = dynamic_cast<CLParticleSystem*>(&system)) particles->SetOwnedTextureAtlas(std::move(texture));
  };
  port.recolourEmitters = [](engine::Component& system,
                             const std::function<engine::Color(const engine::Color&)>& recolour) {
    auto* particles = dynamic_cast<CLParticleSystem*>(&system);
    if (particles == nullptr) return;
    for (const auto& emitter : particles->Emitter()) {
      if (emitter.get() != nullptr) Recolour(*emitter, recolour);
    }
  };
}

void FxSoundPort::Init() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PreloadFromAssetBundle();
}

void FxSoundPort::PlayOneShot(std::string_view sound) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(sound);
}

void FxSoundPort::PlayMainMusic() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayMainMusic();
}

void FxSoundPort::Load(std::string_view sound) {
  const std::string_view names[] = {sound};
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Load(names);
}

void FxSoundPort::Unload(std::string_view sound) {
  const std::string_view names[] = {sound};
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Unload(names);
}

bool FxSoundPort::LoadEffectImmediate(std::string_view effectId, int baseRenderQueue) {
  CLParticleCamera* player = CLParticleCamera::Instance();
  return player != nullptr && player->LoadEffectImmediate(std::string(effectId), baseRenderQueue);
}

float FxSoundPort::PlayEffectEmitterStaticName(std::string_view effectId, std::string_view emitter) {
  CLParticleCamera* player = CLParticleCamera::Instance();
  return player != nullptr ? player->PlayEffectEmitterStaticName(effectId, emitter) : 0.0f;
}

void FxSoundPort::UpdateRenderQueue(std::string_view effectId, int renderQueue) {
  if (CLParticleCamera* player = CLParticleCamera::Instance()) player->UpdateRenderQueue(effectId, renderQueue);
}

void FxSoundPort::HaltEffect(std::string_view effectId) {
  if (CLParticleCamera* player = CLParticleCamera::Instance()) player->HaltEffect(effectId);
}

void FxSoundPort::DestroyEffect(std::string_view effectId) {
  if (CLParticleCamera* player = CLParticleCamera::Instance()) player->DestroyEffect(effectId);
}
