/*
 * Implements the concrete particle parameters: colour, size, motion, force zones, collision, image
 * frames, math, noise and attached scene objects. OnBirth writes a particle's starting values,
 * taken from a base value or from a curve read at the emitter's age. OnLifetime then changes them
 * in each step, mostly from curves read at the particle's own age, and ends the particle by
 * returning false. State that differs per particle, such as the next due time, lives in user data
 * slots that OnPlay registers, so OnPlay has to run before the first birth. Reset sets the
 * defaults, among them the Order in which the parameters run.
 */
#include "fx/particles/CLParameters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/CLParticleSystem.h"

using engine::Random;
using engine::Vector3;

namespace {
constexpr float kRadToDegNeg = -57.29578f;

float EmitterAge(CLParameter& parameter) {
  CLEmitter* emitter = parameter.ParentEmitter();
  return emitter != nullptr ? emitter->AgePercent() : 0.0f;
}

float Now(CLParameter& parameter) {
  CLParticleSystem* system = parameter.ParticleSystem();
  return system != nullptr ? system->GlobalTime : 0.0f;
}

float BirthValue(bool animated, float base, const engine::AnimationCurve& curve, float emitterAge) {
  return animated ? curve.Evaluate(emitterAge) : base;
}

// Lengths up to 1e-5 give zero rather than a division by almost nothing, so callers must accept a
// result that isn't a unit vector.
Vector3 Normalized(const Vector3& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : Vector3::zero;
}
}  // namespace

// ---- colour

ColorKey CLParticleColorBase::AddColorKey(float t, const engine::Color& colour) {
  Colors.emplace_back(t, colour);
  // A stable sort puts the new key behind older ones with the same t; GetGradientColor needs the
  // keys in ascending order.
  std::stable_sort(Colors.begin(), Colors.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.t < b.t; });
  return ColorKey(t, colour);
}

// Looks for the first key at or after t and blends from the key before it, or takes that earlier
// key as it is with keyOnly. With white at 0 and 0.5 grey at 1, t = 0.25 gives f = 0.25 and a grey
// of 0.875. The loop needs two keys: with fewer, or with t past the last key, the result is white.
engine::Color CLParticleColorBase::GetGradientColor(float t, bool keyOnly) const {
  for (size_t k = 1; k < Colors.size(); ++k) {
    if (t <= Colors[k].t) {
      if (keyOnly) return Colors[k - 1].Color;
      const float span = Colors[k].t - Colors[k - 1].t;
      // Two keys at the same t have no span to divide by; f = 1 then takes the later one.
      const float f = span != 0.0f ? std::clamp((t - Colors[k - 1].t) / span, 0.0f, 1.0f) : 1.0f;
      return engine::Color::Lerp(Colors[k - 1].Color, Colors[k].Color, f);
    }
  }
  return engine::Color::white;
}

engine::Color CLParticleColorBase::FirstKey() {
  if (!Colors.empty()) return Colors.front().Color;
  if (!warnedEmpty_) {
    warnedEmpty_ = true;
    engine::Log::Warning("Cinderloom: colour parameter '" + name() + "' has no colour key");
  }
  return engine::Color::white;
}

void CLParticleColorBase::Reset() {
  CLParameter::Reset();
  Order = 40;
  Colors.clear();
  AddColorKey(0.0f, engine::Color::white);
  AutoFade = true;
  DieOnAlpha = true;
  FadeIn = 0.15f;
  FadeOut = 0.2f;
}

void CLParticleColorBase::OnBirth(CLParticle& particle) {
  DeathReason = CLDeathReason::Color;
  // clColor keeps the unfaded colour; Color is what the fade in OnLifetime writes.
  particle.Color = particle.clColor = FirstKey();
}

bool CLParticleColorBase::OnLifetime(CLParticle& particle) {
  if (AnimatedLife) {
    float f = 1.0f;
    // The two fades scale alpha up from 0 and back down to 0: with FadeIn 0.15 and FadeOut 0.2, an
    // AgePercent of 0.03 gives f = 0.2 and one of 0.9 gives 0.5.
    if (AutoFade) {
      if (FadeIn > 0.0f && particle.AgePercent < FadeIn) {
        f = particle.AgePercent / FadeIn;
      } else if (FadeOut > 0.0f && 1.0f - particle.AgePercent < FadeOut) {
        f = (1.0f - particle.AgePercent) / FadeOut;
      }
    }
    // Starting from clColor again on each step keeps the fade factors from multiplying up.
    particle.Color = particle.clColor;
    particle.Color.a = particle.clColor.a * f;
  }
  return !(DieOnAlpha && particle.Color.a <= 0.0f);
}

void CLParticleColorBase::Validate() {
  FadeIn = std::clamp(FadeIn, 0.0f, 1.0f);
  FadeOut = std::clamp(FadeOut, 0.0f, 1.0f);
  // FadeIn keeps its length and FadeOut gives way, so the two windows can't overlap: 0.7 and 0.6
  // become 0.7 and 0.3.
  if (FadeIn + FadeOut > 1.0f) FadeOut = 1.0f - FadeIn;
  for (ColorKey& key : Colors) key.t = std::clamp(key.t, 0.0f, 1.0f);
  std::stable_sort(Colors.begin(), Colors.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.t < b.t; });
}

void CLParticleColorFixed::Reset() {
  CLParticleColorBase::Reset();
  // ColorMode survives the reset, and the base leaves one key, while the gradient modes need two
  // to blend.
  if (ColorMode != CLFixedColorMode::Fixed && Colors.size() <= 1)
    AddColorKey(1.0f, engine::Color(0.5f, 0.5f, 0.5f, 1));
  // Set after the base reset, which may switch it off; without it OnLifetime would skip the fade.
  AnimatedLife = true;
}

void CLParticleColorFixed::Validate() {
  CLParticleColorBase::Validate();
  if (ColorMode != CLFixedColorMode::Fixed && Colors.size() <= 1)
    AddColorKey(1.0f, engine::Color(0.5f, 0.5f, 0.5f, 1));
}

