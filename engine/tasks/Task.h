#pragma once
// engine::Task: a frame-stepped task, written as a C++20 coroutine.
//
//   engine::Task Popup::Open() {
//     Show();
//     co_await engine::NextFrame{};                     // resumes next frame
//     co_await engine::WaitSeconds{0.5f};               // scaled game time: stands still at scale
//     0 co_await engine::WaitUntil{[&] { return loaded_; }}; co_await LoadIcons(); // a child task,
//     run to its end
//   }
//   component.StartTask(Open());
//
// Rules:
// - Calling a task function runs its body at once up to the first co_await (eager start). The
//   result is a move-only Task owning the coroutine; destroying it destroys the coroutine frame
//   (destructors of its locals run).
// - Scheduled (Component::StartTask), every wait takes at least until the next frame, except
//   EndOfFrame, which resumes at the end of the current frame. Waits are met in the frame loop's
//   task phase.
// - co_await on a child task: when the child has ended already the parent goes on at once; else the
//   parent waits while the child runs under its own waits, and goes on in the same step in which
//   the child ends. An exception escaping the child continues in the parent.
// - Step() runs a task by hand: it resumes the innermost waiting child (or the task) once, whatever
//   it waits for, and says whether the task is still running. `while (t.Step()) {}` runs all steps
//   at once; one Step() per frame runs one step per frame.
// - An exception escaping a task ends that task only; it is logged through the engine log as an
//   Exception with the stack text "task <name>".
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace engine {

class Task;

namespace detail {

enum class WaitKind : unsigned char {
  None,
  NextFrame,
  Frames,
  Seconds,
  Realtime,
  Until,
  EndOfFrame,
  Child
};

struct TaskPromise;

// What a suspended task waits for.
struct Wait {
  WaitKind kind = WaitKind::None;
  int frames = 0;
  double seconds = 0.0;
  bool (*test)(const void* predicate) = nullptr;
  const void* predicate = nullptr;
  std::coroutine_handle<TaskPromise> child;
};

struct TaskPromise {
  Wait wait;
  std::coroutine_handle<> continuation;  // the parent waiting for this task to end
  std::exception_ptr error;
  bool errorHandled = false;  // passed on to a parent, or logged

  Task get_return_object() noexcept;
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> self) noexcept {
      auto parent = self.promise().continuation;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Common shape of the simple waits: record the wait, then suspend.
template <class Derived>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<TaskPromise> task) const noexcept {
    static_cast<const Derived*>(this)->Describe(task.promise().wait);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Resume in the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::NextFrame;
  }
};

// Resume after n frames (at least one).
struct WaitFrames : detail::WaitAwaiter<WaitFrames> {
  int n = 1;
  explicit WaitFrames(int frames) : n(frames) {}
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::Frames;
    w.frames = n;
  }
};

// Resume once this many seconds of scaled game time have passed (never while the scale is 0).
struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
  float s = 0.0f;
  explicit WaitSeconds(float seconds) : s(seconds) {}
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::Seconds;
    w.seconds = s;
  }
};

// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealtime : detail::WaitAwaiter<WaitRealtime> {
  float s = 0.0f;
  explicit WaitRealtime(float seconds) : s(seconds) {}
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::Realtime;
    w.seconds = s;
  }
};

// Resume in the first task phase, from the next frame on, in which the condition holds. The
// condition is tested once per frame.
template <class Predicate>
struct WaitUntil : detail::WaitAwaiter<WaitUntil<Predicate>> {
  Predicate pred;
  explicit WaitUntil(Predicate p) : pred(std::move(p)) {}
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::Until;
    w.predicate = &pred;
    w.test = [](const void* p) { return static_cast<bool>((*static_cast<const Predicate*>(p))()); };
  }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Resume at the end of the current frame, after rendering.
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
  void Describe(detail::Wait& w) const {
    w = {};
    w.kind = detail::WaitKind::EndOfFrame;
  }
};

class Task {
 public:
  using promise_type = detail::TaskPromise;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  ~Task();

  // True for an empty task and for one that has ended.
  bool done() const { return !handle_ || handle_.done(); }
  bool valid() const { return static_cast<bool>(handle_); }
  // One step by hand (see the file comment); false once the task has ended.
  bool Step();
  // What the innermost running part of the task waits for now.
  const detail::Wait& currentWait() const;
  // Logs an exception that ended the task, once; true when there was one.
  bool ReportError(const std::string& name);

  // Awaiting a child task.
  struct ChildAwaiter {
    Task& child;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(Handle parent) noexcept {
      child.handle_.promise().continuation = parent;
      parent.promise().wait = {};
      parent.promise().wait.kind = detail::WaitKind::Child;
      parent.promise().wait.child = child.handle_;
    }
    void await_resume();
  };
  ChildAwaiter operator co_await() & noexcept { return {*this}; }
  ChildAwaiter operator co_await() && noexcept { return {*this}; }

 private:
  friend struct detail::TaskPromise;
  friend class TaskScheduler;
  explicit Task(Handle handle) : handle_(handle) {}
  Handle Innermost() const;

  Handle handle_;
};

inline Task detail::TaskPromise::get_return_object() noexcept {
  return Task(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

}  // namespace engine
