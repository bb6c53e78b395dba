// The JQAnimate component: plays recorded before its start, plays on enable, stops with and without
// final states, plays by name and one frame later, list upkeep, recursive stops, copies, and a
// transition that replays itself through its own event clip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/testing/Harness.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQAnimator.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

// One frame is 0.25 s, so a one-second move takes four frames and covers a quarter of its distance
// in each. The members are built in order: the harness has to exist before the pump is started and
// the objects are created.
class JQAnimateTest : public ::testing::Test {
 protected:
  // A transition moving x from 0 to `to` over a second.
  static std::unique_ptr<JQTransition> Move(std::string name, float to) {
    auto t = std::make_unique<JQTransition>(std::move(name));
    AnimParams& p = t->AddElement(ANIM_TYPE::Translate);
    p.mode = ANIM_MODE::FromTo;
    p.vec2 = Vector3(to, 0, 0);
    p.duration = 1.0f;
    return t;
  }
  static float X(const GameObject& object) { return object.transform().localPosition().x; }

  engine::testing::Harness h{{.dt = 0.25f}};
  // The pump runs from the first frame on, so that what starts in a frame is stepped in it.
  bool pump = (JQAnimator::StartAnimationPump(), true);
  GameObject& object = GameObject::Create("Effect");
  JQAnimate& animate = object.AddComponent<JQAnimate>();
};

TEST_F(JQAnimateTest, PlayAllBeforeTheStartOnlyRecordsTheRequest) {
  animate.AddTransition(Move("a", 4));
  animate.PlayAll();
  EXPECT_TRUE(animate.playAnimOnStart);
  EXPECT_EQ(animate.defaultAnim, -1);
  EXPECT_EQ(JQAnimator::Count(), 0);
  h.Frames(1);  // the start plays it; the pump steps it in the same frame
  EXPECT_TRUE(animate.bStart);
  // A quarter of a second into a one-second move from 0 to 4.
  EXPECT_EQ(X(object), 1.0f);
  EXPECT_EQ(animate.transitions[0]->mainSubject.get(), &object);
}

TEST_F(JQAnimateTest, TheDefaultIndexPlaysAtTheStartAndOnEveryEnable) {
  animate.AddTransition(Move("a", 4));
  animate.AddTransition(Move("b", 8));
  animate.PlayAnim(1);
  animate.playAnimOnEnable = true;
  h.Frames(4);
  EXPECT_EQ(X(object), 8.0f);
  EXPECT_FALSE(animate.IsRunning());
  object.SetActive(false);
  object.SetActive(true);
  // No frame has passed since the enable: a FromTo element applies its start value at once, so x
  // is back from 8 to 0.
  EXPECT_EQ(X(object), 0.0f);  // started again
  EXPECT_TRUE(animate.IsRunning());
  EXPECT_EQ(animate.currentAnim, animate.GetTransition("b"));
}

TEST_F(JQAnimateTest, DisablingStopsWithoutFinalStatesWhileStopAnimAppliesThem) {
  GameObject& other = GameObject::Create("Other");
  auto& second = other.AddComponent<JQAnimate>();
  animate.AddTransition(Move("a", 4));
  second.AddTransition(Move("a", 4));
  // Lets Start run on both components; before it the plays below would only be recorded.
  h.Frames(1);
  animate.PlayAll();  // no current transition: disabling ends nothing safely
  second.PlayAnim(0);
  h.Frames(1);
  animate.set_enabled(false);
  second.StopAnim();
  // Both had moved 4 x 0.25 = 1. Disabling leaves x there, while StopAnim takes it on to 4.
  EXPECT_EQ(X(object), 1.0f);
  EXPECT_EQ(X(other), 4.0f);
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_EQ(second.currentAnim, nullptr);
}

TEST_F(JQAnimateTest, StopAnimBeforeTheStartCancelsTheRecordedPlays) {
  animate.AddTransition(Move("a", 4));
  animate.playAnimOnEnable = true;
  animate.PlayAll();
  animate.StopAnim();
  EXPECT_FALSE(animate.playAnimOnStart);
  EXPECT_FALSE(animate.playAnimOnEnable);
  // Had the recorded play survived, two frames would have brought x to 2.
  h.Frames(2);
  EXPECT_EQ(X(object), 0.0f);
}

TEST_F(JQAnimateTest, PlayByNameLogsAnUnknownName) {
  animate.AddTransition(Move("a", 4));
  h.Frames(1);
  animate.PlayAnim("missing");
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error, "ERROR: Animation \"missing\" not found!"));
  EXPECT_EQ(JQAnimator::Count(), 0);
  animate.PlayAnim("a");
  EXPECT_EQ(JQAnimator::Count(), 1);
}

TEST_F(JQAnimateTest, PlayAnimDelayPlaysOneFrameLater) {
  animate.AddTransition(Move("a", 4));
  animate.AddTransition(Move("b", 8));
  h.Frames(1);
  animate.PlayAnimDelay("b");
  // An unknown name is dropped without an error here, unlike in PlayAnim.
  animate.PlayAnimDelay("none such");
  EXPECT_EQ(animate.currentAnim, nullptr);
  h.Frames(1);
  EXPECT_EQ(animate.currentAnim, animate.GetTransition(1));
}