void CLParticleColorFixed::OnBirth(CLParticle& particle) {
  DeathReason = CLDeathReason::Color;
  switch (ColorMode) {
    case CLFixedColorMode::Fixed:
      particle.Color = FirstKey();
      break;
    case CLFixedColorMode::GradientKeyRandom:
      particle.Color = Colors.empty()
                           ? FirstKey()
                           : Colors[Random::Range(0, static_cast<int>(Colors.size()))].Color;
      break;
    case CLFixedColorMode::GradientRandom:
      particle.Color = GetGradientColor(Random::value(), false);
      break;
    case CLFixedColorMode::Timeline:
      // The emitter's age picks the colour once, at birth; afterwards only the alpha fade changes
      // it.
      particle.Color = GetGradientColor(EmitterAge(*this), false);
      break;
    case CLFixedColorMode::TimelineKeys:
      particle.Color = GetGradientColor(EmitterAge(*this), true);
      break;
  }
  particle.clColor = particle.Color;
}

void CLParticleColorTimeline::Reset() {
  CLParticleColorBase::Reset();
  AddColorKey(1.0f, engine::Color(0.5f, 0.5f, 0.5f, 1));
}

bool CLParticleColorTimeline::OnLifetime(CLParticle& particle) {
  // Must come before the base call, which copies clColor into Color and applies the fade.
  particle.clColor = GetGradientColor(particle.AgePercent, false);
  return CLParticleColorBase::OnLifetime(particle);
}

// ---- lifetime and size

void CLParticleLifetime::Reset() {
  CLParameter::Reset();
  Order = 10;
  Base = 1.0f;
  RandomPercent = 0.0f;
}

void CLParticleLifetime::OnBirth(CLParticle& particle) {
  const float v = BirthValue(AnimatedBirth, Base, Curve, EmitterAge(*this));
  // The spread is a share of v to either side: v = 2 with RandomPercent 0.25 gives 1.5 to 2.5.
  particle.Lifetime = v + R() * RandomPercent * v;
}

void CLParticleLifetime::Purge() {
  CLParameter::Purge();
  if (!AnimatedBirth) Curve = engine::AnimationCurve();
}

void CLParticleSize::Reset() {
  CLParameter::Reset();
  Order = 30;
  ConstrainAxis = true;
  Base = engine::Vector2(1, 1);
  RandomPercent = 0.0f;
  Relative = true;
  DieOnZero = true;
}

void CLParticleSize::OnBirth(CLParticle& particle) {
  DeathReason = CLDeathReason::Size;
  const float age = EmitterAge(*this);
  const float x = BirthValue(AnimatedBirth, Base.x, CurveBirthX, age);
  const float y = ConstrainAxis ? x : BirthValue(AnimatedBirth, Base.y, CurveBirthY, age);
  // One draw serves both axes, so the random spread keeps the proportions: 2 by 1 with r = -0.5
  // and RandomPercent 0.5 becomes 1.5 by 0.75.
  const float r = R();
  particle.Scale = Vector3(x + r * RandomPercent * x, y + r * RandomPercent * y, 0);
}

bool CLParticleSize::OnLifetime(CLParticle& particle) {
  const float a = CurveLifeX.Evaluate(particle.AgePercent);
  const float b = ConstrainAxis ? a : CurveLifeY.Evaluate(particle.AgePercent);
  // Relative reads the curve as growth per second: a = 1 with dt = 0.1 makes the particle 10%
  // larger in this step. Otherwise the curve is the size itself and replaces what OnBirth set.
  if (Relative) {
    const float dt = particle.DeltaTime();
    particle.Scale.x *= 1.0f + a * dt;
    particle.Scale.y *= 1.0f + b * dt;
  } else {
    particle.Scale.x = a;
    particle.Scale.y = b;
  }
  particle.Scale.z = 0.0f;
  return !(DieOnZero && (particle.Scale.x <= 0.0f || particle.Scale.y <= 0.0f));
}

void CLParticleSize::Purge() {
  CLParameter::Purge();
  if (!AnimatedBirth) CurveBirthX = CurveBirthY = engine::AnimationCurve();
  if (!AnimatedLife) CurveLifeX = CurveLifeY = engine::AnimationCurve();
}

void CLParticleSize3::Reset() {
  CLParameter::Reset();
  Order = 30;
  ConstrainAxis = true;
  Base = Vector3::one;
  RandomPercent = 0.0f;
  Relative = true;
  DieOnZero = true;
}

void CLParticleSize3::OnBirth(CLParticle& particle) {
  DeathReason = CLDeathReason::Size;
  const float age = EmitterAge(*this);
  const float x = BirthValue(AnimatedBirth, Base.x, CurveBirthX, age);
  const float y = ConstrainAxis ? x : BirthValue(AnimatedBirth, Base.y, CurveBirthY, age);
  const float z = ConstrainAxis ? x : BirthValue(AnimatedBirth, Base.z, CurveBirthZ, age);
  const float r = R();
  particle.Scale =
      Vector3(x + r * RandomPercent * x, y + r * RandomPercent * y, z + r * RandomPercent * z);
}

bool CLParticleSize3::OnLifetime(CLParticle& particle) {
  const float t = particle.AgePercent;
  const float a = CurveLifeX.Evaluate(t);
  const float b = ConstrainAxis ? a : CurveLifeY.Evaluate(t);
  const float c = ConstrainAxis ? a : CurveLifeZ.Evaluate(t);
  if (Relative) {
    const float dt = particle.DeltaTime();
    particle.Scale.x *= 1.0f + a * dt;
    particle.Scale.y *= 1.0f + b * dt;
    particle.Scale.z *= 1.0f + c * dt;
  } else {
    particle.Scale = Vector3(a, b, c);
  }
  return !(DieOnZero &&
           (particle.Scale.x <= 0.0f || particle.Scale.y <= 0.0f || particle.Scale.z <= 0.0f));
}

