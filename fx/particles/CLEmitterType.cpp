/*
 * Works out where particles are born and which way they start, for every shape from box to mesh. A
 * shape draws its points at random or, when evenly spread, walks a cursor over steps that OnPlay
 * or Validate derived from Scale, the arc or the points. Mesh shapes first copy scaled geometry
 * out of the mesh and reread it when the mesh, rotation or scale changes. For a particle,
 * GetPosition has to run before GetHeading: the Center heading reads particle.Position, and the
 * mesh normal belongs to the element picked last.
 */
#include "fx/particles/CLEmitterType.h"

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/CLParticleSystem.h"

using engine::Random;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDegNeg = -57.29578f;

// Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so callers must
// accept a zero direction, for example for a particle born exactly at the centre.
Vector3 Normalized(const Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 1e-5f ? v / length : Vector3::zero;
}

// A random integer in [low, high], both ends possible; low when the range is empty.
int RandomInclusive(int low, int high) {
  // The + 1 is there because the integer Range leaves out its upper bound. RandomInclusive(0, 3)
  // draws from Range(0, 4), that is 0 to 3.
  return high < low ? low : Random::Range(low, high + 1);
}
}  // namespace

// Prefers a cached parent that is an emitter, then an emitter on the same scene object. With
// neither it returns the cached value, which may be null or some other kind of object.
CLObject* CLEmitterType::Parent() {
  CLObject* cached = CLObject::Parent();
  if (dynamic_cast<CLEmitter*>(cached) != nullptr) return cached;
  if (CLEmitter* own = gameObject().GetComponent<CLEmitter>()) {
    // Stored so that later calls can stop at the cached check instead of searching the components
    // again.
    set_Parent(own);
    return own;
  }
  return cached;
}

// Null when there is no parent or the parent is not an emitter, since dynamic_cast passes null
// through. Callers here test the result before use.
CLEmitter* CLEmitterType::Emitter() {
  return dynamic_cast<CLEmitter*>(Parent());
}

// May overwrite Scale, so overriding shapes call it first and derive their steps from Scale
// afterwards.
void CLEmitterType::OnPlay() {
  ScaleToFitScreen(FitScreenWidth, FitScreenHeight);
}

// Sizes the shape to the camera's view at the shape's depth. Without a particle system or a camera
// it returns quietly and Scale keeps its authored value.
void CLEmitterType::ScaleToFitScreen(bool x, bool y) {
  if (!x && !y) return;
  CLParticleSystem* system = ParticleSystem();
  engine::Camera* camera = system != nullptr ? system->Camera.get() : nullptr;
  if (camera == nullptr) return;
  // Depth is taken as the difference along world z, which matches the viewing distance for a
  // camera that looks along that axis.
  const float z = transform().position().z - camera->transform().position().z;
  const Vector3 bl = camera->ViewportToWorldPoint(Vector3(0, 0, z));
  const Vector3 tr = camera->ViewportToWorldPoint(Vector3(1, 1, z));
  // With the view's edges on either side of world zero, the two absolute values add up to its
  // width: edges at -3 and 13 give 16.
  if (x) Scale.x = std::fabs(bl.x) + std::fabs(tr.x);
  if (y) Scale.y = std::fabs(bl.y) + std::fabs(tr.y);
}

Vector3 CLEmitterType::GetPosition(CLParticle&) {
  return Vector3::zero;
}

