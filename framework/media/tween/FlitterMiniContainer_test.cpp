// Tween sequences built from stored descriptions and by code, played by name in the container:
// delays, finishing with the endless-tween rule, restarts, stops, pauses, and the container
// disabling itself when nothing runs.
#include "framework/media/tween/FlitterMiniContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Data = FlitterMiniData;
using Events = std::vector<std::string>;

// A move record along x over `time` seconds, after `delay`.
Data Move(float x, float time, float delay = 0.0f) {
  // Fields not set here keep the record's defaults, among them islocal = true and linear easing,
  // so x is a local coordinate and the expected positions scale directly with elapsed time.
  Data data;
  data.registType = Data::eRegistType::MoveTo;
  data.vector3Value = {x, 0, 0};
  data.time = time;
  data.delay = delay;
  return data;
}

// A loopcount of 0 sets no limit on the passes; the loop type alone makes the tween repeat.
Data Endless(Data data, FlitterMini::LoopType loop = FlitterMini::LoopType::pingPong) {
  data.looptype = loop;
  data.loopcount = 0;
  return data;
}

FlitterMiniAnimData Sequence(std::string name, std::vector<Data> records) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = std::move(name);
  anim.m_TweenDataList = std::move(records);
  return anim;
}

class FlitterMiniContainerTest : public ::testing::Test {
 protected:
  FlitterMiniContainer& Container(std::vector<FlitterMiniAnimData> sequences) {
    auto& container = panel.AddComponent<FlitterMiniContainer>();
    container.m_TweenAnimDataList = std::move(sequences);
    // The reload has to be forced: if Awake had already loaded the component while its list was
    // empty, Load(false) would return at once and the descriptions assigned above would never
    // become sequences.
    container.Load(true);
    return container;
  }
  // The callback captures the fixture itself, so it may only run while the test is alive; the
  // label is copied into it.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  float X(GameObject& object) const { return object.transform().localPosition().x; }
  float X() const { return X(panel); }

  // Declared before panel because members are initialised in this order, so the harness exists
  // before the first object is created. A step of 0.25 is exact in binary, which lets the tests
  // compare most positions with plain equality.
  engine::testing::Harness h{{.dt = 0.25f}};
  GameObject& panel = GameObject::Create("Panel");
  Events events;
};

// ---- Building from records ----

TEST_F(FlitterMiniContainerTest, RecordsBuildTheirKindWithTheirKeys) {
  GameObject& mark = GameObject::Create("Mark");
  Data move = Move(5, 1);
  move.use_target = true;
  move.transformValue = &mark.transform();
  // Axis locks reach the arguments only together with use_target, set above.
  move.locky = true;
  // use_from_to_target stays false, so the start comes from vector3FromValue and not from a
  // transform.
  move.use_from_to = true;
  move.vector3FromValue = {1, 1, 1};
  move.custom_id = "MoveTo";
  move.looptype = FlitterMini::LoopType::loop;
  move.loopcount = 2;
  auto tween = move.Make(panel);
  ASSERT_NE(tween, nullptr);
  const FlitterMiniArgs& a = *tween->TweenArguments();
  EXPECT_EQ(tween->regist, "MoveTo");
  EXPECT_EQ(tween->customId, "MoveTo");
  // A transform is boxed as its scene object, so the end is read back as an object while the start
  // below is a plain vector.
  EXPECT_EQ(&a.GetObject("position"), &mark);
  EXPECT_EQ(a.Get<Vector3>("positionfrom"), Vector3(1, 1, 1));
  EXPECT_TRUE(a.GetBool("locky"));
  EXPECT_EQ(a.Get<FlitterMini::LoopType>("looptype"), FlitterMini::LoopType::loop);
  EXPECT_EQ(a.GetFloat("loopcount"), 2.0f);
  EXPECT_EQ(tween->TargetObject(), &panel);

  Data fade;
  fade.registType = Data::eRegistType::FadeTo;
  fade.floatValue = 0.5f;
  fade.target = mark;  // another object than the sequence's
  auto faded = fade.Make(panel);
  EXPECT_EQ(faded->type, "fade");
  EXPECT_EQ(faded->TargetObject(), &mark);
  // Optional keys are left out altogether when their switch is off, rather than stored with a
  // default value.
  EXPECT_FALSE(faded->TweenArguments()->Contains("alphafrom"));
  EXPECT_FALSE(faded->TweenArguments()->Contains("looptype"));

  struct Case {
    Data::eShakeType shake;
    const char* regist;
  };
  for (Case c : {Case{Data::eShakeType::Position, "ShakePosition"},
                 Case{Data::eShakeType::Scale, "ShakeScale"},
                 Case{Data::eShakeType::Rotation, "ShakeRotation"}}) {
    Data shake;
    shake.registType = Data::eRegistType::Shake;
    shake.shake_type = c.shake;
    EXPECT_EQ(shake.Make(panel)->regist, c.regist);
  }
  Data odd;
  odd.registType = Data::eRegistType::Shake;
  // The enum has a fixed underlying type, so 7 is a valid value without a name; it falls through
  // the inner switch to the null result.
  odd.shake_type = static_cast<Data::eShakeType>(7);
  EXPECT_EQ(odd.Make(panel), nullptr);
  // A record that yields no tween is dropped when the sequence is built, leaving just the move.
  EXPECT_EQ(Sequence("S", {odd, Move(1, 1)}).Make(panel)->TweenList().size(), 1u);
}

