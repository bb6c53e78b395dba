/*
 * Runs an Animation inside the test harness at 0.1 s a frame and checks the values it leaves on a
 * small object tree. The fixture builds a parent with one child and a clip for each, so a test
 * only picks modes, plays and counts frames. Expected numbers follow from linear curves: n frames
 * put a playing state at n tenths of a second.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/anim/PopupClips.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Records each event call with its frame number, so one comparison checks arguments, order and
// timing.
class EventLog : public Behaviour {
  ENGINE_COMPONENT(EventLog, Behaviour)
  ENGINE_METHODS(OnHit, OnDone)

 public:
  void OnHit(int n) {
    calls.push_back("hit " + std::to_string(n) + " at frame " + std::to_string(Time::frameCount()));
  }
  void OnDone() { calls.push_back("done at frame " + std::to_string(Time::frameCount())); }
  std::vector<std::string> calls;
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    // x rises 0 -> 1 over 1 s.
    rise_.SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    // y falls 1 -> 0 over 0.5 s on the child "Icon".
    fall_.SetCurve("Icon", "localPosition.y", AnimationCurve::Linear(0, 1, 0.5f, 0));
    object_ = &GameObject::Create("Popup");
    GameObject::Create("Icon", &object_->transform());
    animation_ = &object_->AddComponent<Animation>();
    // Keeps the states idle until a test plays one, so frame counts start at its own Play.
    animation_->set_playAutomatically(false);
    animation_->AddClip(&rise_, "Open");
    animation_->AddClip(&fall_, "Close");
  }
  float X() const { return object_->transform().localPosition().x; }
  float IconY() const { return object_->transform().Find("Icon")->localPosition().y; }

  // Members are built before the constructor body runs, so the harness is up when the body creates
  // objects.
  testing::Harness h_{{.dt = 0.1f}};
  AnimationClip rise_{"Rise"};
  AnimationClip fall_{"Fall"};
  GameObject* object_;
  Animation* animation_;
};

TEST_F(AnimationTest, PlaysOnceOnScaledTimeAndCompletesOnce) {
  int finished = 0;
  ASSERT_TRUE(animation_->Play("Open", [&] { ++finished; }));
  h_.Frames(5);
  EXPECT_NEAR(X(), 0.5f, 1e-4);
  EXPECT_TRUE(animation_->IsPlaying("Open"));
  // With scaled time stopped, ten frames must not move the state from 0.5 s.
  Time::set_timeScale(0.0f);
  h_.Frames(10);
  EXPECT_NEAR(X(), 0.5f, 1e-4);
  Time::set_timeScale(1.0f);
  h_.Frames(5);
  EXPECT_NEAR(X(), 1.0f, 1e-4);  // the last frame is applied before the state stops
  EXPECT_FALSE(animation_->IsPlaying("Open"));
  EXPECT_FALSE(animation_->isPlaying());
  // The state's time is rewound, while the object keeps the value 1 checked above.
  EXPECT_EQ(animation_->state("Open")->time(), 0.0f);
  // Further frames would show a callback that runs more than once.
  h_.Frames(3);
  EXPECT_EQ(finished, 1);
}

// A playing clip keeps finding its objects by name: a renamed or replaced child is let go and the
// one that now carries the name takes the values.
TEST_F(AnimationTest, APlayingCurveFollowsItsPathWhenTheChildrenChange) {
  animation_->Play("Close");
  h_.Frames(1);
  Transform& first = *object_->transform().Find("Icon");
  // Close falls from 1 to 0 in 0.5 s, so y is 0.8, 0.6 and 0.4 after one, two and three frames.
  EXPECT_NEAR(first.localPosition().y, 0.8f, 1e-4);
  first.gameObject().set_name("OldIcon");
  GameObject& second = GameObject::Create("Icon", &object_->transform());
  h_.Frames(1);
  // The renamed child keeps 0.8 because the curve no longer writes to it.
  EXPECT_NEAR(first.localPosition().y, 0.8f, 1e-4);
  EXPECT_NEAR(second.transform().localPosition().y, 0.6f, 1e-4);
  // The reverse change, by reparenting this time: the second child leaves the tree and keeps 0.6,
  // and the first answers to the path again.
  second.transform().SetParent(nullptr);
  first.gameObject().set_name("Icon");
  h_.Frames(1);
  EXPECT_NEAR(first.localPosition().y, 0.4f, 1e-4);
  EXPECT_NEAR(second.transform().localPosition().y, 0.6f, 1e-4);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndAnUnknownNameIsRefused) {
  animation_->Play("Open");
  h_.Frames(2);
  animation_->Play("Close");
  EXPECT_FALSE(animation_->IsPlaying("Open"));
  h_.Frames(5);
  // Five frames finish the 0.5 s clip, while x stays where two frames of Open left it.
  EXPECT_NEAR(IconY(), 0.0f, 1e-4);
  EXPECT_NEAR(X(), 0.2f, 1e-4);
  EXPECT_FALSE(animation_->Play("Missing"));
  EXPECT_TRUE(
      h_.log().Contains(LogType::Warning, "The animation state Missing could not be played"));
}

// Each mode runs 1.3 s on a 1 s clip: Loop wraps to 0.3, PingPong is on its way back at 2 - 1.3 =
// 0.7, and ClampForever holds 1.
TEST_F(AnimationTest, WrapModesLoopBounceOrHold) {
  struct Case {
    ClipWrapMode mode;
    int frames;
    float x;
    bool playing;
  } cases[] = {
      {ClipWrapMode::Loop, 13, 0.3f, true},
      {ClipWrapMode::PingPong, 13, 0.7f, true},
      {ClipWrapMode::ClampForever, 13, 1.0f, true},
      {ClipWrapMode::Once, 13, 0.0f, false},  // stopped after its end; the last value stays
  };
  for (const Case& c : cases) {
    animation_->state("Open")->wrapMode = c.mode;
    // Clears the value left by the previous mode, so that it cannot satisfy this one's check.
    object_->transform().set_localPosition(Vector3::zero);
    animation_->Play("Open");
    h_.Frames(c.frames);
    if (c.mode != ClipWrapMode::Once)
      EXPECT_NEAR(X(), c.x, 1e-4) << static_cast<int>(c.mode);
    else
      EXPECT_NEAR(X(), 1.0f, 1e-4);
    EXPECT_EQ(animation_->IsPlaying("Open"), c.playing) << static_cast<int>(c.mode);
    // Three of the modes are still playing here, and Play does not rewind a state that already
    // plays.
    animation_->Stop();
  }
}

TEST_F(AnimationTest, BlendMixesWithTheCurrentValueAndCrossFadeStopsTheOld) {
  object_->transform().set_localPosition({10, 0, 0});
  // Open is held at its end, so that later only the cross-fade can stop it.
  animation_->state("Open")->wrapMode = ClipWrapMode::ClampForever;
  animation_->Blend("Open", 0.5f, 0.0f);
  h_.Frames(10);  // curve at 1, weight 0.5: half of the value it had
  // The object's own 10 fills the half of the weight that the curve leaves: 10 * 0.5 + 1 * 0.5 =
  // 5.5.
  EXPECT_NEAR(X(), 10.0f * 0.5f + 0.5f, 1e-3);
  animation_->Play("Open");
  animation_->state("Close")->wrapMode = ClipWrapMode::ClampForever;
  animation_->CrossFade("Close", 0.4f);
  // Two frames are 0.2 s of the 0.4 s fade, so both weights stand halfway.
  h_.Frames(2);
  EXPECT_TRUE(animation_->IsPlaying("Open"));
  EXPECT_NEAR(animation_->state("Open")->weight(), 0.5f, 1e-4);
  EXPECT_NEAR(animation_->state("Close")->weight(), 0.5f, 1e-4);
  h_.Frames(2);
  EXPECT_FALSE(animation_->IsPlaying("Open"));
  EXPECT_EQ(animation_->state("Close")->weight(), 1.0f);
}

TEST_F(AnimationTest, EventsReachTheObjectInOrderAcrossLoops) {
  auto& log = object_->AddComponent<EventLog>();
  // Added out of time order on purpose; the clip sorts them.
  rise_.AddEvent({0.55f, "OnHit", 2});
  rise_.AddEvent({0.0f, "OnHit", 1});
  rise_.AddEvent({1.0f, "OnDone", {}});
  animation_->state("Open")->wrapMode = ClipWrapMode::Loop;
  animation_->Play("Open");
  // 0.55 s is first passed in frame 6 (0.6 s) and again in frame 16 (1.6 s). Frame 10 crosses the
  // loop point, so the event at the end must come before the one at the start of the next round.
  h_.Frames(16);
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"hit 1 at frame 1", "hit 2 at frame 6", "done at frame 10",
                                      "hit 1 at frame 10", "hit 2 at frame 16"}));
}

TEST_F(AnimationTest, PopupClipsAreResourcesThatPlayToTheirEnd) {
  Resources::Reset();
  RegisterPopupClips();
  auto* open = Resources::Load<AnimationClip>("AnimationClip/Anim_Popup_Default_Open");
  ASSERT_NE(open, nullptr);
  EXPECT_FLOAT_EQ(open->length(), 0.25f);
  EXPECT_NE(Resources::Load<AnimationClip>("AnimationClip/Anim_Popup_Soft_Close"), nullptr);
  EXPECT_EQ(Resources::Load<AnimationClip>("AnimationClip/Anim_Popup_None_Open"), nullptr);
  // Replaces the fixture's state of the same name.
  animation_->AddClip(open, "Open");
  bool done = false;
  animation_->Play("Open", [&] { done = true; });
  EXPECT_TRUE(h_.RunUntil([&] { return done; }, 10, "open clip finished"));
  // 0.25 s at 0.1 s a frame ends within the third frame.
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_EQ(object_->transform().localScale().x, 1.0f);
  // A copy of the object has the clips and plays nothing.
  GameObject& copy = Instantiate(*object_);
  Animation* copied = copy.GetComponent<Animation>();
  // The copy refers to the same clip object, not to a duplicate.
  EXPECT_EQ(copied->GetClip("Open"), open);
  EXPECT_FALSE(copied->isPlaying());
  Resources::Reset();
}

}  // namespace
}  // namespace engine
