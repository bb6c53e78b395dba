// Stepping running tweens allocates nothing once every tween is under way.
#include <gtest/gtest.h>

#include "kvl/testing/allocations/AllocationCounter.h"

#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Ten tweens of different kinds share one object and several write the same property. That does no
// harm here, because only allocations are checked and no resulting values.
TEST(TweenAllocationTest, RunningSequencesAllocateNothingPerFrame) {
  engine::testing::Harness h;
  GameObject& panel = GameObject::Create("Panel");
  panel.AddComponent<UIWidget>();
  panel.AddComponent<engine::AudioSource>().set_playOnAwake(false);
  auto& container = FlitterMiniContainer::Instance(panel);
  // Makes a tween loop without end, so it is still at work while allocations are counted. It
  // changes the table it is given and hands it back, so it can wrap the Hash call.
  auto endless = [](FlitterMini::ArgsPtr args) {
    args->Set("looptype", "pingPong");
    args->Set("loopdelay", 0.1f);
    args->Set("time", 0.4f);
    return args;
  };
  auto anim = FlitterMiniContainer::CreateAnim("Everything");
  std::vector<Vector3> path = {{1, 0, 0}, {2, 2, 0}, {0, 3, 0}};
  anim->AddTween(FlitterMini::MoveTo(panel, endless(FlitterMini::Hash({"path", path}))));
  anim->AddTween(FlitterMini::ScaleTo(
      panel, endless(FlitterMini::Hash({"scale", Vector3(2, 2, 2), "delay", 0.3f}))));
  anim->AddTween(
      FlitterMini::RotateTo(panel, endless(FlitterMini::Hash({"rotation", Vector3(0, 0, 90)}))));
  anim->AddTween(FlitterMini::FadeTo(panel, endless(FlitterMini::Hash({"alpha", 0.0f}))));
  anim->AddTween(
      FlitterMini::ColorTo(panel, endless(FlitterMini::Hash({"color", engine::Color::red}))));
  anim->AddTween(
      FlitterMini::AudioTo(panel, endless(FlitterMini::Hash({"volume", 0.0f, "pitch", 2.0f}))));
  anim->AddTween(
      FlitterMini::ShakePosition(panel, endless(FlitterMini::Hash({"amount", Vector3(1, 1, 0)}))));
  anim->AddTween(
      FlitterMini::PunchRotation(panel, endless(FlitterMini::Hash({"amount", Vector3(0, 0, 30)}))));
  anim->AddTween(FlitterMini::ValueTo(
      panel, endless(FlitterMini::Hash({"from", 0.0f, "to", 1.0f, "ignoretimescale", true}))));
  anim->AddTween(
      FlitterMini::MoveTo(panel, FlitterMini::Hash({"x", 3, "looptype", "loop", "time", 0.3f})));
  container.AddAnim(anim);
  container.Play("Everything");
  // Starting a tween and its first loops may allocate, so these frames run before the counter
  // exists and stay out of the count.
  h.Frames(120);  // every tween has started and looped
  qvr::testing::AllocationCounter allocations;
  h.Frames(240);
  EXPECT_EQ(allocations.Count(), 0u);
  // A container that had switched itself off would allocate nothing either; this check shows that
  // the zero comes from tweens still being stepped.
  EXPECT_TRUE(container.enabled());
}

}  // namespace
