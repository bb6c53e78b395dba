// Scheduled tasks and timed invokes on a running engine with a manual clock.
#include "engine/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<std::string> g_trace;

// Adds the frame number, so that a trace checks both the order within a frame and the frame
// itself.
void Note(const std::string& what) {
  g_trace.push_back(what + "@" + std::to_string(Time::frameCount()));
}

// As a local of a coroutine it records when the frame is destroyed, whether the task ran to its
// end or was stopped.
struct Guard {
  std::string name;
  ~Guard() { g_trace.push_back("~" + name); }
};

class Host : public Behaviour {
  ENGINE_COMPONENT(Host, Behaviour)
  ENGINE_METHODS(Counted)

  Task Counted(int n) {
    for (int i = 0; i < n; ++i) {
      Note("counted" + std::to_string(i));
      co_await NextFrame{};
    }
  }

 protected:
  // The U and L marks show where the task phase falls between the two update calls.
  void Update() override {
    if (traceUpdates) Note("U");
  }
  void LateUpdate() override {
    if (traceUpdates) Note("L");
  }

 public:
  bool traceUpdates = false;
};

class SchedulerTest : public ::testing::Test {
 protected:
  // Tasks still waiting when an earlier test was torn down may have added their destructor entries
  // to the shared trace.
  void SetUp() override { g_trace.clear(); }
  std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
  // Declared before host_, so that the engine exists when the object is created.
  testing::Harness h_;
  Host& host_ = GameObject::Create("Host").AddComponent<Host>();
};

using Trace = std::vector<std::string>;

// Leaves n notes, one per frame, and the end note a frame after the last. The name is taken by
// value because the coroutine outlives the caller's argument.
Task Frames(int n, std::string name) {
  Guard guard{name};
  for (int i = 0; i < n; ++i) {
    Note(name);
    co_await NextFrame{};
  }
  Note(name + " end");
}

TEST_F(SchedulerTest, ATaskResumesAfterUpdateAndBeforeLateUpdateFromTheNextFrameOn) {
  host_.traceUpdates = true;
  h_.Frames(1);
  Take();
  // The first note, t@1, is written while the argument is evaluated, before frame 2 begins.
  host_.StartTask(Frames(2, "t"));  // between frames 1 and 2
  h_.Frames(3);
  EXPECT_EQ(Take(),
            (Trace{"t@1", "U@2", "t@2", "L@2", "U@3", "t end@3", "~t", "L@3", "U@4", "L@4"}));
}

TEST_F(SchedulerTest, FrameAndConditionWaits) {
  bool ready = false;
  auto task = [&]() -> Task {
    // Begun in frame 0, so due in frame 3.
    co_await WaitFrames{3};
    Note("frames");
    co_await WaitUntil{[&] { return ready; }};
    Note("ready");
    co_await WaitUntil{[] { return true; }};  // true already: still the next frame
    Note("next");
  };
  host_.StartTask(task());
  h_.Frames(5);
  EXPECT_EQ(Take(), (Trace{"frames@3"}));
  // Set after frame 5, so the condition is first found true in frame 6. The wait begun there is
  // not tested until 7.
  ready = true;
  h_.Frames(2);
  EXPECT_EQ(Take(), (Trace{"ready@6", "next@7"}));
}

TEST_F(SchedulerTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
  auto scaled = []() -> Task {
    co_await WaitSeconds{1};
    Note("scaled");
  };
  auto real = []() -> Task {
    co_await WaitRealtime{1};
    Note("real");
  };
  Time::set_timeScale(0);
  host_.StartTask(scaled());
  host_.StartTask(real());
  // At 60 frames a second these are frames 1 to 300; the real-time wait of 1 s ends at frame 60.
  h_.Seconds(5);
  EXPECT_EQ(Take(), (Trace{"real@60"}));
  Time::set_timeScale(2);
  // At double speed the scaled second passes in half a real one, 30 frames, which gives 300 + 30 =
  // 330.
  h_.Seconds(0.5f);
  EXPECT_EQ(Take(), (Trace{"scaled@330"}));
}

