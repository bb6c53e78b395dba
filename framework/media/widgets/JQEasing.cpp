/*
 * Computes eased values and finds the vector and colour versions of an easing function. The scalar
 * functions take the time t, the beginning b, the change c (not the destination) and the duration
 * d, and go from b towards b + c as t goes from 0 to d. They do not clamp t, and d must not be
 * zero. kList numbers the functions, and the tables for Vector3 and Color are generated from it,
 * so one index means the same curve in each.
 */
#include "framework/media/widgets/JQEasing.h"

#include <array>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/EasingFormulas.h"

namespace JQEasing {

namespace {

using tween_detail::Cos;
using tween_detail::kPi;
using tween_detail::kTwoPi;
using tween_detail::Pow;
using tween_detail::Sin;
using tween_detail::Sqrt;

// Sets how far the Back curves overshoot: BackIn dips about a tenth of c below b near 0.42 of the
// duration. The two factors differ by exactly 1, so the curve still ends on b + c.
constexpr float kBack = 1.70158f;

// The Out curve to the midpoint, then the In curve from it.
template <Function Out, Function In>
float OutIn(float t, float b, float c, float d) {
  // Each half covers half the change at double speed. QuadraticOutIn from 0 by 10 over 1 gives
  // Out(0.5, 0, 5, 1) = 3.75 at t 0.25, and In(0.5, 5, 5, 1) = 6.25 at t 0.75. At exactly d / 2
  // the In half takes over at b + c / 2.
  if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
  return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

// Amplitude 0 means "the change itself", with the phase shift a quarter period.
float ElasticInWith(float t, float b, float c, float d, float period) {
  // The ends are returned directly, because the decaying sine is not exactly zero there; at t 0
  // its factor is still 2 to the power -10.
  if (t == 0.0f || c == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  float s = period / 4.0f;
  t -= 1.0f;
  return -(c * Pow(2.0f, 10.0f * t) * Sin((t * d - s) * kTwoPi / period)) + b;
}
float ElasticOutWith(float t, float b, float c, float d, float period) {
  if (t == 0.0f || c == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  float s = period / 4.0f;
  // The sine swings around b + c and fades. From 0 by 1 over 1 with period 0.3, t 0.5 gives 2^-5 *
  // sin(150 degrees) + 1, about 1.016, a slight overshoot.
  return c * Pow(2.0f, -10.0f * t) * Sin((t * d - s) * kTwoPi / period) + c + b;
}

}  // namespace

float Linear(float t, float b, float c, float d) {
  return c * t / d + b;
}

float BackIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * ((kBack + 1.0f) * t - kBack) + b;
}
float BackOut(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * ((kBack + 1.0f) * t + kBack) + 1.0f) + b;
}
float BackInOut(float t, float b, float c, float d) {
  // The larger factor makes up for each half covering only c / 2. Both halves meet at b + c / 2.
  float s = kBack * 1.525f;
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}
float BackOutIn(float t, float b, float c, float d) {
  return OutIn<BackOut, BackIn>(t, b, c, d);
}

// Four parabolas with the same curvature. The first rises from b to b + c at 1 / 2.75 of the
// duration; the others dip to 0.75, 0.9375 and 0.984375 of c and come back to b + c at their
// edges, as in 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. The offsets and limits belong together, and
// changing one alone makes the value jump.
float BounceOut(float t, float b, float c, float d) {
  t /= d;
  if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
float BounceIn(float t, float b, float c, float d) {
  // BounceOut run backwards in time and subtracted from the change, so the small bounces come
  // first.
  return c - BounceOut(d - t, 0.0f, c, d) + b;
}
float BounceInOut(float t, float b, float c, float d) {
  // The halves are computed from 0 and scaled by 0.5, with b added only afterwards so that it is
  // not halved.
  if (t < d / 2.0f) return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
  return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float BounceOutIn(float t, float b, float c, float d) {
  return OutIn<BounceOut, BounceIn>(t, b, c, d);
}

float CircularIn(float t, float b, float c, float d) {
  t /= d;
  // t must stay within 0 and d, or the value under the root turns negative.
  return -c * (Sqrt(1.0f - t * t) - 1.0f) + b;
}
float CircularOut(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * Sqrt(1.0f - t * t) + b;
}
float CircularInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return -c / 2.0f * (Sqrt(1.0f - t * t) - 1.0f) + b;
  t -= 2.0f;
  return c / 2.0f * (Sqrt(1.0f - t * t) + 1.0f) + b;
}
float CircularOutIn(float t, float b, float c, float d) {
  return OutIn<CircularOut, CircularIn>(t, b, c, d);
}

float CubicIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float CubicOut(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * t + 1.0f) + b;
}
float CubicInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t + b;
  // Shifts the second half to run from -1 to 0, so the cube adds nothing at the end and the result
  // is b + c.
  t -= 2.0f;
  return c / 2.0f * (t * t * t + 2.0f) + b;
}
float CubicOutIn(float t, float b, float c, float d) {
  return OutIn<CubicOut, CubicIn>(t, b, c, d);
}

float ElasticIn(float t, float b, float c, float d) {
  return ElasticInWith(t, b, c, d, d * 0.3f);
}
float ElasticOut(float t, float b, float c, float d) {
  return ElasticOutWith(t, b, c, d, d * 0.3f);
}
// Works on t from 0 to 2 with a longer period than ElasticIn and ElasticOut. At the middle the
// quarter-period shift makes the sine -1, so both branches give b + c / 2 and join without a jump.
float ElasticInOut(float t, float b, float c, float d) {
  if (t == 0.0f || c == 0.0f) return b;
  t /= d / 2.0f;
  if (t == 2.0f) return b + c;
  float period = d * 0.45f;
  float s = period / 4.0f;
  t -= 1.0f;
  if (t < 0.0f) return -0.5f * (c * Pow(2.0f, 10.0f * t) * Sin((t * d - s) * kTwoPi / period)) + b;
  return c * Pow(2.0f, -10.0f * t) * Sin((t * d - s) * kTwoPi / period) * 0.5f + c + b;
}
float ElasticOutIn(float t, float b, float c, float d) {
  return OutIn<ElasticOut, ElasticIn>(t, b, c, d);
}

float ExponentialIn(float t, float b, float c, float d) {
  // At t 0 this is b + c / 1024, not b itself; with c 1024 the curve begins 1 above b.
  return c * Pow(2.0f, 10.0f * (t / d - 1.0f)) + b;
}
float ExponentialOut(float t, float b, float c, float d) {
  // The mirror case: at t equal to d the value is c / 1024 short of b + c.
  return c * (-Pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}
float ExponentialInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * Pow(2.0f, 10.0f * (t - 1.0f)) + b;
  t -= 1.0f;
  return c / 2.0f * (-Pow(2.0f, -10.0f * t) + 2.0f) + b;
}
float ExponentialOutIn(float t, float b, float c, float d) {
  return OutIn<ExponentialOut, ExponentialIn>(t, b, c, d);
}

float QuadraticIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
float QuadraticOut(float t, float b, float c, float d) {
  t /= d;
  return -c * t * (t - 2.0f) + b;
}
float QuadraticInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t + b;
  // Shifted by 1 and not by 2 as in the cubic, because this half uses the t * (t - 2) form, which
  // is 0 at the middle and -1 at the end.
  t -= 1.0f;
  return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}
