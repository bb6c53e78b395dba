// The tween's argument table and its cycle: play, delays, progress, completion, loops, callbacks,
// stop, dispose and pause, stepped frame by frame on a manual clock of a quarter second a frame.
#include "framework/media/tween/FlitterMini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

using engine::Vector3;
using Events = std::vector<std::string>;

// Tests call Update by hand after moving the manual clock, so a list of x values reads as one
// entry per step. A step writes the progress reached so far and then advances it, which is why a
// pass of one second at a quarter second a frame takes five steps: 0, 1, 2, 3 and the exact end 4.
class FlitterMiniTest : public ::testing::Test {
 protected:
  // The time scale is static and outlives the fixture, so it is put back here even when a test
  // fails halfway; otherwise the next test could start with time stopped. The body runs before the
  // members go, while the harness still exists.
  ~FlitterMiniTest() override { engine::Time::set_timeScale(1.0f); }

  // A move along x from 0 to 4 over one second, with extra arguments.
  std::shared_ptr<FlitterMini> MoveX(std::initializer_list<FlitterMini::Value> extra = {}) {
    // Extra arguments come as key and value pairs, with string keys, and an odd count would walk
    // past the end of the list. Set replaces a key that is already there, so a test can pass
    // "time" to override the one second given here.
    auto args = FlitterMini::Hash({"position", Vector3(4, 0, 0), "time", 1.0f});
    for (auto it = extra.begin(); it != extra.end(); it += 2)
      args->Set(*it->Get<std::string>(), *(it + 1));
    auto tween = FlitterMini::MoveTo(target, args);
    Record(*tween);
    return tween;
  }
  // The callbacks hold the fixture's this and write to its one event list, so a test that records
  // two tweens has to clear the list between them.
  void Record(FlitterMini& tween) {
    tween.SetCallback([this](FlitterMini&) { events.push_back("start"); },
                      [this](FlitterMini&, const FlitterMini::Value& v) {
                        // The value must be a float for this read to work. The text is cut to four
                        // characters, so 0.5 is printed as 0.500000 and recorded as "update 0.50".
                        events.push_back("update " + std::to_string(*v.Get<float>()).substr(0, 4));
                      },
                      [this](FlitterMini&) { events.push_back("complete"); });
  }
  float X() const { return target.transform().localPosition().x; }
  // One frame, then one step; returns x after the step.
  float Step(FlitterMini& tween) {
    // The clock moves before the step, so the first step after Play already sees a quarter second
    // of elapsed time and still writes the start value.
    h.Frames(1);
    tween.Update();
    return X();
  }
  std::vector<float> Steps(FlitterMini& tween, int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) xs.push_back(Step(tween));
    return xs;
  }

  // Members are built in the order declared, so the harness is up before the target object is
  // created and is destroyed after the event list.
  engine::testing::Harness h{{.dt = 0.25f}};
  engine::GameObject& target = engine::GameObject::Create("Target");
  Events events;
};

// ---- The argument table ----

TEST_F(FlitterMiniTest, HashPairsKeysWithValuesAndRefusesAnOddCount) {
  auto args = FlitterMini::Hash({"time", 2.0f, "name", "pulse"});
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->size(), 2u);
  // An odd count is reported through the log and a null table, while a repeated key or a key that
  // is not a string throws. Callers have to handle both ways of failing.
  EXPECT_EQ(FlitterMini::Hash({"time", 2.0f, "name"}), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error,
                               "Tween Error: Hash requires an even number of arguments!"));
  EXPECT_THROW(FlitterMini::Hash({"time", 1.0f, "time", 2.0f}), std::invalid_argument);
  EXPECT_THROW(FlitterMini::Hash({1.0f, 2.0f}), FlitterMiniArgs::TypeError);
  // AddArgument covers both cases: "time" exists and changes from 2 to 3, "delay" does not and is
  // added.
  FlitterMini::AddArgument(args, "time", 3.0f);
  FlitterMini::AddArgument(args, "delay", 0.5f);
  EXPECT_EQ(args->GetFloat("time"), 3.0f);
  EXPECT_EQ(args->GetFloat("delay"), 0.5f);
}