void CLParticleSize3::Purge() {
  CLParameter::Purge();
  if (!AnimatedBirth) CurveBirthX = CurveBirthY = CurveBirthZ = engine::AnimationCurve();
  if (!AnimatedLife) CurveLifeX = CurveLifeY = CurveLifeZ = engine::AnimationCurve();
}

// ---- motion

void CLParticleVelocity::Reset() {
  CLParameter::Reset();
  Order = 50;
  Base = 1.0f;
  RandomPercent = 0.0f;
  Relative = false;
}

void CLParticleVelocity::OnBirth(CLParticle& particle) {
  float s = BirthValue(AnimatedBirth, Base, CurveBase, EmitterAge(*this));
  s += R() * RandomPercent * s;
  particle.Velocity = particle.Heading * s;
}

bool CLParticleVelocity::OnLifetime(CLParticle& particle) {
  const float curve = CurveLife.Evaluate(particle.AgePercent);
  // Only the speed carries over from the last step; the direction comes from Heading, so a turn
  // made by CLParticleHeading shows here in the next step, as its default Order is later. In
  // relative mode a speed of 4 with curve 0.5 and dt 0.1 becomes 4.2.
  const float s =
      Relative ? particle.Velocity.magnitude() * (1.0f + curve * particle.DeltaTime()) : curve;
  particle.Velocity = particle.Heading * s;
  return true;
}

void CLParticleAcceleration::Reset() {
  CLParameter::Reset();
  Order = 60;
  Base = 0.0f;
  RandomPercent = 0.0f;
}

void CLParticleAcceleration::OnBirth(CLParticle& particle) {
  const float v = BirthValue(AnimatedBirth, Base, CurveBase, EmitterAge(*this));
  particle.Acceleration = v + R() * RandomPercent * v;
}

bool CLParticleAcceleration::OnLifetime(CLParticle& particle) {
  // The curve value replaces the birth acceleration and is not scaled by it.
  particle.Acceleration = CurveLife.Evaluate(particle.AgePercent);
  return true;
}

void CLParticleFriction::Reset() {
  CLParameter::Reset();
  Order = 80;
  Base = 0.0f;
  RandomPercent = 0.0f;
}

void CLParticleFriction::OnBirth(CLParticle& particle) {
  const float v = BirthValue(AnimatedBirth, Base, CurveBase, EmitterAge(*this));
  particle.Friction = v + R() * RandomPercent * v;
}

bool CLParticleFriction::OnLifetime(CLParticle& particle) {
  particle.Friction = CurveLife.Evaluate(particle.AgePercent);
  return true;
}

void CLParticleMass::Reset() {
  CLParameter::Reset();
  Order = 110;
  Base = 1.0f;
  RandomPercent = 0.0f;
}

void CLParticleMass::OnBirth(CLParticle& particle) {
  const float k = static_cast<float>(Random::Range(-1, 1));  // -1 or 0
  const float v = BirthValue(AnimatedBirth, Base, CurveBirth, EmitterAge(*this));
  // k leaves two possible masses and nothing between them: v = 2 with RandomPercent 0.25 gives 1.5
  // or 2.
  particle.Mass = v + RandomPercent * k * v;
}

bool CLParticleMass::OnLifetime(CLParticle& particle) {
  particle.Mass *= CurveLife.Evaluate(particle.AgePercent);
  return true;
}

void CLParticleMass::Purge() {
  CLParameter::Purge();
  if (!AnimatedBirth) CurveBirth = engine::AnimationCurve();
  if (!AnimatedLife) CurveLife = engine::AnimationCurve();
}

void CLParticleGravity::Reset() {
  CLParameter::Reset();
  Order = 120;
  Base = Vector3(0, -0.981f, 0);
}

bool CLParticleGravity::OnLifetime(CLParticle& particle) {
  particle.Force += Base;
  return true;
}

void CLParticleHeading::Reset() {
  CLParameter::Reset();
  Order = 70;
  Relative = true;
  CurveLifeX = engine::AnimationCurve::Linear(0, 0, 1, 0);
  CurveLifeY = engine::AnimationCurve::Linear(0, 0, 1, 0);
  CurveLifeZ = engine::AnimationCurve::Linear(0, 0, 1, 0);
}

bool CLParticleHeading::OnLifetime(CLParticle& particle) {
  const float t = particle.AgePercent;
  const Vector3 v(CurveLifeX.Evaluate(t), CurveLifeY.Evaluate(t), CurveLifeZ.Evaluate(t));
  // Relative curves are turning rates in degrees per second around each axis; absolute ones are
  // the components of the new direction.
  if (Relative) {
    const float dt = particle.DeltaTime();
    particle.Heading = engine::Quaternion::Euler(v.x * dt, v.y * dt, v.z * dt) * particle.Heading;
  } else {
    particle.Heading = Normalized(v);
  }
  return true;
}

void CLParticleRotation::Reset() {
  CLParameter::Reset();
  Order = 100;
  Base = Vector3::zero;
  RandomPercent = 0.0f;
  Purge();
}

void CLParticleRotation::OnBirth(CLParticle& particle) {
  particle.Rotation = Base + Base * (R() * RandomPercent);
}

bool CLParticleRotation::OnLifetime(CLParticle& particle) {
  CLEmitter* emitter = ParentEmitter();
  const Vector3 centre = emitter != nullptr ? emitter->Position() : Vector3::zero;
  const float dt = particle.DeltaTime();
  // Swings the particle around the emitter: the offset from centre is turned by Rotation degrees
  // per second and added back. A Rotation.z of 90 with dt = 0.1 moves it 9 degrees along its
  // circle.
  particle.Position =
      engine::Quaternion::Euler(particle.Rotation * dt) * (particle.Position - centre) + centre;
  return true;
}

