// Tasks stepped by hand: no scheduler, no frames.
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The wait kinds do not matter in these tests: each Step resumes the task whatever it waits for.
std::vector<std::string> g_trace;

struct Guard {
  std::string name;
  ~Guard() { g_trace.push_back("~" + name); }
};

// Has n + 1 segments: the first runs in the call itself, so n further steps bring it to its end.
Task Steps(int n, std::string name) {
  Guard guard{name};
  for (int i = 0; i < n; ++i) {
    g_trace.push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  g_trace.push_back(name + " end");
}

Task WithChild() {
  g_trace.push_back("parent");
  co_await Steps(2, "c");
  g_trace.push_back("parent after child");
  co_await WaitSeconds{100};  // stepped by hand, any wait is one step
  g_trace.push_back("parent end");
}

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
};

using Trace = std::vector<std::string>;

TEST_F(TaskTest, StartsEagerlyAndStepsOncePerCall) {
  Task t = Steps(2, "a");
  EXPECT_EQ(Take(), (Trace{"a0"}));
  EXPECT_TRUE(t.Step());
  EXPECT_EQ(Take(), (Trace{"a1"}));
  // False means that the task ended in this very step, not that there was nothing left to run; the
  // trace shows that the last segment was executed.
  EXPECT_FALSE(t.Step());
  EXPECT_EQ(Take(), (Trace{"a end", "~a"}));
  EXPECT_TRUE(t.done());
  // Stepping a finished task is allowed and has no effect.
  EXPECT_FALSE(t.Step());
}

TEST_F(TaskTest, AChildRunsStepByStepAndTheParentGoesOnInTheStepItEnds) {
  Task t = WithChild();
  EXPECT_EQ(Take(), (Trace{"parent", "c0"}));
  EXPECT_EQ(t.currentWait().kind, detail::WaitKind::NextFrame);  // the child's wait
  t.Step();
  EXPECT_EQ(Take(), (Trace{"c1"}));
  // One step covers the child's end, the destruction of its locals and the parent's code up to the
  // next wait.
  t.Step();
  EXPECT_EQ(Take(), (Trace{"c end", "~c", "parent after child"}));
  EXPECT_EQ(t.currentWait().kind, detail::WaitKind::Seconds);
  EXPECT_FALSE(t.Step());
  EXPECT_EQ(Take(), (Trace{"parent end"}));
}

TEST_F(TaskTest, AllStepsAtOnce) {
  Task t = WithChild();
  int steps = 0;
  while (t.Step()) ++steps;
  // The task suspends three times: twice in the child and once in the parent. The third step ends
  // it and returns false, so only two are counted.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(g_trace.back(), "parent end");
}

TEST_F(TaskTest, AChildThatEndsAtOnceDoesNotCostAStep) {
  auto parent = []() -> Task {
    // With n at 0 the child does not suspend, so the parent passes through the co_await without
    // stopping.
    co_await Steps(0, "quick");
    g_trace.push_back("after");
  };
  Task t = parent();
  EXPECT_TRUE(t.done());
  EXPECT_EQ(Take(), (Trace{"quick end", "~quick", "after"}));
}

TEST_F(TaskTest, DestroyingASuspendedTaskRunsTheDestructorsOfParentAndChild) {
  {
    auto parent = []() -> Task {
      Guard guard{"p"};
      co_await Steps(5, "c");
    };
    Task t = parent();
    t.Step();
  }
  // The child's locals are destroyed before the parent's, and neither end note appears because no
  // code after the suspension points runs.
  EXPECT_EQ(Take(), (Trace{"c0", "c1", "~c", "~p"}));
}

TEST_F(TaskTest, AnExceptionEndsTheTaskAndIsLoggedOnce) {
  std::vector<std::string> logged;
  auto listener = Log::Listen([&](const std::string& c, const std::string& s, LogType t) {
    if (t == LogType::Exception) logged.push_back(c + " @ " + s);
  });
  auto child = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("child failed");
  };
  auto parent = [&]() -> Task {
    co_await child();
    g_trace.push_back("not reached");
  };
  Task t = parent();
  // The exception passes from the child through the parent, which has no handler, and ends both in
  // this step.
  EXPECT_FALSE(t.Step());
  EXPECT_TRUE(g_trace.empty());
  ASSERT_EQ(logged.size(), 1u);
  // A task stepped by hand has no name, so the log shows the bare word task.
  EXPECT_EQ(logged[0], "child failed @ task");

  auto caught = [&]() -> Task {
    try {
      co_await child();
    } catch (const std::runtime_error&) {
      g_trace.push_back("caught");
    }
  };
  Task u = caught();
  EXPECT_FALSE(u.Step());
  EXPECT_EQ(Take(), (Trace{"caught"}));
  // Still one entry: an exception caught by the parent is not logged.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(TaskTest, MovedTasksKeepTheirCoroutine) {
  Task a = Steps(1, "m");
  Task b = std::move(a);
  // The coroutine has gone over to b, so a counts as done without having run to its end.
  EXPECT_TRUE(a.done());  // NOLINT(bugprone-use-after-move): the moved-from task is what is tested
  EXPECT_FALSE(a.valid());
  EXPECT_FALSE(b.Step());
  a = Steps(3, "n");
  a = Task();  // assigning destroys the old coroutine
  EXPECT_EQ(Take(), (Trace{"m0", "m end", "~m", "n0", "~n"}));
}

}  // namespace
}  // namespace engine
