#include "fx/particles/CLParticleSystem.h"

#include <gtest/gtest.h>

#include <set>

#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using SystemTest = ParticleScene;

// A frame longer than min_tick runs whole min_tick sub-steps without drawing and one drawing step
// with the rest; launches and timed callbacks over a second do not depend on the frame rate.
TEST_F(SystemTest, SubStepsKeepLaunchesAndCallbacksOnTheClock) {
  struct Case {
    float dt;
    int steps;  // update steps in one frame
  };
  for (const Case& c : {Case{1.0f / 60.0f, 1}, Case{0.05f, 3}, Case{0.2f, 12}}) {
    SCOPED_TRACE(c.dt);
    CLParticleSystem& system = Make(OneEmitter(R"("Duration": 5, "LaunchRate": 30,
        "callbacks": [{ "CallbackType": "DoAction", "ActionType": "OnHit", "CallbackTime": 0.5 }],
        "parameters": [{ "type": "CLParticleLifetime", "Base": 10 }])"));
    CLEmitter& emitter = *system.GetEmitter("E");
    std::vector<float> fired;
    emitter.EmitterEventCallback->SetHandler(
        [&](CLEmitter&, eCLEventCallbackType, eCLEventCallbackActionType, const std::string&) {
          fired.push_back(system.GlobalTime);
        });
    const float start = system.GlobalTime;
    const int before = system.StepsRun();
    Frame(system, c.dt);
    EXPECT_EQ(system.StepsRun() - before, c.steps);
    EXPECT_FLOAT_EQ(system.GlobalTime, start + c.dt);
    EXPECT_FLOAT_EQ(system.DeltaTime, c.dt);
    EXPECT_NEAR(system.DeltaTime2, c.dt - (c.steps - 1) * CLParticleSystem::min_tick, 1e-5f);
    while (system.GlobalTime - start < 0.999f) Frame(system, c.dt);
    // 30 per second over one second, the first after 1/30 s: 30 launches whatever the frame rate.
    EXPECT_NEAR(emitter.ParticleCount(), 30, 1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - start, 0.5f, c.dt + 1e-4f);
  }
}

// Far into a session the float clock no longer moves by min_tick; the frame still ends.
TEST_F(SystemTest, CatchUpEndsLateInASession) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 1)", R"("Infinite": true)"));
  system.GlobalTime = 1048576.0f;  // 2^20 s
  const int before = system.StepsRun();
  Frame(system, 0.1f);
  EXPECT_EQ(system.StepsRun() - before, 6);
}

TEST_F(SystemTest, TimeWarpRunsWithoutDrawingAndMayPause) {
  CLParticleSystem& system = Make(
      OneEmitter(R"("LaunchRate": 10)", R"("Duration": 10, "TimeWarp": 1, "TimeWarpStepSize": 0.25,
          "PauseAfterTimeWarp": true, "AutoPlay": false)"));
  system.Play();
  const int before = system.StepsRun();
  Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(system.StepsRun() - before, 5);
  EXPECT_TRUE(system.Paused);
  EXPECT_EQ(system.ParticlesRendered, 0);
}

TEST_F(SystemTest, PoolHandsOutTheOldestAndGrowsByBlocks) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("LaunchRate": 0)", R"("ParticleThreshold": 2, "ParticleBlocksize": 20)"));
  system.clResetBuffers();
  EXPECT_EQ(system.ParticleCountIdle(), 2);
  CLParticle* first = system.clGetParticle();
  system.clGetParticle();
  EXPECT_EQ(system.ParticleCountIdle(), 0);
  system.clGetParticle();
  EXPECT_EQ(system.ParticleCountIdle(), 19);
  system.clIdleParticle(*first);
  first->Color = engine::Color::red;
  for (int i = 0; i < 19; ++i) system.clGetParticle();
  CLParticle* again = system.clGetParticle();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->Color, engine::Color::white);  // reset on the way out
}

