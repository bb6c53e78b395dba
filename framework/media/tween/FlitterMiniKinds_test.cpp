// Every tween kind on headless scene objects: values, moves (straight and along paths), scale,
// rotation the short way, shakes with a seeded random, punches, and the kinds that cannot work.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/WQX_Curve.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Drives tweens against real scene objects and checks the transform, widget, audio or callback
// values they leave behind. Each test gets a fresh fixture whose harness advances the clock by a
// quarter second per frame, and a tween moves on only when the test calls Update after a frame.
// Play comes first; the first update writes the start value and later ones advance, so a
// one-second tween shows progress 0, 0.25, 0.5, 0.75 and 1 over five steps. The expected numbers
// in the tests rest on that count. Tests that care about the end of a tween count completion
// callbacks in the fixture.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The same turn, whichever of its two quaternions stands for it.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual) {
  // The images of two axes are enough: a rotation keeps right angles and handedness, so the third
  // axis follows from them. Comparing the four components instead would reject q against -q,
  // though both turn every vector alike.
  ExpectNear(expected * Vector3::right, actual * Vector3::right);
  ExpectNear(expected * Vector3::up, actual * Vector3::up);
}

// Google Test builds a new fixture for each test, so the target, the clock and the completion
// count do not carry over from one test to the next.
class FlitterMiniKindsTest : public ::testing::Test {
 protected:
  // Advances time for one tween only. Calling it for two tweens in turn would pass two frames per
  // round, so tests that run tweens side by side call Update on the second one themselves.
  void Step(FlitterMini& tween, int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The frame has to come before the update, so that the tween sees the new time when it
      // computes its progress.
      h.Frames(1);
      tween.Update();
    }
  }
  // Plays and steps until the tween has completed (at most 100 steps).
  void Finish(FlitterMini& tween) {
    tween.Play();
    // The limit of 100 steps, 25 seconds of harness time, turns a tween that does not end into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 100 && tween.isRunning; ++i) Step(tween);
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on to its
    // next line.
    ASSERT_FALSE(tween.isRunning);
  }
  Vector3 Local() const { return target.transform().localPosition(); }

  // Members are initialised in the order of declaration, so the harness must stay above the
  // target: it has to exist before GameObject::Create runs.
  engine::testing::Harness h{{.dt = 0.25f}};
  GameObject& target = GameObject::Create("Target");
  // Raised by the completion callbacks that tests install as the third argument of SetCallback.
  int completions = 0;
};

// ---- Eases ----

// A move eases each axis on its own with the scalar formula, also the eases whose shape depends on
// the distance (spring, elastic, back): the axes of one move differ in length and sign.
TEST_F(FlitterMiniKindsTest, AMoveEasesEachAxisWithTheScalarFormula) {
  // Pairs the ease name as a hash table takes it with the function that must produce the result,
  // so the lookup by text is checked together with the curve.
  struct Case {
    const char* name;
    FlitterMini::EasingFunction scalar;
  };
  const Case cases[] = {
      {"easeInOutQuad", FlitterMini::easeInOutQuad},   {"spring", FlitterMini::spring},
      {"easeOutElastic", FlitterMini::easeOutElastic}, {"easeInBack", FlitterMini::easeInBack},
      {"easeOutBounce", FlitterMini::easeOutBounce},   {"linear", FlitterMini::linear},
  };
  const Vector3 start(1, -2, 0.5f), end(9, 3, -40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.transform().set_localPosition(start);
    auto tween = FlitterMini::MoveTo(
        target,
        FlitterMini::Hash({"position", end, "time", 1.0f, "easetype", c.name, "islocal", true}));
    tween->Play();
    Step(*tween, 3);  // the first step writes the start, each next one a quarter of the way on
    const float t = 0.5f;
    // Compared for exact equality, not within a tolerance: the move must use the same arithmetic
    // as the scalar member. For the linear case x is halfway from 1 to 9, which is 5.
    EXPECT_EQ(Local().x, c.scalar(start.x, end.x, t));
    EXPECT_EQ(Local().y, c.scalar(start.y, end.y, t));
    EXPECT_EQ(Local().z, c.scalar(start.z, end.z, t));
    // Ends this tween at its middle, before the next case puts the same target back to the start.
    tween->Dispose();
  }
}

