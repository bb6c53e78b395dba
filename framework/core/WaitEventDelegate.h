#pragma once
// WaitEventDelegate: the pooled wait group with which frame-stepped tasks wait for a set of
// completions and timed pauses.
//
//   auto wait = WaitEventDelegate::POP();
//   WaitEventDelegate::AddWaitCallback(wait.get(), &tween.onFinished);
//   wait->AddWaitTime(0.5f);
//   while (wait->IsWaitting()) co_await engine::NextFrame{};
//   WaitEventDelegate::Release(wait);
//
// Outstanding completions time out after WAITING_TIMEOUT seconds of unscaled frame time counted
// while the group is polled; timed pauses end at absolute readings of the scaled game clock, or of
// the unscaled clock with ignoreTimeScale.
//
// The callbacks a group hands out belong to the wait they were issued for: once the group has been
// reset (its wait ended, it was released or taken again), a late call of an older callback does
// nothing, so it can neither end nor disturb a later holder's wait. They hold the group weakly and
// may safely fire after it is gone.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/EventDelegate.h"

class WaitEventDelegate : public std::enable_shared_from_this<WaitEventDelegate> {
 public:
  using delegateWaitState = std::function<void(int waitCount, float waitTime)>;

  // The oldest released group, reset, or a new one.
  static std::shared_ptr<WaitEventDelegate> POP();
  // Resets the group and puts it back for reuse; the caller must not use it afterwards.
  static void Release(std::shared_ptr<WaitEventDelegate> group);

  // Adds a one-shot entry from GetCallback to a widget's finish list; nothing when either is
  // missing.
  static void AddWaitCallback(WaitEventDelegate* group, std::vector<EventDelegate>* list);

  // Count + 1 with a notice to the listener; the callback counts it down once.
  EventDelegate::Callback GetCallback();
  // Count + 1 without a notice; for the tweening package's completion callbacks.
  std::function<void()> GetCallbackTween();
  void IncrementWaitCount();
  // Count - 1, never below 0, then a notice (also at 0).
  void DecrementWaitCount();
  void OnFinished() { DecrementWaitCount(); }

  // A pause of that many seconds from now; pauses overlap. 0 or less is ignored.
  void AddWaitTime(float seconds);
  // Read once per frame while waiting; resets the group when the wait has ended (see the .cpp).
  bool IsWaitting();
  // The pauses still running.
  int WaitTimeCount() const;
  // A task that ends when the wait has ended; applies the time-out even with IgnoreWaitingTimeout.
  engine::Task Waiting();

  void SetHandler(delegateWaitState handler) { mOnWaitHandler = std::move(handler); }
  void CallbackState();
  void Reset();
  void DebugWrite() {}

  int waitCount() const { return mWaitCount; }
  float internalWaitingTime() const { return static_cast<float>(mInternalWaitingTime); }

  float WAITING_TIMEOUT = 30.0f;
  bool IgnoreWaitingTimeout = false;
  bool ignoreTimeScale = false;

 private:
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  explicit WaitEventDelegate(PassKey) {}

 private:
  static engine::Task WaitingTask(std::shared_ptr<WaitEventDelegate> self);
  std::function<void()> IssueCallback();
  double ClockNow() const;
  bool PauseRunning(double now) const { return mWaitTime > 0.0 && mWaitTime > now; }
  bool TimedOut();

  static inline std::deque<std::shared_ptr<WaitEventDelegate>> mWaitQueue;

  delegateWaitState mOnWaitHandler;
  int mWaitCount = 0;
  double mInternalWaitingTime = 0.0;
  std::vector<double> mWaitTimeList;
  double mWaitTime = 0.0;
  uint32_t mGeneration = 0;  // which wait the issued callbacks belong to
};
