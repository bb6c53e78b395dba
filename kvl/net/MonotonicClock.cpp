#include "kvl/net/MonotonicClock.h"

#include <chrono>
#include <utility>

namespace KVL {

namespace {

MonotonicClock::Source& CurrentSource() {
  static MonotonicClock::Source source;
  return source;
}

}  // namespace

TimeSpan MonotonicClock::Now() {
  const Source& source = CurrentSource();
  if (source) return TimeSpan(source());
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return TimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
}

void MonotonicClock::SetSource(Source source) {
  CurrentSource() = std::move(source);
}

}  // namespace KVL