// Every ease type, by its number, on each axis of a move and of a scale: the scalar member of the
// same name, exactly, both on the way out and on the way back of a ping-pong.
TEST_F(FlitterMiniKindsTest, EveryEaseTypeMovesAndScalesEachAxisWithItsMember) {
  using F = FlitterMini;
  // The position in this table is the numeric value of the EaseType, so the order must match the
  // enum exactly: linear stands at 21 and spring at 22. A new ease type needs its entry here and a
  // higher loop limit below.
  const FlitterMini::EasingFunction members[] = {
      F::easeInQuad,     F::easeOutQuad,     F::easeInOutQuad,  F::easeInCubic,
      F::easeOutCubic,   F::easeInOutCubic,  F::easeInQuart,    F::easeOutQuart,
      F::easeInOutQuart, F::easeInQuint,     F::easeOutQuint,   F::easeInOutQuint,
      F::easeInSine,     F::easeOutSine,     F::easeInOutSine,  F::easeInExpo,
      F::easeOutExpo,    F::easeInOutExpo,   F::easeInCirc,     F::easeOutCirc,
      F::easeInOutCirc,  F::linear,          F::spring,         F::easeInBounce,
      F::easeOutBounce,  F::easeInOutBounce, F::easeInBack,     F::easeOutBack,
      F::easeInOutBack,  F::easeInElastic,   F::easeOutElastic, F::easeInOutElastic,
  };
  const Vector3 start(1, -2, 0.5f), end(9, 3, -40);
  for (int number = 0; number < 32; ++number) {
    SCOPED_TRACE(number);
    const auto type = static_cast<FlitterMini::EaseType>(number);
    const FlitterMini::EasingFunction scalar = members[number];
    // Both the position and the scale run from the same start to the same end, so one check serves
    // for the two of them.
    auto expect = [&](const Vector3& actual, float t) {
      EXPECT_EQ(actual.x, scalar(start.x, end.x, t));
      EXPECT_EQ(actual.y, scalar(start.y, end.y, t));
      EXPECT_EQ(actual.z, scalar(start.z, end.z, t));
    };
    target.transform().set_localPosition(start);
    target.transform().set_localScale(start);
    auto move =
        FlitterMini::MoveTo(target, FlitterMini::Hash({"position", end, "time", 1.0f, "easetype",
                                                       type, "looptype", "pingPong"}));
    auto scale = FlitterMini::ScaleTo(
        target,
        FlitterMini::Hash({"scale", end, "time", 1.0f, "easetype", type, "looptype", "pingPong"}));
    move->Play();
    scale->Play();
    // The first step writes the start, each next one a quarter of the way on; the fifth completes
    // the pass, the sixth starts the way back there, the seventh is a quarter back.
    for (int i = 0; i < 3; ++i) {
      // One frame is shared by both tweens. Using Step for each would advance the clock twice per
      // round, and the progress would no longer be 0.5 after three rounds.
      h.Frames(1);
      move->Update();
      scale->Update();
    }
    expect(target.transform().localPosition(), 0.5f);
    expect(target.transform().localScale(), 0.5f);
    for (int i = 0; i < 4; ++i) {
      h.Frames(1);
      move->Update();
      scale->Update();
    }
    // On the way back progress falls from 1, and the curve is read at 0.75 with the same start and
    // end. The ease is therefore retraced backwards, not started anew from the end towards the
    // start.
    expect(target.transform().localPosition(), 0.75f);
    expect(target.transform().localScale(), 0.75f);
    move->Dispose();
    scale->Dispose();
  }
}

// ---- Values ----

