#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = kElasticPeriod / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod));
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = kElasticPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

// In and out from an "in" curve: the first half runs it, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

// Every ease's formula, once: EaseEvaluate and the per-ease functions run the same arithmetic.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBack:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBack + 1.0f) * x - kBack); });
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}

template <Ease E>
float EvaluateAs(float t) {
  return Evaluate(E, t);
}

template <int... I>
constexpr auto Functions(std::integer_sequence<int, I...>) {
  return std::array<EaseFunction, sizeof...(I)>{EvaluateAs<static_cast<Ease>(I)>...};
}

constexpr auto kFunctions =
    Functions(std::make_integer_sequence<int, static_cast<int>(Ease::InOutBounce) + 1>());

}  // namespace

float EaseEvaluate(Ease ease, float t) {
  return Evaluate(ease, t);
}

EaseFunction EaseFunctionOf(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kFunctions.size() ? kFunctions[index] : EvaluateAs<Ease::Linear>;
}

}  // namespace engine
