#include "fx/particles/CLParameters.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using ParameterTest = ParticleScene;

TEST_F(ParameterTest, ResetGivesEachClassItsOrderAndMandatoryLife) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  CLEmitter& e = *system.GetEmitter("E");
  struct Case {
    CLParameter* parameter;
    int order;
    bool life;
  };
  const Case cases[] = {
      {&e.AddParameter<CLParticleLifetime>(), 10, false},
      {&e.AddParameter<CLParticleImageAnimation>(), 20, false},
      {&e.AddParameter<CLParticleSize>(), 30, false},
      {&e.AddParameter<CLParticleColorFixed>(), 40, true},
      {&e.AddParameter<CLParticleColorTimeline>(), 40, true},
      {&e.AddParameter<CLParticleLightning>(), 45, true},
      {&e.AddParameter<CLParticleVelocity>(), 50, false},
      {&e.AddParameter<CLParticleHeading>(), 70, true},
      {&e.AddParameter<CLParticleGravity>(), 120, true},
      {&e.AddParameter<CLParticleRadialForce>(), 130, true},
      {&e.AddParameter<CLParticleCollider>(), 200, true},
      {&e.AddParameter<CLParticleMathOperator>(), 210, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter->ClassName());
    EXPECT_EQ(c.parameter->Order, c.order);
    EXPECT_EQ(c.parameter->AnimatedLife, c.life);
    EXPECT_FALSE(c.parameter->AnimatedBirth);
  }
  int last = -1;
  for (const auto& p : e.Parameters()) {
    EXPECT_GE(p->Order, last);
    last = p->Order;
  }
  EXPECT_EQ(e.FindParameter<CLParticleColorBase>(), cases[3].parameter);
}

// Alpha fades in over the first 15 % of the life and out over the last 20 %.
TEST_F(ParameterTest, ColourFadesByAgeAndDiesOnZeroAlpha) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  auto& colour = system.GetEmitter("E")->AddParameter<CLParticleColorFixed>();
  struct Case {
    float age;
    float alpha;
    bool alive;
  };
  for (const Case& c : {Case{0.10f, 2.0f / 3.0f, true}, Case{0.5f, 1.0f, true},
                        Case{0.9f, 0.5f, true}, Case{1.0f, 0.0f, false}}) {
    CLParticle p;
    colour.OnBirth(p);
    p.AgePercent = c.age;
    EXPECT_EQ(colour.OnLifetime(p), c.alive) << c.age;
    EXPECT_NEAR(p.Color.a, c.alpha, 1e-4f) << c.age;
  }
  EXPECT_EQ(colour.DeathReason, CLDeathReason::Color);
}

TEST_F(ParameterTest, GradientColoursByKeyAndBlend) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  auto& colour = system.GetEmitter("E")->AddParameter<CLParticleColorFixed>();
  colour.Colors.clear();
  colour.AddColorKey(0.0f, engine::Color::red);
  colour.AddColorKey(0.5f, engine::Color::blue);
  colour.AddColorKey(1.0f, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(colour.GetGradientColor(0.3f, true), engine::Color::red);
  EXPECT_EQ(colour.GetGradientColor(0.7f, true), engine::Color::blue);
  EXPECT_EQ(colour.GetGradientColor(0.25f, false), engine::Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(colour.GetGradientColor(1.5f, false), engine::Color::white);
  colour.Colors.clear();  // no key: white and one warning, not a crash
  CLParticle p;
  colour.OnBirth(p);
  EXPECT_EQ(p.Color, engine::Color::white);
  EXPECT_EQ(harness_.log().Count(engine::LogType::Warning), 1);
}

TEST_F(ParameterTest, SizeGrowsRelativelyAndDiesAtZero) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  auto& size = system.GetEmitter("E")->AddParameter<CLParticleSize>();
  size.AnimatedLife = true;
  CLParticle p;
  size.OnBirth(p);
  EXPECT_EQ(p.Scale, engine::Vector3(1, 1, 0));
  system.DeltaTime = system.DeltaTime2 = 0.1f;
  p.Parent = system.GetEmitter("E");
  size.CurveLifeX = engine::AnimationCurve::Constant(0, 1, 1);
  EXPECT_TRUE(size.OnLifetime(p));
  EXPECT_NEAR(p.Scale.x, 1.1f, 1e-5f);
  size.CurveLifeX = engine::AnimationCurve::Constant(0, 1, -10);
  EXPECT_FALSE(size.OnLifetime(p));
  EXPECT_EQ(size.DeathReason, CLDeathReason::Size);
}