// Only Center and Random2D go on to set particle.Orientation; the other headings return early and
// leave it as it was. InverseHeading enters as the factor s.
Vector3 CLEmitterType::GetHeading(CLParticle& particle) {
  const float s = InverseHeading ? -1.0f : 1.0f;
  Vector3 h;
  switch (Heading) {
    case CLEmitterTypeHeading::Center: {
      CLEmitter* emitter = Emitter();
      // Without an emitter the heading points away from the origin.
      const Vector3 centre = emitter != nullptr ? emitter->Position() : Vector3::zero;
      h = Normalized(particle.Position - centre) * s;
      break;
    }
    case CLEmitterTypeHeading::Random2D: {
      // The arc is centred on the shape's own z rotation and reaches HeadingArc radians to both
      // sides, so the default of pi covers the full circle. Angle 0 points up, (0, 1, 0), and a
      // quarter turn of 90 degrees gives (-1, 0, 0).
      const float e = transform().eulerAngles().z * kDegToRad;
      const float theta = Random::Range(e - HeadingArc, e + HeadingArc);
      h = Vector3(-std::sin(theta), std::cos(theta), 0) * s;
      break;
    }
    case CLEmitterTypeHeading::Random3D:
      // A point inside the sphere, not on its surface, so the heading's length varies up to 1.
      // InverseHeading is not applied; mirroring would leave the distribution the same.
      return Random::insideUnitSphere();
    case CLEmitterTypeHeading::MeshNormal:
    case CLEmitterTypeHeading::User:
      // Zero means that no direction comes from here. The surface and vertex mesh shapes override
      // this method to supply the normal themselves.
      return Vector3::zero;
    default:
      // Fixed, TrailVelocity and TrailOrientation all end up here and use FixedHeading.
      return Normalized(FixedHeading) * s;
  }
  // Turns the heading into an angle in degrees at which up is 0. For (0, 1, 0) atan2 gives -pi/2,
  // times -57.3 is 90, minus 90 is 0; for (-1, 0, 0) the result is -90.
  particle.Orientation.x = kRadToDegNeg * std::atan2(-h.y, -h.x) - 90.0f;
  return h;
}

// ---- box and rectangle

void CLBoxEmitter::Steps() {
  // N points have N - 1 gaps, so the outer points lie exactly on the faces: Scale.x = 10 with 5
  // points gives 2.5, placing them at -5, -2.5, 0, 2.5 and 5. The max keeps a single point from
  // dividing by zero.
  mDistributionStep = Vector3(Scale.x / std::max(1, DistributionPointsX - 1),
                              Scale.y / std::max(1, DistributionPointsY - 1),
                              Scale.z / std::max(1, DistributionPointsZ - 1));
}

Vector3 CLBoxEmitter::GetPosition(CLParticle&) {
  if (!EvenlySpread) {
    const float x = Random::Range(-Scale.x / 2, Scale.x / 2);
    const float y = Random::Range(-Scale.y / 2, Scale.y / 2);
    const float z = Random::Range(-Scale.z / 2, Scale.z / 2);
    return Vector3(x, y, z);
  }
  // The grid starts at the left, top, positive z corner: x grows while y and z shrink.
  const Vector3 p(-Scale.x / 2 + mDistributionStep.x * mDistributionX,
                  Scale.y / 2 - mDistributionStep.y * mDistributionY,
                  Scale.z / 2 - mDistributionStep.z * mDistributionZ);
  // Counts like an odometer: x runs fastest, then y, then z, and after the last point the walk
  // starts over. With 2 by 2 by 1 points the order is (0,0), (1,0), (0,1), (1,1). A count of 0
  // behaves like 1, because the first increment already reaches it.
  if (++mDistributionX >= DistributionPointsX) {
    mDistributionX = 0;
    if (++mDistributionY >= DistributionPointsY) {
      mDistributionY = 0;
      if (++mDistributionZ >= DistributionPointsZ) mDistributionZ = 0;
    }
  }
  return p;
}

void CLBoxEmitter::OnPlay() {
  CLEmitterType::OnPlay();
  // Every play restarts the grid at its first corner, and the steps are computed last because the
  // base call may have changed Scale.
  mDistributionX = mDistributionY = mDistributionZ = 0;
  Steps();
}

