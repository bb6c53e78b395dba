#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/RealTime.h"
#include "kvl/data/Format.h"

namespace engine {

Time::State Time::state_;

namespace {
const SteadyClock& DefaultClock() {
  static const SteadyClock clock;
  return clock;
}
}  // namespace

const IClock& Time::clock() {
  return state_.clock != nullptr ? *state_.clock : DefaultClock();
}

double Time::realtimeSinceStartupAsDouble() {
  return clock().Now() - state_.startup;
}

void Time::set_timeScale(float scale) {
  if (!(scale >= 0.0f)) {
    Log::Error(KVL::Format("The time scale must be 0 or more (got {0}).", scale));
    return;
  }
  state_.timeScale = scale;
}

void Time::set_maximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Log::Error(KVL::Format("The maximum frame time must be above 0 (got {0}).", seconds));
    return;
  }
  state_.maximumDelta = seconds;
}

void Time::Start(const IClock& clock) {
  state_ = State();
  state_.clock = &clock;
  state_.startup = clock.Now();
  state_.lastFrame = state_.startup;
  RealTime::g_ignoreTimeScale = true;
}

void Time::Advance() {
  double now = clock().Now();
  double elapsed = std::max(0.0, now - state_.lastFrame);
  state_.lastFrame = now;
  state_.unscaledDelta = std::min(elapsed, static_cast<double>(state_.maximumDelta));
  state_.delta = state_.unscaledDelta * state_.timeScale;
  state_.time += state_.delta;
  state_.unscaledTime += state_.unscaledDelta;
  ++state_.frameCount;
}

}  // namespace engine