TEST_F(ParameterTest, MassIsItsBaseOrReducedNeverRaised) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  auto& mass = system.GetEmitter("E")->AddParameter<CLParticleMass>();
  mass.Base = 2;
  mass.RandomPercent = 0.5f;
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) {
    CLParticle p;
    mass.OnBirth(p);
    seen.insert(p.Mass);
  }
  EXPECT_EQ(seen, (std::set<float>{1.0f, 2.0f}));
}

// Frame steps of the image animation per repeat mode over four frames.
TEST_F(ParameterTest, ImageFramesAdvanceByRepeatMode) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("LaunchRate": 0, "TextureGUIDs": ["a", "a", "a", "a"])"));
  auto& animation = system.GetEmitter("E")->AddParameter<CLParticleImageAnimation>();
  struct Case {
    CLImageAnimationRepeat repeat;
    std::vector<int> frames;
  };
  for (const Case& c : {Case{CLImageAnimationRepeat::PingPong, {1, 2, 3, 2, 1, 0, 1}},
                        Case{CLImageAnimationRepeat::Loop, {1, 2, 3, 0, 1}},
                        Case{CLImageAnimationRepeat::Once, {1, 2, 3, 4, 4}}}) {
    int frame = 0, direction = 1;
    std::vector<int> got;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      animation.AdvanceFrame(c.repeat, frame, direction);
      got.push_back(frame);
    }
    EXPECT_EQ(got, c.frames) << static_cast<int>(c.repeat);
  }
  // A relative cycle whose step count would be zero or negative takes one step.
  animation.StartFrame = 4;
  EXPECT_EQ(animation.StepCount(1, CLImageAnimationRepeat::PingPong), 1);
  animation.StartFrame = 0;
  EXPECT_EQ(animation.StepCount(1, CLImageAnimationRepeat::Once), 4);
}

TEST_F(ParameterTest, MathOperatorAddsAFixedFactorPerStep) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60, "Duration": 10,
      "parameters": [{ "type": "CLParticleMathOperator", "Target": "Acceleration", "Operator": "Add",
                       "Value": [2, 0, 0], "RandomPercent": 0.5 }])"));
  CLEmitter& e = *system.GetEmitter("E");
  e.Play();
  for (int i = 0; i < 3; ++i) Frame(system, 1.0f / 60.0f);
  ASSERT_FALSE(e.Particles().empty());
  const float a = e.Particles().front()->Acceleration;
  EXPECT_GT(a, 0.0f);
  EXPECT_FLOAT_EQ(std::fmod(a, 3.0f), 0.0f);
}

// A radial zone pulls what lies between its core and its radius, a radius of 0 reaches everything,
// and the falloff divides the pull by the squared distance but never by less than 1.
TEST_F(ParameterTest, RadialZonesPullBetweenCoreAndRadiusWeakenedByTheFalloff) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  auto& zone = system.GetEmitter("E")->AddParameter<CLParticleRadialForce>();
  struct Case {
    const char* name;
    float radius, hollow, falloff, x, pull;
  };
  for (const Case& c :
       {Case{"unbounded", 0, 0, 0, 100, 1}, Case{"in the core", 2, 0.5f, 0, 0.9f, 0},
        Case{"beyond the radius", 2, 0.5f, 0, 2.1f, 0}, Case{"between", 2, 0.5f, 0, 1.5f, 1},
        Case{"falloff at squared distance 4", 0, 0, 1, 2, 0.25f},
        Case{"falloff closer than 1", 0, 0, 1, 0.5f, 1}}) {
    SCOPED_TRACE(c.name);
    zone.Radius = c.radius;
    zone.Hollow = c.hollow;
    zone.Falloff = c.falloff;
    CLParticle particle;
    particle.Position = zone.Center() + engine::Vector3(c.x, 0, 0);
    EXPECT_TRUE(zone.OnLifetime(particle));
    EXPECT_NEAR(particle.Force.x, -c.pull, 1e-5f);
  }
}

