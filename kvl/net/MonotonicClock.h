#pragma once
// KVL::MonotonicClock: the time that connect time-outs, keep-alives and ping checks count, which
// no change of the wall clock moves. Tests replace its source to step time by hand.
// KVL::Stopwatch: elapsed time on that clock.
#include <cstdint>
#include <functional>

#include "kvl/data/TimeSpan.h"

namespace KVL {

class MonotonicClock {
 public:
  // Ticks of 100 ns from an arbitrary origin, never decreasing.
  using Source = std::function<int64_t()>;

  static TimeSpan Now();
  // An empty source restores the system's steady clock. Main thread only.
  static void SetSource(Source source);
};

class Stopwatch {
 public:
  void Restart() {
    start_ = MonotonicClock::Now();
    running_ = true;
  }
  bool IsRunning() const { return running_; }
  // Zero until started.
  TimeSpan Elapsed() const { return running_ ? MonotonicClock::Now() - start_ : TimeSpan(); }
  int64_t ElapsedMilliseconds() const { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }

 private:
  TimeSpan start_;
  bool running_ = false;
};

}  // namespace KVL
