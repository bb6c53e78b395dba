/*
 * Turns a list of points into a mesh of camera-facing quads on a scene object. The constructor
 * creates that object, UpdateMaterials gives its renderer private material copies, and Draw3D
 * builds the geometry from the points, width and drawn range. Changing one of these does not touch
 * the mesh until Draw3D runs again. The camera and the end cap registry are shared by all lines,
 * so a cap must be registered before a line can select it.
 */
#include "engine/vectorline/VectorLine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {

struct CapInfo {
  EndCap type;
  Ref<Material> material;
  Ref<Texture2D> texture;
  float lengthRatio;
};

// Built on first use, so it does not depend on the order in which statics of other source files
// are set up. The transparent comparator lets RemoveEndCap search with a string_view.
std::map<std::string, CapInfo, std::less<>>& caps() {
  static std::map<std::string, CapInfo, std::less<>> c;
  return c;
}

Ref<Camera>& cameraSlot() {
  static Ref<Camera> camera;
  return camera;
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. At p1 the tangent is (p2 -
// p0) / 2, which is what makes neighbouring spans meet smoothly.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
  const float t2 = t * t, t3 = t2 * t;
  return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace

VectorLine::VectorLine(std::string name, std::vector<Vector3> points, Material* material,
                       float width, LineType type, Joins joins)
    : name_(std::move(name)),
      points_(std::move(points)),
      material_(material),
      width_(std::max(width, 0.0f)),
      type_(type),
      joins_(joins) {
  // The whole line is drawn at first. segmentCount reads points_ and type_, which the initializer
  // list has already set.
  drawEnd_ = static_cast<float>(segmentCount());
  GameObject& object = GameObject::Create(name_);
  object.AddComponent<MeshFilter>();
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.set_shadowCastingMode(ShadowCastingMode::Off);
  renderer.set_receiveShadows(false);
  object_ = &object;
  // Must follow the assignment of object_: the renderer is found through it, and without one
  // UpdateMaterials returns early.
  UpdateMaterials();
}

VectorLine::~VectorLine() {
  // The scene may have destroyed the object before the line goes, hence the check.
  if (GameObject* object = object_.get()) Destroy(object);
}

// Five points make 4 continuous segments, or 2 discrete ones with the fifth point left over. An
// empty continuous line gives 0, not -1.
int VectorLine::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  return type_ == LineType::Continuous ? std::max(n - 1, 0) : n / 2;
}

bool VectorLine::active() const {
  GameObject* object = object_.get();
  return object != nullptr && object->activeSelf();
}

void VectorLine::set_active(bool active) {
  if (GameObject* object = object_.get()) object->SetActive(active);
}

int VectorLine::layer() const {
  GameObject* object = object_.get();
  return object != nullptr ? object->layer() : 0;
}

void VectorLine::set_layer(int layer) {
  if (GameObject* object = object_.get()) object->set_layer(layer);
}

MeshRenderer* VectorLine::renderer() const {
  GameObject* object = object_.get();
  return object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
}

const Mesh* VectorLine::mesh() const {
  GameObject* object = object_.get();
  MeshFilter* filter = object != nullptr ? object->GetComponent<MeshFilter>() : nullptr;
  return filter != nullptr ? filter->sharedMesh() : nullptr;
}

// An unknown name is logged and leaves the present cap in place. An accepted one rebuilds the
// material copies, so set the cap before the tiling.
void VectorLine::set_endCap(std::string name) {
  if (!name.empty() && caps().find(name) == caps().end()) {
    Log::Error("VectorLine: no end cap named \"" + name + "\"");
    return;
  }
  endCap_ = std::move(name);
  UpdateMaterials();
}

// Makes new copies from the source materials, so changes made to the previous copies are not
// carried over.
void VectorLine::UpdateMaterials() {
  MeshRenderer* r = renderer();
  if (r == nullptr) return;
  std::vector<Material*> materials;
  lineMaterial_.reset();
  if (Material* source = material_.get()) {
    lineMaterial_ = std::make_unique<Material>(*source);
    lineMaterial_->set_name(source->name());
    // The line's material goes in before the cap's, matching submesh 0 and submesh 1 in Draw3D.
    materials.push_back(lineMaterial_.get());
  }
  capMaterial_.reset();
  auto cap = caps().find(endCap_);
  if (cap != caps().end() && cap->second.material) {
    capMaterial_ = std::make_unique<Material>(*cap->second.material);
    capMaterial_->set_name(endCap_ + " EndCap");
    if (Texture2D* texture = cap->second.texture.get()) capMaterial_->set_mainTexture(texture);
    materials.push_back(capMaterial_.get());
  }
  r->set_sharedMaterials(materials);
}

void VectorLine::MakeSpline(std::span<const Vector3> control, int segments, bool loop) {
  if (control.size() < 2) {
    Log::Error("VectorLine.MakeSpline: a spline needs at least 2 points");
    return;
  }
  if (segments < 1) segments = std::max(static_cast<int>(points_.size()) - 1, 1);
  const int m = static_cast<int>(control.size());
  // A loop has one span more, from the last control point back to the first.
  const int spans = loop ? m : m - 1;
  // The spline asks for neighbours outside the list. A loop wraps them, so with m = 4 index -1
  // becomes 3; an open curve repeats its end point.
  auto at = [&](int i) -> const Vector3& {
    if (loop) return control[static_cast<size_t>(((i % m) + m) % m)];
    return control[static_cast<size_t>(std::clamp(i, 0, m - 1))];
  };
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(segments) + 1);
  for (int k = 0; k <= segments; ++k) {
    const float t =
        static_cast<float>(k) / static_cast<float>(segments) * static_cast<float>(spans);
    // At k = segments, t equals spans, one past the last span; the minimum keeps that span with a
    // local t of 1, which lands on its end point. With 3 control points and 20 segments, k = 10
    // gives j = 1 and local t 0, and k = 20 gives j = 1 and local t 1.
    const int j = std::min(static_cast<int>(std::floor(t)), spans - 1);
    out.push_back(CatmullRom(at(j - 1), at(j), at(j + 1), at(j + 2), t - static_cast<float>(j)));
  }
  // Replaced only after the loop, so the control span may refer to this line's own points.
  points_ = std::move(out);
  type_ = LineType::Continuous;
}

