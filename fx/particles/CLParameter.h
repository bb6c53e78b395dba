#pragma once
// CLParameter: the base of the particle parameters. A parameter sits on a child object of its
// emitter and acts once per play (OnPlay), once per birth (OnBirth) and, with AnimatedLife, in
// every update step for each live particle (OnLifetime, false ends the particle's life with
// DeathReason). Parameters run in ascending Order.
#include <string>

#include "engine/core/Color.h"
#include "fx/particles/CLObject.h"
#include "fx/particles/CLTypes.h"

class CLEmitter;
class CLParticle;

enum class CLParameterAnimationMode : int32_t { None = 0, Optional = 1, Mandatory = 2 };

struct CLParameterInfo {
  std::string Menu = "Missing CLParameterInfo attribute";
  std::string Needs;
  std::string Excludes;
  CLParameterAnimationMode CanAnimateLife = CLParameterAnimationMode::None;
  CLParameterAnimationMode CanAnimateBirth = CLParameterAnimationMode::None;
};

class CLParameter : public CLObject {
  ENGINE_COMPONENT(CLParameter, CLObject)

  engine::Color GizmoColor1 = engine::Color(0.6f, 0, 0.6f, 1);
  engine::Color GizmoColor2 = engine::Color(1, 0, 1, 1);
  bool AnimatedBirth = false;
  bool AnimatedLife = false;
  CLDeathReason DeathReason = CLDeathReason::Age;
  int Order = 0;

  virtual const CLParameterInfo* ParameterInfo() const { return nullptr; }
  CLEmitter* ParentEmitter();
  int CompareTo(const CLObject* other) const override;
  void Reset() override;
  virtual void OnPlay() {}
  virtual void OnBirth(CLParticle&) {}
  virtual bool OnLifetime(CLParticle&) { return true; }
  virtual void Validate() {}

 protected:
  // One uniform draw in -1..1 per birth.
  static float R();
};
