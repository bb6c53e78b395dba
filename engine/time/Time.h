#pragma once
// engine::Time: the frame clock game code reads.
//
// Each frame (Advance) the real time elapsed since the previous frame, capped at maximumDeltaTime,
// is the unscaled delta; times the time scale it is the scaled delta. Scaled time stops while the
// time scale is 0; unscaled time and real time go on. realtimeSinceStartup reads the clock at the
// moment of the call, so it also moves within a frame when the clock does.
#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

class Time {
 public:
  static float deltaTime() { return static_cast<float>(state_.delta); }
  static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDelta); }
  static float time() { return static_cast<float>(state_.time); }
  static double timeAsDouble() { return state_.time; }
  static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
  static double unscaledTimeAsDouble() { return state_.unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
  static double realtimeSinceStartupAsDouble();
  static int frameCount() { return state_.frameCount; }

  static float timeScale() { return state_.timeScale; }
  // Negative scales are refused with an error.
  static void set_timeScale(float scale);
  static float maximumDeltaTime() { return state_.maximumDelta; }
  static void set_maximumDeltaTime(float seconds);

  // The frame loop's side: start-up on a clock (everything back to zero), then one Advance per
  // frame.
  static void Start(const IClock& clock);
  static void Advance();
  static const IClock& clock();

 private:
  struct State {
    const IClock* clock = nullptr;
    double startup = 0.0;
    double lastFrame = 0.0;
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    int frameCount = 0;
  };
  static State state_;
};

}  // namespace engine
