#pragma once
// engine::TaskScheduler: runs the scheduled tasks and timed invokes of all components. The frame
// loop calls BeginFrame at the start of each frame, RunTasks in the task phase and RunEndOfFrame in
// the end-of-frame phase. One scheduler is current at a time (the latest made that still exists).
//
// In the task phase, waits are met in this order: frame waits (in the order they are due), then
// conditions (in the order they began), then scaled-time waits and invokes (by due time), then
// real-time waits (by due time). A task that suspends during the phase waits at least until the
// next frame. Steady state costs nothing per waiting task: timed and frame waits sit in heaps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace engine {

class Component;
class TaskScheduler;

namespace detail {

class ComponentTasks;

struct TaskRecord {
  Task task;
  TaskScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  ComponentTasks* ownerTasks = nullptr;
  std::string name;
  uint32_t generation = 0;
  uint8_t parkedIn = 0;   // which wait container holds its entry
  bool isInvoke = false;  // a timed invoke: outlives deactivation, ends only when cancelled or run
  bool active = false;
  bool running = false;  // being resumed right now
  bool stopRequested = false;
};

// The tasks a component owns (the engine/core side sees it as a TaskOwner).
class ComponentTasks final : public TaskOwner {
 public:
  ComponentTasks() = default;
  ~ComponentTasks() override;
  void StopTasks() override;
  void OwnerDestroyed() override;
  // Stops the records that match (a copy is walked: stopping edits the list).
  template <class Match>
  void StopWhere(Match match);

  std::vector<TaskRecord*> records;
};

}  // namespace detail

class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The current scheduler; a fatal error when there is none.
  static TaskScheduler& Current();
  static TaskScheduler* TryCurrent() { return current_; }

  // Takes over a task started by a component (Component::StartTask and Invoke are the way in).
  TaskHandle Start(Component& owner, detail::ComponentTasks& ownerTasks, Task task,
                   std::string_view name, bool isInvoke = false);
  // The component a handle's task belongs to, or null when it no longer runs.
  static Component* OwnerOf(const TaskHandle& handle);
  void Stop(const TaskHandle& handle);

  void BeginFrame() { ++frame_; }
  void RunTasks();
  void RunEndOfFrame();

  int64_t frame() const { return frame_; }
  // Scheduled tasks and invokes not yet ended.
  size_t activeCount() const { return activeCount_; }

 private:
  friend class detail::ComponentTasks;
  friend class TaskHandle;

  struct Entry {
    detail::TaskRecord* record;
    uint32_t generation;
    double due;     // frame number or time
    int64_t frame;  // frame in which the task suspended
    uint64_t seq;
  };
  enum Container : uint8_t { kNone, kFrames, kScaled, kReal, kConditions, kEndOfFrame };

  // Files the record under the wait of its innermost running part, or ends it.
  void Park(detail::TaskRecord& record);
  void Resume(detail::TaskRecord& record);
  void Release(detail::TaskRecord& record);
  void StopRecord(detail::TaskRecord& record);
  static bool Live(const Entry& entry) {
    return entry.record->active && entry.record->generation == entry.generation;
  }
  void Push(std::vector<Entry>& heap, const Entry& entry);
  // Moves the live entries due by `now` that suspended before this frame to due_, in due order.
  void PopDue(std::vector<Entry>& heap, Container container, double now);
  void ResumeDue();

  static TaskScheduler* current_;
  TaskScheduler* previous_;
  std::shared_ptr<char> alive_;
  std::vector<std::unique_ptr<detail::TaskRecord>> records_;
  std::vector<detail::TaskRecord*> free_;
  std::vector<Entry> frameHeap_;
  std::vector<Entry> scaledHeap_;
  std::vector<Entry> realHeap_;
  std::vector<Entry> conditions_;
  std::vector<Entry> endOfFrame_;
  std::vector<Entry> scanning_;
  std::vector<Entry> kept_;
  std::vector<Entry> deferred_;
  std::vector<Entry> due_;
  int64_t frame_ = 0;
  uint64_t nextSeq_ = 1;
  size_t activeCount_ = 0;
  size_t stale_[3] = {0, 0, 0};  // stale entries in the frame, scaled and real heaps
};

}  // namespace engine
