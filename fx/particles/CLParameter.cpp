/*
 * Finds a parameter's emitter, orders parameters among themselves by Order and resets the
 * animation flags to what the parameter's info makes mandatory.
 */
#include "fx/particles/CLParameter.h"

#include "engine/core/Random.h"
#include "fx/particles/CLEmitter.h"

CLEmitter* CLParameter::ParentEmitter() {
  return dynamic_cast<CLEmitter*>(Parent());
}

int CLParameter::CompareTo(const CLObject* other) const {
  if (const auto* parameter = dynamic_cast<const CLParameter*>(other)) {
    const int d = Order - parameter->Order;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
  }
  return CLObject::CompareTo(other);
}

void CLParameter::Reset() {
  const CLParameterInfo* info = ParameterInfo();
  // The flags are set before Purge(), because overrides of it drop the curves whose flag is off.
  AnimatedBirth = info != nullptr && info->CanAnimateBirth == CLParameterAnimationMode::Mandatory;
  AnimatedLife = info != nullptr && info->CanAnimateLife == CLParameterAnimationMode::Mandatory;
  Purge();
}

float CLParameter::R() {
  return engine::Random::Range(-1.0f, 1.0f);
}
