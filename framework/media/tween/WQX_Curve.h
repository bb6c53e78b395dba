#pragma once
// WQX_Curve: curve mathematics on 3-vectors. Uniform Catmull-Rom splines through a list of points
// (with an arc-length variant and a derivative), quadratic and cubic Bezier segments, and Spline,
// which picks the curve for the number of points, eases the curve parameter with a WQX_Easing
// function and moves an object along the curve at a bounded speed. Curve parameters run from 0 at
// the start to 1 at the end.
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/WQX_Easing.h"

class WQX_Curve {
 public:
  // Uniform Catmull-Rom through at least four points (fewer throw std::invalid_argument); the first
  // and last points only shape the ends. A parameter outside 0..1 extends the first or last
  // section.
  class CRSpline {
   public:
    static engine::Vector3 Interp(std::span<const engine::Vector3> pts, float t);
    // t measured along the polyline's length instead of by section.
    static engine::Vector3 InterpConstantSpeed(std::span<const engine::Vector3> pts, float t);
    // The derivative with respect to the section's own parameter.
    static engine::Vector3 Velocity(std::span<const engine::Vector3> pts, float t);
  };

  class CubicBez {
   public:
    static engine::Vector3 Interp(const engine::Vector3& st, const engine::Vector3& en,
                                  const engine::Vector3& ctrl1, const engine::Vector3& ctrl2,
                                  float t);
    static engine::Vector3 Velocity(const engine::Vector3& st, const engine::Vector3& en,
                                    const engine::Vector3& ctrl1, const engine::Vector3& ctrl2,
                                    float t);
  };

  class QuadBez {
   public:
    static engine::Vector3 Interp(const engine::Vector3& st, const engine::Vector3& en,
                                  const engine::Vector3& ctrl, float t);
    static engine::Vector3 Velocity(const engine::Vector3& st, const engine::Vector3& en,
                                    const engine::Vector3& ctrl, float t);
  };

  // The curve for any number of points: none gives the origin, one that point, two a straight line,
  // three a quadratic and four a cubic Bezier (the middle points pull, the curve does not pass
  // them), five or more a Catmull-Rom through every point.
  class Spline {
   public:
    using EasingType = WQX_Easing::EasingType;

    // A list of points, made from points or from the world positions of objects or transforms at
    // the time of conversion (destroyed ones are left out).
    class Path {
     public:
      Path() = default;
      Path(std::vector<engine::Vector3> points) : _path(std::move(points)) {}  // NOLINT
      explicit Path(std::span<const engine::Ref<engine::GameObject>> objects);
      explicit Path(std::span<const engine::Ref<engine::Transform>> transforms);

      const std::vector<engine::Vector3>& path() const { return _path; }
      void set_path(std::vector<engine::Vector3> points) { _path = std::move(points); }
      int Length() const { return static_cast<int>(_path.size()); }
      // Outside the list throws std::out_of_range.
      const engine::Vector3& operator[](int index) const {
        return _path.at(static_cast<std::size_t>(index));
      }
      operator std::span<const engine::Vector3>() const { return _path; }  // NOLINT

     private:
      std::vector<engine::Vector3> _path;
    };

    // The easing of t clamped to 0..1, from 0 to 1.
    static float Ease(float t, EasingType ease);
    // The first point, all points, the last point.
    static std::vector<engine::Vector3> Wrap(std::span<const engine::Vector3> pts);

    static engine::Vector3 Interp(std::span<const engine::Vector3> pts, float t, EasingType ease);
    static engine::Vector3 InterpConstantSpeed(std::span<const engine::Vector3> pts, float t,
                                               EasingType ease);
    static engine::Vector3 Velocity(std::span<const engine::Vector3> pts, float t);

    // Moves from the current position along the curve by at most this frame's share of maxSpeed
    // (scaled time), advancing pathPosition in steps of 1 / smoothnessFactor; returns the new
    // position.
    static engine::Vector3 MoveOnPath(std::span<const engine::Vector3> pts,
                                      const engine::Vector3& currentPosition, float& pathPosition,
                                      float maxSpeed, float smoothnessFactor, EasingType ease);
    // The same, and sets the rotation that looks along the move (identity when it did not move).
    static engine::Vector3 MoveOnPath(std::span<const engine::Vector3> pts,
                                      const engine::Vector3& currentPosition, float& pathPosition,
                                      engine::Quaternion& rotation, float maxSpeed,
                                      float smoothnessFactor, EasingType ease);
    // The rotation that looks from the point at t1 toward the point at t2.
    static engine::Quaternion RotationBetween(std::span<const engine::Vector3> pts, float t1,
                                              float t2, EasingType ease);
  };
};