// ---- Playing ----

TEST_F(FlitterMiniContainerTest, DelaysLayOutTheMotionAndTheSequenceFinishesOnce) {
  GameObject& other = GameObject::Create("Other");
  // The delay of 0.5 s and the run of 0.5 s make this tween the last to end, so it decides when
  // the sequence finishes.
  Data late = Move(3, 0.5f, 0.5f);
  late.target = other;
  auto& container = Container({Sequence("Show", {Move(2, 0.5f), late})});
  EXPECT_TRUE(container.Play("Show", Note("finished")));
  EXPECT_TRUE(container.enabled());
  h.Frames(1);
  // A start position captured at the play would be 0; reading -1 below shows that it is taken when
  // the delay is over.
  other.transform().set_localPosition({-1, 0, 0});  // before the second tween starts
  h.Frames(1);
  // The first stepped frame only starts a tween. Two frames therefore give one step of 0.25 s,
  // half of the 0.5 s, and half of the way from 0 to 2 is 1.
  EXPECT_EQ(X(panel), 1.0f);
  EXPECT_EQ(X(other), -1.0f);  // started in this frame, from where it was
  h.Frames(1);
  EXPECT_EQ(X(panel), 2.0f);
  EXPECT_TRUE(events.empty());
  h.Frames(2);
  EXPECT_EQ(X(other), 3.0f);
  EXPECT_EQ(events, (Events{"finished"}));
  EXPECT_FALSE(container.enabled());
  // Further frames would expose a second report.
  h.Frames(3);
  EXPECT_EQ(events, (Events{"finished"}));
}

TEST_F(FlitterMiniContainerTest, PlayingARunningSequenceReportsTheOldPlayThenStartsAfresh) {
  auto& container = Container({Sequence("Show", {Move(4, 1)})});
  container.Play("Show", Note("first"));
  h.Frames(3);
  // One starting frame and two steps make 0.5 s of the 1 s, so x is halfway to 4.
  EXPECT_EQ(X(), 2.0f);
  // Play finds the sequence running and stops it before adding the new callback, so the stop
  // reports to "first" only and "second" waits for the new pass.
  container.Play("Show", Note("second"));
  EXPECT_EQ(events, (Events{"first"}));
  EXPECT_EQ(X(), 4.0f);  // the stop applied the end; the new pass starts from there
  // The new pass runs from 4 to 4, so only the events can show its end: four frames cover 0.75 s,
  // the fifth completes the second.
  h.Frames(4);
  EXPECT_EQ(events, (Events{"first"}));
  h.Frames(1);
  EXPECT_EQ(events, (Events{"first", "second"}));
}