TEST_F(FlitterMiniKindsTest, ValueKindsFollowTheTypeOfFrom) {
  // The expected method name depends on the type held by the from value; the integer pair has to
  // end up as float like the real one.
  struct Case {
    FlitterMini::Value from, to;
    const char* method;
  };
  const Case cases[] = {
      {1.0f, 3.0f, "float"},
      {2, 4, "float"},
      {Vector2(0, 0), Vector2(2, 4), "vector2"},
      {Vector3(0, 0, 0), Vector3(2, 4, 6), "vector3"},
      {Color(0, 0, 0, 0), Color(1, 1, 1, 1), "color"},
      {Rect(0, 0, 2, 2), Rect(4, 4, 6, 6), "rect"},
  };
  for (const Case& c : cases) {
    auto tween =
        FlitterMini::ValueTo(target, FlitterMini::Hash({"from", c.from, "to", c.to, "time", 1.0f}));
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->method, c.method);
    std::vector<FlitterMini::Value> reported;
    // The second callback receives each interpolated value; the third, used elsewhere in these
    // tests, is told about completion.
    tween->SetCallback(
        nullptr, [&](FlitterMini&, const FlitterMini::Value& v) { reported.push_back(v); },
        nullptr);
    Finish(*tween);
    // Five reports are the start, three values between and the end, so index 2 is the value at
    // half time.
    ASSERT_EQ(reported.size(), 5u);
    // The variant index tells which type a value holds. What is reported must have the type that
    // the table holds under the end key, also for the pair given as integers.
    EXPECT_EQ(reported[2].storage().index(),
              tween->TweenArguments()->Find("to")->storage().index());
  }
  // The vector tween reports its middle and, at the end, exactly its end.
  auto v3 = FlitterMini::ValueTo(
      target, FlitterMini::Hash({"from", Vector3(0, 0, 0), "to", Vector3(2, 4, 6)}));
  std::vector<Vector3> seen;
  v3->SetCallback(
      nullptr,
      [&](FlitterMini&, const FlitterMini::Value& v) { seen.push_back(*v.Get<Vector3>()); },
      nullptr);
  Finish(*v3);
  // No time was given, so five reports at quarter-second frames show that a value tween lasts one
  // second by default.
  ASSERT_EQ(seen.size(), 5u);
  ExpectNear({1, 2, 3}, seen[2]);
  // Exact equality at the last report: the end has to be the given value itself, not an
  // interpolation that comes close to it.
  EXPECT_EQ(seen[4].x, 2.0f);
  EXPECT_EQ(seen[4].z, 6.0f);
}

TEST_F(FlitterMiniKindsTest, ValueToNeedsFromAndToOfAnInterpolatingType) {
  // A refused value tween is reported by a null result and a logged error, not by an exception, so
  // callers have to check the pointer before they use it.
  EXPECT_EQ(FlitterMini::ValueTo(target, FlitterMini::Hash({"from", 1.0f})), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error,
                               "FlitterMini Error: ValueTo() requires a 'from' and 'to' property"));
  // Text can be stored in the table but has no values in between, so it is refused with a message
  // of its own.
  EXPECT_EQ(FlitterMini::ValueTo(target, FlitterMini::Hash({"from", "a", "to", "b"})), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error,
                               "Flitter Error: ValueTo() only works with interpolating"));
}

// ---- Moves ----

TEST_F(FlitterMiniKindsTest, AStraightMoveWritesLocalOrWorldPositions) {
  // The parent's offset of 100 keeps the two spaces apart: local x 2 is world x 102, and world x 2
  // is local x -98. Without it both checks would pass whichever space was written.
  GameObject& parent = GameObject::Create("Parent");
  parent.transform().set_position({100, 0, 0});
  GameObject& child = GameObject::Create("Child", &parent.transform());
  Finish(*FlitterMini::MoveTo(child, {2, 0, 0}, 1.0f));
  ExpectNear({2, 0, 0}, child.transform().localPosition());
  // The last argument switches from local to world space; the earlier call leaves it out and gets
  // local.
  Finish(*FlitterMini::MoveTo(child, {2, 0, 0}, 1.0f, FlitterMini::EaseType::easeInQuad, false));
  ExpectNear({2, 0, 0}, child.transform().position());
}

TEST_F(FlitterMiniKindsTest, MoveEndsFromAxesObjectsAndLocks) {
  GameObject& marker = GameObject::Create("Marker");
  marker.transform().set_localPosition({7, 8, 9});
  target.transform().set_localPosition({1, 1, 1});
  // An object can stand for the end position. Locking x keeps the target's own 1, while y and z
  // come from the marker's 8 and 9.
  Finish(*FlitterMini::MoveTo(
      target, FlitterMini::Hash({"position", marker, "lockx", true, "time", 0.5f})));
  ExpectNear({1, 8, 9}, Local());
  Finish(*FlitterMini::MoveTo(target, FlitterMini::Hash({"y", 3, "time", 0.5f})));
  ExpectNear({1, 3, 9}, Local());
  // A value of another kind under the end key is ignored, the x/y/z keys too then.
  Finish(*FlitterMini::MoveTo(target, FlitterMini::Hash({"position", 5.0f, "x", 4, "time", 0.5f})));
  ExpectNear({1, 3, 9}, Local());
  // Text under an axis key is a type error when the pass starts.
  auto bad = FlitterMini::MoveTo(target, FlitterMini::Hash({"x", "far"}));
  // Creating the tween succeeds, since the axis values are converted only at Play; that is where
  // callers must expect the exception.
  EXPECT_THROW(bad->Play(), FlitterMiniArgs::TypeError);
}

