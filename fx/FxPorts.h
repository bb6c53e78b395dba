#pragma once
// What the effects subsystem offers the rest of the client: the particle engine's slots of the
// effect maker (StartupPorts::Effect), and the sounds and effects the screen bases play
// (SoundPort) over SoundManager and CLParticleCamera.
#include <string_view>

#include "ui/SoundPort.h"

// Fills the particle-engine slots of StartupPorts::Effect() and lets asset bundles load effect
// templates.
void InstallEffectPorts();

class CLParticleCamera;
class SoundManager;
// The client's effect player and sound manager: the scene's, else made once in the running scene
// (with the audio manager, two effect layer roots and the first camera as the main camera), kept
// across scene loads.
CLParticleCamera& FxPlayer();
SoundManager& FxSounds();

class FxSoundPort : public SoundPort {
 public:
  void Init() override;
  void Clear() override;
  void PreloadFromAssetBundle() override { Init(); }
  void PlayOneShot(std::string_view sound) override;
  void PlayMainMusic() override;
  void StopMainMusic() override;
  void PlayMusic(std::string_view sound, float fadeSeconds) override;
  void StopMusic(std::string_view sound, float fadeSeconds) override;
  void StopMusicWith(std::string_view sound, bool immediate, bool destroyWhenStopped,
                     float fadeSeconds) override;
  void Load(std::string_view sound) override;
  void Unload(std::string_view sound) override;
  void PlayLoop(std::string_view sound, std::string_view loopId, float seconds) override;
  void LoadVoice(std::string_view voiceId) override;
  float PlayVoice(std::string_view voiceId) override;
  void UnloadVoice(std::string_view voiceId) override;
  void UnloadVoiceAll() override;
  bool LoadEffectImmediate(std::string_view effectId, int baseRenderQueue) override;
  float PlayEffectEmitterStaticName(std::string_view effectId, std::string_view emitter) override;
  float PlayEffectEmitterStaticNameOn(std::string_view effectId, std::string_view emitter,
                                      std::string_view staticName, float scale,
                                      engine::GameObject* target) override;
  float PlayEffectEmitterClone(std::string_view effectId, std::string_view emitter, float scale,
                               engine::GameObject* target, std::string* cloneName) override;
  void StopEffect(std::string_view effectId) override;
  void UpdateRenderQueue(std::string_view effectId, int renderQueue) override;
  void HaltEffect(std::string_view effectId) override;
  void HaltEffectEmitter(std::string_view effectId, std::string_view emitter) override;
  void DestroyEffect(std::string_view effectId) override;
};
