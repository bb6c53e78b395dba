#pragma once
// JQNumericFloat: a float count-up with optional repeats: after the first run it runs `loopcount`
// more times from loopBegin to loopEnd, each repeat keeping the time by which the previous run
// overshot its end.
#include <cstdint>

#include "framework/media/widgets/JQNumeric.h"

class JQNumericFloat {
 public:
  JQNumericFloat(float beginValue, float endValue, float seconds, float startDelay = 0.0f);

  // Advances to the current time; true once the end value is shown after the last repeat.
  bool Update();
  float Value() const { return value; }
  float ValueBegin() const { return begin; }
  float ValueEnd() const { return end; }
  float ProgressTime() const { return progressTime; }
  float DeltaValue();
  bool IsEnd() const { return value == end; }
  void SetLoopCount(int32_t count, float beginValue, float endValue);

 private:
  float duration;
  float startTime;
  float progressTime = 0.0f;
  float begin;
  float end;
  float value;
  float interValue;
  int32_t loopcount = 0;
  float loopBegin;
  float loopEnd = 0.0f;
  int32_t tmpCurrentLoop = 0;
};