// A rectangle zone of scale 1 covers -1 <= x < 1 and -1 <= y < 1; in kill mode each particle
// inside is told to the listeners before it dies. A collider tells every particle every step.
TEST_F(ParameterTest, ARectangleZoneKillsInsideItsHalfOpenBoundsAndTheColliderAlwaysTells) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  CLEmitter& emitter = *system.GetEmitter("E");
  auto& zone = emitter.AddParameter<CLParticleRectForce>();
  zone.Mode = CLParticleZoneMode::Kill;
  int told = 0;
  zone.ParticleInsideZone.Subscribe([&](CLEvent&) { ++told; });
  struct Case {
    float x, y;
    bool inside;
  };
  for (const Case& c : {Case{-1, -1, true}, Case{0.99f, 0.99f, true}, Case{1, 0, false},
                        Case{0, 1, false}, Case{-1.01f, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    CLParticle particle;
    particle.Position = engine::Vector3(c.x, c.y, 0);
    const int before = told;
    EXPECT_EQ(zone.OnLifetime(particle), !c.inside);
    EXPECT_EQ(told - before, c.inside ? 1 : 0);
  }

  auto& collider = emitter.AddParameter<CLParticleCollider>();
  int collisions = 0;
  collider.ParticleCollides.Subscribe([&](CLEvent&) { ++collisions; });
  CLParticle still;
  EXPECT_TRUE(collider.OnLifetime(still));
  EXPECT_TRUE(collider.OnLifetime(still));
  EXPECT_EQ(collisions, 2) << "told without a hit too";
}

// How an emitter runs the parameters its template gives it: a lifetime step runs only with
// AnimatedLife (gravity without it does nothing); a muted parameter takes no part at birth or over
// the life; the order decides which of two runs last.
TEST_F(ParameterTest, TheEmitterRunsItsTemplatesParametersByTheirFlagsAndOrder) {
  struct Case {
    const char* name;
    const char* parameters;
    bool falls;
    engine::Color colour;
  };
  const Case cases[] = {
      {"gravity", R"([{ "type": "CLParticleGravity", "Base": [0, -10, 0] }])", true,
       engine::Color::white},
      {"gravity without its lifetime step",
       R"([{ "type": "CLParticleGravity", "Base": [0, -10, 0], "AnimatedLife": false }])", false,
       engine::Color::white},
      {"muted gravity and colour",
       R"([{ "type": "CLParticleGravity", "Base": [0, -10, 0], "Muted": true },
           { "type": "CLParticleColorFixed", "AutoFade": false, "Muted": true,
             "Colors": [{ "t": 0, "Color": [1, 0, 0, 1] }] }])",
       false, engine::Color::white},
      {"the later of two colours wins",
       R"([{ "type": "CLParticleColorFixed", "AutoFade": false, "Order": 50,
             "Colors": [{ "t": 0, "Color": [0, 0, 1, 1] }] },
           { "type": "CLParticleColorFixed", "AutoFade": false, "Order": 40,
             "Colors": [{ "t": 0, "Color": [1, 0, 0, 1] }] }])",
       false, engine::Color::blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLParticleSystem& system = Make(OneEmitter(std::string(R"("LaunchRate": 0, "InstantLaunch": 1,
        "Duration": 5, "parameters": )") + c.parameters));
    for (int i = 0; i < 10; ++i) Frame(system, 1.0f / 60.0f);
    CLEmitter& e = *system.GetEmitter("E");
    ASSERT_EQ(e.ParticleCount(), 1);
    const CLParticle& p = *e.Particles().front();
    EXPECT_EQ(p.Velocity.y < -0.5f, c.falls) << p.Velocity.y;
    EXPECT_EQ(p.Color, c.colour);
  }
}

