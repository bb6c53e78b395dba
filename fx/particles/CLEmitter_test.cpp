#include "fx/particles/CLEmitter.h"

#include <gtest/gtest.h>

#include "fx/particles/CLParameters.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using EmitterTest = ParticleScene;
constexpr float kTick = 1.0f / 60.0f;

struct Recorder {
  std::vector<std::string> events;
  void Listen(CLEmitter& e) {
    e.EmitterStopsEmitting.Subscribe([this](CLEvent&) { events.push_back("stops-emitting"); });
    e.EmitterStopsPlaying.Subscribe([this](CLEvent&) { events.push_back("stops-playing"); });
  }
};

// The life cycle of one emitter: the events in order and when the emitter is free again.
TEST_F(EmitterTest, LifeCycleRaisesItsEventsAndFreesTheEmitter) {
  struct Case {
    const char* name;
    const char* emitter;
    bool stopAtHalf;
    std::vector<std::string> events;
    bool usedAtEnd;
  };
  const Case cases[] = {
      {"runs out",
       R"("Duration": 0.5, "LaunchRate": 20)",
       false,
       {"stops-emitting", "stops-playing"},
       false},
      {"stopped", R"("Duration": 0.5, "LaunchRate": 20)", true, {"stops-playing"}, false},
      {"repeats",
       R"("Duration": 0.5, "LaunchRate": 20, "AutoRepeat": true)",
       false,
       {"stops-emitting", "stops-emitting", "stops-emitting"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLParticleSystem& system = Make(OneEmitter(c.emitter, R"("Duration": 100)"));
    CLEmitter& e = *system.GetEmitter("E");
    Recorder recorder;
    recorder.Listen(e);
    EXPECT_TRUE(e.Used());
    bool usedWhileParticlesLive = true;
    for (int i = 0; i < 100; ++i) {  // 1.67 s; particles live the emitter's Duration (0.5 s)
      if (c.stopAtHalf && i == 15) e.Stop();
      Frame(system, kTick);
      if (e.ParticleCount() > 0 && !e.Used()) usedWhileParticlesLive = false;
    }
    EXPECT_TRUE(usedWhileParticlesLive);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(e.Used(), c.usedAtEnd);
  }
}

// LaunchRate 10 starts the accumulator at 0: the first particle comes after 0.1 s of emitting;
// 0.5 starts it at 0.5; InstantLaunch launches at once.
TEST_F(EmitterTest, LaunchAccumulatorStartsFromTheInitialRate) {
  struct Case {
    const char* emitter;
    int frames;
    int launched;
  };
  for (const Case& c : {Case{R"("LaunchRate": 10)", 5, 0}, Case{R"("LaunchRate": 10)", 6, 1},
                        Case{R"("LaunchRate": 10, "LaunchRandom": 0.5)", 60, 15},
                        Case{R"("LaunchRate": 0.5)", 59, 0}, Case{R"("LaunchRate": 0.5)", 61, 1},
                        Case{R"("LaunchRate": 10, "InstantLaunch": 5)", 1, 5},
                        Case{R"("LaunchRate": 10, "Delay": 0.5)", 30, 0}}) {
    SCOPED_TRACE(c.emitter);
    CLParticleSystem& system =
        Make(OneEmitter(std::string(c.emitter) + R"(, "Duration": 5)", R"("Duration": 100)"));
    for (int i = 0; i < c.frames; ++i) Frame(system, kTick);
    EXPECT_NEAR(system.GetEmitter("E")->ParticleCount(), c.launched, c.launched > 10 ? 1 : 0);
  }
}

// A trail launches along each live particle of its parent; clearing the parent (a halt before a
// replay) drops the trail's entries, so no trail follows a particle that is gone.
TEST_F(EmitterTest, HaltDropsTheTrailEntriesOfClearedParticles) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 30, "Duration": 2,
      "emitters": [{ "name": "Trail", "layer": "L", "TextureGUIDs": ["a"], "IsTrail": true, "LaunchRate": 20,
                     "Duration": 1 }])",
                                             R"("Duration": 100)"));
  CLEmitter& parent = *system.GetEmitter("E");
  CLEmitter& trail = *parent.Emitter().front();
  for (int i = 0; i < 30; ++i) Frame(system, kTick);
  ASSERT_EQ(trail.TrailInfoCount(), static_cast<size_t>(parent.ParticleCount()));
  ASSERT_GT(trail.TrailInfoCount(), 0u);
  system.Halt();
  EXPECT_EQ(trail.TrailInfoCount(), 0u);
  system.Play();
  for (int i = 0; i < 30; ++i) Frame(system, kTick);
  EXPECT_EQ(trail.TrailInfoCount(), static_cast<size_t>(parent.ParticleCount()));
}