TEST_F(SchedulerTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
  host_.traceUpdates = true;
  auto task = []() -> Task {
    co_await NextFrame{};
    Note("t");
    co_await EndOfFrame{};
    Note("eof");
    // Begun during the end-of-frame pass of frame 1, so it is met in that of frame 2.
    co_await EndOfFrame{};
    Note("eof2");
  };
  host_.StartTask(task());
  h_.Frames(3);
  EXPECT_EQ(Take(), (Trace{"U@1", "t@1", "L@1", "eof@1", "U@2", "L@2", "eof2@2", "U@3", "L@3"}));
}

TEST_F(SchedulerTest, AChildRunsUnderItsOwnWaitsAndTheParentGoesOnInThatFrame) {
  auto child = []() -> Task {
    Note("child");
    co_await WaitSeconds{0.5f};
    Note("child end");
  };
  auto parent = [&]() -> Task {
    // The child's half second ends at frame 30. The parent goes on in the same frame, and its own
    // NextFrame then leads to 31.
    co_await child();
    Note("parent");
    co_await NextFrame{};
    Note("parent end");
  };
  host_.StartTask(parent());
  h_.Seconds(1);
  EXPECT_EQ(Take(), (Trace{"child@0", "child end@30", "parent@30", "parent end@31"}));
}

TEST_F(SchedulerTest, DestroyingTheOwnerEndsItsTasksWithTheirDestructors) {
  host_.StartTask(Frames(100, "a"));
  host_.Invoke(1, [] { Note("invoked"); });
  h_.Frames(2);
  Destroy(host_.gameObject());
  // Destroy does not take effect at once: the task and the invoke both still count.
  EXPECT_EQ(h_.engine().scheduler().activeCount(), 2u);  // until the end of the frame
  h_.Frames(1);
  Trace trace = Take();
  EXPECT_EQ(trace.back(), "~a");
  EXPECT_EQ(h_.engine().scheduler().activeCount(), 0u);
  // Runs well past the invoke's due time of 1 s, to show that it was dropped and not just late.
  h_.Seconds(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SchedulerTest, DeactivatingStopsTasksButDisablingDoesNotAndInvokesGoOn) {
  TaskHandle a = host_.StartTask(Frames(100, "a"));
  host_.Invoke(0.5f, [] { Note("invoked"); });
  host_.set_enabled(false);
  h_.Frames(1);
  EXPECT_TRUE(a.running());
  host_.gameObject().SetActive(false);
  EXPECT_FALSE(a.running());
  EXPECT_TRUE(host_.IsInvoking());
  Take();
  // The invoke was made in frame 0 and is due after 30 frames, although the object was deactivated
  // after the first.
  h_.Seconds(1);
  EXPECT_EQ(Take(), (Trace{"invoked@30"}));
  EXPECT_FALSE(host_.IsInvoking());

  testing::LogCapture& log = h_.log();
  // The first segment has run by the time the start is refused; only the scheduling is denied.
  EXPECT_FALSE(host_.StartTask(Frames(1, "refused")));  // inactive: refused with a warning
  EXPECT_TRUE(log.Contains(LogType::Warning, "not started"));
}

TEST_F(SchedulerTest, StopByHandleByNameAllAndFromInside) {
  TaskHandle a = host_.StartTask(Frames(100, "a"), "a");
  host_.StartTask(Frames(100, "b"), "b");
  // Shares its name with the task before it, so that one stop by name has to end both.
  host_.StartTask(Frames(100, "b2"), "b");
  TaskHandle c = host_.StartTask(Frames(100, "c"));
  host_.StopTask(a);
  EXPECT_FALSE(a.running());
  host_.StopTask(std::string_view("b"));
  EXPECT_TRUE(c.running());
  Take();
  host_.StopAllTasks();
  EXPECT_EQ(Take(), (Trace{"~c"}));

  auto selfStopping = [&]() -> Task {
    Guard guard{"self"};
    co_await NextFrame{};
    // The running task only gets a stop request. It is released at the co_await two lines down,
    // which destroys the guard, and the last note is not written.
    host_.StopAllTasks();  // takes effect when the task next suspends
    Note("still running");
    co_await NextFrame{};
    Note("not reached");
  };
  host_.StartTask(selfStopping());
  h_.Frames(3);
  EXPECT_EQ(Take(), (Trace{"still running@1", "~self"}));
}

TEST_F(SchedulerTest, AThrowingTaskEndsAloneAndIsLoggedWithItsName) {
  auto thrower = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("bad data");
  };
  host_.StartTask(thrower(), "Loader");
  TaskHandle other = host_.StartTask(Frames(3, "other"));
  h_.Frames(4);
  // The other task runs its full course, although the first one throws in frame 1.
  EXPECT_EQ(Take(), (Trace{"other@0", "other@1", "other@2", "other end@3", "~other"}));
  EXPECT_FALSE(other.running());
  ASSERT_EQ(h_.log().Count(LogType::Exception), 1);
  EXPECT_EQ(h_.log().entries().back().condition, "bad data");
  EXPECT_EQ(h_.log().entries().back().stackTrace, "task Loader");
}

