// The tween's easing members and the choice of one by ease type.
#include "framework/media/tween/EasingFormulas.h"
#include "framework/media/tween/FlitterMini.h"

namespace td = tween_detail;

float FlitterMini::easeInQuad(float s, float e, float v) {
  return td::InQuad(s, e, v);
}
float FlitterMini::easeOutQuad(float s, float e, float v) {
  return td::OutQuad(s, e, v);
}
float FlitterMini::easeInOutQuad(float s, float e, float v) {
  return td::InOutQuad(s, e, v);
}
float FlitterMini::easeInCubic(float s, float e, float v) {
  return td::InCubic(s, e, v);
}
float FlitterMini::easeOutCubic(float s, float e, float v) {
  return td::OutCubic(s, e, v);
}
float FlitterMini::easeInOutCubic(float s, float e, float v) {
  return td::InOutCubic(s, e, v);
}
float FlitterMini::easeInQuart(float s, float e, float v) {
  return td::InQuart(s, e, v);
}
float FlitterMini::easeOutQuart(float s, float e, float v) {
  return td::OutQuart(s, e, v);
}
float FlitterMini::easeInOutQuart(float s, float e, float v) {
  return td::InOutQuart(s, e, v);
}
float FlitterMini::easeInQuint(float s, float e, float v) {
  return td::InQuint(s, e, v);
}
float FlitterMini::easeOutQuint(float s, float e, float v) {
  return td::OutQuint(s, e, v);
}
float FlitterMini::easeInOutQuint(float s, float e, float v) {
  return td::InOutQuint(s, e, v);
}
float FlitterMini::easeInSine(float s, float e, float v) {
  return td::InSine(s, e, v);
}
float FlitterMini::easeOutSine(float s, float e, float v) {
  return td::OutSine(s, e, v);
}
float FlitterMini::easeInOutSine(float s, float e, float v) {
  return td::InOutSine(s, e, v);
}
float FlitterMini::easeInExpo(float s, float e, float v) {
  return td::InExpo(s, e, v);
}
float FlitterMini::easeOutExpo(float s, float e, float v) {
  return td::OutExpo(s, e, v);
}
float FlitterMini::easeInOutExpo(float s, float e, float v) {
  return td::InOutExpo(s, e, v);
}
float FlitterMini::easeInCirc(float s, float e, float v) {
  return td::InCirc(s, e, v);
}
float FlitterMini::easeOutCirc(float s, float e, float v) {
  return td::OutCirc(s, e, v);
}
float FlitterMini::easeInOutCirc(float s, float e, float v) {
  return td::InOutCirc(s, e, v);
}
float FlitterMini::linear(float s, float e, float v) {
  return td::Linear(s, e, v);
}
float FlitterMini::spring(float s, float e, float v) {
  return td::Spring(s, e, v);
}
float FlitterMini::easeInBounce(float s, float e, float v) {
  return td::InBounce(s, e, v);
}
float FlitterMini::easeOutBounce(float s, float e, float v) {
  return td::OutBounce(td::kBounceQuotients, s, e, v);
}
float FlitterMini::easeInOutBounce(float s, float e, float v) {
  return td::InOutBounce(s, e, v);
}
float FlitterMini::easeInBack(float s, float e, float v) {
  return td::InBack(s, e, v);
}
float FlitterMini::easeOutBack(float s, float e, float v) {
  return td::OutBack(s, e, v);
}
float FlitterMini::easeInOutBack(float s, float e, float v) {
  return td::InOutBack(s, e, v);
}
float FlitterMini::easeInElastic(float s, float e, float v) {
  return td::InElastic(s, e, v);
}
float FlitterMini::easeOutElastic(float s, float e, float v) {
  return td::OutElastic(s, e, v);
}
float FlitterMini::easeInOutElastic(float s, float e, float v) {
  return td::InOutElastic(s, e, v);
}
float FlitterMini::punch(float amplitude, float v) {
  return td::Punch(amplitude, v);
}
float FlitterMini::clerp(float s, float e, float v) {
  return td::Clerp(s, e, v);
}

FlitterMini::EasingFunction FlitterMini::GetEasingFunction(EaseType type) {
  // In the order of the type's numbers, up to 31.
  static constexpr EasingFunction kFunctions[] = {
      easeInQuad,     easeOutQuad,      easeInOutQuad,  easeInCubic, easeOutCubic,  easeInOutCubic,
      easeInQuart,    easeOutQuart,     easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint,
      easeInSine,     easeOutSine,      easeInOutSine,  easeInExpo,  easeOutExpo,   easeInOutExpo,
      easeInCirc,     easeOutCirc,      easeInOutCirc,  linear,      spring,        easeInBounce,
      easeOutBounce,  easeInOutBounce,  easeInBack,     easeOutBack, easeInOutBack, easeInElastic,
      easeOutElastic, easeInOutElastic,
  };
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kFunctions))) return linear;
  return kFunctions[index];
}