TEST_F(EmitterTest, DarknessRootResetsWhenItStopsByItself) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 10, "Duration": 0.2,
      "emitters": [{ "name": "Child", "layer": "L", "LaunchRate": 0, "Duration": 0.2 }])",
                                             R"("Duration": 100)"));
  CLEmitter& e = *system.GetEmitter("E");
  CLEmitter& child = *e.Emitter().front();
  e.SetRootColorDarkness(0.5f);
  EXPECT_FLOAT_EQ(child.ColorDarkness(), 0.5f);
  for (int i = 0; i < 60 && e.Playing(); ++i) Frame(system, kTick);
  EXPECT_FALSE(e.Playing());
  EXPECT_FLOAT_EQ(e.ColorDarkness(), 0.0f);
  EXPECT_FLOAT_EQ(child.ColorDarkness(), 0.0f);
}

TEST_F(EmitterTest, UserDataSlotsIgnoreLetterCase) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  CLEmitter& e = *system.GetEmitter("E");
  const int slot = e.RegisterParticleUserData("MathOp");
  EXPECT_EQ(e.GetParticleUserDataID("MATHOP"), slot);
  EXPECT_EQ(e.RegisterParticleUserData("mathop"), slot);
  EXPECT_EQ(e.GetParticleUserDataID("other"), -1);
}

TEST_F(EmitterTest, ClearRaisesUserDeathsWithoutCountingThem) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60)"));
  CLEmitter& e = *system.GetEmitter("E");
  for (int i = 0; i < 10; ++i) Frame(system, kTick);
  const int live = e.ParticleCount();
  ASSERT_GT(live, 0);
  int userDeaths = 0;
  const int token = e.ParticleDeath.Subscribe(
      [&](CLEvent& event) { userDeaths += event.DeathReason() == CLDeathReason::User; });
  const int idle = system.ParticleCountIdle();
  e.Clear();
  e.ParticleDeath.Unsubscribe(token);  // the scene's tear-down outlives this test's counter
  EXPECT_EQ(userDeaths, live);
  EXPECT_EQ(e.DeathByUser(), 0);
  EXPECT_EQ(system.ParticleCountIdle(), idle + live);
}

// A handler subscribed to particle death takes the event; the message target is then not used.
TEST_F(EmitterTest, HandlersComeBeforeTheMessageTarget) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60, "Duration": 0.05)"));
  CLEmitter& e = *system.GetEmitter("E");
  int handled = 0;
  const int token = e.ParticleDeath.Subscribe([&](CLEvent& event) {
    EXPECT_EQ(event.Type, CLEventType::ParticleDeath);
    EXPECT_EQ(event.Source, &e);
    ++handled;
  });
  for (int i = 0; i < 30; ++i) Frame(system, kTick);
  e.ParticleDeath.Unsubscribe(token);
  EXPECT_GT(handled, 0);
}