TEST_F(JQAnimateTest, PlayAllSkipsTransitionsMarkedSoAndAddsSubSubjectsOnce) {
  GameObject& sub = GameObject::Create("Sub");
  animate.subSubjects.push_back(&sub);
  animate.AddTransition(Move("a", 4));
  animate.AddTransition(Move("b", 8));
  animate.transitions[1]->donotStartPlayAll = true;
  h.Frames(1);
  animate.PlayAll();
  // The second call ends the first run of "a" and starts it again. "b" is marked to be skipped, so
  // one animation runs, and "a" already has its main subject, so the sub-subject is not added
  // again.
  animate.PlayAll();
  EXPECT_EQ(JQAnimator::Count(), 1);
  EXPECT_EQ(animate.transitions[0]->subSubjects.Count(), 1);
  EXPECT_EQ(animate.currentAnim, nullptr);
  animate.StopAnim();  // no current transition: every one is stopped
  EXPECT_EQ(X(object), 4.0f);
}

TEST_F(JQAnimateTest, TheListOfTransitionsCanBeEdited) {
  EXPECT_EQ(animate.Add(), 0);
  animate.AddTransition(Move("move", 4));
  animate.transitions[1]->AddElement(ANIM_TYPE::Scale);
  EXPECT_EQ(animate.GetNames(), (std::vector<std::string>{"0 - none", "1 - move"}));
  EXPECT_EQ(animate.GetIndex("move"), 1);
  EXPECT_EQ(animate.GetIndex("absent"), -1);
  EXPECT_EQ(animate.GetName(5), "");
  EXPECT_EQ(animate.GetTransition(5), nullptr);
  animate.SwapElement(1, 0, 1);
  EXPECT_EQ(animate.transitions[1]->animationTypes[0], ANIM_TYPE::Scale);
  // The parameters moved with their type: the Translate destination is now at index 1.
  EXPECT_EQ(animate.transitions[1]->animParams[1].vec2, Vector3(4, 0, 0));
  animate.SwapTransition(0, 1);
  EXPECT_EQ(animate.GetName(0), "move");
  // Removes index 1 after the swap; the unknown name that follows changes nothing, so one
  // transition is left.
  animate.Remove("none");
  animate.Remove("absent");
  EXPECT_EQ(animate.transitions.size(), 1u);
}

TEST_F(JQAnimateTest, RemovingThePlayingTransitionStopsItQuietly) {
  animate.AddTransition(Move("a", 4));
  h.Frames(1);
  animate.PlayAnim(0);
  h.Frames(1);
  // Destroys the transition a quarter of the way through. x stays at 1 and does not jump to 4, as
  // it would with StopAnim.
  animate.Remove(0);
  EXPECT_EQ(animate.currentAnim, nullptr);
  EXPECT_FALSE(animate.IsRunning());
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_EQ(X(object), 1.0f);
}

TEST_F(JQAnimateTest, StopAnimRecursivelyReachesInactiveDescendants) {
  GameObject& child = GameObject::Create("Child", &object.transform());
  auto& childAnimate = child.AddComponent<JQAnimate>();
  childAnimate.AddTransition(Move("c", 4));
  animate.AddTransition(Move("a", 4));
  h.Frames(1);
  animate.PlayAnim(0);
  childAnimate.PlayAnim(0);
  h.Frames(1);
  child.SetActive(false);         // ends the child's current transition
  childAnimate.PlayAnimDelay(0);  // refused: the child is inactive
  // The count of 0 below shows that neither the child's play nor the refused one runs on; the 4
  // shows that the parent ended with its final state.
  JQAnimate::StopAnimRecursively(object);
  EXPECT_EQ(X(object), 4.0f);
  EXPECT_EQ(JQAnimator::Count(), 0);
}

TEST_F(JQAnimateTest, ACopyHasItsOwnTransitionsBoundToTheCopy) {
  animate.AddTransition(Move("a", 4));
  // A reference to the object itself, which the copying has to turn into one to the copy;
  // otherwise the copy's transition would move the original.
  animate.transitions[0]->animParams[0].targetSubject = &object;
  GameObject& copy = engine::Instantiate(object);
  auto* copied = copy.GetComponent<JQAnimate>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->transitions.size(), 1u);
  EXPECT_NE(copied->transitions[0].get(), animate.transitions[0].get());
  EXPECT_EQ(copied->transitions[0]->animParams[0].targetSubject.get(), &copy);
  // End reports go through m_transition, so it must be the copy's own transition.
  EXPECT_EQ(copied->transitions[0]->animParams[0].m_transition, copied->transitions[0].get());
  h.Frames(1);
  copied->PlayAnim(0);
  h.Frames(4);
  EXPECT_EQ(X(copy), 4.0f);
  EXPECT_EQ(X(object), 0.0f);
}

TEST_F(JQAnimateTest, ATransitionThatReplaysItselfThroughItsClipCanBeStopped) {
  auto t = Move("loop", 4);
  AnimParams& replay = t->AddElement(ANIM_TYPE::JQAnimateClip);
  replay.strVal = "loop";
  replay.delay = 0.75f;
  std::vector<float> ends;  // where the object stood at each end
  // Refers to locals of this test, so the last run has to end before they go; the StopAnim below
  // sees to that.
  t->onEndDelegates.push_back([&](JQTransition&) { ends.push_back(X(object)); });
  animate.AddTransition(std::move(t));
  h.Frames(1);
  animate.PlayAnim("loop");
  // Each replay waits at least the three frames of its delay, so eight frames leave room for two
  // replays but not for a third.
  h.Frames(8);  // it has replayed itself twice: each replay ended the run before it
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_TRUE(animate.IsRunning());
  animate.StopAnim();  // ends the pending clip, whose replay is refused during the stop
  // The third entry is the run ended by StopAnim. Each run had its final state applied before the
  // callback, hence 4 each time.
  EXPECT_EQ(ends, (std::vector<float>{4.0f, 4.0f, 4.0f}));
  EXPECT_FALSE(animate.IsRunning());
  EXPECT_EQ(JQAnimator::Count(), 0);
  EXPECT_EQ(X(object), 4.0f);
}

}  // namespace
