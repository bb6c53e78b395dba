/*
 * Runs coroutine tasks from the frame loop: each started task gets a pooled record, and Park files
 * it in a container chosen by the wait it is suspended on. RunTasks and RunEndOfFrame take out the
 * entries whose wait is met, Resume runs the coroutine to its next suspension, and then Park files
 * it again or Release recycles the record. Entries and handles carry the record's generation, so a
 * stop needs no search through the containers: raising the generation makes them stale. The
 * Component functions at the end are the way in, and a per-component list of records lets a
 * component stop its own tasks.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

TaskScheduler* TaskScheduler::current_ = nullptr;

namespace {

// The standard heap functions keep the largest element in front, so the comparison is reversed to
// bring up the earliest due. Equal due values fall back to seq: of two entries due at 5, seq 2
// comes out before seq 7.
bool Later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

// Needs the owner for unnamed tasks, so callers build the name before Release clears that pointer;
// after it an unnamed record yields an empty string.
std::string DisplayName(const detail::TaskRecord& record) {
  if (!record.name.empty()) return record.name;
  if (record.owner != nullptr)
    return (record.isInvoke ? "invoke on " : "on ") + record.owner->type().name();
  return {};
}

}  // namespace

bool TaskHandle::running() const {
  return Resolve() != nullptr;
}

// alive_ is tested before the record is touched, because the scheduler owns the records and they
// go with it. The generation tells reuse apart: a handle made at generation 3 reads as stale once
// the record has been released and carries 4.
detail::TaskRecord* TaskHandle::Resolve() const {
  if (record_ == nullptr || alive_.expired()) return nullptr;
  if (!record_->active || record_->generation != generation_) return nullptr;
  return record_;
}

// Schedulers nest: the one current before is remembered here and put back by the destructor. The
// value behind alive_ means nothing; it exists so that the handles' weak pointers expire with the
// scheduler.
TaskScheduler::TaskScheduler() : previous_(current_), alive_(std::make_shared<char>()) {
  current_ = this;
}

TaskScheduler::~TaskScheduler() {
  for (auto& record : records_) {
    if (record->active) {
      // With running still set, StopRecord would only note a request and leave the task
      // unreleased.
      record->running = false;
      StopRecord(*record);
    }
  }
  if (current_ == this) current_ = previous_;
}

TaskScheduler& TaskScheduler::Current() {
  if (current_ == nullptr) {
    std::fprintf(stderr, "engine: no task scheduler (make an engine::Engine first)\n");
    std::abort();
  }
  return *current_;
}

TaskHandle TaskScheduler::Start(Component& owner, detail::ComponentTasks& ownerTasks, Task task,
                                std::string_view name, bool isInvoke) {
  detail::TaskRecord* record;
  // A released record is reused before a new one is made. Its generation is left as Release raised
  // it, since resetting it would bring old handles and entries back to life.
  if (!free_.empty()) {
    record = free_.back();
    free_.pop_back();
  } else {
    records_.push_back(std::make_unique<detail::TaskRecord>());
    record = records_.back().get();
  }
  record->task = std::move(task);
  record->scheduler = this;
  record->owner = &owner;
  record->ownerTasks = &ownerTasks;
  record->name.assign(name);
  record->isInvoke = isInvoke;
  record->active = true;
  record->running = false;
  record->stopRequested = false;
  ownerTasks.records.push_back(record);
  ++activeCount_;
  // Made before Park, which may release a finished task at once and raise the generation. A handle
  // made afterwards would match the next task to use this record.
  TaskHandle handle(alive_, record, record->generation);
  Park(*record);
  return handle;
}

Component* TaskScheduler::OwnerOf(const TaskHandle& handle) {
  detail::TaskRecord* record = handle.Resolve();
  return record != nullptr ? record->owner : nullptr;
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  // Goes through the record's own scheduler, so a handle given out by another scheduler still
  // updates the right containers and counts.
  if (detail::TaskRecord* record = handle.Resolve()) record->scheduler->StopRecord(*record);
}

void TaskScheduler::Push(std::vector<Entry>& heap, const Entry& entry) {
  heap.push_back(entry);
  std::push_heap(heap.begin(), heap.end(),
                 [](const Entry& a, const Entry& b) { return Later(a, b); });
}

void TaskScheduler::Park(detail::TaskRecord& record) {
  // The error is reported while the owner is still set, so that an unnamed task can be described
  // by its component. The record is in no container here, so Release counts no stale entry.
  if (record.task.done()) {
    record.task.ReportError(DisplayName(record));
    Release(record);
    return;
  }
  const detail::Wait& wait = record.task.currentWait();
  Entry entry{&record, record.generation, 0.0, frame_, nextSeq_++};
  switch (wait.kind) {
    case detail::WaitKind::Frames:
      // Zero and negative counts become one frame. WaitFrames{3} reached in frame 0 is due at 3,
      // WaitFrames{0} at 1. Frame numbers are stored as double so that all heaps share one entry
      // type and one PopDue.
      entry.due = static_cast<double>(frame_ + std::max(1, wait.frames));
      Push(frameHeap_, entry);
      record.parkedIn = kFrames;
      break;
    case detail::WaitKind::Seconds:
      // The due time is fixed when the task suspends, on the scaled clock. While that clock stands
      // still the entry stays where it is.
      entry.due = Time::timeAsDouble() + wait.seconds;
      Push(scaledHeap_, entry);
      record.parkedIn = kScaled;
      break;
    case detail::WaitKind::Realtime:
      entry.due = Time::realtimeSinceStartupAsDouble() + wait.seconds;
      Push(realHeap_, entry);
      record.parkedIn = kReal;
      break;
    case detail::WaitKind::Until:
      conditions_.push_back(entry);
      record.parkedIn = kConditions;
      break;
    case detail::WaitKind::EndOfFrame:
      endOfFrame_.push_back(entry);
      record.parkedIn = kEndOfFrame;
      break;
    default:  // NextFrame
      entry.due = static_cast<double>(frame_ + 1);
      Push(frameHeap_, entry);
      record.parkedIn = kFrames;
      break;
  }
}

void TaskScheduler::Resume(detail::TaskRecord& record) {
  // The caller has already taken the entry out of its container. If parkedIn kept its old value, a
  // stop after this resume would count a stale heap entry that no longer exists.
  record.parkedIn = kNone;
  record.running = true;
  record.task.Innermost().resume();
  record.running = false;
  // A stop asked for while the coroutine ran is carried out now that it has suspended and its
  // frame can be destroyed.
  if (record.stopRequested) {
    StopRecord(record);
    return;
  }
  Park(record);
}

void TaskScheduler::Release(detail::TaskRecord& record) {
  // An entry deep inside a heap cannot be taken out cheaply, so it stays and is counted; kFrames
  // is 1, which maps the three heaps to indexes 0 to 2. The condition and end-of-frame lists need
  // no count, because each pass walks them whole and drops dead entries.
  if (record.parkedIn == kFrames || record.parkedIn == kScaled || record.parkedIn == kReal) {
    ++stale_[record.parkedIn - kFrames];
  }
  record.parkedIn = kNone;
  record.active = false;
  ++record.generation;
  --activeCount_;
  // Null when the component's list was destroyed while this task was running.
  if (record.ownerTasks != nullptr) {
    auto& list = record.ownerTasks->records;
    list.erase(std::remove(list.begin(), list.end(), &record), list.end());
  }
  record.owner = nullptr;
  record.ownerTasks = nullptr;
  // The coroutine frame goes last: its destructors may start or stop other tasks.
  Task ended = std::move(record.task);
  // The record is back in the pool before ended is destroyed at the closing brace, so a task
  // started by one of those destructors may already reuse this very record.
  free_.push_back(&record);
}

// Stopping twice does no harm: a released record returns at once, and a running one just has its
// request set again.
void TaskScheduler::StopRecord(detail::TaskRecord& record) {
  if (!record.active) return;
  if (record.running) {  // the task stops itself: it ends at its next suspension
    record.stopRequested = true;
    return;
  }
  Release(record);
}

void TaskScheduler::PopDue(std::vector<Entry>& heap, Container container, double now) {
  auto later = [](const Entry& a, const Entry& b) { return Later(a, b); };
  deferred_.clear();
  while (!heap.empty() && heap.front().due <= now) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Entry entry = heap.back();
    heap.pop_back();
    if (!Live(entry)) {
      // This entry has left the heap, so it no longer counts as stale. The test keeps the unsigned
      // count from wrapping below zero.
      size_t& stale = stale_[container - kFrames];
      if (stale > 0) --stale;
      continue;
    }
    // A zero-second wait begun in frame 7 is due at once but must wait for frame 8. It is set
    // aside and pushed back after the loop; pushed back here, it would come to the front again and
    // the loop would not end.
    if (entry.frame >= frame_) {
      deferred_.push_back(entry);  // suspended in this frame: not before the next
    } else {
      due_.push_back(entry);
    }
  }
  for (const Entry& entry : deferred_) Push(heap, entry);
  // Stopped tasks leave entries behind; rebuild a heap when they make up most of it.
  size_t& stale = stale_[container - kFrames];
  // With 100 entries, 50 stale ones are left alone and 51 cause a rebuild. The floor of 32 spares
  // small heaps the work. remove_if breaks the heap order, hence the make_heap.
  if (stale > 32 && stale * 2 > heap.size()) {
    heap.erase(std::remove_if(heap.begin(), heap.end(), [](const Entry& e) { return !Live(e); }),
               heap.end());
    std::make_heap(heap.begin(), heap.end(), later);
    stale = 0;
  }
}

void TaskScheduler::ResumeDue() {
  // Resuming may stop tasks further down the list: each entry is checked when its turn comes.
  for (size_t i = 0; i < due_.size(); ++i) {
    const Entry& entry = due_[i];
    // Resume files new waits in the containers and not in due_, so the reference stays valid while
    // the task runs.
    if (Live(entry)) Resume(*entry.record);
  }
  due_.clear();
}

void TaskScheduler::RunTasks() {
  // The frame number serves as the time here, so BeginFrame must have raised it before this call.
  PopDue(frameHeap_, kFrames, static_cast<double>(frame_));
  ResumeDue();

  if (!conditions_.empty()) {
    // New condition waits made while resuming go to conditions_; the scanned ones that keep
    // waiting go first again, in their order.
    scanning_.swap(conditions_);
    kept_.clear();
    for (const Entry& entry : scanning_) {
      if (!Live(entry)) continue;
      // A task resumed by a frame wait a moment ago may have begun this condition in the same
      // frame; it is first tested in the next one.
      if (entry.frame >= frame_) {
        kept_.push_back(entry);
        continue;
      }
      const detail::Wait& wait = entry.record->task.currentWait();
      bool met = true;
      if (wait.kind == detail::WaitKind::Until) {
        try {
          met = wait.test(wait.predicate);
        } catch (const std::exception& e) {
          // A throwing predicate ends its own task only, and the scan goes on with the others. The
          // name is built before the stop clears the owner.
          Log::Exception(e.what(), "task " + DisplayName(*entry.record) + " (wait condition)");
          StopRecord(*entry.record);
          continue;
        }
      }
      if (met) {
        Resume(*entry.record);
      } else {
        kept_.push_back(entry);
      }
    }
    scanning_.clear();
    kept_.insert(kept_.end(), conditions_.begin(), conditions_.end());
    conditions_.swap(kept_);
    kept_.clear();
  }

  if (!scaledHeap_.empty()) {
    PopDue(scaledHeap_, kScaled, Time::timeAsDouble());
    ResumeDue();
  }
  if (!realHeap_.empty()) {
    PopDue(realHeap_, kReal, Time::realtimeSinceStartupAsDouble());
    ResumeDue();
  }
}

// Unlike PopDue, this makes no check of the suspension frame: a wait begun earlier in this frame
// is met in this frame. The swap alone holds back new ones.
void TaskScheduler::RunEndOfFrame() {
  if (endOfFrame_.empty()) return;
  // Waits for the end of frame made from here on belong to the next frame.
  scanning_.swap(endOfFrame_);
  for (const Entry& entry : scanning_) {
    if (Live(entry)) Resume(*entry.record);
  }
  scanning_.clear();
}

// ---- the component's side ----

namespace detail {

template <class Match>
void ComponentTasks::StopWhere(Match match) {
  std::vector<TaskRecord*> copy;
  for (TaskRecord* record : records) {
    if (match(*record)) copy.push_back(record);
  }
  for (TaskRecord* record : copy) {
    // Stopping one task runs its destructors, which may stop others in the copy, so each is
    // checked again. The pointers stay valid because released records return to the pool and are
    // not freed.
    if (record->active) record->scheduler->StopRecord(*record);
  }
}

ComponentTasks::~ComponentTasks() {
  StopWhere([](const TaskRecord&) { return true; });
  // Records that stop themselves right now keep running until they suspend; they must not point
  // back here afterwards.
  for (TaskRecord* record : records) record->ownerTasks = nullptr;
}

void ComponentTasks::StopTasks() {
  StopWhere([](const TaskRecord& r) { return !r.isInvoke; });
}

// Takes the timed invokes as well, which StopTasks spares.
void ComponentTasks::OwnerDestroyed() {
  StopWhere([](const TaskRecord&) { return true; });
}

}  // namespace detail

namespace {

// Creates the list on first use. The stopping functions test the slot beforehand, so they do not
// allocate one for a component without tasks. The cast requires that the slot holds nothing but a
// ComponentTasks.
detail::ComponentTasks& TasksOf(std::unique_ptr<detail::TaskOwner>& slot) {
  if (!slot) slot = std::make_unique<detail::ComponentTasks>();
  return static_cast<detail::ComponentTasks&>(*slot);
}

// The callback is taken by value so that it lives in the coroutine frame after Invoke has
// returned. The wait comes first, so even Invoke(0, ...) calls back in a later frame and not
// inside Invoke.
Task InvokeAfter(float seconds, std::function<void()> callback) {
  co_await WaitSeconds{seconds};
  callback();
}

}  // namespace

TaskHandle Component::StartTask(Task task, std::string_view name) {
  // A task runs to its first suspension when it is created, before it gets here. One that is
  // already done needs no scheduling and is accepted even on an inactive object, with an empty
  // handle as the result.
  if (task.done()) {  // ran to its end in its first segment
    task.ReportError(std::string(name));
    return {};
  }
  if (owner_ == nullptr || dead_ || !owner_->activeInHierarchy()) {
    Log::Warning("Task " + std::string(name.empty() ? "" : name) + (name.empty() ? "" : " ") +
                 "not started: the object " + this->name() + " is inactive.");
    // The refused task is destroyed on return, so its locals' destructors run although its first
    // segment has already been executed.
    return {};
  }
  return TaskScheduler::Current().Start(*this, TasksOf(tasks_), std::move(task), name);
}

TaskHandle Component::StartTask(std::string_view method, const MessageArg& arg) {
  const MethodTable::Method* entry = type().methods().Find(method);
  if (entry == nullptr || !entry->isTask) {
    Log::Error("No task method " + std::string(method) + " on " + type().name() + ".");
    return {};
  }
  // Checked before the method is invoked, because the call itself runs the first segment; a
  // refused start by name thus has no side effects.
  if (owner_ == nullptr || dead_ || !owner_->activeInHierarchy()) {
    Log::Warning("Task " + std::string(method) + " not started: the object " + this->name() +
                 " is inactive.");
    return {};
  }
  Task task;
  if (!entry->invoke(*this, arg, &task)) {
    Log::Error("Task " + std::string(method) + " on " + type().name() +
               ": the argument does not fit the method's parameter.");
    return {};
  }
  // The method name becomes the task name, which lets StopTask find it by that name.
  return StartTask(std::move(task), method);
}

void Component::StopTask(const TaskHandle& handle) {
  // A stale handle or one of another component's tasks is ignored, so a component can stop only
  // its own through this call.
  if (TaskScheduler::OwnerOf(handle) == this) TaskScheduler::Current().Stop(handle);
}

// Stops every task of that name, as names need not be unique. Invokes are left out because theirs
// is empty: an empty name would otherwise cancel them along with the unnamed tasks.
void Component::StopTask(std::string_view name) {
  if (!tasks_) return;
  TasksOf(tasks_).StopWhere(
      [&](const detail::TaskRecord& r) { return !r.isInvoke && r.name == name; });
}

void Component::StopAllTasks() {
  if (tasks_) tasks_->StopTasks();
}

void Component::Invoke(float seconds, std::function<void()> callback) {
  // An inactive object is accepted, unlike in StartTask, and a refusal is silent.
  if (owner_ == nullptr || dead_ || !callback) return;
  TaskScheduler::Current().Start(*this, TasksOf(tasks_), InvokeAfter(seconds, std::move(callback)),
                                 {}, true);
}

void Component::CancelInvoke() {
  if (!tasks_) return;
  TasksOf(tasks_).StopWhere([](const detail::TaskRecord& r) { return r.isInvoke; });
}

// Still true inside the callback of the last invoke, since its record is released only after the
// callback has returned.
bool Component::IsInvoking() const {
  if (!tasks_) return false;
  for (const detail::TaskRecord* record :
       static_cast<const detail::ComponentTasks&>(*tasks_).records) {
    if (record->isInvoke && record->active) return true;
  }
  return false;
}

}  // namespace engine
