/*
 * Evaluates points and derivatives on Catmull-Rom and Bezier curves and moves an object along
 * them. The Catmull-Rom templates read their points through a small callable, either straight from
 * the list or as if the end points were doubled. Spline eases the parameter first and then picks
 * the formula by the number of points; MoveOnPath builds on that by asking for one point after
 * another. The curve functions keep no state between calls: the caller holds the path position,
 * and only MoveOnPath reads the clock.
 */
#include "framework/media/tween/WQX_Curve.h"

#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

using engine::Vector3;

namespace {

// The Catmull-Rom evaluation on n points read through point(i), so that a wrapped list needs no
// copy. Parameters outside 0..1 stay in the first or last section.
template <class Point>
Vector3 CatmullRom(const Point& point, int n, float t) {
  // A section needs four neighbouring points and runs between the middle two, so n points give n -
  // 3 sections. With n = 5 and t = 0.75, t times 2 is 1.5: section 1 at u = 0.5, halfway between
  // points 2 and 3.
  int sections = n - 3;
  int s = engine::Mathf::FloorToInt(t * static_cast<float>(sections));
  // At t = 1 the floor gives one section too many. Clamping to the last one leaves u = 1, where
  // the formula comes out as exactly c.
  s = s > sections - 1 ? sections - 1 : (s < 0 ? 0 : s);
  float u = t * static_cast<float>(sections) - static_cast<float>(s);
  Vector3 a = point(s), b = point(s + 1), c = point(s + 2), d = point(s + 3);
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

// This differentiates by u, the parameter within a section. The change per unit of t is n - 3
// times as large.
template <class Point>
Vector3 CatmullRomVelocity(const Point& point, int n, float t) {
  int sections = n - 3;
  int s = engine::Mathf::FloorToInt(t * static_cast<float>(sections));
  s = s > sections - 1 ? sections - 1 : (s < 0 ? 0 : s);
  float u = t * static_cast<float>(sections) - static_cast<float>(s);
  Vector3 a = point(s), b = point(s + 1), c = point(s + 2), d = point(s + 3);
  return 1.5f * (-a + 3.0f * b - 3.0f * c + d) * (u * u) +
         (2.0f * a - 5.0f * b + 4.0f * c - d) * u + 0.5f * c - 0.5f * a;
}

// The section whose share of the polyline's length holds t. The first chord (a duplicated first
// point in a wrapped list) is never chosen but counts in the length. A zero-length chord that t
// falls on gives its own point; t outside the chords stays at the first or last point.
template <class Point>
Vector3 CatmullRomConstantSpeed(const Point& point, int n, float t) {
  // For a wrapped list with chords of 1, 3, 4 and 2 the length is 10. At t = 0.25 the chord from 0
  // to 0.1 is passed over and the one from 0.1 to 0.4 holds t halfway, so u = 0.5.
  float length = 0.0f;
  for (int i = 0; i + 1 < n; ++i) length += Vector3::Distance(point(i), point(i + 1));
  int last = n - 3;
  int i = 1;
  double u = 0.0;
  bool found = false;
  float covered = 0.0f;
  for (; i <= last; ++i) {
    double a = static_cast<double>(covered / length);
    covered += Vector3::Distance(point(i), point(i + 1));
    double b = static_cast<double>(covered / length);
    u = (static_cast<double>(t) - a) / (b - a);
    // On a chord without length a equals b: if t is there too, 0 / 0 is taken as the chord's
    // start, otherwise the quotient is infinite and the search goes on. If all points coincide,
    // the shares themselves are undefined and the first chord tried is used.
    if (std::isnan(u)) u = 0.0;
    if (u >= 0.0 && u <= 1.0) {
      found = true;
      break;
    }
  }
  // After a search without a hit i is one past the last usable chord, and point(i + 2) would read
  // beyond the list, so i has to be set again here.
  if (!found) {
    bool before = t <= 0.0f;
    i = before ? 1 : last;
    u = before ? 0.0 : 1.0;
  }
  float u1 = static_cast<float>(u);
  float u2 = static_cast<float>(u * u);
  float u3 = static_cast<float>(u * u * u);
  Vector3 a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * u3 + (2.0f * a - 5.0f * b + 4.0f * c - d) * u2 +
                 (-a + c) * u1 + 2.0f * b);
}

// With three points there would be no section, the clamp would give s = -1 and the read would fall
// before the list.
void RequireFour(std::span<const Vector3> pts) {
  if (pts.size() < 4) throw std::invalid_argument("A Catmull-Rom curve needs at least four points");
}

// The wrapped list (first point, all points, last point) read in place.
struct Wrapped {
  // A view only: the caller's points must outlive it.
  std::span<const Vector3> pts;
  Vector3 operator()(int i) const {
    int last = static_cast<int>(pts.size()) - 1;
    int j = i - 1;
    // Five points read through indices 0 to 6 give 0, 0, 1, 2, 3, 4, 4. The doubled ends let the
    // curve pass through the first and last points too.
    return pts[static_cast<std::size_t>(j < 0 ? 0 : (j > last ? last : j))];
  }
  int size() const { return static_cast<int>(pts.size()) + 2; }
};

// Reads without a bounds check, so the list is checked by RequireFour before it is used.
struct Direct {
  std::span<const Vector3> pts;
  Vector3 operator()(int i) const { return pts[static_cast<std::size_t>(i)]; }
};

}  // namespace

