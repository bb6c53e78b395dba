#pragma once
// engine::Ease: the standard easing functions of the tweening package. Evaluate maps the linear
// progress t (0..1) to the eased progress; Back and Elastic overshoot, the rest stay within 0..1.
namespace engine {

// clang-format off
enum class Ease : int {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease of tweens that set none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseEvaluate(Ease ease, float t);

// The function EaseEvaluate runs for one ease, for a caller that eases many times with it (a value
// outside the list eases linearly, as EaseEvaluate does).
using EaseFunction = float (*)(float t);
EaseFunction EaseFunctionOf(Ease ease);

}  // namespace engine
