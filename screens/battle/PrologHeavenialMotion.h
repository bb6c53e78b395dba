#pragma once
// The timings of the heavenial prologue's picture motions, by the design row's motion id ("1" to
// "8") and the picture's running time in seconds. Every time is clamped at 0: a short picture
// makes the long zoom of motions "3" and "8" come out negative, and a negative tween time would
// run the tween backwards.
#include <string_view>

namespace prolog_heavenial {

struct MotionTimes {
  float entrance = 0;    // the entrance's main motion (the last zoom or fade)
  float textScroll = 0;  // the text column's rise, after its 0.5 s delay
  float exit = 0;        // the exit motion; 0 where the exit is the entrance's own end
};

// Unknown ids run no motion and scroll the text over the running time.
MotionTimes TimesOf(std::string_view id, float runningTime);

// Motion "8"'s flashes, one per focus point: the light comes on, the picture zooms in slowly, then
// jumps back on the next point while the light fades. The next flash lights only once the fade has
// ended, so the light has one writer at a time and no fade darkens the next flash.
constexpr int kFlashCount = 4;
constexpr float kFlashLight = 0.1f;
constexpr float kFlashZoom = 1.0f;
constexpr float kFlashJump = 0.1f;
constexpr float kFlashFade = 0.5f;
constexpr float kFlashPeriod = kFlashLight + kFlashZoom + kFlashFade;
// When the zoom out to the whole picture starts.
constexpr float kFlashesEnd = kFlashPeriod * kFlashCount;

}  // namespace prolog_heavenial
