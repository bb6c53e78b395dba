#pragma once
// engine::Mesh: vertices with optional per-vertex uv, colour and normal, and triangle lists
// (one per sub-mesh, indices into the vertices). Per-vertex arrays other than the vertices must be
// empty or as long as the vertices; triangle lists must hold whole triangles of valid indices.
// Data that breaks these rules is refused with an error and the mesh keeps what it had.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh final : public Object {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = default;

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // New vertices drop triangles that no longer fit.
  void set_vertices(std::vector<Vector3> vertices);
  // The same from a range, reusing the mesh's storage (per-frame rewrites allocate nothing once the
  // storage is large enough).
  void SetVertices(std::span<const Vector3> vertices);
  void SetUVs(std::span<const Vector2> uv);
  void SetColors(std::span<const Color> colors);
  // Keeps the bounds: callers that want them call RecalculateBounds.
  void SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds);
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::vector<Vector2> uv);
  const std::vector<Color32>& colors32() const { return colors_; }
  void set_colors32(std::vector<Color32> colors);
  std::vector<Color> colors() const { return {colors_.begin(), colors_.end()}; }
  void set_colors(const std::vector<Color>& colors);
  const std::vector<Vector3>& normals() const { return normals_; }
  void set_normals(std::vector<Vector3> normals);

  int subMeshCount() const { return static_cast<int>(triangles_.size()); }
  void set_subMeshCount(int count);
  // All sub-meshes' triangles; setting them makes one sub-mesh.
  std::vector<int> triangles() const;
  void set_triangles(std::vector<int> triangles);
  const std::vector<int>& GetTriangles(int subMesh) const;
  void SetTriangles(std::vector<int> triangles, int subMesh);

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Drops every array; with keepVertexLayout false also the sub-mesh count.
  void Clear(bool keepVertexLayout = true);
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  // Counts the changes, so a backend can tell that the mesh needs uploading.
  uint32_t version() const { return version_; }

 private:
  template <class T>
  bool FitsVertices(const std::vector<T>& values, const char* what) const;
  bool ValidTriangles(const std::vector<int>& triangles) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<Vector3> normals_;
  std::vector<std::vector<int>> triangles_ = std::vector<std::vector<int>>(1);
  Bounds bounds_;
  bool dynamic_ = false;
  uint32_t version_ = 0;
};

}  // namespace engine
