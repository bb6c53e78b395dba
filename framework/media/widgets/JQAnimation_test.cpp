// The timing of one JQ animation as the driver's pump steps it on a fixed frame time: delays,
// passes, loops with their repeat counts, ping-pong with a repeat delay, restart on repeat, pauses;
// and the driver: its pools, its pump, stopping with and without the final state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "framework/media/widgets/AnimatePosition.h"
#include "framework/media/widgets/AnimateScale.h"
#include "framework/media/widgets/JQAnimator.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

// Records what the base timing asks of a concrete animation.
class Probe : public JQAnimation {
 public:
  Probe() : JQAnimation(ANIM_TYPE::Translate) {}
  bool Start(GameObject*, AnimParams&) override { return false; }
  void DoAnim() override { times.push_back(timeElapsed); }
  engine::Object* GetSubject() const override { return nullptr; }
  void LoopReset() override { ++loopResets; }
  void WaitDone() override { ++waitDones; }
  void _end() override {
    ++ends;
    JQAnimation::_end();
  }

  void Run(float newDuration, float delay) {
    SetTiming(
        newDuration, delay, [this](JQAnimation&) { ++starts; },
        [this](JQAnimation&) { ++completions; });
    StartCommon();
    JQAnimator::AddAnimation(*this);
  }

  std::vector<float> times;
  int starts = 0, completions = 0, loopResets = 0, waitDones = 0, ends = 0;
};

class JQAnimationTest : public ::testing::Test {
 protected:
  // Frames until the probe stops running (at most 100); how many it took.
  int FramesToEnd() {
    for (int frames = 1; frames <= 100; ++frames) {
      h.Frames(1);
      if (!probe.running) return frames;
    }
    return -1;
  }

  Probe probe;  // declared before the harness, so that the driver lets go of it first
  engine::testing::Harness h{{.dt = 0.25f}};
};

TEST_F(JQAnimationTest, APassRunsForItsDurationAndEndsOnce) {
  probe.Run(1.0f, 0.0f);
  EXPECT_EQ(probe.starts, 1);  // no delay: the start is reported at once
  EXPECT_EQ(FramesToEnd(), 4);
  EXPECT_EQ(probe.times, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(probe.ends, 1);
  EXPECT_EQ(probe.completions, 1);
  EXPECT_EQ(JQAnimator::Count(), 0);
}

TEST_F(JQAnimationTest, TheDelayEndsOnAFrameOfItsOwnAndReportsTheStartThere) {
  probe.Run(1.0f, 0.5f);
  EXPECT_EQ(probe.starts, 0);
  h.Frames(1);
  EXPECT_EQ(probe.starts, 0);
  h.Frames(1);  // the delay runs out exactly at this frame's end
  EXPECT_EQ(probe.starts, 1);
  EXPECT_EQ(probe.waitDones, 1);
  EXPECT_TRUE(probe.times.empty());
  EXPECT_EQ(FramesToEnd(), 4);
  EXPECT_EQ(probe.times, (std::vector<float>{0.25f, 0.5f, 0.75f}));
}

TEST_F(JQAnimationTest, LoopsRunTheirRepeatCountInPassesInAll) {
  struct Case {
    int repeatCount;
    bool restartOnRepeat;
    int frames;
    std::vector<float> times;
  };
  // A repeat count of N gives N passes (the count of passes, not of repeats after the first).
  const Case cases[] = {
      {1, false, 4, {0.25f, 0.5f, 0.75f}},
      {2, false, 8, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f}},
      {2, true, 8, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f}},
      {3, false, 12, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.repeatCount << (c.restartOnRepeat ? " restarting" : ""));
    probe.times.clear();
    probe.starts = probe.loopResets = 0;
    probe.pingPong = false;
    probe.repeatCount = c.repeatCount;
    probe.restartOnRepeat = c.restartOnRepeat;
    probe.Run(-1.0f, 0.0f);
    EXPECT_EQ(FramesToEnd(), c.frames);
    EXPECT_EQ(probe.times, c.times);
    EXPECT_EQ(probe.starts, c.repeatCount);  // one start report per pass
    EXPECT_EQ(probe.loopResets, c.repeatCount - 1);
  }
}

TEST_F(JQAnimationTest, AnEndlessLoopNeverEnds) {
  probe.pingPong = false;
  probe.repeatCount = 0;
  probe.Run(-0.5f, 0.0f);
  h.Frames(40);
  EXPECT_TRUE(probe.running);
  EXPECT_EQ(probe.ends, 0);
  EXPECT_EQ(probe.loopResets, 20);
}

TEST_F(JQAnimationTest, PingPongGoesForwardThenBackThenWaitsItsRepeatDelay) {
  probe.pingPong = true;
  probe.repeatCount = 0;
  probe.repeatDelay = 0.5f;
  probe.Run(-1.0f, 0.0f);
  h.Frames(15);
  const std::vector<float> expected = {0.25f,
                                       0.5f,
                                       0.75f,
                                       1.0f,  // forward, turning at the end
                                       0.75f,
                                       0.5f,
                                       0.25f,
                                       0.0f,
                                       -0.25f,  // backward, turning below 0
                                       /* two frames of repeat delay */ 0.0f,
                                       0.25f,
                                       0.5f,
                                       0.75f};
  EXPECT_EQ(probe.times, expected);
  EXPECT_EQ(probe.starts, 2);  // at the start, and when the repeat delay ran out
  EXPECT_EQ(probe.waitDones, 1);
  EXPECT_EQ(probe.loopResets, 0);  // ping-pong turns round instead
}

TEST_F(JQAnimationTest, PingPongCountsEachWayAsAPass) {
  probe.pingPong = true;
  probe.repeatCount = 2;
  probe.Run(-1.0f, 0.0f);
  EXPECT_EQ(FramesToEnd(), 9);  // forward four frames, back five (it turns below 0)
  EXPECT_EQ(probe.ends, 1);
}

TEST_F(JQAnimationTest, APausedAnimationStandsStill) {
  probe.set_Paused(true);  // not running yet: ignored
  EXPECT_FALSE(probe.Paused());
  probe.Run(1.0f, 0.0f);
  h.Frames(1);
  probe.set_Paused(true);
  h.Frames(5);
  EXPECT_EQ(probe.times, (std::vector<float>{0.25f}));
  probe.set_Paused(false);
  EXPECT_EQ(FramesToEnd(), 3);
}

// ---- The driver ----

class JQAnimatorTest : public ::testing::Test {
 protected:
  engine::testing::Harness h{{.dt = 0.25f}};
  GameObject& target = GameObject::Create("Target");
};

TEST_F(JQAnimatorTest, TheDriverIsMadeOnFirstUseAndSurvivesSceneLoads) {
  EXPECT_FALSE(JQAnimator::Exists());
  JQAnimator& driver = JQAnimator::instance();
  EXPECT_TRUE(JQAnimator::Exists());
  EXPECT_EQ(&JQAnimator::instance(), &driver);
  EXPECT_EQ(driver.gameObject().name(), "JQAnimator");
  EXPECT_TRUE(driver.gameObject().keptAcrossLoads());
}

TEST_F(JQAnimatorTest, FinishedAnimationsGoBackToTheirPoolAndAreReused) {
  auto* first = AnimateScale::Do(target, ANIM_MODE::To, Vector3(2, 2, 2), nullptr, 0.5f, 0.0f);
  EXPECT_EQ(JQAnimator::Count(), 1);
  h.Frames(2);
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_EQ(target.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(first->completedDelegate, nullptr);
  EXPECT_EQ(first->duration, 0.5f);  // the pool keeps what the starters set
  auto* second = AnimateScale::Do(target, ANIM_MODE::To, Vector3(1, 1, 1), nullptr, 0.5f, 0.0f);
  EXPECT_EQ(second, first);
  auto* other = AnimateScale::Do(target, ANIM_MODE::To, Vector3(1, 1, 1), nullptr, 0.5f, 0.0f);
  EXPECT_NE(other, first);  // the pool was empty
  EXPECT_EQ(JQAnimator::GetAnimation(ANIM_TYPE::__FadeText), nullptr);
  EXPECT_EQ(JQAnimator::CreateNewAnimation(static_cast<ANIM_TYPE>(28)), nullptr);
}

TEST_F(JQAnimatorTest, OnlyTheDriversOwnAnimationsEnterItsPools) {
  {
    Probe probe;
    probe.Run(0.25f, 0.0f);
    h.Frames(1);
    EXPECT_FALSE(probe.running);
  }
  JQAnimation* taken = JQAnimator::GetAnimation(ANIM_TYPE::Translate);
  EXPECT_NE(dynamic_cast<AnimatePosition*>(taken), nullptr);
}

TEST_F(JQAnimatorTest, ThePumpKeepsRunningAndStepsNewAnimationsFromTheNextFrame) {
  AnimateScale::Do(target, ANIM_MODE::FromTo, Vector3(0, 0, 0), Vector3(1, 1, 1), nullptr, 1.0f,
                   0.0f);
  h.Frames(6);
  EXPECT_EQ(JQAnimator::Count(), 0);
  AnimateScale::Do(target, ANIM_MODE::FromTo, Vector3(0, 0, 0), Vector3(1, 1, 1), nullptr, 1.0f,
                   0.0f);
  h.Frames(1);
  EXPECT_FLOAT_EQ(target.transform().localScale().x, 0.25f);
}

TEST_F(JQAnimatorTest, StoppingAppliesTheFinalStateOnlyWhenEnding) {
  GameObject& other = GameObject::Create("Other");
  auto* ended = AnimatePosition::Do(target, ANIM_MODE::FromTo, Vector3(0, 0, 0), Vector3(8, 0, 0),
                                    nullptr, 1.0f, 0.0f);
  auto* stopped = AnimatePosition::Do(other, ANIM_MODE::FromTo, Vector3(0, 0, 0), Vector3(8, 0, 0),
                                      nullptr, 1.0f, 0.0f);
  int completions = 0;
  ended->completedDelegate = [&](JQAnimation&) { ++completions; };
  h.Frames(1);
  JQAnimator::StopAnimation(*ended, true);
  JQAnimator::Stop(&other, false);
  EXPECT_EQ(target.transform().localPosition().x, 8.0f);
  EXPECT_EQ(other.transform().localPosition().x, 2.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ended->running);
  EXPECT_FALSE(stopped->running);
  EXPECT_EQ(JQAnimator::Count(), 0);
  JQAnimator::StopAnimation(*ended, true);  // not running: nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(JQAnimatorTest, StopBySubjectLeavesOtherSubjectsRunning) {
  GameObject& other = GameObject::Create("Other");
  AnimateScale::Do(target, ANIM_MODE::To, Vector3(2, 2, 2), nullptr, 1.0f, 0.0f);
  AnimatePosition::Do(target, ANIM_MODE::To, Vector3(5, 0, 0), nullptr, 1.0f, 0.0f);
  auto* kept = AnimateScale::Do(other, ANIM_MODE::To, Vector3(2, 2, 2), nullptr, 1.0f, 0.0f);
  JQAnimator::Stop(&target, true);
  EXPECT_EQ(JQAnimator::Count(), 1);
  EXPECT_TRUE(kept->running);
  EXPECT_EQ(target.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(target.transform().localPosition(), Vector3(5, 0, 0));
}

TEST_F(JQAnimatorTest, AnAnimationWhoseSubjectGoesAwayStopsWithoutItsEndState) {
  auto* anim = AnimateScale::Do(target, ANIM_MODE::To, Vector3(2, 2, 2), nullptr, 1.0f, 0.0f);
  int completions = 0;
  anim->completedDelegate = [&](JQAnimation&) { ++completions; };
  h.Frames(1);
  engine::Destroy(target);
  h.Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(JQAnimator::Count(), 0);
}

}  // namespace
