#pragma once
// engine::MainThreadQueue: worker threads post work here; the frame loop runs it on the main thread
// at the start of each frame, in the order posted. Work posted while a drain runs waits for the
// next frame. An exception escaping posted work is logged and the rest still runs.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  // Any thread.
  void Post(std::function<void()> work);
  // Main thread.
  void Drain();
  void Clear();
  bool empty() const { return !pending_.load(std::memory_order_acquire); }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
  std::atomic<bool> pending_{false};
};

}  // namespace engine