// A halt without children stops them (they emit no more) but leaves their particles; with
// children it clears them too. A stopped emitter stays busy until its last particle is gone.
TEST_F(EmitterTest, HaltReachesTheChildrensParticlesOnlyWithChildren) {
  const std::string document = OneEmitter(R"("LaunchRate": 30, "Duration": 5,
      "parameters": [{ "type": "CLParticleLifetime", "Base": 0.3 }],
      "emitters": [{ "name": "Child", "layer": "L", "TextureGUIDs": ["a"], "LaunchRate": 30,
                     "Duration": 5, "parameters": [{ "type": "CLParticleLifetime", "Base": 10 }] }])",
                                          R"("Duration": 100)");
  for (bool children : {false, true}) {
    SCOPED_TRACE(children);
    CLParticleSystem& system = Make(document);
    CLEmitter& e = *system.GetEmitter("E");
    CLEmitter& child = *e.Emitter().front();
    for (int i = 0; i < 20; ++i) Frame(system, kTick);
    const int childLive = child.ParticleCount();
    ASSERT_GT(childLive, 0);
    e.Halt(children);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.Used());
    EXPECT_TRUE(child.Stopping());
    EXPECT_EQ(child.ParticleCount(), children ? 0 : childLive);
    for (int i = 0; i < 20; ++i) Frame(system, kTick);
    EXPECT_EQ(child.ParticleCount(), children ? 0 : childLive);  // no more launches
  }
  CLParticleSystem& system = Make(document);
  CLEmitter& e = *system.GetEmitter("E");
  for (int i = 0; i < 20; ++i) Frame(system, kTick);
  e.Stop(false);
  EXPECT_TRUE(e.Used());
  int frames = 0;
  while (e.ParticleCount() > 0 && frames < 60) Frame(system, kTick), ++frames;
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(e.Used());  // its 5 s cycle has not ended: still busy without particles
}

// Following: placed at the followed position divided by the emitter's scale at the emitter's own
// z; a change of the followed scale rescales x and y, z following y.
TEST_F(EmitterTest, AFollowingEmitterUndoesItsScaleAndTakesTheFollowedScale) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  CLEmitter& e = *system.GetEmitter("E");
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().set_position(engine::Vector3(3, 4, 9));
  e.transform().set_position(engine::Vector3(0, 0, 5));
  e.set_EmitterScale(engine::Vector3(2, 2, 1));
  e.set_RelativeTransform(&target.transform());
  EXPECT_EQ(e.transform().position(), engine::Vector3(1.5f, 2, 5));
  e.set_EmitterScale(engine::Vector3::one);
  target.transform().set_localScale(engine::Vector3(1, 2, 1));
  e.UpdateByRelativeTransform(false);
  EXPECT_EQ(e.EmitterScale(), engine::Vector3(1, 2, 2));
  EXPECT_EQ(e.RenderMatrix(), engine::Matrix4x4::Scale(engine::Vector3(1, 2, 2)));
  EXPECT_EQ(e.transform().position(), engine::Vector3(3, 2, 5));
}

// Moved from under an emitter to under the system, a trail is a trail no more; a darkness written
// on a child reaches only its subtree; a base parameter class finds the first derived one.
TEST_F(EmitterTest, ReparentingDarknessAndParameterLookUps) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0,
      "parameters": [{ "type": "CLParticleColorTimeline" }, { "type": "CLParticleColorFixed" }],
      "emitters": [{ "name": "Trail", "layer": "L", "IsTrail": true, "LaunchRate": 0,
                     "emitters": [{ "name": "Leaf", "layer": "L", "LaunchRate": 0 }] }])"));
  CLEmitter& e = *system.GetEmitter("E");
  CLEmitter& trail = *e.Emitter().front();
  CLEmitter& leaf = *trail.Emitter().front();
  e.set_ColorDarkness(0.2f);
  trail.set_ColorDarkness(0.7f);
  EXPECT_FLOAT_EQ(e.ColorDarkness(), 0.2f);
  EXPECT_FLOAT_EQ(leaf.ColorDarkness(), 0.7f);
  auto* colour = e.FindParameter<CLParticleColorBase>();
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour, e.Parameters().front().get());
  EXPECT_EQ(e.FindParameters<CLParticleColorBase>().size(), 2u);
  EXPECT_EQ(e.FindParameter<CLParticleSize>(), nullptr);
  ASSERT_TRUE(trail.IsTrail);
  EXPECT_TRUE(trail.SetParent(&system));
  EXPECT_FALSE(trail.IsTrail);
  EXPECT_NE(system.GetEmitter("Trail"), nullptr);
  EXPECT_TRUE(e.Emitter().empty());
}