// Raises the counts to at least 1, since Reset leaves them at 0, and refreshes the steps. The
// cursor is left alone, so a running effect does not jump back to the start.
void CLBoxEmitter::Validate() {
  DistributionPointsX = std::max(1, DistributionPointsX);
  DistributionPointsY = std::max(1, DistributionPointsY);
  DistributionPointsZ = std::max(1, DistributionPointsZ);
  Steps();
}

void CLBoxEmitter::Reset() {
  CLEmitterType::Reset();
  EvenlySpread = false;
  DistributionPointsX = DistributionPointsY = DistributionPointsZ = 0;
  mDistributionX = mDistributionY = mDistributionZ = 0;
}

// The flat counterpart of the box's Steps, with the same N - 1 gaps and the same guard for a
// single point.
void CLRectEmitter::Steps() {
  mDistributionStep = engine::Vector2(Scale.x / std::max(1, DistributionPointsX - 1),
                                      Scale.y / std::max(1, DistributionPointsY - 1));
}

Vector3 CLRectEmitter::GetPosition(CLParticle&) {
  if (!EvenlySpread) {
    const float x = Random::Range(-Scale.x / 2, Scale.x / 2);
    const float y = Random::Range(-Scale.y / 2, Scale.y / 2);
    return Vector3(x, y, 0);
  }
  // Rows go from top to bottom, each from left to right, and the walk wraps after the last row.
  const Vector3 p(-Scale.x / 2 + mDistributionStep.x * mDistributionX,
                  Scale.y / 2 - mDistributionStep.y * mDistributionY, 0);
  if (++mDistributionX >= DistributionPointsX) {
    mDistributionX = 0;
    if (++mDistributionY >= DistributionPointsY) mDistributionY = 0;
  }
  return p;
}

void CLRectEmitter::OnPlay() {
  CLEmitterType::OnPlay();
  mDistributionX = mDistributionY = 0;
  // Has to follow the base call, which can replace Scale with the screen's size.
  Steps();
}

void CLRectEmitter::Validate() {
  DistributionPointsX = std::max(1, DistributionPointsX);
  DistributionPointsY = std::max(1, DistributionPointsY);
  Steps();
}

void CLRectEmitter::Reset() {
  CLEmitterType::Reset();
  EvenlySpread = false;
  DistributionPointsX = DistributionPointsY = 0;
  mDistributionX = mDistributionY = 0;
}

// ---- circle and sphere

Vector3 CLCircleEmitter::GetPosition(CLParticle&) {
  // Stays 0, the top of the circle, when even spreading is on but no points are set.
  float a = 0.0f;
  if (!EvenlySpread) {
    // Arc is a half-width in radians around ArcBase, so pi covers the whole circle.
    a = Random::Range(ArcBase - Arc, ArcBase + Arc);
  } else if (DistributionPoints >= 1) {
    // With Arc = pi and 4 points the step is pi/2 and the angles are -pi, -pi/2, 0 and pi/2.
    // Without EvenlySpreadRepeat the cursor is not wrapped and the angle keeps growing past the
    // arc's end.
    a = ArcBase - Arc + mDistributionStep * static_cast<float>(mDistribution);
    if (++mDistribution >= DistributionPoints && EvenlySpreadRepeat) mDistribution = 0;
  }
  // Hollow is the inner radius as a fraction: 0 fills the disc, 1 leaves just the rim. The draw is
  // even over the radius, not over the area, so particles are denser near the centre.
  const float r = Random::Range(Hollow, 1.0f);
  // Scale acts as a radius here, not as a full width as in the box. Angles grow counter-clockwise
  // from the top: r = 1, a = pi/2 and Scale.x = 2 give x = -2 before Offset.
  return Vector3(Offset.x - r * std::sin(a) * Scale.x, Offset.y + r * std::cos(a) * Scale.y,
                 Offset.z);
}

