#pragma once
// TitleEffectPort: the effect player (CLParticleCamera of the effects subsystem) as the title page
// uses it: its effect loaded into the cache at a render queue, from the effect bundles or from a
// bundle the page opened itself, played following an anchor, and destroyed. Without it no effect
// exists: loads answer false.
#include <string_view>

#include "framework/core/ServicePort.h"

namespace engine {
class AssetBundle;
class GameObject;
}  // namespace engine

class TitleEffectPort : public ServicePort<TitleEffectPort> {
 public:
  virtual bool LoadEffectImmediate(std::string_view /*id*/, int /*renderQueue*/) { return false; }
  virtual bool LoadEffectFromBundle(std::string_view /*id*/, int /*renderQueue*/,
                                    engine::AssetBundle* /*bundle*/) {
    return false;
  }
  // Plays every emitter of the loaded effect, following the parent.
  virtual void PlayEffectAll(std::string_view /*id*/, engine::GameObject* /*parent*/) {}
  virtual void DestroyEffect(std::string_view /*id*/) {}
};
