#pragma once
// CLEditorEnabledScript: the base of small scripts that follow the play state of the particle
// system or emitter above them. Each frame the watched state (the emitter's when there is one,
// else the system's) is compared with the last: OnStartsPlaying and OnStopsPlaying run once per
// change, OnPlaying every playing frame, OnUpdate every frame.
//
// CLRotateAxis spins its object while playing and puts it back when stopped; CLSyncToCursor2D
// keeps its object under the pointer while playing.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class CLParticleSystem;
class CLEmitter;

class CLEditorEnabledScript : public engine::Behaviour {
  ENGINE_COMPONENT(CLEditorEnabledScript, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mParticleSystem, mEmitter)

  CLParticleSystem* ParticleSystem() const { return mParticleSystem.get(); }
  CLEmitter* Emitter() const { return mEmitter.get(); }
  float Time() const;
  float DeltaTime() const;
  // The pointer's position in screen pixels, shared by every script.
  static engine::Vector3 MousePosition;

  // One step of the play-state watch.
  void DoUpdate();

  void Awake() override;
  void Update() override;

 protected:
  virtual void OnStartsPlaying() {}
  virtual void OnStopsPlaying() {}
  virtual void OnPlaying() {}
  virtual void OnUpdate() {}

  engine::Ref<CLParticleSystem> mParticleSystem;
  engine::Ref<CLEmitter> mEmitter;
  bool mPlaying = false;
};

class CLRotateAxis : public CLEditorEnabledScript {
  ENGINE_COMPONENT(CLRotateAxis, CLEditorEnabledScript)

 public:
  // Euler degrees per second about the object's own axes.
  engine::Vector3 Value;

  void OnDisable() override;

 protected:
  void OnStartsPlaying() override;
  void OnStopsPlaying() override;
  void OnPlaying() override;

 private:
  engine::Quaternion mInitialRotation;
  bool mRemembered = false;
};

class CLSyncToCursor2D : public CLEditorEnabledScript {
  ENGINE_COMPONENT(CLSyncToCursor2D, CLEditorEnabledScript)

 public:
  // Depth in front of the camera; 0 takes the object's own distance at wake-up.
  float Distance = 0.0f;

  void Awake() override;

 protected:
  void OnStartsPlaying() override;
  void OnStopsPlaying() override;
  void OnPlaying() override;

 private:
  engine::Vector3 mInitialPos;
};
