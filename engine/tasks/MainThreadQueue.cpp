/*
 * Hands work from posting threads to the draining one through two vectors: Post fills queue_ under
 * the mutex, and Drain swaps it into running_ and runs it from there.
 */
#include "engine/tasks/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(work));
  pending_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  if (!pending_.load(std::memory_order_acquire)) return;  // the common case costs one load
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The work runs after the lock is released, so it can call Post itself without deadlocking;
    // what it posts lands in queue_ for a later Drain.
    running_.swap(queue_);
    pending_.store(false, std::memory_order_release);
  }
  for (auto& work : running_) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "main-thread queue");
    } catch (...) {
      Log::Exception("unknown exception", "main-thread queue");
    }
  }
  running_.clear();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  pending_.store(false, std::memory_order_release);
}

}  // namespace engine