void CLCircleEmitter::OnPlay() {
  CLEmitterType::OnPlay();
  if (EvenlySpread && DistributionPoints >= 1) {
    mDistribution = 0;
    // Divides by the number of points and not by the gaps between them, because on a full circle
    // the first and last angle would fall on the same spot.
    mDistributionStep = 2.0f * Arc / static_cast<float>(DistributionPoints);
  }
}

void CLCircleEmitter::Validate() {
  Hollow = std::clamp(Hollow, 0.0f, 1.0f);
  if (EvenlySpread && DistributionPoints > 0)
    mDistributionStep = 2.0f * Arc / static_cast<float>(DistributionPoints);
  // A trail emitter's circle is forced back to random placement, whatever was authored. Emitter
  // can be null here, for a shape without an emitter.
  if (CLEmitter* emitter = Emitter(); emitter != nullptr && emitter->IsTrail) {
    EvenlySpread = false;
    DistributionPoints = 0;
  }
}

void CLCircleEmitter::Reset() {
  CLEmitterType::Reset();
  Hollow = 0.0f;
  EvenlySpread = false;
  Arc = std::numbers::pi_v<float>;
  DistributionPoints = 0;
}

// Picks radius, longitude and latitude separately. Latitude is drawn evenly, so points gather
// toward the poles; phi = pi/2 with r = 1 gives (0, Scale.y, 0). Scale is a radius on each axis.
Vector3 CLSphereEmitter::GetPosition(CLParticle&) {
  const float r = Random::Range(Hollow, 1.0f);
  const float theta = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float phi = Random::Range(-std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 2);
  return Vector3(std::cos(phi) * r * std::cos(theta) * Scale.x, r * std::sin(phi) * Scale.y,
                 std::cos(phi) * r * std::sin(-theta) * Scale.z);
}

void CLSphereEmitter::Validate() {
  Hollow = std::clamp(Hollow, 0.0f, 1.0f);
}

// ---- hollow shapes

Vector3 CLHollowBoxEmitter::GetPosition(CLParticle&) {
  // Half extents of the empty core; Hollow is a fraction of Scale on each axis. The loop below
  // draws from the full box and rejects points that fall in the core.
  const Vector3 inner(Scale.x * Hollow.x / 2, Scale.y * Hollow.y / 2, Scale.z * Hollow.z / 2);
  // The limit ends the search when the core fills the whole box. With Hollow at 0.9 on all axes
  // about 27 percent of the draws lie outside the core, so 100 tries rarely run out.
  for (int i = 0; i < 100; ++i) {
    const float x = Random::Range(-Scale.x / 2, Scale.x / 2);
    const float y = Random::Range(-Scale.y / 2, Scale.y / 2);
    const float z = Random::Range(-Scale.z / 2, Scale.z / 2);
    const bool inside =
        std::fabs(x) <= inner.x && std::fabs(y) <= inner.y && std::fabs(z) <= inner.z;
    if (!inside) return Vector3(x, y, z);
  }
  // When no draw succeeds, the corner with the lowest coordinates is used; it lies on the box's
  // boundary.
  return Scale * -0.5f;
}

Vector3 CLHollowRectEmitter::GetPosition(CLParticle&) {
  const float ix = Scale.x * Hollow.x, iy = Scale.y * Hollow.y;
  for (int i = 0; i < 100; ++i) {
    const float x = Random::Range(-Scale.x / 2, Scale.x / 2);
    const float y = Random::Range(-Scale.y / 2, Scale.y / 2);
    // The upper bounds are exclusive, so a Hollow of 0 on either axis leaves no core and the first
    // draw is accepted.
    const bool inside = x >= -ix / 2 && x < ix / 2 && y >= -iy / 2 && y < iy / 2;
    if (!inside) return Vector3(x, y, 0);
  }
  return Vector3(-Scale.x / 2, -Scale.y / 2, 0);
}

// ---- image

void CLImageEmitter::SetOwnedImage(std::shared_ptr<engine::Texture2D> image) {
  // Image is set from mOwnedImage after the move, since the parameter is empty by then. Replacing
  // the picture drops this shape's share in the old one.
  mOwnedImage = std::move(image);
  Image = mOwnedImage.get();
}

