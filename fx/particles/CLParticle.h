#pragma once
// CLParticle: the record of one particle, pooled by its particle system. Emitters launch and kill
// particles; parameters write them; layers draw each live one as a quad.
#include <any>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "fx/particles/CLTypes.h"

class CLEmitter;
class CLParticleSystem;

class CLParticle {
 public:
  CLParticle() { Reset(); }

  float Acceleration = 0.0f;
  float Age = 0.0f;
  float AgePercent = 0.0f;
  engine::Color Color = engine::Color::white;
  engine::Vector3 Force;
  float Friction = 0.0f;
  engine::Vector3 Heading;
  int ImageFrameIndex = 0;
  float Lifetime = 0.0f;
  float BirthTime = 0.0f;
  float Mass = 1.0f;
  engine::Vector3 Orientation;
  CLEmitter* Parent = nullptr;  // the owning emitter while the particle lives
  engine::Vector3 Position;
  engine::Vector3 TempPosition;
  engine::Vector3 Rotation;
  engine::Vector3 Scale = engine::Vector3::one;
  engine::Vector3 Velocity;
  engine::Vector3 AbsVelocity;
  std::vector<std::any> UserData;
  bool HasUserDataArray = false;  // a launch gave the particle its slots (the array may be empty)
  engine::Vector3 AngularRotation;
  engine::Color clColor = engine::Color::white;

  // Restores the reset values (Age, AgePercent, Lifetime, BirthTime and the scratch vectors stay).
  void Reset();
  // Kills the particle through its emitter (reason User).
  void Die();
  engine::Vector3 WorldPosition() const;
  void set_WorldPosition(const engine::Vector3& world);
  float DeltaTime() const;
  CLParticleSystem* ParticleSystem() const;
  bool HasUserData(int slot) const {
    return slot >= 0 && HasUserDataArray && slot < static_cast<int>(UserData.size());
  }
  bool HasUserDataValue(int slot) const { return HasUserData(slot) && UserData[slot].has_value(); }

  // Pool bookkeeping of the system: whether the record is handed out, and whether it was killed
  // in the current step (a second kill before the recycling is ignored).
  bool clLive = false;
  bool clKilled = false;
};
