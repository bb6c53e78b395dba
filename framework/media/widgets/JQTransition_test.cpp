// Transitions as units: their end callbacks (once per start, loops not holding them back), the
// sub-subject expansion, sequential turns, StopSafe, and stops and restarts that happen while the
// driver walks its running list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/AnimatePosition.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQTransition.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

// Shared set-up for the transition tests. The harness steps 0.25 per frame, so a duration of 1
// takes four frames and a linear move from 0 to 4 advances x by 1 each frame. The harness is
// declared first and therefore exists before the subject is created.
class JQTransitionTest : public ::testing::Test {
 protected:
  // An element moving the subject's x from `from` to `to` over the duration.
  static AnimParams& MoveX(JQTransition& t, float from, float to, float duration,
                           float delay = 0.0f) {
    AnimParams& p = t.AddElement(ANIM_TYPE::Translate);
    p.mode = ANIM_MODE::FromTo;
    p.vec = Vector3(from, 0, 0);
    p.vec2 = Vector3(to, 0, 0);
    p.duration = duration;
    p.delay = delay;
    p.lockValY = true;
    return p;
  }
  static AnimParams& ScaleTo(JQTransition& t, float to, float duration) {
    AnimParams& p = t.AddElement(ANIM_TYPE::Scale);
    p.mode = ANIM_MODE::To;
    p.vec = Vector3(to, to, to);
    p.duration = duration;
    return p;
  }
  // The element acts on its own target, not on the transition's main subject.
  static AnimParams& Clip(JQTransition& t, ANIM_TYPE type, GameObject* target, float delay) {
    AnimParams& p = t.AddElement(type);
    p.targetSubject = target;
    p.delay = delay;
    return p;
  }
  // Stores the name of the transition that ended, so the size of the list tells how often an end
  // was reported and its content tells by which transition. The callback holds the fixture, which
  // outlives the transitions local to a test.
  void CountEnds(JQTransition& t) {
    t.onEndDelegates.push_back([this](JQTransition& ended) { ends.push_back(ended.name); });
  }
  float X(const GameObject& object) const { return object.transform().localPosition().x; }

  engine::testing::Harness h{{.dt = 0.25f}};
  GameObject& subject = GameObject::Create("Subject");
  std::vector<std::string> ends;
};