TEST_F(FlitterMiniKindsTest, AMoveFromAPlaceWithoutAnEndStaysThere) {
  // Only the start is given. The end then equals that start and not the place the object had
  // before, so the object jumps to it and remains.
  auto tween = FlitterMini::MoveTo(
      target, FlitterMini::Hash({"positionfrom", Vector3(5, 5, 0), "time", 1.0f}));
  tween->Play();
  Step(*tween, 2);
  ExpectNear({5, 5, 0}, Local());
  Finish(*tween);
  ExpectNear({5, 5, 0}, Local());
}

TEST_F(FlitterMiniKindsTest, APathStartingAwayFromTheObjectBeginsAtTheObject) {
  std::vector<Vector3> points = {{0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
  // The object's place and three points make three sections, and 0.75 seconds are three frames.
  // Each step therefore lands on a point, at progress 0, 1/3, 2/3 and 1.
  auto tween = FlitterMini::MoveTo(target, FlitterMini::Hash({"path", points, "time", 0.75f}));
  tween->Play();
  // The object's place, the three points and two control points.
  Step(*tween);
  ExpectNear({0, 0, 0}, Local());
  Step(*tween);
  ExpectNear({0, 4, 0}, Local(), 1e-3f);
  Step(*tween);
  ExpectNear({4, 4, 0}, Local(), 1e-3f);
  // The fourth step reaches the end; the fifth shows that updating a finished tween leaves the
  // object on the last point.
  Step(*tween, 2);
  ExpectNear({4, 0, 0}, Local());
  EXPECT_FALSE(tween->isRunning);
}

TEST_F(FlitterMiniKindsTest, APathOfObjectsOrWithoutTheMoveToItsStart) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  a.transform().set_position({2, 0, 0});
  b.transform().set_position({2, 6, 0});
  FlitterMini::Value::Objects objects = {a, b};
  // With movetopath false the object's own place is not put in front of the path, so the first
  // update writes the position of the first object in the list.
  auto tween = FlitterMini::MoveTo(
      target, FlitterMini::Hash({"path", objects, "movetopath", false, "time", 1.0f}));
  tween->Play();
  Step(*tween);
  ExpectNear({2, 0, 0}, Local());  // jumps onto the path
  Step(*tween);
  // Two points give a straight path 6 units long, so a quarter of the way is y 1.5.
  ExpectNear({2, 1.5f, 0}, Local(), 0.2f);
  Finish(*tween);
  ExpectNear({2, 6, 0}, Local());
}

TEST_F(FlitterMiniKindsTest, AClosedPathPassesItsSeamSmoothly) {
  // The last point repeats the first, and that is what marks the path as closed.
  std::vector<Vector3> loop = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  std::vector<Vector3> control = FlitterMini::PathControlPointGenerator(loop);
  ASSERT_EQ(control.size(), 7u);
  // A control point is added at each end, so the loop's points sit at indices 1 to 5. For a closed
  // path the leading one copies the point before the seam, (0, 4, 0), and the trailing one the
  // point after it, (4, 0, 0). Equal speeds at 0 and 1 follow from this.
  ExpectNear(control[4], control[0]);
  ExpectNear(control[2], control[6]);
  ExpectNear(WQX_Curve::CRSpline::Velocity(control, 0.0f),
             WQX_Curve::CRSpline::Velocity(control, 1.0f));
  // Open: the ends are continued straight.
  std::vector<Vector3> open =
      FlitterMini::PathControlPointGenerator(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}});
  // The added point mirrors the neighbour across the end: 0 - (2 - 0) is -2 in front, and 2 + (2 -
  // 0) is 4 behind.
  ExpectNear({-2, 0, 0}, open.front());
  ExpectNear({4, 0, 0}, open.back());
  // The straight legs add up to 3 + 4, but the curve rounds the corner, hence the wide tolerance;
  // the path without a corner is held to a narrow one.
  EXPECT_NEAR(FlitterMini::PathLength(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}), 7.0f,
              0.2f);
  EXPECT_NEAR(FlitterMini::PathLength(std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}}), 5.0f, 1e-4f);
}