// Particles killed twice in a step (by Die and again by a handler), and a Clear while some are
// marked dead, give each record back once: no record is ever handed out to two live particles.
TEST_F(SystemTest, KilledParticlesReturnToThePoolOnce) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 120, "Duration": 10,
      "parameters": [{ "type": "CLParticleLifetime", "Base": 0.1 }])"));
  CLEmitter& emitter = *system.GetEmitter("E");
  int deaths = 0;
  const int token = emitter.ParticleDeath.Subscribe([&](CLEvent& event) {
    ++deaths;
    if (CLParticle* p = event.Particle()) p->Die();  // a second kill of the dying particle
  });
  int frame = 0;
  for (; frame < 120; ++frame) {
    for (CLParticle* p : std::vector<CLParticle*>(emitter.Particles())) {
      if (frame % 3 == 0) p->Die();
    }
    if (frame % 17 == 0) emitter.Halt(), emitter.Play();
    Frame(system, frame % 2 == 0 ? 0.05f : 1.0f / 60.0f);
    std::set<CLParticle*> live(emitter.Particles().begin(), emitter.Particles().end());
    ASSERT_EQ(live.size(), emitter.Particles().size())
        << "a record handed out twice at frame " << frame;
  }
  EXPECT_GT(deaths, 100);
  // The scene's tear-down kills the rest, after this test's counter is gone.
  emitter.ParticleDeath.Unsubscribe(token);
}

TEST_F(SystemTest, FollowedScaleRescalesAndAZeroScaleKeepsTheValue) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().set_position(engine::Vector3(3, 4, 9));
  system.transform().set_position(engine::Vector3(0, 0, 5));
  system.set_RelativeTransform(&target.transform());
  EXPECT_EQ(system.transform().position(), engine::Vector3(3, 4, 5));
  target.transform().set_localScale(engine::Vector3(2, 3, 1));
  system.UpdateByRelativeTransform(false);
  EXPECT_EQ(system.ParticleScale(), engine::Vector3(2, 3, 3));
  EXPECT_EQ(system.RenderMatrix(), engine::Matrix4x4::Scale(engine::Vector3(2, 3, 3)));
  target.transform().set_localScale(engine::Vector3(0, 0, 1));
  system.UpdateByRelativeTransform(false);
  target.transform().set_localScale(engine::Vector3(1, 1, 1));
  system.UpdateByRelativeTransform(false);
  EXPECT_TRUE(std::isfinite(system.ParticleScale().x));
}

TEST_F(SystemTest, UnknownTextureIdsAreReportedAndNotDrawn) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60, "TextureGUIDs": ["missing"])"));
  EXPECT_TRUE(harness_.log().Contains(engine::LogType::Warning, "Can't find info for missing"));
  for (int i = 0; i < 10; ++i) Frame(system, 1.0f / 60.0f);
  EXPECT_GT(system.GetEmitter("E")->ParticleCount(), 0);
  EXPECT_EQ(system.ParticlesRendered, 0);
}

TEST_F(SystemTest, ALayersTexturesAreThoseOfItsOwnEmittersEachOnce) {
  CLParticleSystem& system = Make(R"({ "name": "T", "system": { "Duration": 1 },
    "layers": [{ "name": "A", "shader": "Test/Additive" }, { "name": "B", "shader": "Test/Additive" }],
    "emitters": [{ "name": "E1", "layer": "A", "TextureGUIDs": ["star", "ring"] },
                 { "name": "E2", "layer": "B", "TextureGUIDs": ["ring", "dot"] },
                 { "name": "E3", "layer": "A", "TextureGUIDs": ["star", "glow"] }] })");
  CLLayer* a = nullptr;
  CLLayer* b = nullptr;
  for (const auto& layer : system.Layer()) (layer->name() == "A" ? a : b) = layer.get();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(system.TextureGUIDs(), (std::vector<std::string>{"star", "ring", "dot", "glow"}));
  EXPECT_EQ(system.clLayerTextures(a), (std::vector<std::string>{"star", "ring", "glow"}));
  EXPECT_EQ(system.clLayerTextures(b), (std::vector<std::string>{"ring", "dot"}));
  EXPECT_TRUE(system.clLayerTextures(nullptr).empty());
}

// Play on a paused system only resumes (the cycle goes on from where it was); on a playing one it
// restarts the cycle without a second warp; a step size of 0 is raised to 0.001.
TEST_F(SystemTest, PlayResumesAPauseAndRestartsAPlayingCycleWithoutWarping) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 10)", R"("Duration": 10,
      "TimeWarp": 0.01, "TimeWarpStepSize": 0, "AutoPlay": false)"));
  system.Play();
  EXPECT_FLOAT_EQ(system.TimeWarpStepSize, 0.001f);
  EXPECT_TRUE(system.Warping());
  Frame(system, 1.0f / 60.0f);
  EXPECT_FALSE(system.Warping());
  for (int i = 0; i < 30; ++i) Frame(system, 1.0f / 60.0f);
  const float age = system.Age;
  EXPECT_GT(age, 0.4f);
  system.Pause();
  int steps = system.StepsRun();
  Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(system.StepsRun(), steps);
  EXPECT_EQ(system.ParticlesRendered, 0);  // a paused system draws nothing
  system.Play();
  EXPECT_FALSE(system.Paused);
  Frame(system, 1.0f / 60.0f);
  EXPECT_GT(system.Age, age);  // resumed, not restarted
  system.Play();
  steps = system.StepsRun();
  Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(system.StepsRun() - steps, 1);  // no warp on a restart
  EXPECT_LT(system.Age, 0.05f);
}