// Two frames of 0.25 use up the delay of 0.5, and the clips act in the third. Both end in that
// same frame, yet one name is recorded, because ReportEnd returns early once the run's end has
// been reported. The four further frames would reveal a late second report.
TEST_F(JQTransitionTest, ZeroDurationElementsEndTogetherAfterTheirDelayAndReportOnce) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  b.SetActive(false);
  JQTransition t("clips");
  t.mainSubject = &subject;
  Clip(t, ANIM_TYPE::Deactivate, &a, 0.5f);
  Clip(t, ANIM_TYPE::Activate, &b, 0.5f);
  CountEnds(t);
  t.Start();
  h.Frames(2);  // the delays run out
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(ends.empty());
  h.Frames(1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(ends, std::vector<std::string>{"clips"});
  h.Frames(4);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(JQTransitionTest, ALoopingElementDoesNotHoldBackTheEnd) {
  JQTransition t("loop and move");
  t.mainSubject = &subject;
  AnimParams& loop = ScaleTo(t, 2.0f, -0.5f);
  loop.repeatCount = 0;
  loop.pingPong = true;
  MoveX(t, 0, 4, 1.0f);
  CountEnds(t);
  t.Start();
  EXPECT_TRUE(t.IsRunning());
  h.Frames(3);
  EXPECT_TRUE(ends.empty());
  h.Frames(1);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(t.IsRunning());  // only the loop is left
  EXPECT_EQ(t.runningAnims.Count(), 1);
  h.Frames(8);
  EXPECT_EQ(JQAnimator::Count(), 1);  // it goes on
  EXPECT_EQ(ends.size(), 1u);
}

// Start returns before it reaches the driver or ReportEnd, so the end callback stays silent too.
TEST_F(JQTransitionTest, NothingStartsWithoutASubject) {
  JQTransition t("empty");
  MoveX(t, 0, 4, 1.0f);
  CountEnds(t);
  t.Start();
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_TRUE(ends.empty());
}

// With a subject present Start goes all the way through, but no element leaves an animation
// running. Its last check then reports the end before Start returns, which is why no frame is
// stepped here.
TEST_F(JQTransitionTest, ElementsThatCannotRunEndTheTransitionAtOnce) {
  JQTransition t("nothing to fade");
  t.mainSubject = &subject;  // no sprite widget
  t.AddElement(ANIM_TYPE::FadeSprite).duration = 1.0f;
  t.AddElement(ANIM_TYPE::__FadeText).duration = 1.0f;
  CountEnds(t);
  t.Start();
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_TRUE(t.runningAnims.Empty());
}

TEST_F(JQTransitionTest, FadesAndActivationsAlsoRunOnEverySubSubject) {
  GameObject& first = GameObject::Create("First");
  GameObject& second = GameObject::Create("Second");
  for (GameObject* o : {&subject, &first, &second}) o->AddComponent<UISprite>();
  JQTransition t("fade all");
  t.mainSubject = &subject;
  t.AddSubSubject(first);
  t.AddSubSubject(second);
  AnimParams& fade = t.AddElement(ANIM_TYPE::FadeSprite);
  fade.color = engine::Color(1, 1, 1, 1);
  fade.color2 = engine::Color(1, 1, 1, 0);
  fade.duration = 0.5f;
  MoveX(t, 0, 4, 0.5f);  // the main subject only
  t.Start();
  // Three fades, one for each object, and a single move for the main subject.
  EXPECT_EQ(t.runningAnims.Count(), 4);
  h.Frames(2);
  for (GameObject* o : {&subject, &first, &second})
    EXPECT_EQ(o->GetComponent<UISprite>()->color().a, 0.0f);
  EXPECT_EQ(X(subject), 4.0f);
  EXPECT_EQ(X(first), 0.0f);
}

TEST_F(JQTransitionTest, ASequenceRunsEveryElementInTurnAndEndsOnce) {
  GameObject& first = GameObject::Create("First");
  GameObject& second = GameObject::Create("Second");
  for (GameObject* o : {&subject, &first, &second}) o->AddComponent<UISprite>();
  JQTransition t("sequence");
  t.useSequentialAnimation = true;
  t.mainSubject = &subject;
  t.AddSubSubject(first);
  t.AddSubSubject(second);
  // Turn 0: a fade on three objects and a move; turn 2 (there is no turn 1): another move.
  AnimParams& fade = t.AddElement(ANIM_TYPE::FadeSprite);
  fade.color2 = engine::Color(1, 1, 1, 0);
  fade.duration = 0.5f;
  MoveX(t, 0, 4, 1.0f).SequentialIndex = 0;
  MoveX(t, 4, 8, 0.5f).SequentialIndex = 2;
  CountEnds(t);
  t.Start();
  h.Frames(2);  // the fades are done, the first move is half-way
  EXPECT_EQ(X(subject), 2.0f);
  // The fades have ended, but the move of the same index still runs and holds the turn.
  EXPECT_EQ(t.sequentialCurrentIndex, 0);
  h.Frames(2);  // the first move ends: the turn passes to index 2
  EXPECT_EQ(X(subject), 4.0f);
  // AdvanceSequence looks for the next index that is present, so the gap at 1 costs no frame: the
  // second move takes its first step in the very next frame, from 4 to 6.
  EXPECT_EQ(t.sequentialCurrentIndex, 2);
  EXPECT_TRUE(ends.empty());
  h.Frames(1);
  EXPECT_EQ(X(subject), 6.0f);
  h.Frames(1);
  EXPECT_EQ(X(subject), 8.0f);
  EXPECT_EQ(ends, std::vector<std::string>{"sequence"});
  EXPECT_TRUE(t.runningAnims.Empty());
}

// After one frame x has only reached 1 and the activation still has most of its delay of 5 ahead,
// so the values checked below can only come from the stop itself.
TEST_F(JQTransitionTest, StopSafeAppliesEveryFinalStateAndReportsTheEndOnce) {
  GameObject& later = GameObject::Create("Later");
  later.SetActive(false);
  JQTransition t("stopped");
  t.mainSubject = &subject;
  MoveX(t, 0, 4, 1.0f);
  ScaleTo(t, 3.0f, 2.0f);
  Clip(t, ANIM_TYPE::Activate, &later, 5.0f);
  CountEnds(t);
  t.Start();
  h.Frames(1);
  t.StopSafe();
  EXPECT_EQ(X(subject), 4.0f);
  EXPECT_EQ(subject.transform().localScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(later.activeSelf());  // a pending event clip acts as it ends
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(JQAnimator::Count(), 0);
  // One node for each of the three elements, released and kept for a later start.
  EXPECT_EQ(t.idleAnims.Count(), 3);
  t.StopSafe();  // nothing runs: nothing happens
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(JQTransitionTest, StartingAgainEndsThePreviousRunFirstAndEachStartEndsOnce) {
  JQTransition t("again");
  t.mainSubject = &subject;
  MoveX(t, 0, 4, 1.0f);
  CountEnds(t);
  t.Start();
  h.Frames(2);
  // Two frames have brought x to 2. StopSafe inside Start first moves it to 4 and reports the end,
  // and then the new animation puts it back to 0 without waiting for a frame.
  t.Start();  // the previous run ends (at x = 4) and reports; the new one starts from 0
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(X(subject), 0.0f);
  EXPECT_EQ(t.runningAnims.Count(), 1);
  EXPECT_EQ(t.idleAnims.Count(), 0);  // the node was recycled
  h.Frames(4);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(JQTransitionTest, AStopDuringThePumpsWalkSkipsAndRepeatsNothing) {
  GameObject& b = GameObject::Create("B");
  GameObject& c = GameObject::Create("C");
  // Started in the order C, B, A: the driver's list then walks A's animation first.
  JQTransition tc("C"), tb("B"), ta("A");
  tc.mainSubject = &c;
  tb.mainSubject = &b;
  ta.mainSubject = &subject;
  MoveX(tc, 0, 4, 1.0f);
  MoveX(tc, 0, 4, 1.0f).lockValX = true;
  MoveX(tb, 0, 4, 1.0f);
  MoveX(tb, 0, 4, 1.0f);
  MoveX(ta, 0, 4, 0.5f);
  // Stops another transition from inside the driver's walk, so B's animations leave the driver's
  // list while it is being stepped through.
  ta.onEndDelegates.push_back([&](JQTransition&) { tb.StopSafe(); });
  CountEnds(tb);
  tc.Start();
  tb.Start();
  ta.Start();
  h.Frames(2);  // A ends in the second frame's walk and stops B, which comes next in the walk
  EXPECT_EQ(X(b), 4.0f);
  EXPECT_EQ(ends.size(), 1u);
  // Two steps of 0.25 over a duration of 1 give half of 4. A skipped step would leave 1, a
  // repeated one would give 3.
  EXPECT_EQ(X(c), 2.0f);  // C was stepped exactly twice
  // These are C's two animations; those of A and B have ended.
  EXPECT_EQ(JQAnimator::Count(), 2);
  h.Frames(2);
  EXPECT_EQ(X(c), 4.0f);
}

TEST_F(JQTransitionTest, AnEndCallbackMayStartItsTransitionAgain) {
  JQTransition t("again and again");
  t.mainSubject = &subject;
  MoveX(t, 0, 4, 0.5f);
  int runs = 0;
  t.onEndDelegates.push_back([&](JQTransition& ended) {
    // This runs inside ReportEnd. The ended animation's node is already released, so StopSafe
    // within Start finds nothing to stop, and Start clears endReported_ so that the new run can
    // report as well.
    if (++runs < 3) ended.Start();
  });
  t.Start();
  // Each run lasts two frames, so ten are more than three runs need and would expose a fourth.
  h.Frames(10);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(X(subject), 4.0f);
  EXPECT_EQ(JQAnimator::Count(), 0);
}

TEST_F(JQTransitionTest, ATransitionThatGoesAwayStopsItsAnimationsQuietly) {
  auto t = std::make_unique<JQTransition>("gone");
  t->mainSubject = &subject;
  MoveX(*t, 0, 4, 1.0f);
  CountEnds(*t);
  t->Start();
  h.Frames(1);
  t.reset();
  EXPECT_EQ(JQAnimator::Count(), 0);
  // The destructor stops without applying the final state, so x stays where one frame brought it,
  // not at 4 as after StopSafe.
  EXPECT_EQ(X(subject), 1.0f);
  EXPECT_TRUE(ends.empty());
  // Steps on after the transition is gone: a pointer to it left behind in the driver would be used
  // here.
  h.Frames(4);
}

TEST_F(JQTransitionTest, TheDriverGoingAwayFirstLeavesTransitionsConsistent) {
  JQTransition t("outlived");
  t.mainSubject = &subject;
  MoveX(t, 0, 4, 1.0f);
  t.Start();
  h.Frames(1);
  engine::Destroy(&JQAnimator::instance().gameObject());
  h.Frames(1);  // destroyed at the frame's end
  EXPECT_FALSE(JQAnimator::Exists());
  // The nodes were released although no animation reached its end.
  EXPECT_TRUE(t.runningAnims.Empty());
  // With an empty running list this returns before it touches the driver.
  t.StopSafe();
  t.Start();  // a new driver
  EXPECT_TRUE(JQAnimator::Exists());
  h.Frames(4);
  EXPECT_EQ(X(subject), 4.0f);
}

// Copies while the original is running, to show that the running state stays with the original.
TEST_F(JQTransitionTest, ACopyCarriesTheElementsButNothingThatRuns) {
  JQTransition t("original");
  t.mainSubject = &subject;
  t.useSequentialAnimation = true;
  MoveX(t, 0, 4, 1.0f);
  t.Start();
  JQTransition copy(t);
  EXPECT_EQ(copy.name, "original");
  // An assertion that ends the test on failure, since the next lines index into the list.
  ASSERT_EQ(copy.animParams.size(), 1u);
  // The copied element must belong to the copy; otherwise it would still refer to the original
  // transition.
  EXPECT_EQ(copy.animParams[0].m_transition, &copy);
  EXPECT_EQ(copy.animParams[0].vec2, Vector3(4, 0, 0));
  EXPECT_TRUE(copy.useSequentialAnimation);
  EXPECT_TRUE(copy.runningAnims.Empty());
}

}  // namespace