Vector3 CLImageEmitter::GetPosition(CLParticle& particle) {
  // Without an image particles are born at the origin and keep their colour.
  engine::Texture2D* image = Image.get();
  if (image == nullptr) return Vector3::zero;
  const int width = image->width(), height = image->height();
  // The last column and row are never picked; an image one pixel wide or high has only its first.
  for (int i = 0; i < 100; ++i) {
    const int x = RandomInclusive(0, std::max(0, width - 2));
    const int y = RandomInclusive(0, std::max(0, height - 2));
    const engine::Color pixel = image->GetPixel(x, y);
    if (pixel.a > MinAlpha) {
      // Has a side effect beyond the position: the particle takes on the colour of the pixel it is
      // born at, alpha included.
      particle.Color = pixel;
      // Maps pixels to a picture centred on the origin. With width 64 and Scale.x = 2, column 0
      // gives 2 / 64 * -32 = -1 and column 32 gives 0.
      return Vector3(Scale.x / width * static_cast<float>(x - width / 2),
                     Scale.y / height * static_cast<float>(y - height / 2), 0);
    }
  }
  // Reached when 100 picks found no pixel above MinAlpha; the particle's colour is then left
  // untouched.
  return Vector3::zero;
}

// ---- line and polygon

Vector3 CLLineEmitter::PointOn(int first, float t, float d) const {
  // Interpolates from Points[first] to the point after it. Empty and single-point lists are
  // answered first, because the clamp below needs at least two points.
  const int n = static_cast<int>(Points.size());
  if (n == 0) return Vector3::zero;
  if (n == 1) return Points[0];
  first = std::clamp(first, 0, n - 2);
  // Lets the walk reach the very last point. On a polyline of 3 points the end has d = 2: first is
  // limited to 1, the fraction is 0, and without this line the result would be Points[1] instead
  // of Points[2].
  if (t == 0.0f && d > 0.0f) t = 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return Points[first] + (Points[first + 1] - Points[first]) * t;
}

Vector3 CLLineEmitter::GetDistributionPoint(int index, bool overTotal) {
  const int n = static_cast<int>(Points.size());
  // Measured in length when spreading over the total, otherwise in segments.
  const float d = mDistributionStep * static_cast<float>(index);
  if (overTotal) {
    float sum = 0.0f;
    for (size_t k = 0; k < mLengths.size(); ++k) {
      sum += mLengths[k];
      if (d <= sum) {
        // How far d reaches into segment k. With lengths 2 and 3 and d = 3, the second segment has
        // sum = 5 and t = (3 - 2) / 3 = 1/3. The max guards against a segment of zero length.
        const float t = (mLengths[k] - (sum - d)) / std::max(0.00001f, mLengths[k]);
        return PointOn(static_cast<int>(2 * k), t, d);
      }
    }
    return PointOn(0, 0.0f, d);
  }
  // The whole part of d picks the segment and the fraction the place on it. With 4 points, d = 1.5
  // gives first = 2 and t = 0.5, the middle of the second segment.
  const int first = std::min(n - 2, 2 * static_cast<int>(std::trunc(d)));
  return PointOn(first, std::fmod(d, 1.0f), d);
}

Vector3 CLLineEmitter::GetPosition(CLParticle&) {
  const int n = static_cast<int>(Points.size());
  if (n < 2) return n == 1 ? Points[0] : Vector3::zero;
  if (!EvenlySpread) {
    // Picks a pair, and a trailing point without a partner is ignored: 5 points give k = 0 or 1.
    const int k = RandomInclusive(0, n / 2 - 1);
    const float t = Random::Range(0.0f, 1.0f);
    return Points[2 * k] + (Points[2 * k + 1] - Points[2 * k]) * t;
  }
  if (DistributionPoints <= 0) return Vector3::zero;
  // A virtual call, so the polygon shape reuses this walk with its own segment layout.
  const Vector3 p = GetDistributionPoint(mDistribution, DistributeOverTotal);
  if (++mDistribution >= DistributionPoints) mDistribution = 0;
  return p;
}