void CLParticleOrientation::Reset() {
  CLParameter::Reset();
  Order = 90;
  Mode = CLOrientationMode::Turn;
  FixedTurnSpeed = 0.0f;
}

void CLParticleOrientation::OnBirth(CLParticle& particle) {
  CLEmitter* emitter = ParentEmitter();
  const bool threeD = emitter != nullptr && emitter->Billboard() == CLBillboard::Vertical3D;
  // x is set for each kind of billboard, y and z only for Vertical3D. Each axis draws its own
  // angle within ArcRange of Offset + Base.
  particle.Orientation.x = Offset + Base + Random::Range(-ArcRange, ArcRange);
  if (threeD) {
    particle.Orientation.y = Offset + Base + Random::Range(-ArcRange, ArcRange);
    particle.Orientation.z = Offset + Base + Random::Range(-ArcRange, ArcRange);
  }
  if (Mode == CLOrientationMode::Turn) {
    // The sign is drawn once and shared by all axes, while each speed() call draws its own spread:
    // 90 with FixedRandomPercent 0.5 gives 45 to 135.
    const float s = FixedRandomSign ? CLUtility::RandomSign() : 1.0f;
    auto speed = [&] {
      return s *
             (FixedTurnSpeed + FixedRandomPercent * Random::Range(-FixedTurnSpeed, FixedTurnSpeed));
    };
    particle.AngularRotation.x = speed();
    if (threeD) {
      particle.AngularRotation.y = speed();
      particle.AngularRotation.z = speed();
    }
  }
}

bool CLParticleOrientation::OnLifetime(CLParticle& particle) {
  CLEmitter* emitter = ParentEmitter();
  const bool threeD = emitter != nullptr && emitter->Billboard() == CLBillboard::Vertical3D;
  const float dt = particle.DeltaTime();
  switch (Mode) {
    case CLOrientationMode::Turn:
      // fmod keeps the sign, so angles stay between -360 and 360: 370 becomes 10 and -370 becomes
      // -10.
      particle.Orientation.x =
          std::fmod(particle.Orientation.x + particle.AngularRotation.x * dt, 360.0f);
      if (threeD) {
        particle.Orientation.y =
            std::fmod(particle.Orientation.y + particle.AngularRotation.y * dt, 360.0f);
        particle.Orientation.z =
            std::fmod(particle.Orientation.z + particle.AngularRotation.z * dt, 360.0f);
      }
      break;
    case CLOrientationMode::ByVelocity:
      // The angle is measured so that upward movement gives Offset: for (0, 1) the atan2 is -90
      // degrees, turned to 90 by the negative factor, and the -90 cancels it. Movement to the
      // right gives Offset + 90.
      particle.Orientation.x =
          std::fmod(Offset - 90.0f +
                        std::atan2(-particle.AbsVelocity.y, -particle.AbsVelocity.x) * kRadToDegNeg,
                    360.0f);
      break;
    case CLOrientationMode::ByHeading:
      particle.Orientation.y = std::fmod(
          Offset - 90.0f + std::atan2(-particle.Heading.y, -particle.Heading.x) * kRadToDegNeg,
          360.0f);
      break;
  }
  particle.Orientation.x = std::fmod(particle.Orientation.x, 360.0f);
  return true;
}

// ---- zones and collider

engine::Vector3 CLParticleZoneBase::Center() {
  CLParticleSystem* system = ParticleSystem();
  if (!WorldSpace) return Position();
  const Vector3 local = transform().localPosition();
  return system != nullptr ? system->transform().InverseTransformPoint(local) : local;
}

void CLParticleZoneBase::Reset() {
  CLParameter::Reset();
  Order = 130;
  Attraction = 1.0f;
  Mode = CLParticleZoneMode::Attract;
  WorldSpace = true;
}

void CLParticleZoneBase::OnParticleInsideZone(CLParticle& particle) {
  // Subscribers come first: ParticleInsideZoneSM is invoked only when the event has none, so one
  // particle is never reported to both.
  if (!ParticleInsideZone.empty()) {
    CLEvent event(CLEventType::ParameterCallback, particle.Parent, &particle,
                  static_cast<CLObject*>(this));
    ParticleInsideZone.Raise(event);
  } else if (ParticleInsideZoneSM.IsSet()) {
    CLEvent event(CLEventType::ParameterCallback, this, &particle, static_cast<CLObject*>(this));
    ParticleInsideZoneSM.Invoke(event);
  }
}

void CLParticleRadialForce::Reset() {
  CLParticleZoneBase::Reset();
  Radius = Hollow = Falloff = 0.0f;
  InverseFalloff = false;
}

// Compares squared distances, so no root is needed: q is the particle's and h that of the hollow
// core. Radius 4 with Hollow 0.5 acts where q lies in 4..16, thus 2 to 4 units from the centre; a
// Radius of 0 sets no limits.
bool CLParticleRadialForce::OnLifetime(CLParticle& particle) {
  const Vector3 d = particle.Position - Center();
  const float q = d.sqrMagnitude();
  float h = 0.0f;
  if (Radius > 0.0f) {
    if (q > Radius * Radius) return true;
    h = (Radius * Hollow) * (Radius * Hollow);
    if (q < h) return true;
  }
  switch (Mode) {
    case CLParticleZoneMode::Attract: {
      if (Attraction != 0.0f) {
        const Vector3 n = Normalized(d);
        const float dist = Radius > 0.0f ? q - h : q;
        // Falloff 0 leaves the force constant. With 1 it shrinks by the squared distance: q = 9
        // and h = 0 give f = 9, a ninth of the force. The floor of 1 keeps f from dropping below 1
        // near the centre, where it would raise the force.
        const float f = 1.0f + (std::max(dist, 1.0f) - 1.0f) * std::clamp(Falloff, 0.0f, 1.0f);
        // n points away from the centre, so subtracting pulls inward and a negative Attraction
        // pushes out.
        particle.Force -= n * (Attraction * particle.Mass / f);
      }
      OnParticleInsideZone(particle);
      return true;
    }
    case CLParticleZoneMode::Reflect: {
      if (Radius <= 0.0f) return true;
      const Vector3 o = Position();
      const Vector3 u = Normalized(particle.Position - o);
      particle.Position = o + u * Radius;
      particle.Velocity = u * particle.Velocity.magnitude();
      // Heading has to turn too, or CLParticleVelocity would steer the particle back on its old
      // course.
      particle.Heading = u;
      OnParticleInsideZone(particle);
      return true;
    }
    case CLParticleZoneMode::Freeze:
      particle.Velocity = Vector3::zero;
      OnParticleInsideZone(particle);
      return true;
    case CLParticleZoneMode::Kill:
      // Listeners are told before false ends the particle.
      OnParticleInsideZone(particle);
      return false;
  }
  return true;
}

