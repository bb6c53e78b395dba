/*
 * Checks the order in which the animation state calls its listeners, and how a skeleton component
 * drives that state from frame time. The fixture builds a state from a small JSON skeleton and
 * logs the state's four signals as text, so a whole run compares as one list. Time moves only
 * through Run or the harness's frames, which makes the number of steps part of each expectation.
 */
#include "engine/skeletal/AnimationState.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"

namespace engine::skeletal {
namespace {

// The events sit at the start and in the middle of their animations, and "Fire3" has no length,
// which makes it complete on its first update.
constexpr const char* kWizard = R"({
  "name": "CardWizard",
  "events": {"lip_end": {}, "step": {}},
  "animations": {
    "Idle-Lip": {"duration": 1.0, "events": [{"time": 0.0, "name": "step"}, {"time": 0.6, "name": "lip_end"}]},
    "Fire": {"duration": 0.5, "events": [{"time": 0.25, "name": "step"}]},
    "Fire3": {"duration": 0.0}
  }
})";

class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() {
    std::string error;
    data_ = SkeletonData::FromJson(kWizard, error);
    state_ = std::make_unique<AnimationState>(*data_);
    state_->Start.Subscribe(
        [this](TrackEntry& e) { log_.push_back("start " + e.animationName()); });
    state_->End.Subscribe([this](TrackEntry& e) { log_.push_back("end " + e.animationName()); });
    state_->Complete.Subscribe(
        [this](TrackEntry& e) { log_.push_back("complete " + e.animationName()); });
    state_->EventFired.Subscribe([this](TrackEntry& e, const Event& ev) {
      log_.push_back("event " + ev.data->name + " in " + e.animationName());
    });
  }
  // Takes small steps instead of one large one, so queued entries and loop ends are met at the
  // frame they fall in.
  void Run(int steps, float dt = 0.1f) {
    for (int i = 0; i < steps; ++i) state_->Update(dt);
  }

  // The state keeps a pointer to the skeleton data, so the data is declared first and destroyed
  // after it.
  std::unique_ptr<SkeletonData> data_;
  std::unique_ptr<AnimationState> state_;
  std::vector<std::string> log_;
};

TEST_F(AnimationStateTest, EventsFireInOrderThroughSetAndQueuedAnimations) {
  state_->SetAnimation(0, "Idle-Lip", false);
  state_->AddAnimation(0, "Fire", true, 0.0f);  // when Idle-Lip has run once
  EXPECT_EQ(state_->ToString(), "Idle-Lip");
  // Ten steps of 0.1 bring Idle-Lip to its length of 1.0, and the same update completes it, ends
  // it and starts Fire.
  Run(10);
  EXPECT_EQ(state_->ToString(), "Fire");
  // One more second at a length of 0.5: the step event passes at 0.25 and 0.75, and the loops end
  // at 0.5 and 1.0.
  Run(10);  // Fire loops twice
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "start Idle-Lip", "event step in Idle-Lip", "event lip_end in Idle-Lip",
                      "complete Idle-Lip", "end Idle-Lip", "start Fire", "event step in Fire",
                      "complete Fire", "event step in Fire", "complete Fire"}));
}