// Over the total, points are spaced by length, so longer segments receive more of them; otherwise
// every segment has the same share. Two segments of length 2 and 6 with 5 points give a step of 8
// / 4 = 2, or of 2 / 4 = 0.5 segments.
void CLLineEmitter::Steps() {
  const int n = static_cast<int>(Points.size());
  const float intervals = static_cast<float>(std::max(1, DistributionPoints - 1));
  if (DistributeOverTotal) {
    // mLengths is filled in this branch only, so asking GetDistributionPoint for a point over the
    // total relies on a Steps run with DistributeOverTotal set.
    mLengths.clear();
    mTotalLength = 0.0f;
    for (int k = 0; k < n / 2; ++k) {
      const Vector3 d = Points[2 * k + 1] - Points[2 * k];
      mLengths.push_back(std::sqrt(Vector3::Dot(d, d)));
      mTotalLength += mLengths.back();
    }
    mDistributionStep = mTotalLength / intervals;
  } else {
    mDistributionStep = (static_cast<float>(n) * 0.5f) / intervals;
  }
}

void CLLineEmitter::OnPlay() {
  CLEmitterType::OnPlay();
  if (EvenlySpread && DistributionPoints >= 1) Steps();
}

void CLLineEmitter::Validate() {
  if (DistributionPoints > 0) Steps();
  if (CLEmitter* emitter = Emitter(); emitter != nullptr && emitter->IsTrail) {
    EvenlySpread = false;
    DistributionPoints = 0;
  }
}

void CLLineEmitter::Reset() {
  CLEmitterType::Reset();
  EvenlySpread = false;
  DistributionPoints = 0;
  DistributeOverTotal = false;
}

// Equal settings return early and skip the recomputation. Validate is virtual, so on a mesh edge
// shape this also checks the mesh, and on a trail emitter it sets the count back to 0.
void CLLineEmitter::SetDistribution(int count, bool overTotal) {
  if (count == DistributionPoints && overTotal == DistributeOverTotal) return;
  DistributionPoints = count;
  DistributeOverTotal = overTotal;
  Validate();
}

void CLPolygonEmitter::Steps() {
  const int n = static_cast<int>(Points.size());
  const float intervals = static_cast<float>(std::max(1, DistributionPoints - 1));
  if (DistributeOverTotal) {
    mLengths.clear();
    mTotalLength = 0.0f;
    // Neighbouring segments share a point, so n points have n - 1 lengths, against n / 2 for
    // separate pairs.
    for (int k = 0; k + 1 < n; ++k) {
      const Vector3 d = Points[k + 1] - Points[k];
      mLengths.push_back(std::sqrt(Vector3::Dot(d, d)));
      mTotalLength += mLengths.back();
    }
    mDistributionStep = mTotalLength / intervals;
  } else {
    // The max keeps an empty list from giving a negative step.
    mDistributionStep = static_cast<float>(std::max(0, n - 1)) / intervals;
  }
}

Vector3 CLPolygonEmitter::GetDistributionPoint(int index, bool overTotal) {
  const int n = static_cast<int>(Points.size());
  const float d = mDistributionStep * static_cast<float>(index);
  if (overTotal) {
    float sum = 0.0f;
    for (size_t k = 0; k < mLengths.size(); ++k) {
      sum += mLengths[k];
      if (d <= sum)
        return PointOn(static_cast<int>(k),
                       (mLengths[k] - (sum - d)) / std::max(0.00001f, mLengths[k]), d);
    }
    return PointOn(0, 0.0f, d);
  }
  // Segment k starts at Points[k], with no doubling as for pairs: 4 points and d = 1.5 give the
  // middle between Points[1] and Points[2].
  return PointOn(std::min(n - 2, static_cast<int>(std::trunc(d))), std::fmod(d, 1.0f), d);
}

