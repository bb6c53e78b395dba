#include "engine/app/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<std::string> g_trace;

void Note(const std::string& what) {
  g_trace.push_back(what + "@" + std::to_string(Time::frameCount()));
}

class Recorder : public Behaviour {
 public:
  bool pauseState = false;
  int quits = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    StartTask(Run());
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { pauseState = paused; }
  void OnApplicationQuit() override { ++quits; }

  Task Run() {
    Note("task");
    co_await NextFrame{};
    Note("task resumed");
    co_await EndOfFrame{};
    Note("end of frame");
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    const char* names[] = {"MainThreadQueue", "Time",       "Input",  "Start",
                           "Update",          "Tasks",      "Tweens", "LateUpdate",
                           "Render",          "EndOfFrame", "Destroy"};
    for (int p = 0; p < kPhaseCount; ++p) {
      std::string name = names[p];
      h_.engine().AddPhaseHook(static_cast<Phase>(p), [name] { Note("<" + name + ">"); });
    }
  }
  std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
  testing::Harness h_;
};

using Trace = std::vector<std::string>;

TEST_F(EngineTest, PhasesRunInTheirFixedOrderAndEachHookInItsFrame) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Trace{"Awake@0", "OnEnable@0"}));
  h_.Frames(1);
  EXPECT_EQ(Take(),
            (Trace{"<MainThreadQueue>@0", "<Time>@1", "<Input>@1", "Start@1", "task@1", "<Start>@1",
                   "Update@1", "<Update>@1", "<Tasks>@1", "<Tweens>@1", "LateUpdate@1",
                   "<LateUpdate>@1", "<Render>@1", "<EndOfFrame>@1", "<Destroy>@1"}));
  Destroy(object);
  h_.Frames(1);
  EXPECT_EQ(Take(), (Trace{"<MainThreadQueue>@1", "<Time>@2", "<Input>@2", "<Start>@2", "Update@2",
                           "<Update>@2", "task resumed@2", "<Tasks>@2", "<Tweens>@2",
                           "LateUpdate@2", "<LateUpdate>@2", "<Render>@2", "end of frame@2",
                           "<EndOfFrame>@2", "OnDisable@2", "OnDestroy@2", "<Destroy>@2"}));
}

TEST_F(EngineTest, HooksCanBeRemovedEvenFromInsideThemselves) {
  Engine::HookId id = 0;
  int runs = 0;
  id = h_.engine().AddPhaseHook(Phase::Render, [&] {
    ++runs;
    h_.engine().RemovePhaseHook(id);
  });
  h_.Frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(EngineTest, PauseAndQuitReachEveryComponent) {
  Recorder& r = GameObject::Create("A").AddComponent<Recorder>();
  Ref<Recorder> ref = &r;
  h_.engine().SetPaused(true);
  EXPECT_TRUE(r.pauseState);
  h_.engine().SetPaused(false);
  EXPECT_FALSE(r.pauseState);

  h_.engine().AddPhaseHook(Phase::Update, [&] { h_.engine().RequestQuit(); });
  h_.Frames(1);  // the frame finishes, then the application quits
  EXPECT_TRUE(h_.engine().hasQuit());
  EXPECT_FALSE(ref);
  Take();
  h_.Frames(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, LogEntriesFromOtherThreadsReachTheHookOnTheMainThreadNextFrame) {
  std::thread::id seenOn;
  auto listener = Log::Listen([&](const std::string&, const std::string&, LogType) {
    seenOn = std::this_thread::get_id();
  });
  std::thread worker([] { Log::Warning("from a worker"); });
  worker.join();
  EXPECT_FALSE(h_.log().Contains(LogType::Warning, "from a worker"));
  h_.Frames(1);
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "from a worker"));
  EXPECT_EQ(seenOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