void CLParticleRectForce::Reset() {
  CLParticleZoneBase::Reset();
  Scale = Vector3::one;
  Validate();
}

void CLParticleRectForce::Validate() {
  // Scale is the half extent: (2, 1) gives a rect from (-2, -1) that is 4 wide and 2 high.
  mZoneRect = engine::Rect(-Scale.x, -Scale.y, 2 * Scale.x, 2 * Scale.y);
}

bool CLParticleRectForce::OnLifetime(CLParticle& particle) {
  CLParticleSystem* system = ParticleSystem();
  // Position is relative to the system, so it goes through world space into the zone's own space,
  // where the zone's rotation is already undone and a plain rect test works. Depth in z is not
  // tested.
  const Vector3 world =
      system != nullptr ? system->transform().TransformPoint(particle.Position) : particle.Position;
  const Vector3 p = transform().InverseTransformPoint(world);
  const float xMax = mZoneRect.x + mZoneRect.width, yMax = mZoneRect.y + mZoneRect.height;
  if (!(mZoneRect.x <= p.x && p.x < xMax && mZoneRect.y <= p.y && p.y < yMax)) return true;
  switch (Mode) {
    case CLParticleZoneMode::Attract:
      // The pull runs against the zone's up axis, the same everywhere in the rect, and not towards
      // a centre.
      if (Attraction != 0.0f) particle.Force -= transform().up() * (Attraction * particle.Mass);
      OnParticleInsideZone(particle);
      return true;
    case CLParticleZoneMode::Reflect:
      particle.Velocity = -particle.Velocity;
      particle.Heading = -particle.Heading;
      OnParticleInsideZone(particle);
      return true;
    case CLParticleZoneMode::Freeze:
      particle.Velocity = Vector3::zero;
      OnParticleInsideZone(particle);
      return true;
    case CLParticleZoneMode::Kill:
      OnParticleInsideZone(particle);
      return false;
  }
  return true;
}

void CLParticleCollider::Reset() {
  CLParameter::Reset();
  Order = 200;
  Layers = -1;
}

void CLParticleCollider::OnParticleInsideZone(CLParticle& particle) {
  if (!ParticleCollides.empty()) {
    CLEvent event(CLEventType::ParameterCallback, this, &particle, static_cast<CLObject*>(this));
    ParticleCollides.Raise(event);
  } else if (ParticleCollidesSM.IsSet()) {
    CLEvent event(CLEventType::ParameterCallback, this, &particle, static_cast<CLObject*>(this));
    ParticleCollidesSM.Invoke(event);
  }
}

bool CLParticleCollider::OnLifetime(CLParticle& particle) {
  const float s = particle.Velocity.magnitude();
  // Looks ahead by this step's travel, or by half the width if that is more, so a slow wide
  // particle meets a surface near its rim and not at its centre.
  const float reach = std::max(s * particle.DeltaTime(), particle.Scale.x * 0.5f);
  engine::RaycastHit hit;
  // A particle at rest has no direction to cast in, and s would be a zero divisor.
  if (s > 0.0f &&
      engine::Physics::Raycast(engine::Ray(particle.WorldPosition(), particle.Velocity / s), hit,
                               reach, engine::Physics::kAllLayers)) {
    const Vector3 v = particle.Velocity;
    // Mirrors v at the surface: (3, -4, 0) on a normal of (0, 1, 0) has a dot of -4 and becomes
    // (3, 4, 0); Bounce then scales the speed.
    const Vector3 reflected = v - hit.normal * (2.0f * Vector3::Dot(v, hit.normal));
    particle.Velocity = reflected * Bounce;
    if (s < reach) particle.set_WorldPosition(hit.point + Normalized(reflected) * reach);
  }
  OnParticleInsideZone(particle);
  return true;
}

// ---- image animation

int CLParticleImageAnimation::FramesCount() {
  CLEmitter* emitter = ParentEmitter();
  return emitter != nullptr ? static_cast<int>(emitter->FramesUV().size()) : 0;
}

void CLParticleImageAnimation::AdvanceFrame(CLImageAnimationRepeat repeat, int& frame,
                                            int& direction) {
  const int f = FramesCount();
  frame += direction;
  // PingPong doesn't show an end frame twice: with f = 4 the frames run 0, 1, 2, 3, 2, 1, 0, 1, as
  // a step to 4 is turned into 2 and a step to -1 into 1.
  if (repeat == CLImageAnimationRepeat::PingPong) {
    if (frame == f) {
      frame = f - 2;
      direction = -direction;
    } else if (frame == -1) {
      frame = 1;
      direction = -direction;
    }
  } else if (repeat == CLImageAnimationRepeat::Loop && frame == f) {
    frame = 0;
  }
  frame = std::clamp(frame, 0, std::max(0, f));
}

int CLParticleImageAnimation::StepCount(float value, CLImageAnimationRepeat repeat) {
  const int f = FramesCount();
  // Counts the frames of the whole runs in value, less the skipped start: f = 4 with value 2.5 and
  // StartFrame 1 gives 4 + 4 * 1 - 1 = 7. The callers divide by the result, so it is at least 1.
  const int n = f + f * static_cast<int>(std::trunc(value - 1.0f)) - StartFrame -
                (repeat == CLImageAnimationRepeat::PingPong ? 1 : 0);
  return std::max(1, n);
}

void CLParticleImageAnimation::Reset() {
  CLParameter::Reset();
  Order = 20;
  BirthMode = CLImageAnimationMode::Absolute;
  BirthRepeats = CLImageAnimationRepeat::Once;
  StartFrame = 0;
  AdvanceMode = CLImageAnimationAdvanceMode::Timing;
  BirthModeValue = 1.0f;
  LifetimeMode = CLImageAnimationMode::Absolute;
  LifetimeRepeats = CLImageAnimationRepeat::Once;
  LifetimeModeValue = 0.0f;
}

void CLParticleImageAnimation::OnPlay() {
  mFrame = StartFrame;
  mDirection = 1;
  // Makes the next birth work out the step times once; that birth clears it again.
  mIsInit = true;
  if (CLEmitter* emitter = ParentEmitter()) {
    // The slots keep direction and due time per particle, as particles are born at different
    // moments.
    mPTImageAnimDirID = emitter->RegisterParticleUserData("PTImageAnimDir");
    mPTImageAnimTimeID = emitter->RegisterParticleUserData("PTImageAnimTime");
  }
}

void CLParticleImageAnimation::TimedStep(bool& due) {
  const float now = Now(*this);
  const float at = mBirthStepTime;
  mBirthStepTime += mBirthStep;
  due = now >= at;
}

void CLParticleImageAnimation::OnBirth(CLParticle& particle) {
  const int f = FramesCount();
  const float now = Now(*this);
  if (AnimatedBirth) {
    auto absoluteSetup = [&] {
      if (!mIsInit) return;
      // Reads BirthModeValue as frames per second, so 10 gives a step of 0.1; 0 must not be
      // divided by.
      mBirthStep = BirthModeValue > 0.0f ? 1.0f / BirthModeValue : 0.0f;
      mBirthStepTime = now + mBirthStep;
    };
    bool due = false;
    switch (BirthMode) {
      case CLImageAnimationMode::Absolute:
        absoluteSetup();
        if (AdvanceMode == CLImageAnimationAdvanceMode::Rate) {
          // In Rate mode BirthModeValue counts births per frame: with 3 the third birth moves on
          // and the count starts over.
          if (++mAdvanceCounter >= BirthModeValue) {
            mAdvanceCounter = 0;
            AdvanceFrame(BirthRepeats, mFrame, mDirection);
          }
        } else {
          TimedStep(due);
          if (due) AdvanceFrame(BirthRepeats, mFrame, mDirection);
        }
        break;
      case CLImageAnimationMode::Relative:
        if (mIsInit) {
          CLEmitter* emitter = ParentEmitter();
          // Spreads the steps over the emitter's Duration: 2 seconds and 4 steps give 0.5 each.
          mBirthStep = (emitter != nullptr ? emitter->Duration : 0.0f) /
                       static_cast<float>(StepCount(BirthModeValue, BirthRepeats));
          mBirthStepTime = now + mBirthStep;
        }
        TimedStep(due);
        if (due) AdvanceFrame(BirthRepeats, mFrame, mDirection);
        break;
      case CLImageAnimationMode::Random:
        absoluteSetup();
        if (AdvanceMode == CLImageAnimationAdvanceMode::Rate) {
          if (++mAdvanceCounter >= BirthModeValue) {
            mAdvanceCounter = 0;
            mFrame = Random::Range(0, std::max(1, f));
          }
        } else {
          TimedStep(due);
          if (due) mFrame = Random::Range(0, std::max(1, f));
        }
        break;
    }
  }
  if (AnimatedLife) {
    if (mIsInit) {
      if (LifetimeMode == CLImageAnimationMode::Relative) {
        mLifetimeStep =
            particle.Lifetime / static_cast<float>(StepCount(LifetimeModeValue, LifetimeRepeats));
      } else {
        mLifetimeStep = LifetimeModeValue > 0.0f ? 1.0f / LifetimeModeValue : 0.0f;
      }
    }
    if (particle.HasUserData(mPTImageAnimTimeID) && particle.HasUserData(mPTImageAnimDirID)) {
      // Stored as int and the time below as float, because OnLifetime reads them with any_cast,
      // which needs the exact type.
      particle.UserData[mPTImageAnimDirID] = 1;
      particle.UserData[mPTImageAnimTimeID] = particle.Age + mLifetimeStep;
    }
  }
  // mFrame is shared by the births and may stand at f, one past the last frame, so the particle's
  // copy is clamped.
  particle.ImageFrameIndex = std::clamp(mFrame, 0, std::max(0, f - 1));
  mIsInit = false;
}

bool CLParticleImageAnimation::OnLifetime(CLParticle& particle) {
  if (!particle.HasUserDataValue(mPTImageAnimTimeID)) return false;
  const float* due = std::any_cast<float>(&particle.UserData[mPTImageAnimTimeID]);
  if (due == nullptr) return false;
  if (*due > particle.Age) return true;
  // Counted from the due time and not from Age, so a late step doesn't shift later ones; read
  // before the slot is overwritten.
  const float next = *due + mLifetimeStep;
  if (LifetimeMode == CLImageAnimationMode::Random) {
    const int f = FramesCount();
    particle.ImageFrameIndex = f <= 1 ? 0 : Random::Range(0, f - 1);
  } else {
    int direction = 1;
    if (particle.HasUserDataValue(mPTImageAnimDirID)) {
      if (const int* d = std::any_cast<int>(&particle.UserData[mPTImageAnimDirID])) direction = *d;
    }
    AdvanceFrame(LifetimeRepeats, particle.ImageFrameIndex, direction);
    if (particle.HasUserData(mPTImageAnimDirID)) particle.UserData[mPTImageAnimDirID] = direction;
  }
  particle.UserData[mPTImageAnimTimeID] = next;
  return true;
}

void CLParticleImageAnimation::Validate() {
  StartFrame = std::clamp(StartFrame, 0, FramesCount());
  BirthModeValue = std::max(0.0f, BirthModeValue);
}

// ---- math operator

void CLParticleMathOperator::Reset() {
  CLParameter::Reset();
  // The highest default Order among these parameters, so the operator works on values that the
  // others have already set in this step.
  Order = 210;
  Value = Vector3::zero;
  RandomPercent = 0.0f;
}

void CLParticleMathOperator::OnPlay() {
  mLastGT = mNextGT = 0.0f;
  // The instance id gives each operator on the emitter a slot of its own; a shared name would mix
  // their timers.
  if (CLEmitter* emitter = ParentEmitter())
    mSlotID = emitter->RegisterParticleUserData("MathOp" + std::to_string(GetInstanceID()));
}

void CLParticleMathOperator::OnBirth(CLParticle& particle) {
  if (!DelaySync && particle.HasUserData(mSlotID)) particle.UserData[mSlotID] = 0.0f;
}

bool CLParticleMathOperator::OnLifetime(CLParticle& particle) {
  const float now = Now(*this);
  if (DelaySync) {
    // The first particle past mNextGT opens the step and stores the time; the others see the same
    // time in mLastGT and pass as well. That way one shared timer covers all particles: with Delay
    // 0.5 and DelayRandomPercent 0, a step at 1.0 sets mNextGT to 1.5.
    if (mLastGT != now) {
      if (!(mNextGT < now)) return true;
      mNextGT = now + Delay + Delay * DelayRandomPercent;
      mLastGT = now;
    }
  } else {
    if (!particle.HasUserDataValue(mSlotID)) return true;
    const float* next = std::any_cast<float>(&particle.UserData[mSlotID]);
    if (next == nullptr || !(now > *next)) return true;
    particle.UserData[mSlotID] = now + Delay + Delay * DelayRandomPercent;
  }
  Vector3 v = Value * (1.0f + RandomPercent);
  if (RandomSign && Random::value() < 0.5f) v = -v;
  switch (Target) {
    case CLParticleMathOperatorTarget::Position:
      DoOp(particle, particle.Position, v);
      break;
    case CLParticleMathOperatorTarget::Heading:
      DoOp(particle, particle.Heading, v);
      break;
    case CLParticleMathOperatorTarget::Rotation:
      DoOp(particle, particle.Rotation, v);
      break;
    case CLParticleMathOperatorTarget::Size:
      DoOp(particle, particle.Scale, v);
      break;
    case CLParticleMathOperatorTarget::Acceleration:
      // Scalar targets use the x component only.
      DoOp(particle, particle.Acceleration, v.x);
      break;
    case CLParticleMathOperatorTarget::Friction:
      DoOp(particle, particle.Friction, v.x);
      break;
    case CLParticleMathOperatorTarget::Mass:
      DoOp(particle, particle.Mass, v.x);
      break;
  }
  return true;
}

void CLParticleMathOperator::DoOp(CLParticle& particle, Vector3& target, Vector3 value) {
  // Turns an added value into a rate: 3 with dt = 0.1 adds 0.3.
  if (UseDeltaTime) value *= particle.DeltaTime();
  switch (Operator) {
    case CLParticleMathOperatorOp::Add:
      target += value;
      break;
    case CLParticleMathOperatorOp::Multiply:
      target = Vector3::Scale(target, value);
      break;
    case CLParticleMathOperatorOp::SineWave:
      target += value * std::sin(Now(*this) * Speed);
      break;
  }
}

void CLParticleMathOperator::DoOp(CLParticle& particle, float& target, float value) {
  if (UseDeltaTime) value *= particle.DeltaTime();
  switch (Operator) {
    case CLParticleMathOperatorOp::Add:
      target += value;
      break;
    case CLParticleMathOperatorOp::Multiply:
      target *= value;
      break;
    case CLParticleMathOperatorOp::SineWave:
      target += value * std::sin(Now(*this) * Speed);
      break;
  }
}

// ---- lightning

void CLParticleLightning::Reset() {
  CLParameter::Reset();
  Order = 45;
  Speed = 1.0f;
  Amplitude = 1.0f;
}

float CLParticleLightning::Noise(const Vector3& p) {
  // Built on first use: the numbers 0 to 255 in shuffled order, written twice. A lookup adds at
  // most 255 and 1 to a table value of at most 255, so indices reach 511 and need no wrapping.
  if (mPerlin.empty()) {
    std::vector<int> table(256);
    std::iota(table.begin(), table.end(), 0);
    for (int i = 255; i > 0; --i) std::swap(table[i], table[Random::Range(0, i + 1)]);
    mPerlin.resize(512);
    for (int i = 0; i < 512; ++i) mPerlin[i] = table[i & 255];
  }
  // Eases t with zero slope at 0 and 1, so neighbouring cells join without a visible edge.
  auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  auto grad = [](int hash, float x, float y, float z) {
    // Four bits of the hash choose a gradient direction, and the result is its dot product with
    // the offset from the cell corner.
    const int h = hash & 15;
    const float u = h < 8 ? x : y, v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
  };
  auto lerp = [](float t, float a, float b) { return a + t * (b - a); };
  // The mask also brings negative cells into 0..255, -1 becoming 255, so the pattern repeats every
  // 256 units.
  const int X = static_cast<int>(std::floor(p.x)) & 255,
            Y = static_cast<int>(std::floor(p.y)) & 255,
            Z = static_cast<int>(std::floor(p.z)) & 255;
  const float x = p.x - std::floor(p.x), y = p.y - std::floor(p.y), z = p.z - std::floor(p.z);
  const float u = fade(x), v = fade(y), w = fade(z);
  const auto& P = mPerlin;
  const int A = P[X] + Y, AA = P[A] + Z, AB = P[A + 1] + Z, B = P[X + 1] + Y, BA = P[B] + Z,
            BB = P[B + 1] + Z;
  return lerp(
      w,
      lerp(v, lerp(u, grad(P[AA], x, y, z), grad(P[BA], x - 1, y, z)),
           lerp(u, grad(P[AB], x, y - 1, z), grad(P[BB], x - 1, y - 1, z))),
      lerp(v, lerp(u, grad(P[AA + 1], x, y, z - 1), grad(P[BA + 1], x - 1, y, z - 1)),
           lerp(u, grad(P[AB + 1], x, y - 1, z - 1), grad(P[BB + 1], x - 1, y - 1, z - 1))));
}

