#pragma once
// SoundPort: the sounds and particle effects the screen bases and common widgets play (SoundManager
// and CLParticleCamera of the effects and sound subsystem). Without it nothing plays and every
// effect is missing (it lasts 0 seconds).
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"

namespace engine {
class GameObject;
}

class SoundPort : public ServicePort<SoundPort> {
 public:
  // ---- sounds
  // Loads the preloaded sounds (at start-up).
  virtual void Init() {}
  // Lets every loaded sound go (before the bundles that hold them are destroyed).
  virtual void Clear() {}
  // Loads the preloaded sounds again from the bundles (after a patch replaced them).
  virtual void PreloadFromAssetBundle() {}
  // Plays a preloaded or loaded sound once by name ("UI_Button_A", "UI_Button_C", ...).
  virtual void PlayOneShot(std::string_view /*sound*/) {}
  // Plays a sound as a loop under the loop id for that many seconds (a replayed id stops the old).
  virtual void PlayLoop(std::string_view /*sound*/, std::string_view /*loopId*/,
                        float /*seconds*/) {}
  // The lobby music.
  virtual void PlayMainMusic() {}
  virtual void StopMainMusic() {}
  // A screen's own music (a loaded sound), faded in and out over the seconds.
  virtual void PlayMusic(std::string_view /*sound*/, float /*fadeSeconds*/) {}
  virtual void StopMusic(std::string_view /*sound*/, float /*fadeSeconds*/) {}
  // StopMusic at once or over the seconds; destroyWhenStopped also lets the music's sound go
  // (at once, or when its fade-out ends), so a later play loads it afresh.
  virtual void StopMusicWith(std::string_view sound, bool immediate, bool /*destroyWhenStopped*/,
                             float fadeSeconds) {
    StopMusic(sound, immediate ? 0.0f : fadeSeconds);
  }
  // A screen's own sounds, loaded while it shows.
  virtual void Load(std::string_view /*sound*/) {}
  virtual void Unload(std::string_view /*sound*/) {}
  // Talk voices by id: loaded for a line, played once (its length in seconds, 0 when not played),
  // and all let go when a talk moves on or ends.
  virtual void LoadVoice(std::string_view /*voiceId*/) {}
  virtual float PlayVoice(std::string_view /*voiceId*/) { return 0.0f; }
  // One voice let go, where a screen loaded its own beside a talk's.
  virtual void UnloadVoice(std::string_view /*voiceId*/) {}
  virtual void UnloadVoiceAll() {}

  // ---- effects (by effect id)
  // Loads the effect into the cache at a base render queue; false when it does not exist.
  virtual bool LoadEffectImmediate(std::string_view /*effectId*/, int /*baseRenderQueue*/) {
    return false;
  }
  // Plays one emitter of a loaded effect; its duration in seconds (0 when the effect is missing).
  virtual float PlayEffectEmitterStaticName(std::string_view /*effectId*/,
                                            std::string_view /*emitter*/) {
    return 0.0f;
  }
  // Plays one emitter under a static name (what halts it later) on the target, at a scale; without
  // a target it plays where the effect stands. Its duration in seconds (0 when the effect is
  // missing).
  virtual float PlayEffectEmitterStaticNameOn(std::string_view effectId, std::string_view emitter,
                                              std::string_view /*staticName*/, float /*scale*/,
                                              engine::GameObject* /*target*/) {
    return PlayEffectEmitterStaticName(effectId, emitter);
  }
  // Plays a copy of one emitter of a loaded effect on the target, at a scale; the copy's name is
  // written to cloneName when given. Its duration in seconds (0 when the effect is missing).
  virtual float PlayEffectEmitterClone(std::string_view /*effectId*/, std::string_view /*emitter*/,
                                       float /*scale*/, engine::GameObject* /*target*/,
                                       std::string* /*cloneName*/) {
    return 0.0f;
  }
  // Ends the effect's emission; live particles finish.
  virtual void StopEffect(std::string_view /*effectId*/) {}
  // Re-bases the effect's render queue (ignored below 0).
  virtual void UpdateRenderQueue(std::string_view /*effectId*/, int /*renderQueue*/) {}
  virtual void HaltEffect(std::string_view /*effectId*/) {}
  // Stops one emitter of a loaded effect (a copy by the name it was played under) at once.
  virtual void HaltEffectEmitter(std::string_view /*effectId*/, std::string_view /*emitter*/) {}
  virtual void DestroyEffect(std::string_view /*effectId*/) {}
};