TEST_F(SchedulerTest, StartByMethodNameWithAnArgument) {
  TaskHandle handle = host_.StartTask("Counted", 2);
  EXPECT_TRUE(handle.running());
  h_.Frames(2);
  EXPECT_EQ(Take(), (Trace{"counted0@0", "counted1@1"}));
  // Two frames have passed, so the first note reads @2. The stop by name then keeps the second
  // from being written.
  host_.StartTask("Counted", 5);
  host_.StopTask(std::string_view("Counted"));
  h_.Frames(2);
  EXPECT_EQ(Take(), (Trace{"counted0@2"}));
  EXPECT_FALSE(host_.StartTask("Nope"));
  EXPECT_TRUE(h_.log().Contains(LogType::Error, "No task method Nope"));
}

TEST_F(SchedulerTest, InvokesRunOnScaledTimeAndCancel) {
  host_.Invoke(0.5f, [] { Note("a"); });
  host_.Invoke(0.5f, [] { Note("b"); });
  h_.Seconds(0.25f);
  Time::set_timeScale(0);
  h_.Seconds(3);
  EXPECT_TRUE(Take().empty());
  Time::set_timeScale(1);
  h_.Seconds(0.25f);
  // 15 frames, then 180 with the clock standing still, then 15 more make 210. Both invokes are due
  // at the same time, so they run in the order they were made.
  EXPECT_EQ(Take(), (Trace{"a@210", "b@210"}));
  host_.Invoke(1, [] { Note("cancelled"); });
  host_.CancelInvoke();
  h_.Seconds(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SchedulerTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  host_.traceUpdates = true;
  std::thread worker([] { MainThreadQueue::Instance().Post([] { Note("posted"); }); });
  // Joining first makes certain that the work is queued before the frame starts.
  worker.join();
  h_.Frames(1);
  // The posted work still sees frame count 0: it runs before the counter moves on.
  EXPECT_EQ(Take(), (Trace{"posted@0", "U@1", "L@1"}));
}

TEST_F(SchedulerTest, ManyWaitingTasksCostNothingUntilDue) {
  // The lambda captures nothing, so its coroutine does not depend on the temporary closure that is
  // gone after this statement.
  for (int i = 0; i < 1000; ++i) host_.StartTask([]() -> Task { co_await WaitSeconds{1000}; }());
  for (int i = 0; i < 1000; ++i) host_.StartTask(Frames(100, "x"));
  host_.StopAllTasks();
  g_trace.clear();
  EXPECT_EQ(h_.engine().scheduler().activeCount(), 0u);
  // The frame entries are due in frame 1 and popped one by one. The scaled ones are far from due,
  // but all 1000 are stale, so the heap is rebuilt empty.
  h_.Frames(2);  // the stale heap entries are dropped without running anything
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine
