/*
 * Gives each particle setting its own component, built on CLParameter and driven through a few
 * hooks. OnPlay prepares a parameter, OnBirth sets up one new particle, and OnLifetime then works
 * on that particle as it ages; a class overrides just the hooks it needs. The public fields are
 * settings held once per parameter and used for whichever particle is passed in, so a value that
 * differs between particles has to live in the CLParticle, which the hooks receive by writable
 * reference. Colours and zones each share a base class, while the remaining parameters derive from
 * CLParameter directly.
 */
#pragma once
// The particle parameters: colour, lifetime, size and motion, zones and collider, image
// animation, math operator, lightning and transform connector. Each class's Reset sets its Order
// and defaults; "r" is one uniform draw in -1..1 per birth.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "fx/particles/CLEvent.h"
#include "fx/particles/CLParameter.h"

// Pass bare enumerator names: the preprocessor pastes birth and life behind
// CLParameterAnimationMode::. The initialiser takes life before birth, the reverse of the argument
// order, so ("Color/Timeline", None, Mandatory, "") stores Mandatory first and None second. The
// record is a function-local static, built on the first call and shared by every instance of the
// class, so the returned pointer stays valid and must not be deleted.
#define CL_PARAMETER_INFO(menu, birth, life, needs)                                    \
  const CLParameterInfo* ParameterInfo() const override {                              \
    static const CLParameterInfo info{menu, needs, "", CLParameterAnimationMode::life, \
                                      CLParameterAnimationMode::birth};                \
    return &info;                                                                      \
  }

// ---- colour

class CLParticleColorBase : public CLParameter {
  ENGINE_COMPONENT(CLParticleColorBase, CLParameter)
  bool AutoFade = true;
  float FadeIn = 0.15f;
  float FadeOut = 0.2f;
  // May be empty, so code that needs a colour should go through FirstKey rather than index element
  // 0 directly.
  std::vector<ColorKey> Colors;
  bool DieOnAlpha = true;

  // Returns the key by value, not as a reference into Colors, so the result stays usable when a
  // later insertion makes the vector reallocate.
  ColorKey AddColorKey(float t, const engine::Color& colour);
  // Being const, it can neither call FirstKey nor set warnedEmpty_, so the empty-list warning
  // cannot come from here.
  engine::Color GetGradientColor(float t, bool keyOnly) const;
  void Reset() override;
  // The two derived classes split the hooks: Fixed replaces OnBirth and inherits OnLifetime, while
  // Timeline inherits OnBirth and replaces OnLifetime. A change to either base version therefore
  // reaches one of them directly and the other only if its override calls the base.
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  void Validate() override;

 protected:
  // The first key's colour; white, with one warning per parameter, when the list is empty.
  engine::Color FirstKey();

 private:
  // Latch behind the single warning in FirstKey. It is per instance and private, so derived
  // classes cannot re-arm it, and two colour parameters with empty lists can each warn once.
  bool warnedEmpty_ = false;
};

// The values are written out, so reordering the lines changes no number; a new mode should take a
// new number instead of shifting these.
enum class CLFixedColorMode : int32_t {
  Fixed = 0,
  GradientKeyRandom = 1,
  GradientRandom = 2,
  Timeline = 3,
  TimelineKeys = 4
};

class CLParticleColorFixed : public CLParticleColorBase {
  ENGINE_COMPONENT(CLParticleColorFixed, CLParticleColorBase)
  CL_PARAMETER_INFO("Color/Fixed", Optional, Optional, "")
  CLFixedColorMode ColorMode = CLFixedColorMode::Fixed;
  void Reset() override;
  void Validate() override;
  void OnBirth(CLParticle& particle) override;
};

class CLParticleColorTimeline : public CLParticleColorBase {
  ENGINE_COMPONENT(CLParticleColorTimeline, CLParticleColorBase)
  CL_PARAMETER_INFO("Color/Timeline", None, Mandatory, "")
  void Reset() override;
  bool OnLifetime(CLParticle& particle) override;
};