void VectorLine::Draw3D() {
  GameObject* object = object_.get();
  if (object == nullptr) return;
  Mesh& mesh = object->GetComponent<MeshFilter>()->mesh();
  Camera* camera = cameraSlot().get();

  // World units per pixel at a point, and the direction the camera looks at it from.
  auto view = [&](const Vector3& p, float& unitsPerPixel) -> Vector3 {
    if (camera == nullptr) {
      unitsPerPixel = 1.0f;
      return Vector3::forward;
    }
    const Transform& t = camera->transform();
    const float pixels = static_cast<float>(std::max(camera->pixelHeight(), 1));
    if (camera->orthographic()) {
      unitsPerPixel = 2.0f * camera->orthographicSize() / pixels;
      return t.forward();
    }
    // Depth is measured along the camera's forward axis. The lower bound keeps the width positive
    // for points at or behind the camera.
    const float depth = std::max(Vector3::Dot(p - t.position(), t.forward()), 1e-4f);
    // The visible height at that depth divided by the pixel rows: at depth 10 with a 60 degree
    // view and 960 rows, about 11.55 / 960 = 0.012 units per pixel.
    unitsPerPixel = 2.0f * depth * std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f) / pixels;
    return (p - t.position()).normalized();
  };
  // Offset from the centre line to one edge, perpendicular to both the segment and the view. The
  // scale is taken at the first point, so an unwelded segment has the same world width at both
  // ends.
  auto side = [&](const Vector3& from, const Vector3& to) {
    float unitsPerPixel;
    const Vector3 v = view(from, unitsPerPixel);
    Vector3 perp = Vector3::Cross(to - from, v).normalized();
    return perp * (width_ * 0.5f * unitsPerPixel);
  };

  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> lineTriangles, capTriangles;
  const int count = segmentCount();
  const float first = std::clamp(drawStart_, 0.0f, static_cast<float>(count));
  const float last = std::clamp(drawEnd_, 0.0f, static_cast<float>(count));
  auto segmentPoints = [&](int i, Vector3& a, Vector3& b) {
    const size_t s =
        type_ == LineType::Continuous ? static_cast<size_t>(i) : static_cast<size_t>(2 * i);
    a = points_[s];
    b = points_[s + 1];
  };
  // Counts segments beyond drawEnd_ too, so a continuous texture does not stretch or slide as the
  // line grows.
  float totalLength = 0.0f;
  for (int i = 0; i < count; ++i) {
    Vector3 a, b;
    segmentPoints(i, a, b);
    totalLength += Vector3::Distance(a, b);
  }
  // Welded joins: each inner point of a continuous line is offset along the bisector of its two
  // segments, so that neighbouring quads share their edge.
  const bool weld = joins_ == Joins::Weld && type_ == LineType::Continuous;
  std::vector<Vector3> pointSides;
  if (weld) {
    pointSides.resize(points_.size());
    for (int k = 0; k < static_cast<int>(points_.size()); ++k) {
      Vector3 sum;
      float magnitude = 0.0f;
      // Segments k - 1 and k meet at point k; the first and last points have just one of them.
      for (int i : {k - 1, k}) {
        if (i < 0 || i >= count) continue;
        const Vector3 s = side(points_[i], points_[i + 1]);
        sum += s;
        magnitude = std::max(magnitude, s.magnitude());
      }
      // The bisector gives the direction and the larger half width the length, with no lengthening
      // for sharp angles.
      pointSides[k] = sum.normalized() * magnitude;
    }
  }
  float lengthSoFar = 0.0f;
  Vector3 startPoint, startDir, endPoint, endDir;
  bool drewAny = false;
  // With the range 0 to 2.5 this visits segments 0, 1 and 2, and the last one gets to = 0.5.
  for (int i = static_cast<int>(std::floor(first)); i < count && static_cast<float>(i) < last;
       ++i) {
    Vector3 p, q;
    segmentPoints(i, p, q);
    const float from = std::max(first - static_cast<float>(i), 0.0f);
    const float to = std::min(last - static_cast<float>(i), 1.0f);
    // Nothing is left when the start lies past the end within one segment, as with 2.7 and 2.5.
    if (to <= from) continue;
    const Vector3 a = Vector3::LerpUnclamped(p, q, from), b = Vector3::LerpUnclamped(p, q, to);
    const Vector3 own = side(p, q);
    // The shared offset belongs to a real point of the line; an end cut inside a segment uses the
    // segment's own offset.
    const Vector3 sideA = weld && from == 0.0f ? pointSides[i] : own;
    const Vector3 sideB = weld && to == 1.0f ? pointSides[i + 1] : own;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a - sideA, a + sideA, b - sideB, b + sideB});
    const float segmentLength = Vector3::Distance(p, q);
    float u0 = 0.0f, u1 = 1.0f;
    if (continuousTexture && totalLength > 0.0f) {
      u0 = (lengthSoFar + segmentLength * from) / totalLength;
      u1 = (lengthSoFar + segmentLength * to) / totalLength;
    }
    uv.insert(uv.end(), {{u0, 0.0f}, {u0, 1.0f}, {u1, 0.0f}, {u1, 1.0f}});
    lineTriangles.insert(lineTriangles.end(),
                         {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    if (!drewAny) {
      startPoint = a;
      // Points out of the line, away from the second point, so that a front cap extends outwards.
      startDir = (p - q).normalized();
    }
    endPoint = b;
    endDir = (q - p).normalized();
    drewAny = true;
    lengthSoFar += segmentLength;
  }

  auto cap = caps().find(endCap_);
  // With nothing drawn there is no end to attach a cap to.
  if (drewAny && cap != caps().end()) {
    const CapInfo& info = cap->second;
    Texture2D* texture = info.texture.get();
    const float aspect =
        texture != nullptr ? static_cast<float>(texture->width()) / texture->height() : 1.0f;
    auto addCap = [&](const Vector3& at, const Vector3& dir) {
      float unitsPerPixel;
      view(at, unitsPerPixel);
      // The cap's length in pixels follows the texture's shape: width 10 with a 128 by 64 texture
      // and ratio 1 gives 20 pixels, scaled to world units at the cap's base.
      const Vector3 tip = at + dir * (width_ * aspect * info.lengthRatio * unitsPerPixel);
      const Vector3 s = side(at, tip);
      const int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), {at - s, at + s, tip - s, tip + s});
      uv.insert(uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}});
      capTriangles.insert(capTriangles.end(),
                          {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    };
    if (info.type == EndCap::Back || info.type == EndCap::Both) addCap(endPoint, endDir);
    if (info.type == EndCap::Front || info.type == EndCap::Both) addCap(startPoint, startDir);
  }

  // The old triangles go first, since they could index past the end of a shorter vertex list.
  mesh.Clear(false);
  mesh.MarkDynamic();
  mesh.set_vertices(std::move(vertices));
  mesh.set_uv(std::move(uv));
  if (useNormals) {
    float unused;
    const Vector3 normal = -view(endPoint, unused);
    // The count comes from the mesh because the local vertex list has been moved out.
    mesh.set_normals(std::vector<Vector3>(static_cast<size_t>(mesh.vertexCount()), normal));
  }
  // Depends on the cap being registered, not on its being drawn, so submesh 1 exists but is empty
  // when drawEnd_ is 0.
  mesh.set_subMeshCount(cap != caps().end() ? 2 : 1);
  mesh.SetTriangles(std::move(lineTriangles), 0);
  if (cap != caps().end()) mesh.SetTriangles(std::move(capTriangles), 1);
}

void VectorLine::SetLineCamera(Camera* camera) {
  cameraSlot() = camera;
}
Camera* VectorLine::lineCamera() {
  return cameraSlot().get();
}

// Registering a name again replaces its entry. Lines using it pick up the new type and ratio at
// their next Draw3D, but keep their material copy until UpdateMaterials runs. A ratio of 0 or less
// becomes 1.
void VectorLine::SetEndCap(std::string name, EndCap type, Material* material, Texture2D* texture,
                           float lengthRatio) {
  caps()[std::move(name)] = {type, material, texture, lengthRatio > 0.0f ? lengthRatio : 1.0f};
}

// Lines that still name the cap draw without it from their next Draw3D on; an unknown name is
// ignored.
void VectorLine::RemoveEndCap(std::string_view name) {
  auto it = caps().find(name);
  if (it != caps().end()) caps().erase(it);
}

}  // namespace engine