float QuadraticOutIn(float t, float b, float c, float d) {
  return OutIn<QuadraticOut, QuadraticIn>(t, b, c, d);
}

float QuarticIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float QuarticOut(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  // An even power is positive for the negative t, hence the -c where the cubic and quintic
  // versions have c.
  return -c * (t * t * t * t - 1.0f) + b;
}
float QuarticInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
  t -= 2.0f;
  return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}
float QuarticOutIn(float t, float b, float c, float d) {
  return OutIn<QuarticOut, QuarticIn>(t, b, c, d);
}

float QuinticIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float QuinticOut(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * t * t * t + 1.0f) + b;
}
float QuinticInOut(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}
float QuinticOutIn(float t, float b, float c, float d) {
  return OutIn<QuinticOut, QuinticIn>(t, b, c, d);
}

float SinusoidalIn(float t, float b, float c, float d) {
  return -c * Cos(t / d * (kPi / 2.0f)) + c + b;
}
float SinusoidalOut(float t, float b, float c, float d) {
  return c * Sin(t / d * (kPi / 2.0f)) + b;
}
float SinusoidalInOut(float t, float b, float c, float d) {
  // One half wave of the cosine covers both halves, so no branch is needed.
  return -c / 2.0f * (Cos(kPi * t / d) - 1.0f) + b;
}
float SinusoidalOutIn(float t, float b, float c, float d) {
  return OutIn<SinusoidalOut, SinusoidalIn>(t, b, c, d);
}