// The birth counter of an image animation steps from particle to particle of a template's emitter
// over its four frames: by births (every third, or every one back and forth), by time (10 frames
// a second: births every 0.25 s advance one frame each, births every 1/30 s push the due time
// ahead of themselves and never advance), or not at all (every particle at the start frame).
TEST_F(ParameterTest, SuccessiveParticlesShowSuccessiveFrames) {
  struct Case {
    const char* name;
    float rate;  // launches a second
    const char* animation;
    std::vector<int> frames;  // of the particles in launch order
  };
  const Case cases[] = {
      {"no birth animation", 30, R"("StartFrame": 2)", {2, 2, 2, 2, 2}},
      {"every third birth",
       30,
       R"("AnimatedBirth": true, "AdvanceMode": "Rate", "BirthModeValue": 3)",
       {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3}},
      {"back and forth",
       30,
       R"("AnimatedBirth": true, "AdvanceMode": "Rate", "BirthModeValue": 1, "BirthRepeats": "PingPong")",
       {1, 2, 3, 2, 1, 0, 1, 2}},
      {"timed, births slower than the frames",
       4,
       R"("AnimatedBirth": true, "BirthModeValue": 10)",
       {0, 1, 2, 3, 3}},
      {"timed, births faster than the frames",
       30,
       R"("AnimatedBirth": true, "BirthModeValue": 10)",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLParticleSystem& system =
        Make(OneEmitter("\"LaunchRate\": " + std::to_string(c.rate) + R"(, "Duration": 5,
        "TextureGUIDs": ["a", "a", "a", "a"],
        "parameters": [{ "type": "CLParticleLifetime", "Base": 10 },
                       { "type": "CLParticleImageAnimation", )" +
                        c.animation + " }]"));
    CLEmitter& e = *system.GetEmitter("E");
    for (int i = 0; i < 600 && e.ParticleCount() < static_cast<int>(c.frames.size()); ++i)
      Frame(system, 1.0f / 60.0f);
    std::vector<int> frames;
    for (CLParticle* p : e.Particles()) frames.push_back(p->ImageFrameIndex);
    EXPECT_EQ(frames, c.frames);
  }
}

// A math operator adding (0, 1, 0) per second to the position lifts a still particle one unit a
// second; multiplying the mass by 0.5 is undone by the update, which keeps the mass at 1 at least.
TEST_F(ParameterTest, MathOperatorsOnPositionAndMass) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0, "InstantLaunch": 1, "Duration": 10,
      "parameters": [{ "type": "CLParticleLifetime", "Base": 10 },
                     { "type": "CLParticleMathOperator", "Target": "Position", "Operator": "Add",
                       "Value": [0, 1, 0], "UseDeltaTime": true },
                     { "type": "CLParticleMathOperator", "Target": "Mass", "Operator": "Multiply",
                       "Value": [0.5, 0, 0] }])"));
  CLEmitter& e = *system.GetEmitter("E");
  Frame(system, 1.0f / 60.0f);
  ASSERT_EQ(e.ParticleCount(), 1);
  CLParticle& p = *e.Particles().front();
  const float y = p.Position.y;
  for (int i = 0; i < 60; ++i) Frame(system, 1.0f / 60.0f);
  EXPECT_NEAR(p.Position.y - y, 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(p.Mass, 1.0f);
}

// Lightning lays the particles on a line shape, the first exactly on the line's first point and
// the others jittered; on a circle it leaves them where they were born.
TEST_F(ParameterTest, LightningNeedsALineShape) {
  const std::string lightning =
      R"([{ "type": "CLParticleLifetime", "Base": 10 }, { "type": "CLParticleLightning", "Amplitude": 5 }])";
  CLParticleSystem& line = Make(OneEmitter(R"("LaunchRate": 0, "InstantLaunch": 5, "Duration": 10,
      "shape": { "type": "CLLineEmitter", "Points": [[0, 0, 0], [8, 0, 0]] }, "parameters": )" +
                                           lightning));
  for (int i = 0; i < 3; ++i) Frame(line, 1.0f / 60.0f);
  CLEmitter& bolt = *line.GetEmitter("E");
  ASSERT_EQ(bolt.ParticleCount(), 5);
  EXPECT_EQ(bolt.Particles().front()->Position, engine::Vector3::zero);
  bool jittered = false;
  for (CLParticle* p : bolt.Particles()) jittered |= std::fabs(p->Position.y) > 1e-4f;
  EXPECT_TRUE(jittered);

  CLParticleSystem& circle = Make(OneEmitter(
      R"("LaunchRate": 0, "InstantLaunch": 5, "Duration": 10, "parameters": )" + lightning));
  Frame(circle, 1.0f / 60.0f);
  CLEmitter& ring = *circle.GetEmitter("E");
  ASSERT_EQ(ring.ParticleCount(), 5);
  std::vector<engine::Vector3> born;
  for (CLParticle* p : ring.Particles()) born.push_back(p->Position);
  for (int i = 0; i < 5; ++i) Frame(circle, 1.0f / 60.0f);
  for (size_t i = 0; i < born.size(); ++i) EXPECT_EQ(ring.Particles()[i]->Position, born[i]);
}