bool CLParticleLightning::OnLifetime(CLParticle& particle) {
  CLEmitter* emitter = ParentEmitter();
  auto* line = emitter != nullptr ? dynamic_cast<CLLineEmitter*>(emitter->EmitterType()) : nullptr;
  CLParticleSystem* system = ParticleSystem();
  if (line == nullptr || system == nullptr) return true;
  const int count = emitter->ParticleCount();
  line->EvenlySpread = true;
  line->SetDistribution(count - 1, line->DistributeOverTotal);
  const int n = std::max(1, count - 1);
  // mPtIdx and not the particle picks the point: each call takes the next one along the line, so
  // the calls must come once per live particle and step to keep particles in their places.
  const Vector3 local = line->GetDistributionPoint(mPtIdx, line->DistributeOverTotal);
  const Vector3 p =
      system->transform().InverseTransformPoint(line->transform().TransformPoint(local));
  particle.Position = p;
  const float t = Now(*this) * Speed;
  const Vector3 n1 = p + Vector3::one * (t * 0.1365143f), n2 = p + Vector3::one * (t * 1.21688f),
                n3 = p + Vector3::one * (t * 2.5564f);
  // The swing grows along the line: the first point stays fixed, and with n = 4 point 2 gets half
  // of Amplitude.
  particle.Position += Vector3(Noise(n1), Noise(n2), Noise(n3)) *
                       (Amplitude * static_cast<float>(mPtIdx) / static_cast<float>(n));
  if (++mPtIdx >= count) mPtIdx = 0;
  return true;
}

// ---- transform connector

void CLParticleTransformConnector::Reset() {
  CLParameter::Reset();
  Order = 140;
  Source = nullptr;
  SourceTemplate.clear();
  SyncPosition = true;
  SyncRotation = CLParticleTransformConnectorRotationMode::ByVelocity;
  SyncSize = true;
}

void CLParticleTransformConnector::OnPlay() {
  CLEmitter* emitter = ParentEmitter();
  if (emitter == nullptr) return;
  if (Source.get() == nullptr && !SourceTemplate.empty() &&
      !engine::TemplateRegistry::Contains(SourceTemplate))
    engine::Log::Warning("Cinderloom: transform connector '" + name() + "' has no template \"" +
                         SourceTemplate + "\"");
  mSlot = emitter->RegisterParticleUserData("Transform");
  // A repeated play would otherwise add a second handler for the same deaths.
  if (CLEmitter* old = subscribed_.get()) old->ParticleDeath.Unsubscribe(token_);
  subscribed_ = emitter;
  const int slot = mSlot;
  // The handler captures the slot number and not this, so it doesn't depend on the connector still
  // being there. It ends the life of each copy: the copy goes when its particle dies.
  token_ = emitter->ParticleDeath.Subscribe([slot](CLEvent& event) {
    CLParticle* particle = event.Particle();
    if (particle == nullptr || !particle->HasUserDataValue(slot)) return;
    if (const auto* copy =
            std::any_cast<engine::Ref<engine::GameObject>>(&particle->UserData[slot])) {
      if (engine::GameObject* object = copy->get()) engine::Destroy(object);
    }
  });
}

void CLParticleTransformConnector::OnBirth(CLParticle& particle) {
  engine::GameObject* source = Source.get();
  engine::Transform* parent = source != nullptr ? source->transform().parent() : nullptr;
  if (source == nullptr && !SourceTemplate.empty())
    source = engine::TemplateRegistry::Get(SourceTemplate);
  if (source == nullptr || !particle.HasUserData(mSlot)) return;
  // A connector inside a copy must not copy again, or a source that contains its own emitter would
  // multiply without end.
  if (CLUtility::Get<CLConnectorCopy>(&transform()) != nullptr) return;
  engine::GameObject* copy = &engine::Instantiate(*source, parent, true);
  if (copy->GetComponent<CLConnectorCopy>() == nullptr) copy->AddComponent<CLConnectorCopy>();
  particle.UserData[mSlot] = engine::Ref<engine::GameObject>(copy);
}

bool CLParticleTransformConnector::OnLifetime(CLParticle& particle) {
  if (!particle.HasUserDataValue(mSlot)) return true;
  const auto* ref = std::any_cast<engine::Ref<engine::GameObject>>(&particle.UserData[mSlot]);
  engine::GameObject* copy = ref != nullptr ? ref->get() : nullptr;
  if (copy == nullptr) return true;
  if (SyncPosition) copy->transform().set_position(particle.WorldPosition());
  if (SyncSize) copy->transform().set_localScale(particle.Scale);
  // A zero vector has no direction to look in, so the copy keeps its last rotation.
  if (SyncRotation == CLParticleTransformConnectorRotationMode::ByHeading &&
      particle.Heading.sqrMagnitude() > 0.0f) {
    copy->transform().set_rotation(engine::Quaternion::LookRotation(particle.Heading));
  } else if (SyncRotation == CLParticleTransformConnectorRotationMode::ByVelocity &&
             particle.Velocity.sqrMagnitude() > 0.0f) {
    copy->transform().set_rotation(engine::Quaternion::LookRotation(particle.Velocity));
  }
  return true;
}