TEST_F(FlitterMiniContainerTest, AnEndlessSequenceNeverFinishesAndStaysSteppedUntilStopped) {
  auto& container = Container({Sequence("Pulse", {Endless(Move(4, 1))})});
  container.Play("Pulse", Note("finished"));
  // Twelve frames are more than two passes of 1 s, so a finish at the end of a pass would have
  // been noted by now.
  h.Frames(12);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(container.enabled());
  EXPECT_TRUE(container.GetAnim("Pulse")->IsRunning);
  h.Frames(4);  // into a backward pass
  container.Stop("Pulse");
  EXPECT_EQ(X(), 4.0f);  // the end of the interrupted pass
  EXPECT_FALSE(container.enabled());
  h.Frames(3);
  EXPECT_EQ(X(), 4.0f);
}

TEST_F(FlitterMiniContainerTest, ASequenceWithAnEndlessTweenFinishesWithItsOtherTweens) {
  GameObject& spinner = GameObject::Create("Spinner");
  Data spin = Endless(Move(8, 1), FlitterMini::LoopType::loop);
  spin.target = spinner;
  auto& container = Container({Sequence("Open", {Move(4, 1), spin})});
  auto anim = container.GetAnim("Open");
  // Kept across plays, unlike the one-shot callback that Play adds, so one registration must
  // report once in each round.
  anim->AddCallback(Note("finished"), false);
  for (int play = 1; play <= 2; ++play) {
    // In the second round the sequence still counts as running because of the spinner, so Play
    // stops it first. The count of play - 1 below also checks that this stop does not report again
    // a finish already reported.
    container.Play("Open");
    h.Frames(4);
    EXPECT_EQ(events.size(), static_cast<std::size_t>(play - 1));
    // The move needs one starting frame and four steps of 0.25 s; the endless spin is not waited
    // for.
    h.Frames(1);
    EXPECT_EQ(events.size(), static_cast<std::size_t>(play));
    EXPECT_TRUE(container.enabled());  // still stepping the endless tween
    float before = X(spinner);
    h.Frames(2);
    EXPECT_NE(X(spinner), before);
  }
  // Needed because the finish hook leaves a sequence with an endless tween in the running list,
  // which keeps the container enabled.
  container.StopAll();
  EXPECT_FALSE(container.enabled());
}

TEST_F(FlitterMiniContainerTest, StopAllEndsEverySequenceOnceAndDisablesTheContainer) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  Data toA = Move(2, 1);
  toA.target = a;
  Data toB = Move(3, 1);
  toB.target = b;
  auto& container =
      Container({Sequence("One", {Move(1, 1)}), Sequence("Two", {toA}), Sequence("Three", {toB})});
  container.Play("One", Note("one"));
  container.Play("Two", Note("two"));
  container.Play("Three", Note("three"));
  // One step of 0.25 s leaves each move at a quarter of its way, for example 0.5 of 2 on A, so the
  // full values below can only come from the stop.
  h.Frames(2);
  container.StopAll();
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(X(a), 2.0f);
  EXPECT_EQ(X(b), 3.0f);
  // The reports follow the running list, which is in order of play.
  EXPECT_EQ(events, (Events{"one", "two", "three"}));
  EXPECT_FALSE(container.enabled());
  for (const char* name : {"One", "Two", "Three"})
    EXPECT_FALSE(container.IsAnimRunning(*container.GetAnim(name)));
}