TEST_F(FlitterMiniKindsTest, APathOfOneOrNoPointIsRefusedWithoutHarm) {
  for (const auto& points : {std::vector<Vector3>{{3, 3, 3}}, std::vector<Vector3>{}}) {
    // Cleared in each round, so the error of the first list cannot satisfy the check for the
    // second.
    h.log().Clear();
    auto tween = FlitterMini::MoveTo(target, FlitterMini::Hash({"path", points}));
    tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
    tween->Play();
    EXPECT_TRUE(h.log().Contains(engine::LogType::Error,
                                 "Flitter Error: Attempting a path movement with MoveTo requires "
                                 "an array of more than 1 entry!"));
    EXPECT_TRUE(tween->isDispose);
    Step(*tween, 3);
    tween->Stop();
    ExpectNear({0, 0, 0}, Local());
  }
  // Each of the two lists counts twice: once when Play disposes the tween and once for the
  // explicit Stop. The three steps between add nothing.
  EXPECT_EQ(completions, 4);  // at disposal, and for the stops
}

// ---- Scale and rotation ----

TEST_F(FlitterMiniKindsTest, ScaleKeepsTheAxesNotGiven) {
  target.transform().set_localScale({1, 1, 2});
  // The z key is left out, so z keeps the 2 that the target already had.
  Finish(*FlitterMini::ScaleTo(target, FlitterMini::Hash({"x", 0.75f, "y", 0.75f, "time", 0.5f})));
  ExpectNear({0.75f, 0.75f, 2}, target.transform().localScale());
  GameObject& model = GameObject::Create("Model");
  model.transform().set_localScale({3, 3, 3});
  Finish(*FlitterMini::ScaleTo(target, FlitterMini::Hash({"scale", model, "time", 0.5f})));
  ExpectNear({3, 3, 3}, target.transform().localScale());
}

TEST_F(FlitterMiniKindsTest, RotationTurnsTheShortWay) {
  struct Case {
    float from, to;
  };
  for (Case c : {Case{350, 10}, Case{10, 350}}) {
    target.transform().set_localEulerAngles({0, 0, c.from});
    auto tween = FlitterMini::RotateTo(target, {0, 0, c.to}, 1.0f);
    tween->Play();
    // From 350 to 10 the short way is 20 degrees, so its middle is 0; plain interpolation of the
    // numbers would give 180. The second case runs the same arc in the other direction.
    Step(*tween, 3);  // half way: through 0, not through 180
    ExpectSameRotation(Quaternion::identity, target.transform().localRotation());
    // This calls Play a second time on a running tween; the check after it depends only on the
    // rotation at the end.
    Finish(*tween);
    ExpectSameRotation(Quaternion::Euler(0, 0, c.to), target.transform().localRotation());
  }
}

// ---- Shakes and punches ----

TEST_F(FlitterMiniKindsTest, AShakeJittersWithinAFadingAmountAndRestsAtItsStart) {
  target.transform().set_localPosition({1, 2, 3});
  // Records the five places of one whole shake. It ends on the start position, so a second call
  // begins from the same place, which the comparison of the two runs needs.
  auto run = [&] {
    std::vector<Vector3> places;
    auto tween = FlitterMini::ShakePosition(target, {1, 0, 0}, 1.0f);
    tween->Play();
    for (int i = 0; i < 5; ++i) {
      Step(*tween);
      places.push_back(Local());
    }
    return places;
  };
  engine::Random::InitState(7);
  std::vector<Vector3> first = run();
  for (int i = 0; i < 4; ++i) {
    // The allowed distance shrinks with progress: 1 at the first step, then 0.75, 0.5 and 0.25.
    // The small extra absorbs rounding.
    EXPECT_LE(std::fabs(first[i].x - 1.0f), 1.0f - 0.25f * i + 1e-6f) << i;
    // An axis with an amount of zero must not change at all, so y and z are compared exactly.
    EXPECT_EQ(first[i].y, 2.0f);
    EXPECT_EQ(first[i].z, 3.0f);
  }
  EXPECT_EQ(first[4], Vector3(1, 2, 3));
  // A tween that did nothing would also stay within the bounds above, so at least one of the first
  // three steps has to be off the start.
  bool jittered = false;
  for (int i = 0; i < 3; ++i) jittered = jittered || first[i].x != 1.0f;
  EXPECT_TRUE(jittered);
  // The engine's seeded random: the same seed, the same shake.
  engine::Random::InitState(7);
  std::vector<Vector3> again = run();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i].x, again[i].x);
}