float Spring(float t, float b, float c, float d) {
  // The shared formula takes both end values and a fraction of the duration, so the change is
  // turned back into a destination.
  return tween_detail::Spring(b, b + c, t / d);
}

float Switch(float t, float b, float c, float d) {
  // Steps without a transition; at exactly half the duration the value is already b + c.
  return t < d / 2.0f ? b : b + c;
}

namespace {
// The position is the function's number, so reordering changes what a stored number selects. It is
// constexpr so that the templates below can pick their function at compile time.
constexpr Function kList[kCount] = {
    Linear,          BackIn,        BackOut,        BackInOut,        BackOutIn,
    BounceIn,        BounceOut,     BounceInOut,    BounceOutIn,      CircularIn,
    CircularOut,     CircularInOut, CircularOutIn,  CubicIn,          CubicOut,
    CubicInOut,      CubicOutIn,    ElasticIn,      ElasticOut,       ElasticInOut,
    ElasticOutIn,    ExponentialIn, ExponentialOut, ExponentialInOut, ExponentialOutIn,
    QuadraticIn,     QuadraticOut,  QuadraticInOut, QuadraticOutIn,   QuarticIn,
    QuarticOut,      QuarticInOut,  QuarticOutIn,   QuinticIn,        QuinticOut,
    QuinticInOut,    QuinticOutIn,  SinusoidalIn,   SinusoidalOut,    SinusoidalInOut,
    SinusoidalOutIn, Spring,        Switch,
};

// Channel by channel, each the scalar function's own arithmetic inlined: one call per value.
template <int I>
engine::Vector3 OnVector3(float t, const engine::Vector3& b, const engine::Vector3& c, float d) {
  constexpr Function f = kList[I];
  return {f(t, b.x, c.x, d), f(t, b.y, c.y, d), f(t, b.z, c.z, d)};
}
template <int I>
engine::Color OnColor(float t, const engine::Color& b, const engine::Color& c, float d) {
  constexpr Function f = kList[I];
  return {f(t, b.r, c.r, d), f(t, b.g, c.g, d), f(t, b.b, c.b, d), f(t, b.a, c.a, d)};
}
template <int... I>
constexpr auto Vector3Functions(std::integer_sequence<int, I...>) {
  // Expands the indices in order, so entry i of the result applies kList[i] to each component.
  return std::array<Vector3Function, sizeof...(I)>{OnVector3<I>...};
}
template <int... I>
constexpr auto ColorFunctions(std::integer_sequence<int, I...>) {
  return std::array<ColorFunction, sizeof...(I)>{OnColor<I>...};
}
constexpr auto kVector3 = Vector3Functions(std::make_integer_sequence<int, kCount>());
constexpr auto kColor = ColorFunctions(std::make_integer_sequence<int, kCount>());

// Looks a function up by its address. Null, or a function not in the table, gives -1.
int NumberOf(Function f) {
  for (int i = 0; i < kCount; ++i) {
    if (kList[i] == f) return i;
  }
  return -1;
}

}  // namespace

const Function kByNumber[kCount] = {
    kList[0],  kList[1],  kList[2],  kList[3],  kList[4],  kList[5],  kList[6],  kList[7],
    kList[8],  kList[9],  kList[10], kList[11], kList[12], kList[13], kList[14], kList[15],
    kList[16], kList[17], kList[18], kList[19], kList[20], kList[21], kList[22], kList[23],
    kList[24], kList[25], kList[26], kList[27], kList[28], kList[29], kList[30], kList[31],
    kList[32], kList[33], kList[34], kList[35], kList[36], kList[37], kList[38], kList[39],
    kList[40], kList[41], kList[42],
};
// kByNumber is written out by hand, and missing entries would silently become null pointers. This
// stops the build when kCount changes, as a reminder to extend the list.
static_assert(kCount == 43);

// Null means that there is no vector version, as for a custom function; callers must check before
// calling. For a listed one the scan is linear, so the result is worth keeping for the length of
// an animation.
Vector3Function ForVector3(Function f) {
  const int number = NumberOf(f);
  return number >= 0 ? kVector3[number] : nullptr;
}

ColorFunction ForColor(Function f) {
  const int number = NumberOf(f);
  return number >= 0 ? kColor[number] : nullptr;
}

}  // namespace JQEasing
