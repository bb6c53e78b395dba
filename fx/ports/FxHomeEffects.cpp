#include "fx/ports/FxHomeEffects.h"

#include "fx/CLParticleCamera.h"
#include "fx/FxPorts.h"

bool FxHomeEffects::LoadEffectImmediate(std::string_view id, int renderQueue) {
  return FxPlayer().LoadEffectImmediate(std::string(id), renderQueue);
}

bool FxHomeEffects::LoadEffectImmediateMultiRenderQueue(std::string_view id, int rq1000, int rq2000,
                                                        int rq3000, int rq4000) {
  CLParticleCamera& player = FxPlayer();
  player.LoadEffectImmediateMultiRenderQueue(std::string(id), rq1000, rq2000, rq3000, rq4000);
  return player.GetEffect(id) != nullptr;
}

bool FxHomeEffects::LoadEffectAt(std::string_view id, int renderQueue, const LoadPlace& place) {
  return FxPlayer().LoadEffectImmediate(std::string(id), renderQueue, false, place.layerIdx,
                                        std::string(place.customId));
}

bool FxHomeEffects::LoadEffectMultiRenderQueueAt(std::string_view id, int rq1000, int rq2000,
                                                 int rq3000, int rq4000, const LoadPlace& place) {
  CLParticleCamera& player = FxPlayer();
  const std::string customId(place.customId);
  player.LoadEffectImmediateMultiRenderQueue(std::string(id), rq1000, rq2000, rq3000, rq4000, false,
                                             place.layerIdx, customId, place.checkMultiUnder4000,
                                             place.baseRenderQueue);
  return player.GetEffect(customId.empty() ? id : std::string_view(customId)) != nullptr;
}

void FxHomeEffects::CreateAllEmitterClones(std::string_view id, int count) {
  FxPlayer().CreateAllEmitterClones(id, count);
}

void FxHomeEffects::DestroyEffect(std::string_view id) {
  FxPlayer().DestroyEffect(id);
}

void FxHomeEffects::HaltEffect(std::string_view id) {
  FxPlayer().HaltEffect(id);
}

void FxHomeEffects::HaltEffect(std::string_view id, std::string_view cloneEmitterName) {
  FxPlayer().HaltEffect(id, cloneEmitterName);
}

void FxHomeEffects::UpdateRenderQueue(std::string_view id, int renderQueue) {
  FxPlayer().UpdateRenderQueue(id, renderQueue);
}

void FxHomeEffects::PlayEffectAll(std::string_view id, engine::GameObject* parent, float scale) {
  FxPlayer().PlayEffectAll(id, parent != nullptr,
                           parent != nullptr ? &parent->transform() : nullptr, scale);
}

float FxHomeEffects::PlayEffectAllTimed(std::string_view id, engine::GameObject* parent,
                                        float scale) {
  return FxPlayer().PlayEffectAll(id, parent != nullptr,
                                  parent != nullptr ? &parent->transform() : nullptr, scale);
}

float FxHomeEffects::PlayEffectEmitterAll(std::string_view id, std::string_view emitter) {
  return FxPlayer().PlayEffectEmitterAll(id, emitter);
}

float FxHomeEffects::GetEffectEndTime(std::string_view id, std::string_view emitter) {
  return FxPlayer().GetEffectEndTime(id, emitter);
}

void FxHomeEffects::PlayEffectEmitterStaticName(std::string_view id, std::string_view baseEmitter,
                                                std::string_view staticName, float scale,
                                                bool reverse, engine::GameObject* target,
                                                bool updatePosition, engine::Vector3 offset) {
  FxPlayer().PlayEffectEmitterStaticName(id, baseEmitter, staticName, scale, reverse, target,
                                         updatePosition, offset);
}

std::string FxHomeEffects::PlayEffectEmitterClone(std::string_view id, std::string_view emitter,
                                                  float scale, bool reverse,
                                                  engine::GameObject* target, bool updatePosition) {
  CLParticleCamera& player = FxPlayer();
  std::string name;
  engine::Ref<CLEmitter> clone;
  player.PlayEffectEmitterClone(id, emitter, scale, reverse, target, updatePosition, name, clone);
  return name;
}

std::string FxHomeEffects::PlayEffectEmitterCloneDelayed(std::string_view id,
                                                         std::string_view emitter, float scale,
                                                         bool reverse, engine::GameObject* target,
                                                         bool updatePosition, float delay,
                                                         float* seconds) {
  CLParticleCamera& player = FxPlayer();
  std::string name;
  engine::Ref<CLEmitter> clone;
  const float played = player.PlayEffectEmitterClone(id, emitter, scale, reverse, target,
                                                     updatePosition, name, clone, delay);
  if (seconds != nullptr) *seconds = played;
  return name;
}

void FxHomeEffects::StopEffect(std::string_view id, std::string_view cloneEmitterName) {
  FxPlayer().StopEffect(id, cloneEmitterName);
}

void FxHomeEffects::SetEmitterRootColorDarkness(std::string_view id,
                                                std::string_view cloneEmitterName, float darkness) {
  CLParticleCamera::EffectCache* entry = FxPlayer().GetEffect(id);
  if (entry == nullptr || entry->Particle() == nullptr) return;
  if (CLEmitter* emitter = entry->Particle()->GetEmitter(cloneEmitterName))
    emitter->SetRootColorDarkness(darkness);
}

float FxHomeEffects::GetEffectHitCallbackTime(std::string_view id, std::string_view emitter) {
  CLParticleCamera::EffectCache* entry = FxPlayer().GetEffect(id);
  if (entry == nullptr || entry->Particle() == nullptr) return -1.0f;
  CLEmitter* base = entry->Particle()->GetEmitter(emitter);
  if (base == nullptr || !base->EmitterEventCallback.has_value()) return -1.0f;
  for (const CLEventCallbackData& data : base->EmitterEventCallback->CallbackDataArray) {
    if (data.CallbackType == eCLEventCallbackType::DoAction &&
        data.ActionType == eCLEventCallbackActionType::OnHit) {
      return data.CallbackTime;
    }
  }
  return -1.0f;
}

bool FxHomeEffects::IsLoaded(std::string_view id) {
  return FxPlayer().GetEffect(id) != nullptr;
}
