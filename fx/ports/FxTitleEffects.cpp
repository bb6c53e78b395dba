#include "fx/ports/FxTitleEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "fx/CLParticleCamera.h"
#include "fx/FxPorts.h"

bool FxTitleEffects::LoadEffectImmediate(std::string_view id, int renderQueue) {
  return FxPlayer().LoadEffectImmediate(std::string(id), renderQueue);
}

bool FxTitleEffects::LoadEffectFromBundle(std::string_view id, int renderQueue,
                                          engine::AssetBundle* bundle) {
  return bundle != nullptr &&
         FxPlayer().LoadEffectImmediate(std::string(id), renderQueue, false, 0, {}, bundle);
}

void FxTitleEffects::PlayEffectAll(std::string_view id, engine::GameObject* parent) {
  FxPlayer().PlayEffectAll(id, parent != nullptr,
                           parent != nullptr ? &parent->transform() : nullptr);
}

void FxTitleEffects::DestroyEffect(std::string_view id) {
  FxPlayer().DestroyEffect(id);
}