// ---- lifetime, size and motion

class CLParticleLifetime : public CLParameter {
  ENGINE_COMPONENT(CLParticleLifetime, CLParameter)
  CL_PARAMETER_INFO("Lifetime", Optional, None, "")
  float Base = 1.0f;
  float RandomPercent = 0.0f;
  engine::AnimationCurve Curve;
  void Reset() override;
  // The only particle hook in this class: the work is done at birth, and there is no lifetime step
  // here that would apply a later change of Base or Curve to living particles.
  void OnBirth(CLParticle& particle) override;
  void Purge() override;
};

class CLParticleSize : public CLParameter {
  ENGINE_COMPONENT(CLParticleSize, CLParameter)
  CL_PARAMETER_INFO("Size", Optional, Optional, "")
  bool ConstrainAxis = true;
  engine::Vector2 Base = engine::Vector2(1, 1);
  float RandomPercent = 0.0f;
  engine::AnimationCurve CurveBirthX, CurveBirthY;
  bool Relative = true;
  engine::AnimationCurve CurveLifeX, CurveLifeY;
  bool DieOnZero = true;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  void Purge() override;
};

// The three-axis counterpart of CLParticleSize, with the same switches plus a Z curve for birth
// and for life. They share no base beyond CLParameter, so a change of behaviour in one has to be
// repeated in the other.
class CLParticleSize3 : public CLParameter {
  ENGINE_COMPONENT(CLParticleSize3, CLParameter)
  CL_PARAMETER_INFO("Connector/Size 3D", Optional, Optional, "")
  bool ConstrainAxis = true;
  engine::Vector3 Base = engine::Vector3::one;
  float RandomPercent = 0.0f;
  engine::AnimationCurve CurveBirthX, CurveBirthY, CurveBirthZ;
  bool Relative = true;
  engine::AnimationCurve CurveLifeX, CurveLifeY, CurveLifeZ;
  bool DieOnZero = true;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  void Purge() override;
};

class CLParticleVelocity : public CLParameter {
  ENGINE_COMPONENT(CLParticleVelocity, CLParameter)
  CL_PARAMETER_INFO("Velocity", Optional, Optional, "")
  float Base = 1.0f;
  float RandomPercent = 0.0f;
  // Starts false, whereas Relative in both size classes and in heading starts true; do not assume
  // one default for the name.
  bool Relative = false;
  engine::AnimationCurve CurveBase, CurveLife;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
};

class CLParticleAcceleration : public CLParameter {
  ENGINE_COMPONENT(CLParticleAcceleration, CLParameter)
  CL_PARAMETER_INFO("Physics/Acceleration", Optional, Optional, "")
  float Base = 0.0f;
  float RandomPercent = 0.0f;
  engine::AnimationCurve CurveBase, CurveLife;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
};

// Has the same fields and hooks as CLParticleAcceleration, but as a separate class: nothing is
// inherited between them.
class CLParticleFriction : public CLParameter {
  ENGINE_COMPONENT(CLParticleFriction, CLParameter)
  CL_PARAMETER_INFO("Physics/Friction", Optional, Optional, "")
  float Base = 0.0f;
  float RandomPercent = 0.0f;
  engine::AnimationCurve CurveBase, CurveLife;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
};

class CLParticleMass : public CLParameter {
  ENGINE_COMPONENT(CLParticleMass, CLParameter)
  CL_PARAMETER_INFO("Physics/Mass", Optional, Optional, "")
  float Base = 1.0f;
  float RandomPercent = 0.0f;
  engine::AnimationCurve CurveBirth, CurveLife;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  // Puts a floor of 1 under Base: 0.25 becomes 1 and 3 stays 3. With 1.0f as the first argument a
  // NaN also ends up as 1, because the comparison fails; swapping the arguments would let it
  // through. The curves are not limited here.
  void Validate() override { Base = std::max(1.0f, Base); }
  void Purge() override;
};

// Has no birth hook, so Base is applied through OnLifetime alone.
class CLParticleGravity : public CLParameter {
  ENGINE_COMPONENT(CLParticleGravity, CLParameter)
  CL_PARAMETER_INFO("Physics/Gravity", None, Mandatory, "")
  engine::Vector3 Base = engine::Vector3(0, -0.981f, 0);
  void Reset() override;
  bool OnLifetime(CLParticle& particle) override;
};

class CLParticleHeading : public CLParameter {
  ENGINE_COMPONENT(CLParticleHeading, CLParameter)
  CL_PARAMETER_INFO("Physics/Heading", None, Mandatory, "")
  bool Relative = true;
  engine::AnimationCurve CurveLifeX, CurveLifeY, CurveLifeZ;
  void Reset() override;
  bool OnLifetime(CLParticle& particle) override;
};

class CLParticleRotation : public CLParameter {
  ENGINE_COMPONENT(CLParticleRotation, CLParameter)
  CL_PARAMETER_INFO("Rotation", None, Mandatory, "")
  engine::Vector3 Base;
  float RandomPercent = 0.0f;
  void Reset() override;
  // Overridden although the info record gives None for birth, so that entry must not be read as
  // "OnBirth can be skipped". Orientation and the zones are in the same position.
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
};

// Zero means ByVelocity, but the Mode field starts as Turn, so a zeroed value and a fresh
// component differ.
enum class CLOrientationMode : int32_t { ByVelocity = 0, ByHeading = 1, Turn = 2 };

class CLParticleOrientation : public CLParameter {
  ENGINE_COMPONENT(CLParticleOrientation, CLParameter)
  CL_PARAMETER_INFO("Orientation", None, Optional, "")
  CLOrientationMode Mode = CLOrientationMode::Turn;
  float Offset = 0.0f;
  float Base = 0.0f;
  float ArcRange = 0.0f;
  float FixedTurnSpeed = 0.0f;
  float FixedRandomPercent = 0.0f;
  bool FixedRandomSign = false;
  void Reset() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
};

// ---- zones and collider

enum class CLParticleZoneMode : int32_t { Attract = 0, Reflect = 1, Freeze = 2, Kill = 3 };

// Common part of the radial and rectangular zones. It declares no info record; each concrete zone
// supplies its own and its own OnLifetime, while the mode, the events and the centre come from
// here.
class CLParticleZoneBase : public CLParameter {
  ENGINE_COMPONENT(CLParticleZoneBase, CLParameter)
  float Attraction = 1.0f;
  CLParticleZoneMode Mode = CLParticleZoneMode::Attract;
  CLEventHandlers ParticleInsideZone;
  CLSendMessageTarget ParticleInsideZoneSM;
  bool WorldSpace = true;

  engine::Vector3 Center();
  void Reset() override;
  // Ignores the particle and records the reason on the parameter, so that it is in place before
  // OnLifetime handles that particle. A derived zone that overrides OnBirth must call this version
  // or set DeathReason itself.
  void OnBirth(CLParticle&) override { DeathReason = CLDeathReason::Zone; }
  void OnParticleInsideZone(CLParticle& particle);
};

class CLParticleRadialForce : public CLParticleZoneBase {
  ENGINE_COMPONENT(CLParticleRadialForce, CLParticleZoneBase)
  CL_PARAMETER_INFO("Zones/Radial", None, Mandatory, "")
  float Radius = 0.0f;
  float Hollow = 0.0f;
  float Falloff = 0.0f;
  bool InverseFalloff = false;
  void Reset() override;
  bool OnLifetime(CLParticle& particle) override;
  // A negative radius collapses to 0, so -3 becomes 0; Hollow and Falloff are left as they were
  // set.
  void Validate() override { Radius = std::max(0.0f, Radius); }
};

class CLParticleRectForce : public CLParticleZoneBase {
  ENGINE_COMPONENT(CLParticleRectForce, CLParticleZoneBase)
  CL_PARAMETER_INFO("Zones/Rect", None, Mandatory, "")
  engine::Rect mZoneRect;
  void Reset() override;
  // Repeats validation when play starts, so a rectangle assigned from code since the last check is
  // covered too.
  void OnPlay() override { Validate(); }
  bool OnLifetime(CLParticle& particle) override;
  void Validate() override;
};

class CLParticleCollider : public CLParameter {
  ENGINE_COMPONENT(CLParticleCollider, CLParameter)
  CL_PARAMETER_INFO("Physics/Collider", None, Mandatory, "")
  int Layers = -1;
  float Bounce = 0.0f;
  CLEventHandlers ParticleCollides;
  CLSendMessageTarget ParticleCollidesSM;
  void Reset() override;
  bool OnLifetime(CLParticle& particle) override;
  // Shares its name and signature with the zone method but is independent of it, since the
  // collider does not derive from CLParticleZoneBase; editing one leaves the other unchanged.
  void OnParticleInsideZone(CLParticle& particle);
};

// ---- image animation

enum class CLImageAnimationMode : int32_t { Absolute = 0, Relative = 1, Random = 2 };
enum class CLImageAnimationRepeat : int32_t { Once = 0, Loop = 1, PingPong = 2 };
enum class CLImageAnimationAdvanceMode : int32_t { Timing = 0, Rate = 1 };

class CLParticleImageAnimation : public CLParameter {
  ENGINE_COMPONENT(CLParticleImageAnimation, CLParameter)
  CL_PARAMETER_INFO("Image Animation", Optional, Optional, "")
  CLImageAnimationMode BirthMode = CLImageAnimationMode::Absolute;
  CLImageAnimationRepeat BirthRepeats = CLImageAnimationRepeat::Once;
  int StartFrame = 0;
  CLImageAnimationAdvanceMode AdvanceMode = CLImageAnimationAdvanceMode::Timing;
  float BirthModeValue = 1.0f;
  CLImageAnimationMode LifetimeMode = CLImageAnimationMode::Absolute;
  CLImageAnimationRepeat LifetimeRepeats = CLImageAnimationRepeat::Once;
  float LifetimeModeValue = 0.0f;

  int FramesCount();
  // Both frame and direction are read-write arguments, so the caller decides which pair is
  // advanced. Keep the two together between calls, as PingPong needs the direction to know which
  // way to go next.
  void AdvanceFrame(CLImageAnimationRepeat repeat, int& frame, int& direction);
  // Frame steps of a Relative cycle; at least one, so a step time is always defined.
  int StepCount(float value, CLImageAnimationRepeat repeat);
  void Reset() override;
  void OnPlay() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  void Validate() override;

 private:
  // Reports through the reference instead of a return value, so the caller must own a bool and
  // read it after the call.
  void TimedStep(bool& due);
  // From here down the state exists once per parameter, not per particle, so consecutive births
  // see what earlier ones left behind.
  int mFrame = 0;
  int mDirection = 1;
  float mBirthStepTime = 0.0f;
  float mBirthStep = 0.0f;
  float mLifetimeStep = 0.0f;
  bool mIsInit = false;
  int mAdvanceCounter = 0;
  // Both IDs start at -1 so that an unassigned one cannot be mistaken for index 0.
  int mPTImageAnimDirID = -1;
  int mPTImageAnimTimeID = -1;
};

// ---- math operator, lightning, transform connector

enum class CLParticleMathOperatorTarget : int32_t {
  Position = 0,
  Heading = 1,
  Rotation = 2,
  // The numbering jumps from 2 to 5 and again to 9, so the values cannot serve as a dense table
  // index or loop range; select by name.
  Size = 5,
  Acceleration = 9,
  Friction = 10,
  Mass = 11
};
enum class CLParticleMathOperatorOp : int32_t { Add = 0, Multiply = 1, SineWave = 2 };

class CLParticleMathOperator : public CLParameter {
  ENGINE_COMPONENT(CLParticleMathOperator, CLParameter)
  CL_PARAMETER_INFO("Special/MathOperator", None, Mandatory, "")
  CLParticleMathOperatorTarget Target = CLParticleMathOperatorTarget::Position;
  CLParticleMathOperatorOp Operator = CLParticleMathOperatorOp::Add;
  float Delay = 0.0f;
  float DelayRandomPercent = 0.0f;
  bool DelaySync = false;
  engine::Vector3 Value;
  float Speed = 1.0f;
  float RandomPercent = 0.0f;
  bool RandomSign = false;
  bool UseDeltaTime = false;

  void Reset() override;
  void OnPlay() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;
  // The type of target picks the overload. It must be the particle's own field, because a
  // non-const reference will not bind to a temporary and changing a copy would be lost.
  void DoOp(CLParticle& particle, engine::Vector3& target, engine::Vector3 value);
  void DoOp(CLParticle& particle, float& target, float value);

 private:
  int mSlotID = -1;
  float mLastGT = 0.0f;
  float mNextGT = 0.0f;
};

// The only parameter here with a non-empty needs text. The text is merely carried in the info
// record; this declaration does not enforce the emitter type.
class CLParticleLightning : public CLParameter {
  ENGINE_COMPONENT(CLParticleLightning, CLParameter)
  CL_PARAMETER_INFO("Special/Lightning", None, Mandatory, "Line-based Emitter (Line/Polygon/Edge)")
  float Speed = 1.0f;
  float Amplitude = 1.0f;
  void Reset() override;
  // The index persists between calls, so it is set back to 0 here to make a replay start from the
  // same place.
  void OnPlay() override { mPtIdx = 0; }
  bool OnLifetime(CLParticle& particle) override;

 private:
  // Cannot be const, since the first call may have to fill mPerlin.
  float Noise(const engine::Vector3& p);
  std::vector<int> mPerlin;  // permutation table, filled on first use
  int mPtIdx = 0;
};

enum class CLParticleTransformConnectorRotationMode : int32_t {
  None = 0,
  ByVelocity = 1,
  ByHeading = 2
};

// Marks an object that a transform connector made for a particle: its own connectors make no
// copies, so that a template naming itself (or a ring of templates) cannot multiply without end.
class CLConnectorCopy : public engine::Behaviour {
  ENGINE_COMPONENT(CLConnectorCopy, engine::Behaviour)
};

// Source is declared optional, so it may be null while the component is in use, and code must test
// it before falling back to SourceTemplate.
class CLParticleTransformConnector : public CLParameter {
  ENGINE_COMPONENT(CLParticleTransformConnector, CLParameter)
  CL_PARAMETER_INFO("Connector/Transform", None, Mandatory, "")
  ENGINE_OPTIONAL_REFS(Source)
  engine::Ref<engine::GameObject> Source;
  // Without a Source: the path of a registered template whose copies the particles carry (an
  // effect's way to name its source). A template has no place in the scene: its copies stand at
  // the scene root.
  std::string SourceTemplate;
  bool SyncPosition = true;
  CLParticleTransformConnectorRotationMode SyncRotation =
      CLParticleTransformConnectorRotationMode::ByVelocity;
  bool SyncSize = true;

  void Reset() override;
  // Deliberately empty: it replaces the inherited Purge, so a purge runs no code for this class.
  void Purge() override {}
  void OnPlay() override;
  void OnBirth(CLParticle& particle) override;
  bool OnLifetime(CLParticle& particle) override;

 private:
  int mSlot = -1;
  engine::Ref<CLEmitter> subscribed_;
  int token_ = 0;
};