// A write that remembers where its key was must still land on that key when the hint is stale:
// past the end, on another key, or before the key was there at all.
TEST_F(FlitterMiniTest, AHintedWriteLandsOnItsKeyWhateverTheHintSays) {
  auto args = FlitterMini::Hash({"time", 1.0f, "delay", 0.5f});
  std::size_t hint = 7;
  args->Set("value", 2.0f, hint);
  EXPECT_EQ(args->size(), 3u);
  EXPECT_EQ(args->GetFloat("value"), 2.0f);
  // The write repairs the hint. The two keys present held places 0 and 1, so "value" was appended
  // at 2, and the next write can go straight there.
  EXPECT_EQ(hint, 2u);
  args->Set("value", 3.0f, hint);
  EXPECT_EQ(args->GetFloat("value"), 3.0f);
  hint = 0;  // on "time"
  args->Set("value", 4.0f, hint);
  EXPECT_EQ(args->GetFloat("time"), 1.0f);
  EXPECT_EQ(args->GetFloat("delay"), 0.5f);
  EXPECT_EQ(args->GetFloat("value"), 4.0f);
  EXPECT_EQ(args->size(), 3u);
}

// Cleaning returns a second table with lowered keys, so lookups by lower case name work however
// the caller wrote them. The int 2 and the double 0.5 both become floats, the one number type read
// afterwards.
TEST_F(FlitterMiniTest, CleanArgsLowersKeysAndMakesNumbersFloats) {
  auto args = FlitterMini::Hash({"Time", 2, "EaseType", "linear", "Delay", 0.5});
  auto clean = FlitterMini::CleanArgs(args);
  ASSERT_TRUE(clean->Contains("time"));
  EXPECT_TRUE(clean->Find("time")->Is<float>());
  EXPECT_TRUE(clean->Find("delay")->Is<float>());
  EXPECT_TRUE(clean->Contains("easetype"));
  EXPECT_FALSE(clean->Contains("Time"));
  // The caller's table has its numbers changed in place but keeps its keys.
  EXPECT_TRUE(args->Find("Time")->Is<float>());
  // These keys are distinct as written and collide only once lowered, which is refused instead of
  // letting one value win.
  EXPECT_THROW(FlitterMini::CleanArgs(FlitterMini::Hash({"time", 1.0f, "TIME", 2.0f})),
               std::invalid_argument);
}

// An id is generated when the arguments hold none, and one that is given is kept. "CustomId" in
// mixed case still reaches customId, since the keys are lowered first.
TEST_F(FlitterMiniTest, LaunchGivesEachTweenAnIdAndTheTarget) {
  std::set<std::string> ids;
  for (int i = 0; i < 20; ++i) {
    auto tween = FlitterMini::MoveTo(target, Vector3::one, 1.0f);
    EXPECT_EQ(tween->id.size(), 36u);
    EXPECT_EQ(tween->id[8], '-');
    ids.insert(tween->id);
    EXPECT_TRUE(tween->TweenArguments()->Contains("target"));
  }
  EXPECT_EQ(ids.size(), 20u);
  auto named = FlitterMini::MoveTo(
      target, FlitterMini::Hash({"id", "fixed", "CustomId", "MoveTo", "name", "n"}));
  EXPECT_EQ(named->id, "fixed");
  EXPECT_EQ(named->customId, "MoveTo");
  EXPECT_EQ(named->name, "n");
  EXPECT_EQ(named->regist, "MoveTo");
  EXPECT_EQ(named->type, "move");
  EXPECT_EQ(named->method, "to");
  EXPECT_EQ(named->TargetObject(), &target);
}

// ---- Progress, completion and callbacks ----

TEST_F(FlitterMiniTest, APassWritesEachStepsProgressThenTheExactEnd) {
  auto tween = MoveX();
  tween->Play();
  EXPECT_EQ(Steps(*tween, 4), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_TRUE(tween->isRunning);
  EXPECT_EQ(Step(*tween), 4.0f);
  EXPECT_FALSE(tween->isRunning);
  // Record also installs an update callback, but a move reports no updates; only start and
  // complete arrive.
  EXPECT_EQ(events, (Events{"start", "complete"}));
  // Finished: further steps change nothing.
  target.transform().set_localPosition(Vector3::zero);
  EXPECT_EQ(Step(*tween), 0.0f);
}

// The ints and the double in the table arrive as floats. Half a second is two frames, so the steps
// report 0, 0.5 and then 1, the last one in the same step as complete.
TEST_F(FlitterMiniTest, ValueTweensReportEveryStepAndTheEnd) {
  auto tween = FlitterMini::ValueTo(target, FlitterMini::Hash({"from", 0, "to", 1, "time", 0.5}));
  Record(*tween);
  tween->Play();
  Steps(*tween, 3);
  EXPECT_EQ(events, (Events{"start", "update 0.00", "update 0.50", "update 1.00", "complete"}));
}

TEST_F(FlitterMiniTest, StartValuesAreCapturedWhenTheDelayRunsOut) {
  auto tween = MoveX({"delay", 0.5f});
  target.transform().set_localPosition({-8, 0, 0});
  tween->Play();
  // A tween that waits out its delay already counts as running, although start has not been
  // called.
  EXPECT_TRUE(tween->isRunning);
  EXPECT_TRUE(events.empty());
  Step(*tween);
  EXPECT_TRUE(events.empty());
  target.transform().set_localPosition({-4, 0, 0});
  // The delay runs out in this step, which starts and writes the start value.
  EXPECT_EQ(Step(*tween), -4.0f);
  EXPECT_EQ(events, (Events{"start"}));
  // The pass runs from -4, where the object stood when the delay ended, and not from -8, where it
  // stood at Play. The 8 units to the end give 2 a step.
  EXPECT_EQ(Steps(*tween, 4), (std::vector<float>{-2, 0, 2, 4}));
  EXPECT_EQ(events, (Events{"start", "complete"}));
}

TEST_F(FlitterMiniTest, PlayOnARunningTweenChangesNothingAndReplayCapturesAfresh) {
  auto tween = MoveX();
  tween->Play();
  Steps(*tween, 2);
  tween->Play();
  // Two steps have brought the progress to 0.5, so x is 2 here. A Play that restarted the running
  // tween would give 0.
  EXPECT_EQ(Step(*tween), 2.0f);
  Steps(*tween, 2);
  EXPECT_FALSE(tween->isRunning);
  // The table is read again: a changed end and the object's new place.
  FlitterMini::AddArgument(tween->TweenArguments(), "position", Vector3(10, 0, 0));
  target.transform().set_localPosition({6, 0, 0});
  tween->Play();
  EXPECT_EQ(Steps(*tween, 5), (std::vector<float>{6, 7, 8, 9, 10}));
}

// ---- Loops ----

TEST_F(FlitterMiniTest, PingPongWithACountMakesThreePassesAndCompletesOnce) {
  auto tween = MoveX({"looptype", "pingPong", "loopcount", 2});
  tween->Play();
  // The loop count is the number of passes after the first, so 2 gives three passes of five steps.
  // A pass that turns around starts on the value the last one ended on, hence the doubled 4 and 0.
  EXPECT_EQ(Steps(*tween, 15), (std::vector<float>{0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(events, (Events{"start", "start", "start", "complete"}));
  EXPECT_FALSE(tween->isRunning);
}

TEST_F(FlitterMiniTest, AnEndlessLoopSnapsBackToTheStartEachPass) {
  auto tween = MoveX({"looptype", FlitterMini::LoopType::loop});
  tween->Play();
  // The fifth step of a pass shows 0 and not 4, because the step that completes a pass with
  // another to follow already snaps back to the start value.
  EXPECT_EQ(Steps(*tween, 15), (std::vector<float>{0, 1, 2, 3, 0, 0, 1, 2, 3, 0, 0, 1, 2, 3, 0}));
  // One start comes from Play and one from each of the steps 5, 10 and 15, which complete a pass
  // and begin the next.
  EXPECT_EQ(events, (Events{"start", "start", "start", "start"}));
  EXPECT_TRUE(tween->isRunning);
}

TEST_F(FlitterMiniTest, ALoopDelayHoldsTheNextPassAndItsStart) {
  auto tween = MoveX({"looptype", "loop", "loopcount", 1, "loopdelay", 0.5f});
  tween->Play();
  Steps(*tween, 5);  // the first pass, then half of the loop delay in the completing step
  EXPECT_EQ(events, (Events{"start"}));
  EXPECT_EQ(Step(*tween), 0.0f);  // the delay runs out: start, and the first step of the pass
  EXPECT_EQ(events, (Events{"start", "start"}));
  // The final pass ends on 4: the snap back to the start happens only when another pass follows.
  EXPECT_EQ(Steps(*tween, 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(events, (Events{"start", "start", "complete"}));
}

// ---- Time ----

TEST_F(FlitterMiniTest, TimeScaleZeroPausesScaledTweens) {
  auto tween = MoveX();
  tween->Play();
  Steps(*tween, 2);
  engine::Time::set_timeScale(0.0f);
  // Each step writes the progress reached, which no longer grows.
  EXPECT_EQ(Steps(*tween, 3), (std::vector<float>{2, 2, 2}));
  engine::Time::set_timeScale(1.0f);
  EXPECT_EQ(Steps(*tween, 3), (std::vector<float>{2, 3, 4}));
}

// Only the progress of a pass runs on real time. Delays count scaled time, so with the scale at
// zero a delay of a single frame is still waiting after eight.
TEST_F(FlitterMiniTest, IgnoringTheTimeScaleAdvancesOnRealTimeButDelaysStillWait) {
  engine::Time::set_timeScale(0.0f);
  auto tween = MoveX({"ignoretimescale", true});
  tween->Play();
  EXPECT_EQ(Steps(*tween, 5), (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(events, (Events{"start", "complete"}));
  events.clear();
  auto delayed = MoveX({"ignoretimescale", true, "delay", 0.25f});
  delayed->Play();
  Steps(*delayed, 8);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(delayed->isRunning);
}

TEST_F(FlitterMiniTest, ARealTimePassAfterADelayTakesItsWholeTime) {
  auto tween = MoveX({"ignoretimescale", true, "delay", 0.5f});
  tween->Play();
  // The first step waits, and the second ends the delay and writes the start value. Real time is
  // counted from there: counted from Play, the half second of delay would be taken off the pass
  // and x would jump ahead.
  EXPECT_EQ(Steps(*tween, 7), (std::vector<float>{0, 0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(events, (Events{"start", "complete"}));
}

TEST_F(FlitterMiniTest, APassWithoutDurationEndsOnItsEndValueEvenWithTimeStopped) {
  engine::Time::set_timeScale(0.0f);
  auto tween = MoveX({"time", 0.0f});
  tween->Play();
  // Even a pass of no length takes two steps, one on the start value and one on the end.
  EXPECT_EQ(Steps(*tween, 2), (std::vector<float>{0, 4}));
  EXPECT_EQ(events, (Events{"start", "complete"}));
}

TEST_F(FlitterMiniTest, ANegativeDelayStartsAtOnce) {
  auto tween = MoveX({"delay", -1.0f});
  tween->Play();
  // No step has run yet, so start was called inside Play itself, as for a tween without a delay.
  EXPECT_EQ(events, (Events{"start"}));
  EXPECT_EQ(Steps(*tween, 2), (std::vector<float>{0, 1}));
}

// ---- Reading the table ----

TEST_F(FlitterMiniTest, EaseAndLoopNamesAreReadIgnoringCase) {
  auto tween = MoveX({"easetype", "EASEOUTBACK", "looptype", "PINGPONG"});
  tween->Play();
  EXPECT_EQ(tween->easeType, FlitterMini::EaseType::easeOutBack);
  EXPECT_EQ(tween->loopType, FlitterMini::LoopType::pingPong);
  EXPECT_EQ(h.log().Count(engine::LogType::Warning), 0);
}

TEST_F(FlitterMiniTest, UnreadableEnumerationsWarnAndUseTheDefault) {
  struct Case {
    const char* key;
    FlitterMini::Value value;
    const char* warning;
  };
  // 27 is the number of easeOutBack, but the table turns numbers into floats and a float is not
  // taken as an enumeration value. An easing has to be given by name or as the enumeration type.
  const Case cases[] = {
      {"easetype", "easeSideways", "Flitter: Unsupported easeType supplied! Default will be used."},
      {"easetype", 27,
       "Flitter: Unsupported easeType supplied! Default will be used."},  // became a float
      {"looptype", "twice", "Flitter: Unsupported loopType supplied! Default will be used."},
      {"space", "Galaxy", "Flitter: Unsupported space supplied! Default will be used."},
  };
  for (const Case& c : cases) {
    // The log is cleared for each case, or a warning left by an earlier one would satisfy the
    // check.
    h.log().Clear();
    auto tween = MoveX({c.key, c.value, "loopcount", 3});
    tween->Play();
    EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, c.warning)) << c.key;
    EXPECT_EQ(tween->easeType, FlitterMini::EaseType::linear);
    EXPECT_EQ(tween->loopType, FlitterMini::LoopType::none);
    tween->Stop();
  }
}

// A bad enumeration only warns, but text where a number is needed throws out of Play, and the
// tween is left not running.
TEST_F(FlitterMiniTest, AValueOfTheWrongKindFailsThePlay) {
  auto tween = MoveX({"time", "long"});
  EXPECT_THROW(tween->Play(), FlitterMiniArgs::TypeError);
  EXPECT_FALSE(tween->isRunning);
}

// ---- Stop, dispose, pause, reset ----

TEST_F(FlitterMiniTest, StopAppliesTheEndAndCompletes) {
  auto tween = MoveX({"looptype", "pingPong", "loopcount", 3});
  tween->Play();
  Steps(*tween, 6);  // into the backward pass
  tween->Stop();
  // The sixth step has just begun the backward pass, whose own end would be 0. Stop settles on the
  // end of the forward pass and drops the loops that remain.
  EXPECT_EQ(X(), 4.0f);
  EXPECT_FALSE(tween->isRunning);
  EXPECT_EQ(events.back(), "complete");
}

TEST_F(FlitterMiniTest, StoppingAnEndlessLoopAppliesTheEndAndRunsOn) {
  auto tween = MoveX({"looptype", "loop"});
  tween->Play();
  Steps(*tween, 2);
  tween->Stop();
  EXPECT_TRUE(tween->isRunning);
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);
  // Without the Stop these two steps would give 2 and 3. Stopping ends the current pass only, and
  // a new one begins from the start value.
  EXPECT_EQ(Steps(*tween, 2), (std::vector<float>{0, 1}));
}

TEST_F(FlitterMiniTest, DisposeCompletesAndTheTweenNeverStepsAgain) {
  auto tween = MoveX();
  tween->Play();
  Steps(*tween, 2);
  tween->Dispose();
  EXPECT_EQ(events, (Events{"start", "complete"}));
  // Unlike Stop, Dispose calls complete without moving the object to the end: x stays at 1, as the
  // last step left it. The mark it sets is not lifted by a later Play.
  EXPECT_EQ(Steps(*tween, 3), (std::vector<float>{1, 1, 1}));
  tween->Play();  // still marked
  EXPECT_EQ(Step(*tween), 1.0f);
}

TEST_F(FlitterMiniTest, PauseFreezesProgressAndDelays) {
  auto tween = MoveX({"delay", 0.25f});
  tween->Play();
  tween->Pause(true);
  Steps(*tween, 3);
  EXPECT_TRUE(events.empty());
  tween->Pause(false);
  // The paused frames took nothing off the delay. The first step after the pause uses up the
  // quarter second and writes the start, and the second moves on.
  EXPECT_EQ(Steps(*tween, 2), (std::vector<float>{0, 1}));
}

TEST_F(FlitterMiniTest, ResetReturnsToTheFirstPass) {
  auto tween = MoveX({"looptype", "pingPong", "loopcount", 1});
  tween->Play();
  Steps(*tween, 7);  // backward
  tween->Reset();
  // The seven steps were 0, 1, 2, 3, 4, 4, 3, so without the reset the next would be 2 and 1. The
  // tween goes on running without another Play.
  EXPECT_EQ(Steps(*tween, 2), (std::vector<float>{0, 1}));
}

TEST_F(FlitterMiniTest, RunningInfoNamesTheProgress) {
  auto tween = MoveX();
  tween->Play();
  Steps(*tween, 2);
  std::string info = tween->GetRunningInfo();
  // Searching backward from position 0 tests that the text begins with this. The time is already
  // 0.5 while x is still 1, since a step advances the progress after writing.
  EXPECT_EQ(info.rfind("RUNNING time:0.5/1 percent:0.5 delay:0 loopCount:0\n Vector3:", 0), 0u)
      << info;
  EXPECT_NE(info.find("(4.00, 0.00, 0.00),"), std::string::npos) << info;
}

}  // namespace
