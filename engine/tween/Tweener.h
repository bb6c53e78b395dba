#pragma once
// engine::Tweener<T>: tweens one value through a getter and a setter, from the value it has at the
// start (or a given start value) to an end value. Values: float, int (rounded), Color, Vector2,
// Vector3.
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
inline float TweenLerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline int TweenLerp(int a, int b, float t) {
  return Mathf::RoundToInt(static_cast<float>(a) + static_cast<float>(b - a) * t);
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
  return Color::LerpUnclamped(a, b, t);
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
  return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}
}  // namespace detail

template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : setter_(std::move(setter)),
        end_(std::move(end)),
        duration_(duration > 0.0f ? duration : 0.0f),
        perSecond_(duration_ > 0.0f ? 1.0 / duration_ : 0.0),
        getter_(std::move(getter)) {
    set_loopDuration(duration_);
  }

  // Starts from this value instead of the one the getter gives at the start.
  Tweener& SetStartValue(T start) {
    start_ = std::move(start);
    fixedStart_ = true;
    return *this;
  }
  Tweener& ChangeEndValue(T end) {
    end_ = std::move(end);
    return *this;
  }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (!fixedStart_ && getter_) start_ = getter_();
  }
  void Render(double position, bool backwards, int /*loop*/) override {
    float t = duration_ > 0.0f ? static_cast<float>(position * perSecond_) : 1.0f;
    if (backwards) t = 1.0f - t;
    if (setter_) setter_(detail::TweenLerp(start_, end_, Eased(t)));
  }

 private:
  // The setter and the values every step reads first; the getter only at the start.
  Setter setter_;
  T start_{};
  T end_;
  float duration_;
  // A multiplication per step in place of a division: the float progress comes out the same.
  double perSecond_;
  Getter getter_;
  bool fixedStart_ = false;
};

}  // namespace engine
