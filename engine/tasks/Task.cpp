/*
 * Drives a coroutine from outside and settles who reports its exception. Step resumes the
 * innermost waiting child, and a failure is either rethrown into the awaiting parent or logged,
 * with errorHandled keeping it from being told twice.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Log.h"

namespace engine {

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (!handle_) return;
  // A failure nobody looked at (the task was dropped after its first segment threw) still gets
  // told.
  ReportError({});
  handle_.destroy();
}

Task::Handle Task::Innermost() const {
  Handle at = handle_;
  // Follows the child links: if A awaits B and B awaits C, this returns C.
  while (at && !at.done() && at.promise().wait.kind == detail::WaitKind::Child)
    at = at.promise().wait.child;
  return at;
}

const detail::Wait& Task::currentWait() const {
  static const detail::Wait none;
  Handle at = Innermost();
  return at && !at.done() ? at.promise().wait : none;
}

bool Task::Step() {
  if (done()) return false;
  Innermost().resume();
  // One resume can end several levels, because a finished child passes control straight to its
  // parent, so the outermost handle is the one tested.
  if (!handle_.done()) return true;
  ReportError({});
  return false;
}

bool Task::ReportError(const std::string& name) {
  if (!handle_ || !handle_.done()) return false;
  detail::TaskPromise& promise = handle_.promise();
  if (!promise.error || promise.errorHandled) return false;
  promise.errorHandled = true;
  std::string stack = name.empty() ? "task" : "task " + name;
  try {
    std::rethrow_exception(promise.error);
  } catch (const std::exception& e) {
    Log::Exception(e.what(), stack);
  } catch (...) {
    Log::Exception("unknown exception", stack);
  }
  return true;
}

void Task::ChildAwaiter::await_resume() {
  if (!child.handle_) return;
  detail::TaskPromise& promise = child.handle_.promise();
  if (promise.error && !promise.errorHandled) {
    // Set before the rethrow, so the child's destructor does not log it as well.
    promise.errorHandled = true;  // the parent takes it over
    std::rethrow_exception(promise.error);
  }
}

}  // namespace engine