// A single-shot system stays playing past its cycle while the last step counted live particles,
// and ends (dropping the object it follows) at the first step that begins with none. A muted
// system ages but runs no emitter.
TEST_F(SystemTest, ASingleShotEndsWithItsLastParticleAndAMutedOneRunsNoEmitter) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 30, "Duration": 0.2,
      "parameters": [{ "type": "CLParticleLifetime", "Base": 0.5 }])",
                                             R"("Duration": 0.1, "SingleShot": true)"));
  EXPECT_FLOAT_EQ(system.Duration, 0.2f);  // raised to the emitter's run
  engine::GameObject& target = engine::GameObject::Create("Target");
  system.set_RelativeTransform(&target.transform());
  for (int i = 0; i < 18; ++i) Frame(system, 1.0f / 60.0f);  // 0.3 s: past the cycle
  EXPECT_GT(system.ParticleCount, 0);
  EXPECT_TRUE(system.Playing);
  EXPECT_EQ(system.RelativeTransform(), &target.transform());
  int frames = 0;
  while (system.Playing && frames < 120) Frame(system, 1.0f / 60.0f), ++frames;
  EXPECT_FALSE(system.Playing);
  EXPECT_GT(frames, 10);
  EXPECT_EQ(system.ParticleCount, 0);
  EXPECT_EQ(system.RelativeTransform(), nullptr);

  CLParticleSystem& muted = Make(OneEmitter(R"("LaunchRate": 60)", R"("Duration": 10)"));
  muted.Muted = true;
  for (int i = 0; i < 10; ++i) Frame(muted, 1.0f / 60.0f);
  EXPECT_GT(muted.Age, 0.15f);
  EXPECT_EQ(muted.ParticleCount, 0);
  EXPECT_EQ(muted.GetEmitter("E")->ParticleCount(), 0);
}

// Names are compared exactly; an unknown emitter is told and the clock has started all the same.
TEST_F(SystemTest, LookUpsByNameMatchExactly) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("LaunchRate": 10, "AutoPlay": false)", R"("AutoPlay": false)"));
  EXPECT_NE(system.GetEmitter("E"), nullptr);
  EXPECT_EQ(system.GetEmitter("e"), nullptr);
  EXPECT_NE(system.FindLayer("Test/Additive"), nullptr);
  EXPECT_EQ(system.FindLayer("test/additive"), nullptr);
  EXPECT_EQ(system.PlayEmitter("e"), nullptr);
  EXPECT_TRUE(harness_.log().Contains(engine::LogType::Warning, "PlayEmitter Fail : e"));
  EXPECT_TRUE(system.Playing);
  EXPECT_FALSE(system.GetEmitter("E")->Playing());
  EXPECT_EQ(system.PlayEmitter("E"), system.GetEmitter("E"));
  EXPECT_TRUE(system.GetEmitter("E")->Playing());
}

// Switching the system's component off halts the effect; deactivating its object does not (the
// emitters under it halt themselves, without their children). Switching an emitter's component off
// leaves it as it was.
TEST_F(SystemTest, OnlyTheComponentSwitchedOffHaltsTheSystem) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 60)"));
  for (int i = 0; i < 10; ++i) Frame(system, 1.0f / 60.0f);
  CLEmitter& emitter = *system.GetEmitter("E");
  ASSERT_GT(emitter.ParticleCount(), 0);
  emitter.set_enabled(false);
  EXPECT_GT(emitter.ParticleCount(), 0);
  EXPECT_TRUE(emitter.Playing());
  emitter.set_enabled(true);

  system.gameObject().SetActive(false);
  EXPECT_FALSE(system.IsInitialized);
  EXPECT_TRUE(system.Playing);
  EXPECT_EQ(emitter.ParticleCount(), 0);
  EXPECT_FALSE(emitter.Used());
  system.gameObject().SetActive(true);
  system.Play();
  for (int i = 0; i < 10; ++i) Frame(system, 1.0f / 60.0f);
  ASSERT_GT(emitter.ParticleCount(), 0);
  system.set_enabled(false);
  EXPECT_FALSE(system.Playing);
  EXPECT_EQ(emitter.ParticleCount(), 0);
  EXPECT_FALSE(emitter.Used());
}

}  // namespace
