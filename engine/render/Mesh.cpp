/*
 * Stores vertices, optional per-vertex arrays and one index list per sub-mesh, and keeps them
 * consistent: an optional array is empty or as long as the vertices, and every index names an
 * existing vertex. New vertices drop whatever no longer fits them, while the other setters log an
 * error and change nothing when their input does not fit. Vertices therefore go in first, then
 * attributes and triangles. Each accepted change of this data raises version_.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {

// Color32's conversion, inline for the meshes that take thousands of colours a frame: each
// component clamped to 0..1, scaled to 0..255 and rounded to the nearest, halves to even (the
// processor's default rounding; a NaN converts to the integer indefinite, whose low byte is 0, as
// Mathf::RoundToInt gives 0).
uint8_t ToByte(float c) {
  // Clamping first keeps the result within a byte. For example 0.5 gives 127.5, which rounds to
  // the even 128, and 2.0 gives 255.
  const float scaled = Mathf::Clamp01(c) * 255.0f;
#if defined(__SSE__)
  return static_cast<uint8_t>(_mm_cvtss_si32(_mm_set_ss(scaled)));
#else
  return static_cast<uint8_t>(Mathf::RoundToInt(scaled));
#endif
}

Color32 ToColor32(const Color& c) {
  return Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

}  // namespace

template <class T>
bool Mesh::FitsVertices(const std::vector<T>& values, const char* what) const {
  // An empty list is accepted and removes the attribute.
  if (values.empty() || values.size() == vertices_.size()) return true;
  Log::Error(std::string("Mesh.") + what + ": " + std::to_string(values.size()) + " entries for " +
             std::to_string(vertices_.size()) + " vertices");
  return false;
}

bool Mesh::ValidTriangles(const std::vector<int>& triangles) const {
  // An empty list passes both tests; 5 indices fail this one.
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh.triangles: the list does not hold whole triangles (" +
               std::to_string(triangles.size()) + " indices)");
    return false;
  }
  const int count = vertexCount();
  for (int index : triangles) {
    if (index < 0 || index >= count) {
      Log::Error("Mesh.triangles: index " + std::to_string(index) + " is outside the " +
                 std::to_string(count) + " vertices");
      return false;
    }
  }
  return true;
}

void Mesh::set_vertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  const int count = vertexCount();
  for (auto& list : triangles_) {
    // Going from 4 vertices to 3 empties the whole list 0 1 2 0 2 3 because of its last index, not
    // just the second triangle. Testing the upper end is enough, since negative indices are
    // refused when triangles are set.
    if (std::any_of(list.begin(), list.end(), [&](int i) { return i >= count; })) list.clear();
  }
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (normals_.size() != vertices_.size()) normals_.clear();
  // bounds_ is not recomputed here; setting triangles or calling RecalculateBounds does that.
  ++version_;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  // Copies into the existing storage, so a mesh refilled every frame allocates only when it
  // outgrows its capacity. The rest matches set_vertices.
  vertices_.assign(vertices.begin(), vertices.end());
  const int count = vertexCount();
  for (auto& list : triangles_) {
    if (std::any_of(list.begin(), list.end(), [&](int i) { return i >= count; })) list.clear();
  }
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (normals_.size() != vertices_.size()) normals_.clear();
  ++version_;
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
  // The same rule as FitsVertices, which takes a vector and not a span.
  if (!uv.empty() && uv.size() != vertices_.size()) {
    Log::Error("Mesh.uv: " + std::to_string(uv.size()) + " entries for " +
               std::to_string(vertices_.size()) + " vertices");
    return;
  }
  uv_.assign(uv.begin(), uv.end());
  ++version_;
}

void Mesh::SetColors(std::span<const Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Log::Error("Mesh.colors: " + std::to_string(colors.size()) + " entries for " +
               std::to_string(vertices_.size()) + " vertices");
    return;
  }
  colors_.resize(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) colors_[i] = ToColor32(colors[i]);
  ++version_;
}

void Mesh::SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds) {
  // The sub-mesh must exist already; set_subMeshCount makes room for more.
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.SetTriangles: sub-mesh " + std::to_string(subMesh) + " is out of range");
    return;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh.triangles: the list does not hold whole triangles (" +
               std::to_string(triangles.size()) + " indices)");
    return;
  }
  const int count = vertexCount();
  // All indices are tested before anything is stored, so a bad list leaves the old triangles in
  // place.
  for (int index : triangles) {
    if (index < 0 || index >= count) {
      Log::Error("Mesh.triangles: index " + std::to_string(index) + " is outside the " +
                 std::to_string(count) + " vertices");
      return;
    }
  }
  triangles_[subMesh].assign(triangles.begin(), triangles.end());
  // Passing false saves a walk over all vertices and leaves the bounds as they were.
  if (calculateBounds) RecalculateBounds();
  ++version_;
}

void Mesh::set_uv(std::vector<Vector2> uv) {
  if (!FitsVertices(uv, "uv")) return;
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::set_colors32(std::vector<Color32> colors) {
  if (!FitsVertices(colors, "colors")) return;
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::set_colors(const std::vector<Color>& colors) {
  if (!FitsVertices(colors, "colors")) return;
  colors_.resize(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) colors_[i] = ToColor32(colors[i]);
  ++version_;
}

void Mesh::set_normals(std::vector<Vector3> normals) {
  if (!FitsVertices(normals, "normals")) return;
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::set_subMeshCount(int count) {
  // A negative count is taken as 0. Growing adds empty lists, shrinking drops the last ones, and
  // the remaining lists keep their triangles.
  triangles_.resize(static_cast<size_t>(std::max(count, 0)));
  ++version_;
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  // Joins the lists in sub-mesh order into a new vector; the borders between sub-meshes are lost.
  for (const auto& list : triangles_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void Mesh::set_triangles(std::vector<int> triangles) {
  if (!ValidTriangles(triangles)) return;
  // Replaces all sub-meshes with a single one.
  triangles_.clear();
  triangles_.push_back(std::move(triangles));
  RecalculateBounds();
  ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // The function returns a reference, so the empty result for a bad index must outlive the call.
  static const std::vector<int> none;
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.GetTriangles: sub-mesh " + std::to_string(subMesh) + " is out of range");
    return none;
  }
  return triangles_[subMesh];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.SetTriangles: sub-mesh " + std::to_string(subMesh) + " is out of range");
    return;
  }
  if (!ValidTriangles(triangles)) return;
  triangles_[subMesh] = std::move(triangles);
  RecalculateBounds();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex and not from zero keeps the origin out of the box: x values 2
  // and 4 give 2..4, not 0..4. Vertices that no triangle uses count too.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear(bool keepVertexLayout) {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  if (keepVertexLayout) {
    // Keeps the number of sub-meshes and empties each; the other branch goes back to one empty
    // sub-mesh.
    for (auto& list : triangles_) list.clear();
  } else {
    triangles_.assign(1, {});
  }
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
