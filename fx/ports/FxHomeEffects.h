#pragma once
// FxHomeEffects: the home screen's effects (HomeEffectPort) over the client's effect player.
#include <string>
#include <string_view>

#include "screens/home/HomeEffectPort.h"

class FxHomeEffects : public HomeEffectPort {
 public:
  bool LoadEffectImmediate(std::string_view id, int renderQueue) override;
  bool LoadEffectImmediateMultiRenderQueue(std::string_view id, int rq1000, int rq2000, int rq3000,
                                           int rq4000) override;
  bool LoadEffectAt(std::string_view id, int renderQueue, const LoadPlace& place) override;
  bool LoadEffectMultiRenderQueueAt(std::string_view id, int rq1000, int rq2000, int rq3000,
                                    int rq4000, const LoadPlace& place) override;
  void CreateAllEmitterClones(std::string_view id, int count) override;
  void DestroyEffect(std::string_view id) override;
  void HaltEffect(std::string_view id) override;
  void HaltEffect(std::string_view id, std::string_view cloneEmitterName) override;
  void UpdateRenderQueue(std::string_view id, int renderQueue) override;
  void PlayEffectAll(std::string_view id, engine::GameObject* parent, float scale) override;
  float PlayEffectAllTimed(std::string_view id, engine::GameObject* parent, float scale) override;
  float PlayEffectEmitterAll(std::string_view id, std::string_view emitter) override;
  float GetEffectEndTime(std::string_view id, std::string_view emitter) override;
  void PlayEffectEmitterStaticName(std::string_view id, std::string_view baseEmitter,
                                   std::string_view staticName, float scale, bool reverse,
                                   engine::GameObject* target, bool updatePosition,
                                   engine::Vector3 offset = engine::Vector3::zero) override;
  std::string PlayEffectEmitterClone(std::string_view id, std::string_view emitter, float scale,
                                     bool reverse, engine::GameObject* target,
                                     bool updatePosition) override;
  std::string PlayEffectEmitterCloneDelayed(std::string_view id, std::string_view emitter,
                                            float scale, bool reverse, engine::GameObject* target,
                                            bool updatePosition, float delay,
                                            float* seconds) override;
  void StopEffect(std::string_view id, std::string_view cloneEmitterName) override;
  void SetEmitterRootColorDarkness(std::string_view id, std::string_view cloneEmitterName,
                                   float darkness) override;
  float GetEffectHitCallbackTime(std::string_view id, std::string_view emitter) override;
  bool IsLoaded(std::string_view id) override;
};