// ---- Catmull-Rom ----

Vector3 WQX_Curve::CRSpline::Interp(std::span<const Vector3> pts, float t) {
  RequireFour(pts);
  return CatmullRom(Direct{pts}, static_cast<int>(pts.size()), t);
}

Vector3 WQX_Curve::CRSpline::InterpConstantSpeed(std::span<const Vector3> pts, float t) {
  RequireFour(pts);
  return CatmullRomConstantSpeed(Direct{pts}, static_cast<int>(pts.size()), t);
}

Vector3 WQX_Curve::CRSpline::Velocity(std::span<const Vector3> pts, float t) {
  RequireFour(pts);
  return CatmullRomVelocity(Direct{pts}, static_cast<int>(pts.size()), t);
}

// ---- Bezier segments ----

Vector3 WQX_Curve::CubicBez::Interp(const Vector3& st, const Vector3& en, const Vector3& ctrl1,
                                    const Vector3& ctrl2, float t) {
  float d = 1.0f - t;
  return d * d * d * st + 3.0f * d * d * t * ctrl1 + 3.0f * d * t * t * ctrl2 + t * t * t * en;
}

// The derivative by t, multiplied out in powers of t. It is 3 * (ctrl1 - st) at the start and 3 *
// (en - ctrl2) at the end, so the control points set the directions there.
Vector3 WQX_Curve::CubicBez::Velocity(const Vector3& st, const Vector3& en, const Vector3& ctrl1,
                                      const Vector3& ctrl2, float t) {
  return 3.0f * (ctrl1 - st) + (6.0f * st - 12.0f * ctrl1 + 6.0f * ctrl2) * t +
         (3.0f * en + 9.0f * ctrl1 - 3.0f * st - 9.0f * ctrl2) * (t * t);
}

Vector3 WQX_Curve::QuadBez::Interp(const Vector3& st, const Vector3& en, const Vector3& ctrl,
                                   float t) {
  float d = 1.0f - t;
  return d * d * st + 2.0f * d * t * ctrl + t * t * en;
}

Vector3 WQX_Curve::QuadBez::Velocity(const Vector3& st, const Vector3& en, const Vector3& ctrl,
                                     float t) {
  return 2.0f * (ctrl - st) + (2.0f * st - 4.0f * ctrl + 2.0f * en) * t;
}

// ---- Spline ----

WQX_Curve::Spline::Path::Path(std::span<const engine::Ref<engine::GameObject>> objects) {
  for (const auto& object : objects) {
    // A skipped object shifts the later indices and can change the kind of curve: five objects
    // with one destroyed give four points, hence a cubic Bezier that no longer passes through the
    // middle ones.
    if (object) _path.push_back(object->transform().position());
  }
}

WQX_Curve::Spline::Path::Path(std::span<const engine::Ref<engine::Transform>> transforms) {
  for (const auto& transform : transforms) {
    if (transform) _path.push_back(transform->position());
  }
}

// Only the input is clamped. An easing that overshoots passes a value outside 0..1 on to the
// curve.
float WQX_Curve::Spline::Ease(float t, EasingType ease) {
  return WQX_Easing::GetFunction(ease)(0.0f, 1.0f, engine::Mathf::Clamp01(t));
}

std::vector<Vector3> WQX_Curve::Spline::Wrap(std::span<const Vector3> pts) {
  std::vector<Vector3> wrapped;
  if (pts.empty()) return wrapped;
  wrapped.reserve(pts.size() + 2);
  wrapped.push_back(pts.front());
  wrapped.insert(wrapped.end(), pts.begin(), pts.end());
  wrapped.push_back(pts.back());
  return wrapped;
}