TEST_F(FlitterMiniKindsTest, ScaleAndRotationShakesReturnToTheirStart) {
  target.transform().set_localScale({2, 2, 2});
  target.transform().set_localEulerAngles({0, 30, 0});
  Finish(*FlitterMini::ShakeScale(target,
                                  FlitterMini::Hash({"amount", Vector3(1, 1, 1), "time", 1.0f})));
  ExpectNear({2, 2, 2}, target.transform().localScale());
  // Only y is given, and the shake has to come to rest on the 30 degrees the object had, not on
  // zero.
  Finish(*FlitterMini::ShakeRotation(target, FlitterMini::Hash({"y", 20, "time", 1.0f})));
  ExpectSameRotation(Quaternion::Euler(0, 30, 0), target.transform().localRotation());
}

TEST_F(FlitterMiniKindsTest, APunchSwingsAlongTheObjectsOwnAxesAndReturns) {
  target.transform().set_localEulerAngles({0, 0, 90});  // its own y axis points along world -x
  auto tween = FlitterMini::PunchPosition(target, {0, 2, 0}, 1.0f);
  // The punch ease is put into the table on creation, without the caller asking for it.
  EXPECT_EQ(tween->TweenArguments()->Get<FlitterMini::EaseType>("easetype"),
            FlitterMini::EaseType::punch);
  tween->Play();
  Step(*tween, 2);
  // At progress 0.25 the swing is punch(2, 0.25), along world -x.
  ExpectNear({-FlitterMini::punch(2.0f, 0.25f), 0, 0}, target.transform().position());
  Finish(*tween);
  ExpectNear({0, 0, 0}, target.transform().position());
}

TEST_F(FlitterMiniKindsTest, RotationAndScalePunchesReturnToTheirStart) {
  target.transform().set_localScale({1, 1, 1});
  auto scale = FlitterMini::PunchScale(target, {0, -1, 0}, 1.0f);
  scale->Play();
  Step(*scale, 2);
  // A negative amount swings along the same curve downwards, so the expected scale is 1 minus the
  // punch of the positive amount.
  ExpectNear({1, 1 - FlitterMini::punch(1.0f, 0.25f), 1}, target.transform().localScale());
  Finish(*scale);
  ExpectNear({1, 1, 1}, target.transform().localScale());
  Finish(*FlitterMini::PunchRotation(
      target, FlitterMini::Hash({"amount", Vector3(0, 0, 45), "space", "World"})));
  ExpectSameRotation(Quaternion::identity, target.transform().rotation());
}

// ---- Widgets and audio sources ----

