#pragma once
// engine::VectorLine: a line through points, drawn as a strip of quads that face the line camera,
// with a width in screen pixels. It lives on a scene object of its own (named after the line) with
// a mesh filter and a mesh renderer; destroying the VectorLine destroys that object.
//
// Continuous lines join consecutive points (segmentCount = points - 1); discrete lines pair them
// (points 0-1, 2-3, ...). Welded joins meet at the bisector of the two segments. drawStart and
// drawEnd select the part that is drawn, in segments; a fractional drawEnd draws that part of the
// last segment, so a line can grow smoothly. An end cap (registered once by name with SetEndCap)
// adds a quad beyond the front or back end; it draws with its own material, a copy of the cap's
// named "<cap name> EndCap", as the renderer's second material. The renderer's materials are the
// line's own copies, so their tiling can be set per line.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class LineType : int { Continuous = 0, Discrete = 1 };
enum class Joins : int { Fill = 0, Weld = 1, None = 2 };
enum class EndCap : int { Front = 0, Back = 1, Both = 2, None = 3 };

class VectorLine {
 public:
  VectorLine(std::string name, std::vector<Vector3> points, Material* material, float width,
             LineType type = LineType::Continuous, Joins joins = Joins::None);
  ~VectorLine();
  VectorLine(const VectorLine&) = delete;
  VectorLine& operator=(const VectorLine&) = delete;

  const std::string& name() const { return name_; }
  std::vector<Vector3>& points() { return points_; }
  const std::vector<Vector3>& points() const { return points_; }
  LineType lineType() const { return type_; }
  Joins joins() const { return joins_; }
  int segmentCount() const;

  float lineWidth() const { return width_; }
  void SetWidth(float pixels) { width_ = pixels < 0.0f ? 0.0f : pixels; }
  float drawStart() const { return drawStart_; }
  void set_drawStart(float segment) { drawStart_ = segment < 0.0f ? 0.0f : segment; }
  float drawEnd() const { return drawEnd_; }
  void set_drawEnd(float segment) { drawEnd_ = segment < 0.0f ? 0.0f : segment; }
  bool active() const;
  void set_active(bool active);
  int layer() const;
  void set_layer(int layer);
  bool useNormals = false;
  bool continuousTexture = false;
  // The registered end cap it uses ("" for none).
  const std::string& endCap() const { return endCap_; }
  void set_endCap(std::string name);

  // Replaces the points with a Catmull-Rom spline through the control points: segmentCount + 1
  // points (the present count when segments < 1), passing every control point.
  void MakeSpline(std::span<const Vector3> controlPoints, int segments = -1, bool loop = false);
  // Rebuilds the mesh for the line camera (or, without one, with the width in world units).
  void Draw3D();

  GameObject* gameObject() const { return object_.get(); }
  MeshRenderer* renderer() const;
  const Mesh* mesh() const;

  static void SetLineCamera(Camera* camera);
  static Camera* lineCamera();
  static void SetEndCap(std::string name, EndCap type, Material* material, Texture2D* texture,
                        float lengthRatio = 1.0f);
  static void RemoveEndCap(std::string_view name);

 private:
  void UpdateMaterials();

  std::string name_;
  std::vector<Vector3> points_;
  Ref<Material> material_;
  float width_;
  LineType type_;
  Joins joins_;
  float drawStart_ = 0.0f;
  float drawEnd_;
  std::string endCap_;
  Ref<GameObject> object_;
  std::unique_ptr<Material> lineMaterial_;
  std::unique_ptr<Material> capMaterial_;
};

}  // namespace engine
