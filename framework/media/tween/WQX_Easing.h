#pragma once
// WQX_Easing: the framework's easing functions, each (start, end, t) -> value with t running from 0
// at the start to 1 at the end, chosen by number through GetFunction. Only linear and spring clamp
// t; the others extrapolate outside 0..1. Its bounce is the out form, with its own constants.
#include <cstdint>
#include <stdexcept>

class WQX_Easing {
 public:
  enum class EasingType : int32_t {
    Linear = 0,
    Bounce = 1,
    BackEaseIn = 2,
    BackEaseOut = 3,
    BackEaseInOut = 4,
    CircEaseIn = 5,
    CircEaseOut = 6,
    CircEaseInOut = 7,
    CubicEaseIn = 8,
    CubicEaseOut = 9,
    CubicEaseInOut = 10,
    ExpoEaseIn = 11,
    ExpoEaseOut = 12,
    ExpoEaseInOut = 13,
    QuadEaseIn = 14,
    QuadEaseOut = 15,
    QuadEaseInOut = 16,
    QuartEaseIn = 17,
    QuartEaseOut = 18,
    QuartEaseInOut = 19,
    QuintEaseIn = 20,
    QuintEaseOut = 21,
    QuintEaseInOut = 22,
    SineEaseIn = 23,
    SineEaseOut = 24,
    SineEaseInOut = 25,
    Spring = 26,
    ElasticEaseIn = 27,
    ElasticEaseOut = 28,
    ElasticEaseInOut = 29,
  };
  using EasingFunction = float (*)(float start, float end, float t);

  // Raised by GetFunction for a number that names no easing.
  class NotImplemented : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };
  static EasingFunction GetFunction(EasingType type);

  static float linear(float start, float end, float t);
  static float bounce(float start, float end, float t);
  static float easeInBack(float start, float end, float t);
  static float easeOutBack(float start, float end, float t);
  static float easeInOutBack(float start, float end, float t);
  static float easeInCirc(float start, float end, float t);
  static float easeOutCirc(float start, float end, float t);
  static float easeInOutCirc(float start, float end, float t);
  static float easeInCubic(float start, float end, float t);
  static float easeOutCubic(float start, float end, float t);
  static float easeInOutCubic(float start, float end, float t);
  static float easeInExpo(float start, float end, float t);
  static float easeOutExpo(float start, float end, float t);
  static float easeInOutExpo(float start, float end, float t);
  static float easeInQuad(float start, float end, float t);
  static float easeOutQuad(float start, float end, float t);
  static float easeInOutQuad(float start, float end, float t);
  static float easeInQuart(float start, float end, float t);
  static float easeOutQuart(float start, float end, float t);
  static float easeInOutQuart(float start, float end, float t);
  static float easeInQuint(float start, float end, float t);
  static float easeOutQuint(float start, float end, float t);
  static float easeInOutQuint(float start, float end, float t);
  static float easeInSine(float start, float end, float t);
  static float easeOutSine(float start, float end, float t);
  static float easeInOutSine(float start, float end, float t);
  static float spring(float start, float end, float t);
  static float easeInElastic(float start, float end, float t);
  static float easeOutElastic(float start, float end, float t);
  static float easeInOutElastic(float start, float end, float t);

  // A swing about 0 that starts and ends at 0, decaying from the amplitude.
  static float punch(float amplitude, float t);
  // Angles in degrees, the short way round (not wrapped into 0..360).
  static float clerp(float start, float end, float t);
};