Vector3 CLPolygonEmitter::GetPosition(CLParticle& particle) {
  const int n = static_cast<int>(Points.size());
  if (n < 2) return n == 1 ? Points[0] : Vector3::zero;
  if (!EvenlySpread) {
    const int k = RandomInclusive(0, n - 2);
    const float t = Random::Range(0.0f, 1.0f);
    return Points[k] + (Points[k + 1] - Points[k]) * t;
  }
  // The base runs the cursor and calls back into this class's GetDistributionPoint.
  return CLLineEmitter::GetPosition(particle);
}

// ---- mesh shapes

CLTriangle::CLTriangle(const Vector3& a, const Vector3& b, const Vector3& c)
    : P0(a),
      P1(b),
      P2(c),
      Center((a + b + c) / 3.0f),
      Normal(Normalized(Vector3::Cross(b - a, c - a))) {}

// Not uniform over the area: the first draw weights P0, so authored surface effects gather
// toward their first corner, as they were made to look.
Vector3 CLTriangle::RandomInside() const {
  // The three weights add up to 1 and none is negative, so the point cannot leave the triangle.
  // Draws of 0.5 and 0.5 give u = 0.5, v = 0.25 and w = 0.25.
  const float u = Random::value();
  const float v = (1.0f - u) * Random::value();
  const float w = 1.0f - u - v;
  return P0 * u + P1 * v + P2 * w;
}

namespace {
// True when the shape read this mesh holder at this rotation and scale last time; else remembers
// them for the read that follows. A shape that never read anything always reads.
template <class Shape>
bool MeshUnchanged(Shape& shape, bool& read, engine::Ref<engine::Mesh>& oldMesh,
                   engine::Quaternion& oldRot, Vector3& oldScale) {
  const engine::Quaternion rotation = shape.transform().rotation();
  // The mesh is compared by identity, so edits inside the same mesh object do not cause a reread.
  // Scale is compared because it is multiplied into the stored points.
  if (read && oldMesh.get() == shape.Mesh.get() &&
      engine::Quaternion::Dot(rotation, oldRot) > 0.999999f && oldScale == shape.Scale)
    return true;
  // Recorded before the caller reads, and for a null mesh too; the shape then stays empty until
  // one of the remembered values changes.
  read = true;
  oldMesh = shape.Mesh;
  oldRot = rotation;
  oldScale = shape.Scale;
  return false;
}

// In order, it steps on from last and wraps: with last = 0 and count = 3 the results are 1, 2, 0.
// The chosen index is written back in both modes, and GetHeading uses it to find the matching
// normal.
int NextIndex(bool ordered, int& last, int count) {
  int index = 0;
  if (ordered) {
    index = last + 1;
    if (index >= count) index = 0;
  } else {
    index = RandomInclusive(0, std::max(0, count - 2));
  }
  last = index;
  return index;
}
}  // namespace

void CLMeshEdgeEmitter::ReadMesh() {
  if (MeshUnchanged(*this, mRead, mOldMesh, mOldRot, mOldScale)) return;
  Points.clear();
  engine::Mesh* mesh = Mesh.get();
  // The points are already cleared, so a shape without a mesh emits from the origin and not from
  // old geometry.
  if (mesh == nullptr) return;
  const auto& vertices = mesh->vertices();
  const std::vector<int> indices = mesh->triangles();
  std::set<std::string> seen;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int tri[3] = {indices[i], indices[i + 1], indices[i + 2]};
    for (int e = 0; e < 3; ++e) {
      const int a = tri[e], b = tri[(e + 1) % 3];
      // The smaller index comes first, so the edge from 7 to 2 and the edge from 2 to 7 share the
      // key "2-7". A quad of two triangles gives 5 edges instead of 6.
      const std::string key = std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
      if (!seen.insert(key).second) continue;
      // Pushes both ends together to keep the pair layout that the line shape reads.
      Points.push_back(Vector3::Scale(vertices[a], Scale));
      Points.push_back(Vector3::Scale(vertices[b], Scale));
    }
  }
}

