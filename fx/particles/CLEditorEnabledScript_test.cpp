// The play-state scripts: they follow their emitter (or system) through starts and stops, the
// rotating one spins while playing and puts its object back, and an effect document can ask for it.
#include "fx/particles/CLEditorEnabledScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using PlayStateTest = ParticleScene;

// Keeps the callbacks in the order they came, so a test can compare the whole sequence and not
// just the last state.
class Recorder : public CLEditorEnabledScript {
  ENGINE_COMPONENT(Recorder, CLEditorEnabledScript)

 public:
  std::vector<std::string> heard;
  int updates = 0;

 protected:
  void OnStartsPlaying() override { heard.push_back("starts"); }
  void OnStopsPlaying() override { heard.push_back("stops"); }
  void OnUpdate() override { ++updates; }
};

// The seven flags go from false to true twice and back twice, which gives starts, stops, starts,
// stops. The leading false and the repeated flags add nothing to that list, while each of the
// seven steps still counts as an update.
TEST_F(PlayStateTest, EachStartAndStopOfTheEmitterIsHeardOnceAndEveryStepUpdates) {
  CLParticleSystem& system = Make(
      OneEmitter(R"("Duration": 10, "AutoPlay": false)", R"("Duration": 10, "AutoPlay": false)"));
  CLEmitter& emitter = *system.GetComponentInChildren<CLEmitter>();
  Recorder& script =
      engine::GameObject::Create("Watch", &emitter.transform()).AddComponent<Recorder>();
  ASSERT_EQ(script.ParticleSystem(), &system);
  ASSERT_EQ(script.Emitter(), &emitter);
  const bool plays[] = {false, true, true, false, false, true, false};
  for (bool play : plays) {
    // Play() and Halt() are called on a change only, so a repeated flag is a step in which the
    // emitter goes on as it was.
    if (play && !emitter.Playing()) emitter.Play();
    if (!play && emitter.Playing()) emitter.Halt();
    script.DoUpdate();
  }
  EXPECT_EQ(script.heard, (std::vector<std::string>{"starts", "stops", "starts", "stops"}));
  EXPECT_EQ(script.updates, 7);
}

TEST_F(PlayStateTest, TheRotatingScriptSpinsByItsRateWhilePlayingAndPutsTheObjectBack) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("Duration": 10, "AutoPlay": false, "RotateAxis": [0, 0, 90])",
                      R"("Duration": 10, "AutoPlay": false)"));
  CLEmitter& emitter = *system.GetComponentInChildren<CLEmitter>();
  CLRotateAxis* spin = emitter.GetComponent<CLRotateAxis>();
  ASSERT_NE(spin, nullptr) << "the document's RotateAxis";
  EXPECT_FLOAT_EQ(spin->Value.z, 90.0f);
  // Taken before the first Play(): this is the rotation that both the halt and the disabling have
  // to give back.
  const engine::Quaternion start = emitter.transform().rotation();
  // The step length is set by hand so that the angle is known: 0.5 s x 90 degrees a second x 2
  // updates = 90 degrees.
  system.DeltaTime = 0.5f;
  emitter.Play();
  spin->DoUpdate();
  spin->DoUpdate();
  EXPECT_NEAR(emitter.transform().eulerAngles().z, 90.0f, 1e-3f)
      << "two half-second steps at 90 degrees a second";
  emitter.Halt();
  // After the halt one more update runs before the rotation is compared; the disabling further
  // down is compared at once, with no update between.
  spin->DoUpdate();
  EXPECT_NEAR(engine::Quaternion::Angle(emitter.transform().rotation(), start), 0.0f, 1e-3f);

  // A second start turns the object away again, so that the check after disabling has something to
  // undo.
  emitter.Play();
  spin->DoUpdate();
  EXPECT_GT(engine::Quaternion::Angle(emitter.transform().rotation(), start), 1.0f);
  spin->set_enabled(false);
  EXPECT_NEAR(engine::Quaternion::Angle(emitter.transform().rotation(), start), 0.0f, 1e-3f)
      << "disabling puts it back";
}

TEST_F(PlayStateTest, AScriptOutsideAnySystemSaysSoAndDoesNothing) {
  // Emptied first because the error list is compared as a whole right after the component is
  // added.
  harness_.log().Clear();
  CLRotateAxis& spin = engine::GameObject::Create("Alone").AddComponent<CLRotateAxis>();
  spin.Value = {0, 0, 90};
  EXPECT_EQ(
      harness_.log().errors(),
      std::vector<std::string>{
          "Cinderloom: This script needs to be a part of a ParticleSystem or a child of it!"});
  // Value is non-zero by now, so an update that did spin the object would show in its angle.
  spin.DoUpdate();
  EXPECT_NEAR(spin.transform().eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(PlayStateTest, TheCursorScriptKeepsItsObjectUnderThePointerWhilePlaying) {
  CLParticleSystem& system = Make(
      OneEmitter(R"("Duration": 10, "AutoPlay": false)", R"("Duration": 10, "AutoPlay": false)"));
  system.Camera = engine::Camera::allCameras().front();
  ASSERT_NE(system.Camera.get(), nullptr);
  CLEmitter& emitter = *system.GetComponentInChildren<CLEmitter>();
  engine::GameObject& follower = engine::GameObject::Create("Follow", &emitter.transform());
  CLSyncToCursor2D& sync = follower.AddComponent<CLSyncToCursor2D>();
  EXPECT_FLOAT_EQ(sync.Distance, 10.0f) << "its own depth in front of the camera";
  // Taken before the start, because the last check expects the object here again after the halt.
  const engine::Vector3 home = follower.transform().position();
  CLEditorEnabledScript::MousePosition = {0, 0, 0};
  emitter.Play();
  sync.DoUpdate();
  // The z of 10 is the Distance checked above, so this is the point under the pointer at the
  // script's own depth.
  const engine::Vector3 corner = system.Camera->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR((follower.transform().position() - corner).magnitude(), 0.0f, 1e-3f);
  emitter.Halt();
  sync.DoUpdate();
  EXPECT_NEAR((follower.transform().position() - home).magnitude(), 0.0f, 1e-4f);
}

// An effect document puts the cursor script on an emitter at the depth it gives.
TEST_F(PlayStateTest, ADocumentsEmitterFollowsThePointerAtItsDepthWhilePlaying) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("Duration": 10, "AutoPlay": false, "SyncToCursor2D": 4)",
                      R"("Duration": 10, "AutoPlay": false)"));
  system.Camera = engine::Camera::allCameras().front();
  CLEmitter& emitter = *system.GetComponentInChildren<CLEmitter>();
  CLSyncToCursor2D* sync = emitter.GetComponent<CLSyncToCursor2D>();
  ASSERT_NE(sync, nullptr) << "the document's SyncToCursor2D";
  EXPECT_FLOAT_EQ(sync->Distance, 4.0f);
  CLEditorEnabledScript::MousePosition = {0, 0, 0};
  emitter.Play();
  sync->DoUpdate();
  // Projected at 4, the number in the document; a script working at another depth would miss this
  // point.
  const engine::Vector3 corner = system.Camera->ScreenToWorldPoint({0, 0, 4});
  EXPECT_NEAR((emitter.transform().position() - corner).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