TEST_F(FlitterMiniContainerTest, StoppingAFinishedSequenceReportsNothingMore) {
  auto& container = Container({Sequence("Show", {Move(4, 0.5f), Move(4, 0.5f)})});
  // A callback that stays registered is needed here: a one-shot one would be gone after the first
  // report and could not reveal a second.
  container.GetAnim("Show")->AddCallback(Note("finished"), false);
  container.Play("Show");
  h.Frames(3);
  EXPECT_EQ(events, (Events{"finished"}));
  container.Stop("Show");
  // RemoveAnim stops the sequence too, so this is a second chance for an unwanted report.
  container.RemoveAnim("Show");
  EXPECT_EQ(events, (Events{"finished"}));
  EXPECT_EQ(container.GetAnim("Show"), nullptr);
}

TEST_F(FlitterMiniContainerTest, ATweenThatDisposesItselfCountsAsCompleted) {
  Data audio;
  audio.registType = Data::eRegistType::AudioTo;  // no audio source on the panel
  auto& container = Container({Sequence("Show", {audio, Move(4, 0.5f)})});
  container.Play("Show", Note("finished"));
  // The audio tween is already out of the way, but it must not finish the sequence alone.
  EXPECT_TRUE(events.empty());  // still waiting for the move
  h.Frames(3);
  EXPECT_EQ(events, (Events{"finished"}));
}

TEST_F(FlitterMiniContainerTest, AnEmptySequenceFinishesAtOnce) {
  auto& container = Container({Sequence("Nothing", {})});
  // With nothing to wait for, the finish comes inside this call, and the container returns before
  // it would list the sequence as running or enable itself.
  EXPECT_TRUE(container.Play("Nothing", Note("finished")));
  EXPECT_EQ(events, (Events{"finished"}));
  EXPECT_FALSE(container.enabled());
}

