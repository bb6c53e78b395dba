#pragma once
// engine::TaskHandle: a weak handle to a scheduled task, for stopping it or asking whether it still
// runs. It never keeps a task alive; an empty or stale handle reads as not running.
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct TaskRecord;
}

class TaskHandle {
 public:
  TaskHandle() = default;
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  friend class TaskScheduler;
  TaskHandle(std::weak_ptr<void> schedulerAlive, detail::TaskRecord* record, uint32_t generation)
      : alive_(std::move(schedulerAlive)), record_(record), generation_(generation) {}
  detail::TaskRecord* Resolve() const;

  std::weak_ptr<void> alive_;
  detail::TaskRecord* record_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace engine