// A transform connector whose template names a registered template gives each particle a copy of
// it that follows the particle and goes when the particle dies; copies carry no copies themselves
// (an effect naming itself makes one generation only); an unknown template is told and copies
// nothing.
TEST_F(ParameterTest, EachParticleCarriesACopyOfTheConnectorsTemplate) {
  std::string error;
  ASSERT_TRUE(CLEffectTemplate::Register("Test/Spark", OneEmitter(R"("LaunchRate": 0)"), error))
      << error;
  const auto connected = [](const std::string& source) {
    return OneEmitter(R"("LaunchRate": 0, "InstantLaunch": 3, "Duration": 10,
        "parameters": [{ "type": "CLParticleLifetime", "Base": 0.3 },
                       { "type": "CLParticleVelocity", "Base": 2 },
                       { "type": "CLParticleTransformConnector", "Source": ")" +
                      source + R"(", "SyncSize": false }])");
  };
  CLParticleSystem& system = Make(connected("Test/Spark"));
  for (int i = 0; i < 6; ++i) Frame(system, 1.0f / 60.0f);
  CLEmitter& e = *system.GetEmitter("E");
  ASSERT_EQ(e.ParticleCount(), 3);
  std::vector<CLConnectorCopy*> copies = CLUtility::GetAllFromScene<CLConnectorCopy>();
  ASSERT_EQ(copies.size(), 3u);
  for (CLParticle* p : e.Particles()) {
    const bool carried = std::any_of(copies.begin(), copies.end(), [&](CLConnectorCopy* c) {
      // set in the lifetime step, before that step's motion: one step (2 * 1/60) behind
      return (c->transform().position() - p->WorldPosition()).magnitude() < 0.04f &&
             c->GetComponent<CLParticleSystem>() != nullptr;
    });
    EXPECT_TRUE(carried);
    EXPECT_GT(p->WorldPosition().magnitude(), 0.15f);  // moved off the birth point
  }
  for (int i = 0; i < 30; ++i) Frame(system, 1.0f / 60.0f);
  harness_.Frames(1);
  EXPECT_EQ(e.ParticleCount(), 0);
  EXPECT_TRUE(CLUtility::GetAllFromScene<CLConnectorCopy>().empty());

  const std::string self = "Test/Effect" + std::to_string(count_ + 1);
  CLParticleSystem& loop = Make(connected(self));
  for (int i = 0; i < 6; ++i) Frame(loop, 1.0f / 60.0f);
  harness_.Frames(3);
  EXPECT_EQ(CLUtility::GetAllFromScene<CLConnectorCopy>().size(), 3u);

  CLParticleSystem& lost = Make(connected("Test/Nowhere"));
  Frame(lost, 1.0f / 60.0f);
  EXPECT_TRUE(
      harness_.log().Contains(engine::LogType::Warning, "has no template \"Test/Nowhere\""));
}

}  // namespace
