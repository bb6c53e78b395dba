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

}  // namespace prolog_heavenial
