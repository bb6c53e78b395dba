#include "framework/core/WaitEventDelegate.h"

#include "engine/time/Time.h"
#include "framework/core/Debug.h"

std::shared_ptr<WaitEventDelegate> WaitEventDelegate::POP() {
  if (mWaitQueue.empty()) return std::make_shared<WaitEventDelegate>(PassKey{});
  std::shared_ptr<WaitEventDelegate> group = std::move(mWaitQueue.front());
  mWaitQueue.pop_front();
  group->Reset();
  return group;
}

void WaitEventDelegate::Release(std::shared_ptr<WaitEventDelegate> group) {
  if (!group) return;
  group->Reset();
  mWaitQueue.push_back(std::move(group));
}

void WaitEventDelegate::AddWaitCallback(WaitEventDelegate* group,
                                        std::vector<EventDelegate>* list) {
  if (group == nullptr || list == nullptr) return;
  EventDelegate::Add(*list, group->GetCallback(), true);
}

std::function<void()> WaitEventDelegate::IssueCallback() {
  return [weak = weak_from_this(), generation = mGeneration] {
    std::shared_ptr<WaitEventDelegate> group = weak.lock();
    if (group && group->mGeneration == generation) group->OnFinished();
  };
}

EventDelegate::Callback WaitEventDelegate::GetCallback() {
  IncrementWaitCount();
  return IssueCallback();
}

std::function<void()> WaitEventDelegate::GetCallbackTween() {
  ++mWaitCount;
  return IssueCallback();
}

void WaitEventDelegate::IncrementWaitCount() {
  ++mWaitCount;
  CallbackState();
}

void WaitEventDelegate::DecrementWaitCount() {
  if (mWaitCount > 0) --mWaitCount;
  CallbackState();
}

void WaitEventDelegate::CallbackState() {
  if (mOnWaitHandler) mOnWaitHandler(mWaitCount, static_cast<float>(mWaitTime));
}

double WaitEventDelegate::ClockNow() const {
  return ignoreTimeScale ? engine::Time::realtimeSinceStartupAsDouble()
                         : engine::Time::timeAsDouble();
}

void WaitEventDelegate::AddWaitTime(float seconds) {
  if (!(seconds > 0.0f)) return;
  const double end = ClockNow() + seconds;
  mWaitTimeList.push_back(end);
  if (end > mWaitTime) mWaitTime = end;
  CallbackState();
}

int WaitEventDelegate::WaitTimeCount() const {
  const double now = ClockNow();
  int running = 0;
  for (double end : mWaitTimeList) {
    if (end > now) ++running;
  }
  return running;
}

// Counts this frame's unscaled step against the time-out; true (with the warning) once it is over.
bool WaitEventDelegate::TimedOut() {
  mInternalWaitingTime += engine::Time::unscaledDeltaTime();
  if (mInternalWaitingTime <= WAITING_TIMEOUT) return false;
  Debug::LogWarningFormat("???????? Waiting time over {0} seconds!", WAITING_TIMEOUT);
  return true;
}

// A running pause answers true and nothing else happens. Outstanding completions answer true
// until the time-out; a wait that has ended, or timed out, resets the group and answers false.
bool WaitEventDelegate::IsWaitting() {
  if (PauseRunning(ClockNow())) return true;
  if (mWaitCount > 0) {
    if (IgnoreWaitingTimeout) {
      mInternalWaitingTime += engine::Time::unscaledDeltaTime();
      return true;
    }
    if (!TimedOut()) return true;
  }
  Reset();
  return false;
}

engine::Task WaitEventDelegate::Waiting() {
  return WaitingTask(shared_from_this());
}

engine::Task WaitEventDelegate::WaitingTask(std::shared_ptr<WaitEventDelegate> self) {
  for (;;) {
    const bool pause = self->PauseRunning(self->ClockNow());
    if (self->mWaitCount == 0 && !pause) break;
    if (!pause && self->TimedOut()) break;
    co_await engine::NextFrame{};
  }
  self->Reset();
}

void WaitEventDelegate::Reset() {
  mWaitCount = 0;
  WAITING_TIMEOUT = 30.0f;
  mWaitTime = 0.0;
  mWaitTimeList.clear();
  mOnWaitHandler = nullptr;
  ignoreTimeScale = false;
  mInternalWaitingTime = 0.0;
  IgnoreWaitingTimeout = false;
  ++mGeneration;
}
