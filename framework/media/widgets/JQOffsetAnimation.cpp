/*
 * Drives one transform value of the subject, chosen by the channel. A start runs Begin, then sets
 * the magnitude, then calls Register, which hands the animation to the animator. Each step writes
 * what the derived class's Offset returns.
 */
#include "framework/media/widgets/JQOffsetAnimation.h"

#include "engine/core/Random.h"
#include "framework/media/widgets/JQAnimator.h"

using engine::Vector3;

Vector3 JQOffsetAnimation::Current() const {
  switch (channel_) {
    case Channel::Position:
      return subTrans->localPosition();
    case Channel::Scale:
      return subTrans->localScale();
    case Channel::Rotation:
      return subTrans->localEulerAngles();
  }
  return {};
}

void JQOffsetAnimation::Apply(const Vector3& value) {
  switch (channel_) {
    case Channel::Position:
      subTrans->set_localPosition(value);
      break;
    case Channel::Scale:
      subTrans->set_localScale(value);
      break;
    case Channel::Rotation:
      subTrans->set_localEulerAngles(value);
      break;
  }
}

void JQOffsetAnimation::Begin(engine::GameObject& target, const Vector3& begin, float newDuration,
                              float delay, CompletionDelegate onStart,
                              CompletionDelegate onComplete) {
  subject = &target;
  subTrans = &target.transform();
  start = begin;
  Apply(begin);
  m_mode = ANIM_MODE::By;
  SetTiming(newDuration, delay, std::move(onStart), std::move(onComplete));
}

void JQOffsetAnimation::Register() {
  StartCommon();
  JQAnimator::AddAnimation(*this);
}

float JQOffsetAnimation::RandomizeNegative(float value) {
  // For -5 the draw lies between 1 and 5; 0 and positive values pass unchanged.
  return value < 0.0f ? engine::Random::Range(1.0f, -value) : value;
}

void JQOffsetAnimation::RandomizeNegatives(Vector3& v) {
  v.x = RandomizeNegative(v.x);
  v.y = RandomizeNegative(v.y);
  v.z = RandomizeNegative(v.z);
}

void JQOffsetAnimation::DoAnim() {
  if (!subTrans) {
    _stop();
    return;
  }
  temp = Offset();
  Apply(temp);
}

void JQOffsetAnimation::_end() {
  // The punch and smooth crash classes set start anew in WaitDone, so the value returns there and
  // not necessarily to the begin passed in.
  if (subTrans) Apply(start);
  _stop();
}