TEST_F(FlitterMiniKindsTest, FadeChangesTheWidgetsAlpha) {
  UIWidget& widget = target.AddComponent<UIWidget>();
  auto tween = FlitterMini::FadeTo(target, 0.0f, 1.0f);
  tween->Play();
  std::vector<float> alphas;
  for (int i = 0; i < 5; ++i) {
    Step(*tween);
    alphas.push_back(widget.alpha());
  }
  // Quarters are exact in binary floating point, so the list can be compared without a tolerance.
  // The even steps also show that a fade without an ease type is linear.
  EXPECT_EQ(alphas, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
  Finish(*FlitterMini::FadeTo(target, FlitterMini::Hash({"alphafrom", 0.2f, "time", 0.5f})));
  EXPECT_FLOAT_EQ(widget.alpha(), 0.2f);  // a start without an end holds it
}

TEST_F(FlitterMiniKindsTest, ColourTakesTheWholeColourOrSingleComponents) {
  UIWidget& widget = target.AddComponent<UIWidget>();
  widget.set_color(Color(0.5f, 0.5f, 0.5f, 1));
  // The whole colour wins over the single component beside it. Halfway, red is between 0.5 and 1,
  // which is 0.75; had the r key counted, it would be 0.25.
  auto tween = FlitterMini::ColorTo(
      target, FlitterMini::Hash({"color", Color(1, 0, 0, 1), "r", 0.0f, "time", 1.0f}));
  tween->Play();
  Step(*tween, 3);
  EXPECT_EQ(widget.color(), Color(0.75f, 0.25f, 0.25f, 1));
  Finish(*tween);
  EXPECT_EQ(widget.color(), Color(1, 0, 0, 1));
  // Components that are not named keep their current value: red stays 1 and blue stays 0, while
  // green and alpha move.
  Finish(*FlitterMini::ColorTo(target, FlitterMini::Hash({"g", 1, "a", 0.5f, "time", 0.5f})));
  EXPECT_EQ(widget.color(), Color(1, 1, 0, 0.5f));
}

TEST_F(FlitterMiniKindsTest, AudioChangesVolumeAndPitch) {
  auto& source = target.AddComponent<engine::AudioSource>();
  source.set_playOnAwake(false);
  auto tween = FlitterMini::AudioTo(target, 0.5f, 2.0f, 1.0f);
  tween->Play();
  Step(*tween, 3);
  // The source starts at volume 1 and pitch 1, so halfway to 0.5 and 2 they are 0.75 and 1.5.
  EXPECT_FLOAT_EQ(source.volume(), 0.75f);
  EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
  Finish(*tween);
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_FLOAT_EQ(source.pitch(), 2.0f);
  // A start volume without an end holds the volume; a source named in the table is used instead.
  GameObject& other = GameObject::Create("Other");
  auto& named = other.AddComponent<engine::AudioSource>();
  named.set_playOnAwake(false);
  Finish(*FlitterMini::AudioTo(target, FlitterMini::Hash({"audiosource", named, "volumefrom", 0.25f,
                                                          "pitch", 1, "time", 0.5f})));
  EXPECT_FLOAT_EQ(named.volume(), 0.25f);
  EXPECT_FLOAT_EQ(named.pitch(), 1.0f);
  // The target's own source keeps the volume of the earlier tween, so the second one wrote to the
  // named source alone.
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

TEST_F(FlitterMiniKindsTest, AudioWhoseSourceIsDestroyedIsDisposedQuietly) {
  auto& source = target.AddComponent<engine::AudioSource>();
  auto tween = FlitterMini::AudioTo(target, 0.0f, 1.0f, 1.0f);
  tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
  tween->Play();
  Step(*tween);
  engine::Destroy(source);
  // Lets a frame pass after the request to destroy; the log is cleared after that, so the error
  // count covers just the update that finds the source gone.
  h.Frames(1);
  h.log().Clear();
  Step(*tween);
  EXPECT_TRUE(tween->isDispose);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(h.log().Count(engine::LogType::Error), 0);
}

// ---- Kinds that cannot work ----

TEST_F(FlitterMiniKindsTest, FadeAndColourWithoutAWidgetRunAndWriteNothing) {
  // Having no widget is not an error for these kinds: they use up their time and report completion
  // once each, so code that waits for the callback goes on.
  for (const auto& tween :
       {FlitterMini::FadeTo(target, 0.0f, 0.5f), FlitterMini::ColorTo(target, Color::red, 0.5f)}) {
    tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
    Finish(*tween);
  }
  EXPECT_EQ(completions, 2);
}

TEST_F(FlitterMiniKindsTest, AudioWithoutASourceIsDisposed) {
  auto tween = FlitterMini::AudioTo(target, 0.5f, 1.0f, 1.0f);
  tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
  // Unlike a fade without a widget, audio without a source ends inside Play: it is disposed,
  // completion is reported and an error is logged, before any update.
  tween->Play();
  EXPECT_TRUE(tween->isDispose);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error, "AudioTo requires an AudioSource"));
}

TEST_F(FlitterMiniKindsTest, AnUnknownKindRunsItsTimeAndChangesNothing) {
  auto tween = FlitterMini::Launch(
      target, FlitterMini::Hash({"type", "wobble", "method", "to", "time", 0.5f}));
  tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
  // A kind that is not recognised still ends by its time and calls back once, while the target
  // stays at the origin.
  Finish(*tween);
  EXPECT_EQ(completions, 1);
  ExpectNear({0, 0, 0}, Local());
}

