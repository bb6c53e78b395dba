#pragma once
// engine::Engine: the frame loop. One Tick() is one frame, always in this order:
//
//   MainThreadQueue  log entries and work posted by other threads (native replies, SDK callbacks)
//   Time             frame deltas from the clock, capped at Time::maximumDeltaTime; frame count
//   Input            input hooks: a backend or scripted input fills this frame's touches and keys
//   Start            Start() of the components enabled since the last start phase
//   Update           Update() by execution order, then creation order
//   Tasks            task resumptions and timed invokes (engine/tasks/TaskScheduler.h)
//   Tweens           the tweening package's step
//   LateUpdate       LateUpdate(), in the same order as Update
//   Render           render submit (cameras, draw calls; null backends in tests)
//   EndOfFrame       tasks waiting for the end of the frame
//   Destroy          destructions requested during the frame take effect; Refs read null after it
//
// Subsystems plug into a phase with AddPhaseHook; hooks run after the engine's own work of their
// phase, in the order added. The engine owns the scene and the task scheduler and reads real time
// only through its clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Clock.h"

namespace engine {

enum class Phase : uint8_t {
  MainThreadQueue,
  Time,
  Input,
  Start,
  Update,
  Tasks,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame,
  Destroy,
};
inline constexpr int kPhaseCount = static_cast<int>(Phase::Destroy) + 1;

class Engine {
 public:
  // Without a clock the engine runs on the steady clock.
  explicit Engine(const IClock* clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }

  Scene& scene() { return scene_; }
  TaskScheduler& scheduler() { return scheduler_; }
  const IClock& clock() const { return *clock_; }

  void Tick();

  using HookId = uint64_t;
  HookId AddPhaseHook(Phase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);

  // Application events: OnApplicationPause(paused) to every component when the state changes.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Ends at the close of the current frame (or at once between frames): OnApplicationQuit to every
  // component, then every object is destroyed and further ticks do nothing.
  void RequestQuit();
  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return quit_; }

 private:
  struct Hook {
    HookId id;
    std::function<void()> run;
    bool removed = false;
  };
  void RunHooks(Phase phase);
  void Quit();

  static Engine* current_;
  Engine* previous_;
  std::unique_ptr<SteadyClock> ownClock_;
  const IClock* clock_;
  // The scheduler outlives the scene: destroying the scene ends the tasks its components own.
  TaskScheduler scheduler_;
  Scene scene_;
  std::vector<std::unique_ptr<Hook>> hooks_[kPhaseCount];  // stable while hooks run
  bool hooksRemoved_[kPhaseCount] = {};
  HookId nextHookId_ = 1;
  bool ticking_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
};

}  // namespace engine
