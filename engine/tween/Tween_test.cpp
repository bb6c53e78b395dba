/*
 * Drives tweens through a harness whose frames last 0.1 s and checks values, callback order and
 * lifetime after each batch of frames. Most tests build tweens on local variables, step the
 * harness, then compare with numbers worked out from elapsed time over duration. The tweens live
 * in static state, so the fixture empties it after every test. The ease tests at the end need no
 * frames and call the curves directly.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Starts a tween from its Update, once.
class Starter : public Behaviour {
 public:
  float value = 0.0f;
  bool started = false;

 protected:
  void Update() override {
    if (started) return;
    started = true;
    Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // Tweens still alive here hold references to the test's locals, which are already gone, so they
  // are dropped before anything can step them again.
  ~TweenTest() override { Tweens::Reset(); }

  Tweener<float>& Value(float& v, float end, float duration) {
    return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }

  // Ten frames make one second, so a frame count divided by ten is the elapsed time in the sums
  // below.
  testing::Harness h_{{.dt = 0.1f}};
};

// The delay uses up exactly two frames, so frame 2 starts the tween at progress 0. Two more frames
// give 0.2 of 0.5 s, progress 0.4, so 4 + 6 * 0.4 = 6.4; three more reach the end.
TEST_F(TweenTest, ATweenStartsAfterItsDelayFromTheValueThenAndRunsItsDuration) {
  float v = 0.0f;
  std::vector<std::string> calls;
  auto& t = Value(v, 10.0f, 0.5f);
  t.SetDelay(0.2f).SetEase(Ease::Linear);
  t.OnStart([&] { calls.push_back("start " + std::to_string(static_cast<int>(v))); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  // The automatic kill destroys the tween, which would leave a plain reference dangling; the Ref
  // turns null instead.
  Ref<Tween> held(t);
  h_.Frames(1);
  v = 4.0f;  // the start value is taken when the delay is over
  h_.Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"start 4"});
  EXPECT_FLOAT_EQ(v, 4.0f);
  h_.Frames(2);
  EXPECT_NEAR(v, 4.0f + 6.0f * 0.4f, 1e-4);
  h_.Frames(3);
  EXPECT_FLOAT_EQ(v, 10.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start 4", "complete", "kill"}));
  EXPECT_EQ(held, nullptr);
}

// At double speed three frames count as 0.6 of 0.8 s, so fast is 0.75 against 0.375. After the
// change to 1 both gain 0.125 in a frame: the new scale affects later steps and leaves earlier
// progress alone.
TEST_F(TweenTest, ATweensOwnTimeScaleSpeedsItUpAndCanBeChangedWhileItRuns) {
  float fast = 0.0f, plain = 0.0f;
  auto& f = Value(fast, 1.0f, 0.8f);
  f.SetEase(Ease::Linear);
  f.SetTimeScale(2);
  Value(plain, 1.0f, 0.8f).SetEase(Ease::Linear);
  Ref<Tween> held(f);
  h_.Frames(3);
  ASSERT_GT(plain, 0.0f);
  EXPECT_NEAR(fast, 2 * plain, 1e-4);
  held->SetTimeScale(1);
  const float fastBefore = fast, plainBefore = plain;
  h_.Frames(1);
  EXPECT_NEAR(fast - fastBefore, plain - plainBefore, 1e-4);
  held->SetTimeScale(-3);
  EXPECT_EQ(held->timeScale(), 0.0f) << "never backwards";
}

// The tween's creation stamp equals the frame it was made in, so Tweens::Update passes over it
// once. Frame 2 then gives 0.1 of 0.2 s, hence 0.5, and frame 3 the end.
TEST_F(TweenTest, ATweenMadeDuringAFrameTakesItsFirstStepInTheNext) {
  auto& starter = GameObject::Create("Starter").AddComponent<Starter>();
  h_.Frames(1);
  EXPECT_TRUE(starter.started);
  EXPECT_EQ(starter.value, 0.0f);
  h_.Frames(1);
  EXPECT_NEAR(starter.value, 0.5f, 1e-4);
  h_.Frames(1);
  EXPECT_EQ(starter.value, 1.0f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesGoOn) {
  float scaled = 0.0f, unscaled = 0.0f;
  Value(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
  Value(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
  Time::set_timeScale(0.0f);
  h_.Frames(5);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
  Time::set_timeScale(1.0f);
}

// After 0.7 s both linear tweens are 0.2 s into their second leg, progress 0.4: restarting gives
// 0.4, running back gives 1 - 0.4 = 0.6. By 2 s these two have finished, so the endless blink
// alone still counts as active.
TEST_F(TweenTest, LoopsRestartOrPingPongWithACallbackAtEachLegsEnd) {
  float restart = 0.0f;
  int restartLegs = 0;
  Value(restart, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnLoopComplete([&] {
    ++restartLegs;
  });
  // The finger blink: a value from 0 to 0 over 0.5 s, ping-pong for ever, a call after every leg.
  float blink = 0.0f;
  std::vector<int> legFrames;
  Value(blink, 0.0f, 0.5f).SetLoops(-1, LoopType::PingPong).OnLoopComplete([&] {
    legFrames.push_back(Time::frameCount());
  });
  float pingPong = 0.0f;
  Value(pingPong, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::PingPong);
  h_.Frames(7);  // 0.7 s: restart in its second loop, pingPong on its way back
  EXPECT_NEAR(restart, 0.4f, 1e-4);
  EXPECT_NEAR(pingPong, 0.6f, 1e-4);
  h_.Frames(13);
  EXPECT_EQ(restartLegs, 3);
  EXPECT_FLOAT_EQ(restart, 1.0f);
  EXPECT_FLOAT_EQ(pingPong, 0.0f);  // back at its start after the return leg
  EXPECT_EQ(legFrames, (std::vector<int>{5, 10, 15, 20}));
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// The first scale fills 0 to 0.1 s. The appended move starts there, waits 0.1 s and runs 0.5 s, so
// the sequence lasts 0.7 s.
TEST_F(TweenTest, SequencesPlaceAppendedJoinedAndInsertedTweens) {
  // The reward box: scale to 1.2 in 0.1 s; then, after 0.1 s, a move in 0.5 s joined by a scale.
  GameObject& box = GameObject::Create("Box");
  Transform& t = box.transform();
  auto position = [&t] { return t.localPosition(); };
  auto scale = [&t] { return t.localScale(); };
  Sequence& s = Tweens::CreateSequence();
  s.Append(Tweens::To<Vector3>(
               scale, [&t](Vector3 v) { t.set_localScale(v); }, Vector3(1.2f, 1.2f, 1.2f), 0.1f)
               .SetEase(Ease::Linear));
  s.Append(Tweens::To<Vector3>(
               position, [&t](Vector3 v) { t.set_localPosition(v); }, Vector3(100, 50, 0), 0.5f)
               .SetDelay(0.1f)
               .SetEase(Ease::InExpo));
  // Join shares the start of the tween appended last, not its end. The start value is read once
  // the delay is over, so this scales from the 1.2 the first tween left behind.
  s.Join(Tweens::To<Vector3>(
             scale, [&t](Vector3 v) { t.set_localScale(v); }, Vector3(0.5f, 0.5f, 0.5f), 0.5f)
             .SetDelay(0.1f)
             .SetEase(Ease::Linear));
  std::vector<std::string> calls;
  // 0.15 s falls between two frames, so the callback runs in the first frame to pass it, frame 2
  // at 0.2 s.
  s.InsertCallback(
      0.15f, [&] { calls.push_back("insert at frame " + std::to_string(Time::frameCount())); });
  s.AppendCallback([&] { calls.push_back("end at frame " + std::to_string(Time::frameCount())); });
  s.OnComplete([&] { calls.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence owns its tweens
  h_.Frames(1);
  EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4);
  h_.Frames(1);  // 0.2 s: the delay of the joined pair
  EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4);
  EXPECT_EQ(t.localPosition(), Vector3::zero);
  h_.Frames(3);  // 0.5 s: 0.3 s into the pair
  // Of the 0.5 s, 0.1 s went to the first scale and 0.1 s to the delay. That leaves 0.3 of 0.5 s,
  // progress 0.6, and a scale of 1.2 - 0.7 * 0.6 = 0.78.
  EXPECT_NEAR(t.localScale().x, 1.2f + (0.5f - 1.2f) * 0.6f, 1e-4);
  EXPECT_NEAR(t.localPosition().x, 100.0f * EaseEvaluate(Ease::InExpo, 0.6f), 1e-2);
  h_.Frames(2);
  EXPECT_EQ(t.localPosition(), Vector3(100, 50, 0));
  EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4);
  EXPECT_EQ(calls, (std::vector<std::string>{"insert at frame 2", "end at frame 7", "complete"}));
}

// With nothing appended, all three joins start at 0 and the delays alone spread them: a runs from
// 0 to 0.2 s, b from 0.1 to 0.3 s, c from 0.2 to 0.4 s. At 0.2 s a is done, b halfway and c still
// at 0.
TEST_F(TweenTest, JoinedTweensWithGrowingDelaysEndOneAfterAnother) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Sequence& s = Tweens::CreateSequence();
  s.Join(Value(a, 1.0f, 0.2f).SetEase(Ease::OutExpo));
  s.Join(Value(b, 1.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::OutExpo));
  s.Join(Value(c, 1.0f, 0.2f).SetDelay(0.2f).SetEase(Ease::OutExpo));
  Ref<Tween> held(s);
  EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
  h_.Frames(2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, EaseEvaluate(Ease::OutExpo, 0.5f), 1e-4);
  EXPECT_EQ(c, 0.0f);
  h_.Frames(2);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(held, nullptr);  // completed and killed
}

// One leg lasts 2 s, x in the first second and y in the next. The return leg mirrors the clock:
// 2.5 s shows the state of 1.5 s, so y is 0.5 again, and 3.5 s shows that of 0.5 s.
TEST_F(TweenTest, APingPongSequenceRunsBackAndRewindsItsTweens) {
  float x = 0.0f, y = 0.0f;
  Sequence& s = Tweens::CreateSequence();
  s.Append(Value(x, 1.0f, 1.0f).SetEase(Ease::Linear));
  s.Append(Value(y, 1.0f, 1.0f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::PingPong);
  int legs = 0;
  s.OnLoopComplete([&] { ++legs; });
  Ref<Tween> held(s);
  struct Step {
    int frames;
    float x, y;
  } steps[] = {{15, 1.0f, 0.5f}, {10, 1.0f, 0.5f}, {10, 0.5f, 0.0f}, {5, 0.0f, 0.0f}};
  for (const Step& step : steps) {
    h_.Frames(step.frames);
    EXPECT_NEAR(x, step.x, 1e-3) << Time::frameCount();
    EXPECT_NEAR(y, step.y, 1e-3) << Time::frameCount();
  }
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(held, nullptr);
}

// Killing with completion moves both tweens of `a` to their end values first, hence 1 and 5 after
// only 0.2 s of 1 s.
TEST_F(TweenTest, KillByTargetAndLostTargets) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  float va = 0.0f, va2 = 0.0f, vb = 0.0f;
  Value(va, 1.0f, 1.0f).SetTarget(&a);
  Value(va2, 5.0f, 1.0f).SetTarget(&a);
  int bSets = 0;
  Tweens::To<float>([&] { return vb; },
                    [&](float v) {
                      vb = v;
                      ++bSets;
                    },
                    1.0f, 1.0f)
      .SetTarget(&b);
  h_.Frames(2);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  EXPECT_EQ(Tweens::Kill(&a, true), 2);
  EXPECT_EQ(va, 1.0f);
  EXPECT_EQ(va2, 5.0f);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  Destroy(b);
  h_.Frames(1);  // destroyed at the end of this frame
  // Counted after the frame in which the object goes away; from then on Update finds the target
  // lost and removes the tween without another setter call.
  const int sets = bSets;
  h_.Frames(3);
  EXPECT_EQ(bSets, sets);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A throwing setter ends its tween at the first step, while a throwing completion callback is only
// logged, its tween having finished. The 0.5 s run leaves room for the 0.3 s tweens to end.
TEST_F(TweenTest, FailuresAreReportedAndKillOnlyTheFailingTween) {
  float ok = 0.0f;
  Value(ok, 1.0f, 0.3f);
  Tweens::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("widget gone"); },
                    1.0f, 1.0f);
  Value(ok, 1.0f, 0.3f).OnComplete([] { throw std::runtime_error("callback failed"); });
  h_.Frames(5);
  EXPECT_EQ(ok, 1.0f);
  EXPECT_TRUE(
      h_.log().Contains(LogType::Warning, "Tweens: a tween failed and was killed: widget gone"));
  EXPECT_TRUE(
      h_.log().Contains(LogType::Warning, "Tweens: a tween callback failed: callback failed"));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // The two warnings above would otherwise be counted below.
  h_.log().Clear();
  Tweens::set_logLevel(TweenLogLevel::ErrorsOnly);
  Sequence& s = Tweens::CreateSequence();
  s.Append(s);
  EXPECT_EQ(h_.log().Count(LogType::Warning), 0);
}

// Six visible characters over 0.6 s appear one per frame, and the rest of the start text fills the
// remaining places: H is followed by bcdef. Tags take no step of their own, so [-] arrives
// together with o. The é is one step although UTF-8 stores it in two bytes.
TEST_F(TweenTest, TextTweensRevealTheEndTextCharacterByCharacter) {
  std::string text = "abcdef";
  auto get = [&] { return text; };
  auto set = [&](std::string s) { text = std::move(s); };
  auto& plain = Tweens::ToText(get, set, "[ff0000]Héllo[-]!", 0.6f, true);
  plain.SetEase(Ease::Linear);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    h_.Frames(1);
    seen.push_back(text);
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"[ff0000]Hbcdef", "[ff0000]Hécdef", "[ff0000]Héldef",
                                      "[ff0000]Héllef", "[ff0000]Héllo[-]f", "[ff0000]Héllo[-]!"}));
  std::string digits;
  Tweens::ToText([&] { return digits; }, [&](std::string s) { digits = std::move(s); }, "12345",
                 1.0f, false, ScrambleMode::Numerals)
      .SetEase(Ease::Linear);
  h_.Frames(3);
  ASSERT_EQ(digits.size(), 5u);
  EXPECT_EQ(digits.substr(0, 2), "12");
  EXPECT_NE(digits.find_first_of("0123456789", 2), std::string::npos);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  // Walks the enumerators by integer value, so those from Linear to InOutBounce must stay
  // consecutive.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EaseEvaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-3) << e;
    EXPECT_NEAR(EaseEvaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-3) << e;
  }
  // Midpoints tell apart curves that share both ends: InQuad gives 0.5 * 0.5 = 0.25, OutQuad 1 -
  // 0.25 = 0.75. InBack is negative because it first swings below the start.
  struct Case {
    Ease ease;
    float half;
  } cases[] = {{Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
               {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f}, {Ease::InExpo, 0.03125f},
               {Ease::OutExpo, 0.96875f},  {Ease::InOutSine, 0.5f}, {Ease::OutBounce, 0.765625f},
               {Ease::InBack, -0.0876975f}};
  for (const Case& c : cases)
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.half, 1e-4) << static_cast<int>(c.ease);
}

// A tween eases through its ease's own function: the same value as EaseEvaluate, to the bit, also
// outside 0..1 where Back and Elastic overshoot; an ease outside the list is linear.
TEST(EaseTest, EachEasesFunctionGivesWhatEaseEvaluateGives) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce) + 1; ++e) {
    const EaseFunction f = EaseFunctionOf(static_cast<Ease>(e));
    for (int i = -8; i <= 72; ++i) {
      // Sixty-fourths are exact in binary floating point; the range is -0.125 to 1.125.
      const float t = static_cast<float>(i) / 64.0f;
      const float expected = EaseEvaluate(static_cast<Ease>(e), t);
      const float actual = f(t);
      // Comparing bits also tells 0 from -0, which == takes as equal.
      EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual))
          << e << " at " << t;
    }
  }
}

}  // namespace
}  // namespace engine
