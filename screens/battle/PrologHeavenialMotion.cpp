/*
 * Maps a motion id and a running time to a picture's tween times, with every subtraction clamped
 * so none falls below 0.
 */
#include "screens/battle/PrologHeavenialMotion.h"

#include <algorithm>

namespace prolog_heavenial {

MotionTimes TimesOf(std::string_view id, float runningTime) {
  const auto clamp = [](float t) { return std::max(0.0f, t); };
  const float run = clamp(runningTime);
  MotionTimes t;
  t.textScroll = run;
  if (id == "1" || id == "2") {
    t.entrance = run / 2;
    t.exit = 1;
  } else if (id == "3") {
    t.entrance = clamp(run / 2 - 6.2f);
    t.exit = 1;
  } else if (id == "4") {
    t.entrance = run / 2;
    t.exit = 3;
  } else if (id == "5") {
    t.entrance = 2;
  } else if (id == "6") {
    t.entrance = run;
    t.exit = 2;
  } else if (id == "7") {
    t.entrance = 0.5f;
  } else if (id == "8") {
    // A run of 30 gives (30 - 4) / 2 - 5 = 8 here and 26 for the text.
    t.entrance = clamp((run - 4) / 2 - 5);
    t.textScroll = clamp(run - 4);
    t.exit = 1;
  }
  return t;
}

}  // namespace prolog_heavenial