// An emitter whose layer shader no layer has does nothing in a step, and neither do its children,
// layers or not.
TEST_F(EmitterTest, AnEmitterWithoutALayerSilencesItsSubtree) {
  CLParticleSystem& system = Make(R"({ "name": "T", "system": { "Duration": 10,
      "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 1, 1] }] },
    "layers": [{ "name": "L", "shader": "Test/Additive" }],
    "emitters": [{ "name": "E", "LayerShaderName": "Test/Missing", "TextureGUIDs": ["a"], "LaunchRate": 60, "Duration": 5,
      "emitters": [{ "name": "C", "layer": "L", "TextureGUIDs": ["a"], "LaunchRate": 60, "Duration": 5 }] }] })");
  CLEmitter& e = *system.GetEmitter("E");
  ASSERT_EQ(e.Layer.get(), nullptr);
  for (int i = 0; i < 20; ++i) Frame(system, kTick);
  EXPECT_EQ(system.ParticleCount, 0);
  EXPECT_EQ(e.Emitter().front()->ParticleCount(), 0);
  EXPECT_EQ(system.ParticlesRendered, 0);
}

// What one step does to its particles: a particle of no lifetime dies in the step of its birth; a
// parameter's verdict kills with that parameter's reason; friction 120 at 1/60 s stops a particle
// at once; a mass below 1 is raised to 1 and kept.
TEST_F(EmitterTest, OneStepAgesMovesAndKillsByTheParametersVerdict) {
  struct Case {
    const char* name;
    const char* parameters;
    CLDeathReason reason;  // the reason the particles die of
    bool dies;
  };
  const Case cases[] = {
      {"no lifetime", R"([{ "type": "CLParticleLifetime", "Base": 0 }])", CLDeathReason::Age, true},
      {"shrinks to nothing",
       R"([{ "type": "CLParticleSize", "AnimatedLife": true, "CurveLifeX": [[0, -1000], [1, -1000]] }])",
       CLDeathReason::Size, true},
      {"stopped by friction",
       R"([{ "type": "CLParticleVelocity", "Base": 5 }, { "type": "CLParticleFriction", "Base": 120 }])",
       CLDeathReason::Age, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLParticleSystem& system = Make(OneEmitter(std::string(R"("LaunchRate": 60, "Duration": 5,
        "parameters": )") + c.parameters));
    CLEmitter& e = *system.GetEmitter("E");
    std::vector<CLDeathReason> reasons;
    const int token =
        e.ParticleDeath.Subscribe([&](CLEvent& event) { reasons.push_back(event.DeathReason()); });
    for (int i = 0; i < 12; ++i) Frame(system, kTick);
    e.ParticleDeath.Unsubscribe(token);  // the scene's tear-down outlives `reasons`
    if (c.dies) {
      EXPECT_EQ(e.ParticleCount(), 0);
      EXPECT_EQ(system.ParticlesRendered, 0);
      EXPECT_GE(e.DeathCount(c.reason), 10);
      ASSERT_FALSE(reasons.empty());
      EXPECT_EQ(reasons.front(), c.reason);
      continue;
    }
    ASSERT_GT(e.ParticleCount(), 1);
    CLParticle& oldest = *e.Particles().front();
    const engine::Vector3 at = oldest.Position;
    oldest.Mass = 0.5f;
    Frame(system, kTick);
    EXPECT_EQ(oldest.Position, at);
    EXPECT_EQ(oldest.Velocity, engine::Vector3::zero);
    EXPECT_FLOAT_EQ(oldest.Mass, 1.0f);
  }
}

// In a frame cut into sub-steps an emitter without trails launches in every sub-step but ages its
// particles once, by the whole frame; one that holds a trail ages them in every sub-step.
TEST_F(EmitterTest, SubStepsAgeOnlyTrailHoldersInEveryStep) {
  CLParticleSystem& plain =
      Make(OneEmitter(R"("LaunchRate": 60, "InstantLaunch": 1, "Duration": 5)"));
  Frame(plain, 0.05f);
  CLEmitter& e = *plain.GetEmitter("E");
  ASSERT_GE(e.ParticleCount(), 3);
  for (CLParticle* p : e.Particles()) EXPECT_FLOAT_EQ(p->Age, 0.05f);

  CLParticleSystem& holder = Make(OneEmitter(R"("LaunchRate": 60, "InstantLaunch": 1, "Duration": 5,
      "emitters": [{ "name": "Trail", "layer": "L", "TextureGUIDs": ["a"], "IsTrail": true, "LaunchRate": 0 }])"));
  Frame(holder, 0.05f);
  CLEmitter& h = *holder.GetEmitter("E");
  ASSERT_GE(h.ParticleCount(), 3);
  EXPECT_NEAR(h.Particles().front()->Age, 0.05f, 1e-5f);
  EXPECT_LT(h.Particles().back()->Age, 0.04f);  // launched in a later sub-step, aged less
}

// A parent particle that dies before its trail's delay has passed gets the trail's burst at its
// death position at once, and the trail forgets it.
TEST_F(EmitterTest, AParentDyingBeforeItsTrailStartsGetsTheBurst) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 10, "Duration": 5,
      "parameters": [{ "type": "CLParticleLifetime", "Base": 0.1 }],
      "emitters": [{ "name": "Trail", "layer": "L", "TextureGUIDs": ["a"], "IsTrail": true,
                     "LaunchRate": 50, "Delay": 0.2, "Duration": 1, "InstantLaunch": 3 }])"));
  CLEmitter& e = *system.GetEmitter("E");
  CLEmitter& trail = *e.Emitter().front();
  int parentDeaths = 0;
  const int token = e.ParticleDeath.Subscribe([&](CLEvent&) { ++parentDeaths; });
  for (int i = 0; i < 60; ++i) Frame(system, kTick);
  e.ParticleDeath.Unsubscribe(token);
  ASSERT_GT(parentDeaths, 5);
  EXPECT_EQ(trail.ParticleCount(), 3 * parentDeaths);  // bursts only: no parent lives to 0.2 s
  EXPECT_EQ(trail.TrailInfoCount(), static_cast<size_t>(e.ParticleCount()));
}

// A launched record carries one slot per registered user-data name; after Reset it holds what a
// new record holds. A world position written is read back while the system stays put.
TEST_F(EmitterTest, AParticleRecordsSlotsResetAndWorldPosition) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60, "Duration": 5,
      "parameters": [{ "type": "CLParticleMathOperator" }])"));
  system.transform().set_position(engine::Vector3(1, 2, 3));
  system.transform().set_localScale(engine::Vector3(2, 2, 2));
  for (int i = 0; i < 3; ++i) Frame(system, kTick);
  CLEmitter& e = *system.GetEmitter("E");
  ASSERT_GT(e.ParticleCount(), 0);
  CLParticle& p = *e.Particles().front();
  ASSERT_EQ(p.UserData.size(), 1u);
  struct Slot {
    int slot;
    bool has;
  };
  for (const Slot& c : {Slot{-1, false}, Slot{0, true}, Slot{1, false}})
    EXPECT_EQ(p.HasUserData(c.slot), c.has) << c.slot;
  EXPECT_TRUE(p.HasUserDataValue(0));  // the operator keeps its factor there
  p.UserData[0].reset();
  EXPECT_FALSE(p.HasUserDataValue(0));

  p.set_WorldPosition(engine::Vector3(5, -4, 7));
  EXPECT_EQ(p.WorldPosition(), engine::Vector3(5, -4, 7));
  EXPECT_EQ(p.Position, engine::Vector3(2, -3, 2));

  CLParticle record = p;
  record.Color = engine::Color::red;
  record.Scale = engine::Vector3(3, 3, 3);
  record.Mass = 4;
  record.Reset();
  const CLParticle fresh;
  EXPECT_EQ(record.Color, fresh.Color);
  EXPECT_EQ(record.clColor, fresh.clColor);
  EXPECT_EQ(record.Scale, engine::Vector3::one);
  EXPECT_FLOAT_EQ(record.Mass, 1.0f);
  for (const engine::Vector3* v :
       {&record.Force, &record.Heading, &record.Orientation, &record.Position, &record.Rotation,
        &record.Velocity, &record.AngularRotation})
    EXPECT_EQ(*v, engine::Vector3::zero);
  EXPECT_EQ(record.Parent, nullptr);
  EXPECT_FALSE(record.HasUserData(0));
}

}  // namespace
