/*
 * Restores a pooled particle record to its starting values and answers for its position, step time
 * and death through its Parent emitter, with neutral results when it has none.
 */
#include "fx/particles/CLParticle.h"

#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticleSystem.h"

// clLive stays as it is, because the system's clResetBuffers reads it to tell records in use from
// spare ones.
void CLParticle::Reset() {
  Acceleration = 0.0f;
  Color = engine::Color::white;
  Force = engine::Vector3::zero;
  Friction = 0.0f;
  Heading = engine::Vector3::zero;
  ImageFrameIndex = 0;
  Mass = 1.0f;
  Orientation = engine::Vector3::zero;
  Parent = nullptr;
  Position = engine::Vector3::zero;
  Rotation = engine::Vector3::zero;
  Scale = engine::Vector3::one;
  Velocity = engine::Vector3::zero;
  UserData.clear();
  HasUserDataArray = false;
  AngularRotation = engine::Vector3::zero;
  clColor = engine::Color::white;
  clKilled = false;
}

void CLParticle::Die() {
  if (Parent != nullptr) Parent->KillParticle(*this, CLDeathReason::User);
}

CLParticleSystem* CLParticle::ParticleSystem() const {
  return Parent != nullptr ? Parent->ParticleSystem() : nullptr;
}

// Position is local to the system's transform; without a Parent there is no transform to apply, so
// local and world values coincide.
engine::Vector3 CLParticle::WorldPosition() const {
  CLParticleSystem* system = ParticleSystem();
  return system != nullptr ? system->transform().TransformPoint(Position) : Position;
}

void CLParticle::set_WorldPosition(const engine::Vector3& world) {
  CLParticleSystem* system = ParticleSystem();
  Position = system != nullptr ? system->transform().InverseTransformPoint(world) : world;
}

float CLParticle::DeltaTime() const {
  return Parent != nullptr ? Parent->DeltaTime() : 0.0f;
}
