#pragma once
// HomeEffectPort: the effect player (CLParticleCamera of the effects subsystem) as the home screen,
// the menu bar and the home popups use it: effects loaded into its cache by id at a render queue,
// played on a scene object, re-ordered, halted and destroyed. Without it no effect exists: loads
// answer false, plays last 0 seconds and make no clone.
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"
#include "framework/core/ServicePort.h"

namespace engine {
class GameObject;
}

class HomeEffectPort : public ServicePort<HomeEffectPort> {
 public:
  // Loads the effect into the cache at the render queue; false when there is no such effect.
  virtual bool LoadEffectImmediate(std::string_view /*id*/, int /*renderQueue*/) { return false; }
  // Loads the effect with its materials of the render-queue bands 1000, 2000, 3000 and 4000 on
  // the four queues; without a multi-queue player, at the last one.
  virtual bool LoadEffectImmediateMultiRenderQueue(std::string_view id, int /*rq1000*/,
                                                   int /*rq2000*/, int /*rq3000*/, int rq4000) {
    return LoadEffectImmediate(id, rq4000);
  }
  // How a screen with several cameras loads an effect: the player's layer it draws on (0 the
  // interface's, 1 a screen camera's), and the id it is kept and played under when that is not the
  // file's own (one file loaded twice at different depths).
  struct LoadPlace {
    int layerIdx = 0;
    std::string_view customId;
    // Four-queue loads only: materials below the 4000 band that share one queue are spread from it.
    bool checkMultiUnder4000 = false;
    int baseRenderQueue = 0;
  };
  // LoadEffectImmediate at a place; a player that knows no layers or ids loads only the plain case.
  virtual bool LoadEffectAt(std::string_view id, int renderQueue, const LoadPlace& place) {
    return place.layerIdx == 0 && place.customId.empty() && LoadEffectImmediate(id, renderQueue);
  }
  virtual bool LoadEffectMultiRenderQueueAt(std::string_view id, int rq1000, int rq2000, int rq3000,
                                            int rq4000, const LoadPlace& place) {
    return place.layerIdx == 0 && place.customId.empty() &&
           LoadEffectImmediateMultiRenderQueue(id, rq1000, rq2000, rq3000, rq4000);
  }
  // Makes `count` more copies of every emitter of a loaded effect, to play at once.
  virtual void CreateAllEmitterClones(std::string_view /*id*/, int /*count*/) {}
  virtual void DestroyEffect(std::string_view /*id*/) {}
  virtual void HaltEffect(std::string_view /*id*/) {}
  // Halts the clone of an emitter made by PlayEffectEmitterClone.
  virtual void HaltEffect(std::string_view /*id*/, std::string_view /*cloneEmitterName*/) {}
  virtual void UpdateRenderQueue(std::string_view /*id*/, int /*renderQueue*/) {}
  // Plays every emitter of the cached effect, following the parent, at the scale.
  virtual void PlayEffectAll(std::string_view /*id*/, engine::GameObject* /*parent*/,
                             float /*scale*/) {}
  // The same, answering how long the effect plays.
  virtual float PlayEffectAllTimed(std::string_view id, engine::GameObject* parent, float scale) {
    PlayEffectAll(id, parent, scale);
    return 0.0f;
  }
  // Plays that emitter of every particle system of the effect; answers its duration in seconds.
  virtual float PlayEffectEmitterAll(std::string_view /*id*/, std::string_view /*emitter*/) {
    return 0.0f;
  }
  // Attaches the emitter, under a fixed name, to the target, moved by the offset from it.
  virtual void PlayEffectEmitterStaticName(std::string_view /*id*/,
                                           std::string_view /*baseEmitter*/,
                                           std::string_view /*staticName*/, float /*scale*/,
                                           bool /*reverse*/, engine::GameObject* /*target*/,
                                           bool /*updatePosition*/,
                                           engine::Vector3 /*offset*/ = engine::Vector3::zero) {}
  // How long the loaded effect's emitter plays, in seconds; 0 for an unknown effect or emitter.
  virtual float GetEffectEndTime(std::string_view /*id*/, std::string_view /*emitter*/) {
    return 0.0f;
  }
  // Attaches a clone of the emitter to the target; answers the clone's emitter name (empty: none).
  virtual std::string PlayEffectEmitterClone(std::string_view /*id*/, std::string_view /*emitter*/,
                                             float /*scale*/, bool /*reverse*/,
                                             engine::GameObject* /*target*/,
                                             bool /*updatePosition*/) {
    return {};
  }
  // The same after `delay` seconds; `seconds` (when given) gets the clone's play time from the
  // start of its play.
  virtual std::string PlayEffectEmitterCloneDelayed(std::string_view id, std::string_view emitter,
                                                    float scale, bool reverse,
                                                    engine::GameObject* target, bool updatePosition,
                                                    float /*delay*/, float* seconds) {
    if (seconds != nullptr) *seconds = GetEffectEndTime(id, emitter);
    return PlayEffectEmitterClone(id, emitter, scale, reverse, target, updatePosition);
  }
  // Stops a clone: it emits no more and its particles die out (a halt removes them at once).
  virtual void StopEffect(std::string_view /*id*/, std::string_view /*cloneEmitterName*/) {}
  // Darkens a clone's colours: 0 none, 0.9 for a greyed card.
  virtual void SetEmitterRootColorDarkness(std::string_view /*id*/,
                                           std::string_view /*cloneEmitterName*/,
                                           float /*darkness*/) {}
  // When the emitter's first hit callback fires, in seconds from its start; below 0 without one.
  virtual float GetEffectHitCallbackTime(std::string_view /*id*/, std::string_view /*emitter*/) {
    return -1.0f;
  }
  // Whether the effect is in the player's cache.
  virtual bool IsLoaded(std::string_view /*id*/) { return false; }
};