TEST_F(FlitterMiniContainerTest, UnknownNamesPlayNothing) {
  auto& container = Container({});
  // The result false is the only sign of an unknown name; the callback is dropped without being
  // called.
  EXPECT_FALSE(container.Play("Missing", Note("finished")));
  container.Play("Missing");
  container.Stop("Missing");
  container.Pause("Missing", true);
  h.Frames(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(FlitterMiniContainerTest, PauseHoldsEveryTweenOfTheSequence) {
  auto& container = Container({Sequence("Show", {Move(4, 1)})});
  container.Play("Show");
  h.Frames(2);
  container.Pause("Show", true);
  EXPECT_TRUE(container.GetAnim("Show")->IsPause);
  // Three frames would be enough to complete the move if the pause did not hold.
  h.Frames(3);
  EXPECT_EQ(X(), 1.0f);
  container.Pause("Show", false);
  h.Frames(1);
  // Paused time is not caught up: one frame adds a single step, from 1 to 2.
  EXPECT_EQ(X(), 2.0f);
}

TEST_F(FlitterMiniContainerTest, AFinishedCallbackMayClearAndDropItsOwnSequence) {
  auto& container = Container({Sequence("Show", {Move(4, 0.5f), Move(4, 0.5f)})});
  // A raw pointer, so that the test does not keep the sequence alive. During the step the
  // container's copy of the running list holds it, even after the callback has removed it.
  FlitterMiniAnim* anim = container.GetAnim("Show").get();  // owned by the container alone
  container.Play("Show", [&] {
    anim->Clear();
    container.RemoveAnim("Show");
    events.push_back("cleared");
  });
  h.Frames(4);
  EXPECT_EQ(events, (Events{"cleared"}));
  // The lookup does not bring the sequence back from its description, since the container is
  // already loaded.
  EXPECT_EQ(container.GetAnim("Show"), nullptr);
  EXPECT_FALSE(container.enabled());
}

// ---- Code-built sequences and lookups ----

TEST_F(FlitterMiniContainerTest, InstanceAddsADisabledContainerOnce) {
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(panel);
  EXPECT_FALSE(container.enabled());
  EXPECT_EQ(&FlitterMiniContainer::Instance(panel), &container);
  auto pulse = FlitterMiniContainer::CreateAnim("Pulse");
  pulse->AddTween(FlitterMini::ScaleTo(
      panel,
      FlitterMini::Hash({"scale", Vector3(1.2f, 1.2f, 1), "time", 0.5f, "looptype", "pingPong"})));
  // Sequences added by code must come after the first load, because loading clears the list.
  container.AddAnim(pulse);
  container.Play("Pulse");
  EXPECT_TRUE(container.enabled());
  h.Frames(2);
  // Halfway through 0.5 s the scale is 1 + 0.5 * 0.2 = 1.1, which floats do not hold exactly,
  // hence the tolerant comparison.
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.1f);
  container.Stop(pulse);
  EXPECT_FALSE(container.enabled());
}

TEST_F(FlitterMiniContainerTest, SequencesOfOneNameFinishEachOnItsOwn) {
  auto& container = Container({});
  GameObject& far = GameObject::Create("Far");
  auto quick = FlitterMiniContainer::CreateAnim("Alarm");
  quick->AddTween(FlitterMini::MoveTo(panel, {1, 0, 0}, 0.25f));
  auto slow = FlitterMiniContainer::CreateAnim("Alarm");
  slow->AddTween(FlitterMini::MoveTo(far, {4, 0, 0}, 1.0f));
  container.AddAnim(slow);
  container.AddAnim(quick);
  // With equal names the one added first is found, so the plays below pass the sequences
  // themselves.
  EXPECT_EQ(container.GetAnim("Alarm"), slow);
  container.PlayAnim(slow);
  container.PlayAnim(quick);
  h.Frames(2);
  EXPECT_FALSE(quick->IsRunning);
  // The finished sequence leaves the running list by identity; a removal by name would have taken
  // slow, which was played first.
  EXPECT_TRUE(container.IsAnimRunning(*slow));
  h.Frames(3);
  EXPECT_EQ(X(far), 4.0f);
  EXPECT_FALSE(container.enabled());
}

TEST_F(FlitterMiniContainerTest, ATweenFoundByCustomIdTakesANewTargetBeforeThePlay) {
  Data first = Move(1, 0.5f);
  first.custom_id = "MoveTo";
  // The delay of 1 s keeps this tween from starting within the three frames below, so it cannot
  // disturb the position.
  Data second = Move(9, 0.5f, 1.0f);
  second.custom_id = "MoveTo";
  auto& container = Container({Sequence("move_battle", {first, second})});
  auto anim = container.GetAnim("move_battle");
  auto tween = anim->GetTweenByCustomID("MoveTo");
  EXPECT_EQ(tween, anim->TweenList()[0]);
  EXPECT_EQ(anim->GetTweenByGUID(anim->TweenList()[1]->id), anim->TweenList()[1]);
  // Custom ids are compared with regard to case.
  EXPECT_EQ(anim->GetTweenByCustomID("moveto"), nullptr);
  // The table is shared with the tween and read at the play, so the end changes from 1 to 6
  // without rebuilding anything.
  FlitterMini::AddArgument(tween->TweenArguments(), "position", Vector3(6, 0, 0));
  container.Play("move_battle");
  h.Frames(3);
  EXPECT_EQ(X(), 6.0f);
}

TEST_F(FlitterMiniContainerTest, ACopyCarriesTheDescriptionsAndBuildsItsOwnSequences) {
  auto& container = Container({Sequence("Show", {Move(4, 0.5f)})});
  GameObject& twin = GameObject::Create("Twin");
  auto* copy = dynamic_cast<FlitterMiniContainer*>(twin.AddComponentCopy(container));
  ASSERT_NE(copy, nullptr);
  // The copy starts unloaded with no sequences; this first lookup builds them for its own object.
  ASSERT_NE(copy->GetAnim("Show"), nullptr);
  EXPECT_NE(copy->GetAnim("Show"), container.GetAnim("Show"));
  copy->Play("Show");
  h.Frames(3);
  EXPECT_EQ(X(twin), 4.0f);
  // The record names no target, so each container's tween moves the object that container sits on.
  EXPECT_EQ(X(), 0.0f);
}

}  // namespace
