#pragma once
// JQEasing: the easing interpolators of the JQ animations, each a function of the elapsed time t,
// the start b, the change c and the duration d (the classic four-argument form). For every curve
// there are In, Out, InOut and OutIn forms; OutIn runs the Out curve over the first half to b + c/2
// and the In curve over the second half. JQAnimation::GetInterpolator picks one by number.
namespace engine {
struct Color;
struct Vector3;
}  // namespace engine

namespace JQEasing {

using Function = float (*)(float t, float b, float c, float d);

float Linear(float t, float b, float c, float d);
float BackIn(float t, float b, float c, float d);
float BackOut(float t, float b, float c, float d);
float BackInOut(float t, float b, float c, float d);
float BackOutIn(float t, float b, float c, float d);
float BounceIn(float t, float b, float c, float d);
float BounceOut(float t, float b, float c, float d);
float BounceInOut(float t, float b, float c, float d);
float BounceOutIn(float t, float b, float c, float d);
float CircularIn(float t, float b, float c, float d);
float CircularOut(float t, float b, float c, float d);
float CircularInOut(float t, float b, float c, float d);
float CircularOutIn(float t, float b, float c, float d);
float CubicIn(float t, float b, float c, float d);
float CubicOut(float t, float b, float c, float d);
float CubicInOut(float t, float b, float c, float d);
float CubicOutIn(float t, float b, float c, float d);
float ElasticIn(float t, float b, float c, float d);
float ElasticOut(float t, float b, float c, float d);
float ElasticInOut(float t, float b, float c, float d);
float ElasticOutIn(float t, float b, float c, float d);
float ExponentialIn(float t, float b, float c, float d);
float ExponentialOut(float t, float b, float c, float d);
float ExponentialInOut(float t, float b, float c, float d);
float ExponentialOutIn(float t, float b, float c, float d);
float QuadraticIn(float t, float b, float c, float d);
float QuadraticOut(float t, float b, float c, float d);
float QuadraticInOut(float t, float b, float c, float d);
float QuadraticOutIn(float t, float b, float c, float d);
float QuarticIn(float t, float b, float c, float d);
float QuarticOut(float t, float b, float c, float d);
float QuarticInOut(float t, float b, float c, float d);
float QuarticOutIn(float t, float b, float c, float d);
float QuinticIn(float t, float b, float c, float d);
float QuinticOut(float t, float b, float c, float d);
float QuinticInOut(float t, float b, float c, float d);
float QuinticOutIn(float t, float b, float c, float d);
float SinusoidalIn(float t, float b, float c, float d);
float SinusoidalOut(float t, float b, float c, float d);
float SinusoidalInOut(float t, float b, float c, float d);
float SinusoidalOutIn(float t, float b, float c, float d);
float Spring(float t, float b, float c, float d);
float Switch(float t, float b, float c, float d);

// The functions in the order of their numbers (0 Linear ... 42 Switch).
inline constexpr int kCount = 43;
extern const Function kByNumber[kCount];

// One of the functions on every channel of a vector or a colour in one call, each channel what
// the function gives for it; none for a function that is not one of the list.
using Vector3Function = engine::Vector3 (*)(float t, const engine::Vector3& b,
                                            const engine::Vector3& c, float d);
using ColorFunction = engine::Color (*)(float t, const engine::Color& b, const engine::Color& c,
                                        float d);
Vector3Function ForVector3(Function f);
ColorFunction ForColor(Function f);

}  // namespace JQEasing
