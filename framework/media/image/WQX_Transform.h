#pragma once
// WQX_Transform: placing and parenting objects, and a few interpolated moves of a local position.
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class WQX_Transform {
 public:
  enum class EASING_TYPE : int32_t {
    Linear = 0,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
    CircularIn,
    CircularOut,
    CircularInOut,
    CircularOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ExponentialOutIn,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuadraticOutIn,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuarticOutIn,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    QuinticOutIn,
    SinusoidalIn,
    SinusoidalOut,
    SinusoidalInOut,
    SinusoidalOutIn,
    Spring,
    Switch,
  };

  // Parents child under parent with local position zero, unit scale and no rotation, and gives the
  // child object (alone, not its descendants) the parent's layer.
  static void SetUniformParent(engine::Transform& child, engine::Transform& parent);
  // With ignore_z the z of the space being set (local or world) stays.
  static void SetPosition(engine::Transform& transform, engine::Vector3 target, bool is_local,
                          bool ignore_z);
  static void SetPosition(engine::Transform& transform, engine::Vector2 target, bool is_local,
                          bool ignore_z);
  static void AddPosition(engine::Transform& transform, const engine::Vector3& value,
                          bool is_local);
  // The topmost ancestor, or the transform itself without a parent.
  static engine::Transform& GetRootTransform(engine::Transform& transform) {
    return transform.root();
  }

  // Moves of the local position; time runs from 0 to 1 and is clamped.
  static void Linear(const engine::Vector3& begin, const engine::Vector3& end, float time,
                     engine::Transform& transform);
  // y moves linearly; x swings waveCount half waves of waveSize about begin's x.
  static void SinWaveX(const engine::Vector3& begin, const engine::Vector3& end, float time,
                       engine::Transform& transform, int32_t waveCount, float waveSize);
  // x moves linearly; y swings about begin's y.
  static void SinWaveY(const engine::Vector3& begin, const engine::Vector3& end, float time,
                       engine::Transform& transform, int32_t waveCount, float waveSize);
  // Only ExponentialOut moves (x and y; z stays begin's); any other easing leaves the object at
  // begin.
  static void Move2D(const engine::Vector3& begin, const engine::Vector3& end, float time,
                     engine::Transform& transform, EASING_TYPE easing);
};
