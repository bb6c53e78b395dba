/*
 * Sends log entries to the hook and the listeners on the main thread, or to stderr when there is
 * neither. Write called on another thread only queues a copy under a mutex; DeliverPending later
 * passes the queue back through Write. All of it shares one static LogState, in which only the
 * queue and its flag are protected, so the hook, the listeners and the depth counter must be
 * touched on the main thread alone.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Pending {
  LogType type;
  std::string condition;
  std::string stackTrace;
};

struct LogState {
  Log::Hook hook;
  std::vector<std::pair<uint64_t, Log::Hook>> listeners;
  uint64_t nextId = 1;
  int depth = 0;
  // Until SetMainThread is called, the main thread is whichever thread first reached State().
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex pendingMutex;
  std::vector<Pending> pending;
  std::atomic<bool> anyPending{false};
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  // Reached only for a value outside the enumerators, for example one cast from an integer.
  return "Log";
}

void Log::Write(LogType type, std::string_view condition, std::string_view stackTrace) {
  LogState& state = State();
  if (std::this_thread::get_id() != state.mainThread) {
    std::lock_guard<std::mutex> lock(state.pendingMutex);
    // The views may point at text that is gone before delivery, so the entry owns copies.
    state.pending.push_back({type, std::string(condition), std::string(stackTrace)});
    state.anyPending.store(true, std::memory_order_release);
    return;
  }
  // Handlers may log (a warning about the entry they got); a handler that keeps logging from its
  // own entries would recurse without end, so entries nested too deep go to stderr only.
  constexpr int kMaxDepth = 4;
  // Depths 0 to 3 reach the handlers; a fifth nested entry finds depth 4 and is printed instead.
  if (state.depth >= kMaxDepth || (!state.hook && state.listeners.empty())) {
    std::fprintf(stderr, "[%s] %.*s%s%.*s\n", ToString(type), static_cast<int>(condition.size()),
                 condition.data(), stackTrace.empty() ? "" : "\n",
                 static_cast<int>(stackTrace.size()), stackTrace.data());
    return;
  }
  std::string text(condition);
  std::string stack(stackTrace);
  ++state.depth;
  try {
    if (state.hook) state.hook(text, stack, type);
    // Listeners may unsubscribe while being called; walk a copy of the ids.
    std::vector<uint64_t> ids;
    ids.reserve(state.listeners.size());
    for (auto& entry : state.listeners) ids.push_back(entry.first);
    for (uint64_t id : ids) {
      // Looking each id up again skips a listener that an earlier one removed. One added during
      // this entry is not in the copied ids and starts with the next entry.
      for (auto& entry : state.listeners) {
        if (entry.first == id) {
          // The copy keeps the callable alive if it unsubscribes itself while running.
          Hook hook = entry.second;
          hook(text, stack, type);
          break;
        }
      }
    }
  } catch (...) {
    // Without this, handlers that throw would use up the depth limit and push later entries to
    // stderr.
    --state.depth;
    throw;
  }
  --state.depth;
}

void Log::SetHook(Hook hook) {
  State().hook = std::move(hook);
}

void Log::SetMainThread() {
  State().mainThread = std::this_thread::get_id();
}

void Log::DeliverPending() {
  LogState& state = State();
  if (!state.anyPending.load(std::memory_order_acquire)) return;
  std::vector<Pending> entries;
  {
    std::lock_guard<std::mutex> lock(state.pendingMutex);
    // Swapping keeps the lock short, so other threads can log while the handlers run. What they
    // add waits for the next call.
    entries.swap(state.pending);
    state.anyPending.store(false, std::memory_order_release);
  }
  for (const Pending& entry : entries) Write(entry.type, entry.condition, entry.stackTrace);
}

Log::Listener Log::Listen(Hook hook) {
  LogState& state = State();
  // Ids start at 1, which leaves 0 to mark a Listener that is empty or moved from.
  uint64_t id = state.nextId++;
  state.listeners.emplace_back(id, std::move(hook));
  return Listener(id);
}

Log::Listener& Log::Listener::operator=(Listener&& other) noexcept {
  if (this != &other) {
    this->~Listener();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

Log::Listener::~Listener() {
  if (id_ == 0) return;
  auto& listeners = State().listeners;
  for (auto it = listeners.begin(); it != listeners.end(); ++it) {
    if (it->first == id_) {
      listeners.erase(it);
      break;
    }
  }
  id_ = 0;
}

}  // namespace engine