TEST_F(AnimationStateTest, SetAnimationEndsTheOldEntryAndANonLoopingOneHoldsItsEnd) {
  TrackEntry* fire = state_->SetAnimation(0, "Fire", false);
  Ref<TrackEntry> held(fire);
  // Runs to 0.8, past the length of 0.5: the time in the animation stays at 0.5 and Complete does
  // not fire again.
  Run(8);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "complete Fire"), 1);
  EXPECT_TRUE(fire->isComplete());
  EXPECT_FLOAT_EQ(fire->animationTime(), 0.5f);
  state_->SetAnimation(0, "Fire3", false);
  // Replacing the entry freed it, so the Ref reads null; the raw pointer `fire` must not be used
  // from here on.
  EXPECT_EQ(held, nullptr);
  state_->SetAnimation(1, "Idle-Lip", true);
  EXPECT_EQ(state_->ToString(), "Fire3, Idle-Lip");
  state_->ClearTracks();
  EXPECT_EQ(state_->ToString(), "<none>");
  // There is no "complete Fire3" because no update ran after it was set.
  EXPECT_EQ(log_, (std::vector<std::string>{"start Fire", "event step in Fire", "complete Fire",
                                            "end Fire", "start Fire3", "start Idle-Lip",
                                            "end Fire3", "end Idle-Lip"}));
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateAndUnsubscribe) {
  // On the lips event the listener switches to "Fire3" (as the gacha cast does), and leaves.
  uint64_t id = 0;
  // The id is captured by reference, as it is known only once Subscribe has returned.
  id = state_->EventFired.Subscribe([&](TrackEntry& entry, const Event& e) {
    if (e.data->name == "lip_end") {
      // A handler may remove itself while it runs, because Signal calls a copy of it.
      state_->EventFired.Unsubscribe(id);
      // This frees the entry being advanced. Its track index is read before that, and Advance
      // stops once its Ref is null, so Idle-Lip logs nothing after its end.
      state_->SetAnimation(entry.trackIndex(), "Fire3", false);
    }
  });
  state_->SetAnimation(0, "Idle-Lip", true);
  Run(12);
  EXPECT_EQ(state_->ToString(), "Fire3");
  EXPECT_EQ(log_, (std::vector<std::string>{"start Idle-Lip", "event step in Idle-Lip",
                                            "event lip_end in Idle-Lip", "end Idle-Lip",
                                            "start Fire3", "complete Fire3"}));
}

TEST_F(AnimationStateTest, UnknownAnimationsAndTracksAreRefused) {
  testing::LogCapture log;
  EXPECT_EQ(state_->SetAnimation(0, "Missing", true), nullptr);
  // Valid tracks run from 0 to kMaxTracks - 1, so this is the first one out of range.
  EXPECT_EQ(state_->AddAnimation(AnimationState::kMaxTracks, "Fire", true, 0), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_TRUE(log_.empty());
}

TEST(SkeletonAnimationTest, AdvancesOnScaledTimeAndDrawsWithAMeshRenderer) {
  testing::Harness h({.dt = 0.1f});
  std::string error;
  auto asset = SkeletonDataAsset::FromJson("CardWizard", kWizard, error);
  ASSERT_NE(asset, nullptr) << error;
  GameObject& object = GameObject::Create("CardWizard");
  auto& skeleton = object.AddComponent<SkeletonAnimation>();
  EXPECT_NE(object.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_FALSE(skeleton.valid());
  // Remembered while there is no skeleton data; assigning the asset below starts it without
  // waiting for a frame.
  skeleton.set_startingAnimation("Idle-Lip");
  skeleton.set_skeletonDataAsset(asset.get());
  ASSERT_TRUE(skeleton.valid());
  EXPECT_EQ(skeleton.animationName(), "Idle-Lip");
  h.Frames(5);
  EXPECT_NEAR(skeleton.state()->GetCurrent(0)->trackTime(), 0.5f, 1e-4);
  // A stopped game clock holds the animation at 0.5.
  Time::set_timeScale(0.0f);
  h.Frames(5);
  EXPECT_NEAR(skeleton.state()->GetCurrent(0)->trackTime(), 0.5f, 1e-4);
  Time::set_timeScale(2.0f);
  skeleton.timeScale = 0.5f;
  // Both scales multiply: two frames of 0.1 at 2.0 * 0.5 add 0.2, which gives 0.7.
  h.Frames(2);
  EXPECT_NEAR(skeleton.state()->GetCurrent(0)->trackTime(), 0.7f, 1e-4);
  Time::set_timeScale(1.0f);
  skeleton.set_animationName("Fire");
  EXPECT_EQ(skeleton.state()->ToString(), "Fire");
  // A copy keeps the asset but has no running state of its own, so it is not valid yet.
  const SkeletonAnimation copy(skeleton);
  EXPECT_FALSE(copy.valid());
  EXPECT_EQ(copy.skeletonDataAsset(), asset.get());
  asset.reset();  // an unloaded bundle takes its skeleton data along
  // The component notices that its asset is gone, so later frames and name lookups do not touch
  // the freed data.
  EXPECT_FALSE(skeleton.valid());
  h.Frames(2);
  EXPECT_EQ(skeleton.animationName(), "");
}

}  // namespace
}  // namespace engine::skeletal
