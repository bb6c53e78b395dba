/*
 * Interpolates from the scaled clock on each poll and, when a run completes with repeats left,
 * rewrites its own start time and range so that the next poll continues in the new run.
 */
#include "framework/media/widgets/JQNumericFloat.h"

JQNumericFloat::JQNumericFloat(float beginValue, float endValue, float seconds, float startDelay)
    : duration(seconds),
      startTime(engine::Time::time() + startDelay),
      begin(beginValue),
      end(endValue),
      value(beginValue),
      interValue(beginValue),
      loopBegin(beginValue) {}

bool JQNumericFloat::Update() {
  float now = engine::Time::time();
  progressTime = now - startTime;
  float p = jq_detail::CountProgress(progressTime, duration);
  value = p >= 1.0f ? end : begin + (end - begin) * p;
  if (value != end) return false;
  if (loopcount <= 0 || tmpCurrentLoop == loopcount) return true;
  ++tmpCurrentLoop;
  // Equals the old start plus duration: started at 10 with duration 2 and polled at 12.3, the
  // repeat starts at 12, already 0.3 in.
  startTime = now - (progressTime - duration);
  progressTime = 0.0f;
  begin = loopBegin;
  end = loopEnd;
  return false;
}

float JQNumericFloat::DeltaValue() {
  float delta = value - interValue;
  interValue = value;
  return delta;
}

// The run in progress keeps its range; the new one applies from the next repeat.
void JQNumericFloat::SetLoopCount(int32_t count, float beginValue, float endValue) {
  loopcount = count;
  loopBegin = beginValue;
  loopEnd = endValue;
  tmpCurrentLoop = 0;
}