namespace {

// The flag matters from five points on; with fewer, both variants give the same result.
template <bool kConstantSpeed>
Vector3 SplineAt(std::span<const Vector3> pts, float e) {
  switch (pts.size()) {
    case 0:
      return Vector3::zero;
    case 1:
      return pts[0];
    case 2:
      // The clamp keeps an overshooting easing on the line between the two points, whereas the
      // Bezier cases below run on past their ends.
      return pts[0] + engine::Mathf::Clamp01(e) * (pts[1] - pts[0]);
    case 3:
      // The Bezier functions take both ends first and the control points after them, so the points
      // are not passed in list order.
      return WQX_Curve::QuadBez::Interp(pts[0], pts[2], pts[1], e);
    case 4:
      return WQX_Curve::CubicBez::Interp(pts[0], pts[3], pts[1], pts[2], e);
    default: {
      Wrapped wrapped{pts};
      if constexpr (kConstantSpeed) return CatmullRomConstantSpeed(wrapped, wrapped.size(), e);
      return CatmullRom(wrapped, wrapped.size(), e);
    }
  }
}

}  // namespace

Vector3 WQX_Curve::Spline::Interp(std::span<const Vector3> pts, float t, EasingType ease) {
  return SplineAt<false>(pts, Ease(t, ease));
}

Vector3 WQX_Curve::Spline::InterpConstantSpeed(std::span<const Vector3> pts, float t,
                                               EasingType ease) {
  return SplineAt<true>(pts, Ease(t, ease));
}

Vector3 WQX_Curve::Spline::Velocity(std::span<const Vector3> pts, float t) {
  // Going through Ease keeps t within 0..1.
  float e = Ease(t, EasingType::Linear);
  switch (pts.size()) {
    case 0:
    case 1:
      return Vector3::zero;
    case 2:
      return pts[1] - pts[0];
    case 3:
      return QuadBez::Velocity(pts[0], pts[2], pts[1], e);
    case 4:
      return CubicBez::Velocity(pts[0], pts[3], pts[1], pts[2], e);
    default: {
      Wrapped wrapped{pts};
      return CatmullRomVelocity(wrapped, wrapped.size(), e);
    }
  }
}

Vector3 WQX_Curve::Spline::MoveOnPath(std::span<const Vector3> pts, const Vector3& currentPosition,
                                      float& pathPosition, float maxSpeed, float smoothnessFactor,
                                      EasingType ease) {
  // The budget is the distance allowed this frame. With a budget of 1, goals 0.4 apart and the
  // object on the first goal, two gaps use up 0.8 and the last 0.2 goes toward the next goal.
  float budget = engine::Time::deltaTime() * maxSpeed;
  pathPosition = engine::Mathf::Clamp01(pathPosition);
  Vector3 goal = Interp(pts, pathPosition, ease);
  Vector3 from = currentPosition;
  float dist = Vector3::Distance(from, goal);
  float step = 1.0f / smoothnessFactor;
  // A step that does not advance (a negative or undefined smoothness) would never reach the end.
  while (dist <= budget && pathPosition < 1.0f && step > 0.0f) {
    budget -= dist;
    pathPosition = engine::Mathf::Clamp01(pathPosition + step);
    from = goal;
    goal = Interp(pts, pathPosition, ease);
    dist = Vector3::Distance(from, goal);
  }
  if (dist == 0.0f) return from;
  return Vector3::MoveTowards(from, goal, budget);
}

Vector3 WQX_Curve::Spline::MoveOnPath(std::span<const Vector3> pts, const Vector3& currentPosition,
                                      float& pathPosition, engine::Quaternion& rotation,
                                      float maxSpeed, float smoothnessFactor, EasingType ease) {
  Vector3 result = MoveOnPath(pts, currentPosition, pathPosition, maxSpeed, smoothnessFactor, ease);
  // An exact comparison: without movement there is no direction to look along.
  bool still = result.x == currentPosition.x && result.y == currentPosition.y &&
               result.z == currentPosition.z;
  rotation = still ? engine::Quaternion::identity
                   : engine::Quaternion::LookRotation(result - currentPosition, Vector3::up);
  return result;
}

engine::Quaternion WQX_Curve::Spline::RotationBetween(std::span<const Vector3> pts, float t1,
                                                      float t2, EasingType ease) {
  return engine::Quaternion::LookRotation(Interp(pts, t2, ease) - Interp(pts, t1, ease),
                                          Vector3::up);
}