void CLMeshEdgeEmitter::Validate() {
  CLLineEmitter::Validate();
  ReadMesh();
}

void CLMeshEdgeEmitter::Reset() {
  // The base call goes first because it sets Scale to one, which the reread then uses.
  CLLineEmitter::Reset();
  ReadMesh();
}

void CLMeshSurfaceEmitter::ReadMesh() {
  if (MeshUnchanged(*this, mRead, mOldMesh, mOldRot, mOldScale)) return;
  Triangles.clear();
  engine::Mesh* mesh = Mesh.get();
  if (mesh == nullptr) return;
  const auto& vertices = mesh->vertices();
  const std::vector<int> indices = mesh->triangles();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // The corners are scaled before the triangle is built, so Center and Normal match the
    // stretched surface.
    Triangles.emplace_back(Vector3::Scale(vertices[indices[i]], Scale),
                           Vector3::Scale(vertices[indices[i + 1]], Scale),
                           Vector3::Scale(vertices[indices[i + 2]], Scale));
  }
}

Vector3 CLMeshSurfaceEmitter::GetPosition(CLParticle&) {
  if (Triangles.empty()) return Vector3::zero;
  const CLTriangle& triangle =
      Triangles[NextIndex(Ordered, mLastTriID, static_cast<int>(Triangles.size()))];
  return UseCenter ? triangle.Center : triangle.RandomInside();
}

// Answers for the triangle that the latest GetPosition picked, so the two calls must come in pairs
// for one particle.
Vector3 CLMeshSurfaceEmitter::GetHeading(CLParticle& particle) {
  if (Heading != CLEmitterTypeHeading::MeshNormal || Triangles.empty())
    return CLEmitterType::GetHeading(particle);
  const float s = InverseHeading ? -1.0f : 1.0f;
  // The clamp covers a reread that shrank the list after the index was chosen.
  return Triangles[std::clamp(mLastTriID, 0, static_cast<int>(Triangles.size()) - 1)].Normal * s;
}

void CLMeshSurfaceEmitter::Reset() {
  CLEmitterType::Reset();
  ReadMesh();
  UseCenter = false;
}

void CLMeshVertexEmitter::ReadMesh() {
  if (MeshUnchanged(*this, mRead, mOldMesh, mOldRot, mOldScale)) return;
  Points.clear();
  Normals.clear();
  engine::Mesh* mesh = Mesh.get();
  if (mesh == nullptr) return;
  for (const Vector3& v : mesh->vertices()) Points.push_back(Vector3::Scale(v, Scale));
  // Copied without scaling, unlike the points. A mesh may carry fewer normals than vertices, which
  // GetHeading checks for.
  Normals = mesh->normals();
}

void CLMeshVertexEmitter::Reset() {
  CLEmitterType::Reset();
  ReadMesh();
}

Vector3 CLMeshVertexEmitter::GetPosition(CLParticle&) {
  if (Points.empty()) return Vector3::zero;
  return Points[NextIndex(Ordered, mLastVertexID, static_cast<int>(Points.size()))];
}

Vector3 CLMeshVertexEmitter::GetHeading(CLParticle& particle) {
  // With no normal for the chosen vertex the base answers instead, and for MeshNormal that is the
  // zero vector.
  if (Heading != CLEmitterTypeHeading::MeshNormal || mLastVertexID < 0 ||
      mLastVertexID >= static_cast<int>(Normals.size()))
    return CLEmitterType::GetHeading(particle);
  const float s = InverseHeading ? -1.0f : 1.0f;
  return Normals[mLastVertexID] * s;
}