TEST_F(FlitterMiniKindsTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  auto tween = FlitterMini::MoveTo(target, {4, 0, 0}, 1.0f);
  tween->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
  tween->Play();
  Step(*tween);
  // From here on the fixture's reference to the target is not used; the test asks the tween alone.
  engine::Destroy(target);
  Step(*tween, 2);
  EXPECT_TRUE(tween->isDispose);
  EXPECT_EQ(tween->TargetObject(), nullptr);
  // Two updates follow the destruction, yet completion is reported once.
  EXPECT_EQ(completions, 1);
}

// A widget that goes mid-fade is no longer written, and a fade on another target that stays
// still is: the step keeps the widget it found only while nothing referenced has gone.
TEST_F(FlitterMiniKindsTest, AFadeWhoseWidgetIsDestroyedStopsWritingIt) {
  auto& widget = target.AddComponent<UIWidget>();
  GameObject& other = GameObject::Create("Other");
  auto& kept = other.AddComponent<UIWidget>();
  auto fade = FlitterMini::FadeTo(target, 0.0f, 1.0f);
  auto still = FlitterMini::FadeTo(other, 0.0f, 1.0f);
  fade->SetCallback(nullptr, nullptr, [&](FlitterMini&) { ++completions; });
  fade->Play();
  still->Play();
  for (int i = 0; i < 2; ++i) {  // the first step puts the start value
    Step(*fade);
    // Updates the second fade within the frame that Step has just advanced, so both fades stand at
    // the same progress.
    still->Update();
  }
  EXPECT_LT(widget.alpha(), 1.0f);
  engine::Destroy(widget);
  h.Frames(1);
  ASSERT_EQ(target.GetComponent<UIWidget>(), nullptr);
  const float before = kept.alpha();
  // Finish would not do here, because it updates a single tween; both have to go on so that the
  // surviving fade can be seen still writing.
  for (int i = 0; i < 100 && fade->isRunning; ++i) {
    Step(*fade);
    still->Update();
  }
  EXPECT_FALSE(fade->isRunning);
  EXPECT_EQ(completions, 1);
  // Losing one widget must not stop the fade on the other object: its alpha has to fall further
  // from the value noted above.
  EXPECT_LT(kept.alpha(), before);
}

// The update value is written where the key was found, also after a caller put a value of
// another kind under it or took the key away.
TEST_F(FlitterMiniKindsTest, AValueTweenRewritesItsUpdateValueWhateverTheTableHolds) {
  auto tween =
      FlitterMini::ValueTo(target, FlitterMini::Hash({"from", 0.0f, "to", 1.0f, "time", 1.0f}));
  std::vector<float> reported;
  tween->SetCallback(
      nullptr,
      [&](FlitterMini&, const FlitterMini::Value& v) {
        // Leaves the callback before the pointer is read, should the value reported not be a
        // float.
        ASSERT_NE(v.Get<float>(), nullptr);
        reported.push_back(*v.Get<float>());
      },
      nullptr);
  tween->Play();
  Step(*tween);
  // Replaces the float that the tween stored under its update key with text; the next update has
  // to report 0.25 all the same.
  FlitterMini::AddArgument(tween->TweenArguments(), "onupdateparams", "text");
  Step(*tween);
  FlitterMiniArgs& args = *tween->TweenArguments();
  FlitterMiniArgs rebuilt;
  for (const auto& [key, value] : args) {
    if (key != "onupdateparams") rebuilt.Add(key, value);
  }
  // Assigns into the table the tween already uses, which now lacks the update key, so the next
  // update has to add the key again.
  args = rebuilt;
  Step(*tween);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_FLOAT_EQ(reported[0], 0.0f);
  EXPECT_FLOAT_EQ(reported[1], 0.25f);
  EXPECT_FLOAT_EQ(reported[2], 0.5f);
  EXPECT_FLOAT_EQ(tween->TweenArguments()->GetFloat("onupdateparams"), 0.5f);
}

TEST_F(FlitterMiniKindsTest, TweensPlayedInTurnStartWhereTheLastEnded) {
  auto first = FlitterMini::MoveTo(target, {4, 0, 0}, 0.5f);
  // Created while the target is still at the origin, but its start and the axes not given are read
  // at Play. Read at creation, x would go back to 0 instead of staying at 4.
  auto second = FlitterMini::MoveTo(target, FlitterMini::Hash({"y", 4, "time", 0.5f}));
  Finish(*first);
  Finish(*second);
  ExpectNear({4, 4, 0}, Local());
}

}  // namespace
