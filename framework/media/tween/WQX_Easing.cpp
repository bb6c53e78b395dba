#include "framework/media/tween/WQX_Easing.h"

#include <string>

#include "framework/media/tween/EasingFormulas.h"

namespace td = tween_detail;

float WQX_Easing::linear(float s, float e, float t) {
  return td::Linear(s, e, t);
}
float WQX_Easing::bounce(float s, float e, float t) {
  return td::OutBounce(td::kBounceSixPlaces, s, e, t);
}
float WQX_Easing::easeInBack(float s, float e, float t) {
  return td::InBack(s, e, t);
}
float WQX_Easing::easeOutBack(float s, float e, float t) {
  return td::OutBack(s, e, t);
}
float WQX_Easing::easeInOutBack(float s, float e, float t) {
  return td::InOutBack(s, e, t);
}
float WQX_Easing::easeInCirc(float s, float e, float t) {
  return td::InCirc(s, e, t);
}
float WQX_Easing::easeOutCirc(float s, float e, float t) {
  return td::OutCirc(s, e, t);
}
float WQX_Easing::easeInOutCirc(float s, float e, float t) {
  return td::InOutCirc(s, e, t);
}
float WQX_Easing::easeInCubic(float s, float e, float t) {
  return td::InCubic(s, e, t);
}
float WQX_Easing::easeOutCubic(float s, float e, float t) {
  return td::OutCubic(s, e, t);
}
float WQX_Easing::easeInOutCubic(float s, float e, float t) {
  return td::InOutCubic(s, e, t);
}
float WQX_Easing::easeInExpo(float s, float e, float t) {
  return td::InExpo(s, e, t);
}
float WQX_Easing::easeOutExpo(float s, float e, float t) {
  return td::OutExpo(s, e, t);
}
float WQX_Easing::easeInOutExpo(float s, float e, float t) {
  return td::InOutExpo(s, e, t);
}
float WQX_Easing::easeInQuad(float s, float e, float t) {
  return td::InQuad(s, e, t);
}
float WQX_Easing::easeOutQuad(float s, float e, float t) {
  return td::OutQuad(s, e, t);
}
float WQX_Easing::easeInOutQuad(float s, float e, float t) {
  return td::InOutQuad(s, e, t);
}
float WQX_Easing::easeInQuart(float s, float e, float t) {
  return td::InQuart(s, e, t);
}
float WQX_Easing::easeOutQuart(float s, float e, float t) {
  return td::OutQuart(s, e, t);
}
float WQX_Easing::easeInOutQuart(float s, float e, float t) {
  return td::InOutQuart(s, e, t);
}
float WQX_Easing::easeInQuint(float s, float e, float t) {
  return td::InQuint(s, e, t);
}
float WQX_Easing::easeOutQuint(float s, float e, float t) {
  return td::OutQuint(s, e, t);
}
float WQX_Easing::easeInOutQuint(float s, float e, float t) {
  return td::InOutQuint(s, e, t);
}
float WQX_Easing::easeInSine(float s, float e, float t) {
  return td::InSine(s, e, t);
}
float WQX_Easing::easeOutSine(float s, float e, float t) {
  return td::OutSine(s, e, t);
}
float WQX_Easing::easeInOutSine(float s, float e, float t) {
  return td::InOutSine(s, e, t);
}
float WQX_Easing::spring(float s, float e, float t) {
  return td::Spring(s, e, t);
}
float WQX_Easing::easeInElastic(float s, float e, float t) {
  return td::InElastic(s, e, t);
}
float WQX_Easing::easeOutElastic(float s, float e, float t) {
  return td::OutElastic(s, e, t);
}
float WQX_Easing::easeInOutElastic(float s, float e, float t) {
  return td::InOutElastic(s, e, t);
}
float WQX_Easing::punch(float amplitude, float t) {
  return td::Punch(amplitude, t);
}
float WQX_Easing::clerp(float s, float e, float t) {
  return td::Clerp(s, e, t);
}

WQX_Easing::EasingFunction WQX_Easing::GetFunction(EasingType type) {
  // In the order of the type's numbers.
  static constexpr EasingFunction kFunctions[] = {
      linear,       bounce,         easeInBack,  easeOutBack,   easeInOutBack,  easeInCirc,
      easeOutCirc,  easeInOutCirc,  easeInCubic, easeOutCubic,  easeInOutCubic, easeInExpo,
      easeOutExpo,  easeInOutExpo,  easeInQuad,  easeOutQuad,   easeInOutQuad,  easeInQuart,
      easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint, easeInSine,
      easeOutSine,  easeInOutSine,  spring,      easeInElastic, easeOutElastic, easeInOutElastic,
  };
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kFunctions))) {
    throw NotImplemented("Easing type " + std::to_string(index) + " is not implemented");
  }
  return kFunctions[index];
}
