/*
 * Declares the family of shapes that give particles their birth point and start direction.
 * Validate brings authored settings into range, OnPlay prepares a run, and GetPosition followed by
 * GetHeading serves one particle. Evenly spreading shapes share a pattern of authored counts, a
 * derived step and a cursor that moves on at each birth, so GetPosition changes the shape. Mesh
 * shapes hold scaled copies of mesh data beside a record of what they last read.
 */
#pragma once
// CLEmitterType: an emitter's shape, on the emitter's own scene object. GetPosition gives a birth
// point in the shape's local space, GetHeading the start direction; OnPlay runs at each play.
// The area and volume shapes, and the line, polygon and mesh shapes, derive from it.
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "fx/particles/CLObject.h"

class CLEmitter;
class CLParticle;

// The base GetHeading has separate cases for Center, Random2D, Random3D, MeshNormal and User; the
// remaining values share the FixedHeading path.
enum class CLEmitterTypeHeading : int32_t {
  Center = 0,
  Fixed = 1,
  TrailVelocity = 2,
  TrailOrientation = 3,
  Random2D = 4,
  Random3D = 5,
  MeshNormal = 6,
  User = 99
};

// What a shape class says of itself: its entry in the shape menu.
struct CLEmitterTypeInfo {
  // A path with a slash between group and entry, such as "3D/Box".
  std::string Menu;
};

class CLEmitterType : public CLObject {
  ENGINE_COMPONENT(CLEmitterType, CLObject)
  // The shape's menu entry; a class that names none says so.
  virtual CLEmitterTypeInfo EmitterTypeInfo() const {
    return {"Add a CLEmitterTypeInfo attribute to this class!"};
  }

  engine::Color GizmoColor1 = engine::Color(1, 0, 0, 1);
  engine::Color GizmoColor2 = engine::Color(1, 0.5f, 0, 1);
  engine::Color GizmoColor3 = engine::Color(0, 0.75f, 0, 1);
  CLEmitterTypeHeading Heading = CLEmitterTypeHeading::Center;
  // Need not have unit length, as GetHeading normalizes it; a zero vector gives a zero heading.
  engine::Vector3 FixedHeading;
  // Flips the Center, Random2D, fixed and mesh normal headings. Random3D ignores it.
  bool InverseHeading = false;
  // In radians, to each side of the shape's z rotation, so a value of pi / 4 opens a quarter
  // circle.
  float HeadingArc = std::numbers::pi_v<float>;
  // When set, Scale.x is overwritten at each play with the width of the camera's view, replacing
  // an authored value.
  bool FitScreenWidth = false;
  bool FitScreenHeight = false;
  // Among the shapes here, the circle is the one that adds it to its positions.
  engine::Vector3 Offset;

  CLObject* Parent() override;
  CLEmitter* Emitter();
  virtual engine::Vector3 GetHeading(CLParticle& particle);
  virtual engine::Vector3 GetPosition(CLParticle& particle);
  virtual void OnPlay();
  virtual void Validate() {}
  // Restores Scale alone; the headings, colours and fit flags stay as they are. Overrides call it
  // before resetting their own fields.
  void Reset() override { Scale = engine::Vector3::one; }
  // Deliberately empty: it replaces the inherited version, so a hierarchy reload does nothing on a
  // shape.
  void clReloadHierarchy() override {}
  void ScaleToFitScreen() { ScaleToFitScreen(true, true); }
  void ScaleToFitScreen(bool x, bool y);
};

class CLBoxEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLBoxEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"3D/Box"}; }
  bool EvenlySpread = false;
  // Zero is the unset state; Validate raises it to 1, and the step computation copes with either.
  int DistributionPointsX = 0, DistributionPointsY = 0, DistributionPointsZ = 0;
  // Derived from Scale and the counts, so it is out of date after a change to either until OnPlay
  // or Validate runs.
  engine::Vector3 mDistributionStep;
  // The grid cell for the next birth, moved on by GetPosition and set back by OnPlay.
  int mDistributionX = 0, mDistributionY = 0, mDistributionZ = 0;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void OnPlay() override;
  void Validate() override;
  void Reset() override;

 private:
  void Steps();
};

class CLCircleEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLCircleEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"2D/Circle"}; }
  float Hollow = 0.0f;
  // The middle of the arc in radians, with 0 at the top.
  float ArcBase = 0.0f;
  float Arc = std::numbers::pi_v<float>;
  bool EvenlySpread = false;
  // Decides whether the cursor returns to the arc's start after DistributionPoints births or runs
  // on.
  bool EvenlySpreadRepeat = true;
  int DistributionPoints = 0;
  int mDistribution = 0;
  float mDistributionStep = 0.0f;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void OnPlay() override;
  void Validate() override;
  void Reset() override;
};

class CLHollowBoxEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLHollowBoxEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"3D/Hollow Box"}; }
  // The empty core's share of Scale per axis: 0.5 on all three leaves out the inner eighth of the
  // volume.
  engine::Vector3 Hollow;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void Reset() override {
    CLEmitterType::Reset();
    Hollow = engine::Vector3::zero;
  }
};

class CLHollowRectEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLHollowRectEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"2D/Hollow Rect"}; }
  // With 0.5 on both axes the inner quarter of the area stays empty.
  engine::Vector2 Hollow;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void Reset() override {
    CLEmitterType::Reset();
    Hollow = engine::Vector2::zero;
  }
};

class CLImageEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLImageEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"2D/Image"}; }
  ENGINE_OPTIONAL_REFS(Image)
  engine::Ref<engine::Texture2D> Image;
  // A pixel has to exceed this value, not just equal it, so 0 still leaves out fully transparent
  // pixels.
  float MinAlpha = 0.1f;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  // A picture that the shape keeps alive itself (an effect template's), shared by its copies;
  // Image then points at it.
  void SetOwnedImage(std::shared_ptr<engine::Texture2D> image);

 private:
  // Copies of the shape share ownership, so the picture lives until the last of them lets go.
  std::shared_ptr<engine::Texture2D> mOwnedImage;
};

class CLRectEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLRectEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"2D/Rect"}; }
  bool EvenlySpread = false;
  int DistributionPointsX = 0, DistributionPointsY = 0;
  engine::Vector2 mDistributionStep;
  int mDistributionX = 0, mDistributionY = 0;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void OnPlay() override;
  void Validate() override;
  void Reset() override;

 private:
  void Steps();
};

class CLSphereEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLSphereEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"3D/Sphere"}; }
  // The inner radius as a fraction of the outer one, clamped to 0 to 1 by Validate.
  float Hollow = 0.0f;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  void Validate() override;
  void Reset() override {
    CLEmitterType::Reset();
    Hollow = 0.0f;
  }
};

// Points holds separate segments as pairs.
class CLLineEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLLineEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"Vector/Line"}; }
  // Points[0] and Points[1] form the first segment, Points[2] and Points[3] the second;
  // consecutive segments need not touch.
  std::vector<engine::Vector3> Points;
  bool EvenlySpread = false;
  int DistributionPoints = 0;
  // Chooses what mDistributionStep counts: length along all segments when set, segments otherwise.
  bool DistributeOverTotal = false;
  int mDistribution = 0;
  float mDistributionStep = 0.0f;
  // One length per segment, filled by Steps while DistributeOverTotal is set and used to find the
  // segment for a given distance.
  std::vector<float> mLengths;
  float mTotalLength = 0.0f;

  engine::Vector3 GetPosition(CLParticle& particle) override;
  void OnPlay() override;
  void Validate() override;
  void Reset() override;
  void SetDistribution(int count, bool overTotal);
  virtual engine::Vector3 GetDistributionPoint(int index, bool overTotal);

 protected:
  // Virtual because the number and layout of segments differ between pairs and a polyline.
  virtual void Steps();
  engine::Vector3 PointOn(int first, float t, float d) const;
};

// Points is a polyline.
class CLPolygonEmitter : public CLLineEmitter {
  // The line is open: no segment joins the last point to the first, so a closed outline has to
  // repeat its first point at the end.
  ENGINE_COMPONENT(CLPolygonEmitter, CLLineEmitter)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"Vector/Polygon"}; }
  engine::Vector3 GetPosition(CLParticle& particle) override;
  engine::Vector3 GetDistributionPoint(int index, bool overTotal) override;

 protected:
  void Steps() override;
};

struct CLTriangle {
  engine::Vector3 P0, P1, P2, Center, Normal;
  CLTriangle() = default;
  // Center and Normal are computed once here, so changing a corner later leaves them as they were.
  // Normal follows the order a, b, c and is zero when the corners lie on one line.
  CLTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
  engine::Vector3 RandomInside() const;
};

class CLMeshEdgeEmitter : public CLLineEmitter {
  ENGINE_COMPONENT(CLMeshEdgeEmitter, CLLineEmitter)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"Mesh/Edge"}; }
  ENGINE_OPTIONAL_REFS(Mesh)
  engine::Ref<engine::Mesh> Mesh;
  // Replaces the inherited Points with the mesh's edges, so points set by hand are lost at the
  // next actual read.
  void ReadMesh();
  void Validate() override;
  void Reset() override;

 private:
  // False forces the first read even when the default mesh, rotation and scale would already
  // match.
  bool mRead = false;
  engine::Ref<engine::Mesh> mOldMesh;
  engine::Quaternion mOldRot;
  engine::Vector3 mOldScale;
};

class CLMeshSurfaceEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLMeshSurfaceEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"Mesh/Surface"}; }
  ENGINE_OPTIONAL_REFS(Mesh)
  engine::Ref<engine::Mesh> Mesh;
  // Walks the triangles in index order with wrap-around instead of picking at random.
  bool Ordered = false;
  bool UseCenter = false;
  std::vector<CLTriangle> Triangles;
  // Links the two calls for a particle: GetPosition writes it and GetHeading takes the normal from
  // it. An ordered walk starts at the index after it.
  int mLastTriID = 0;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  engine::Vector3 GetHeading(CLParticle& particle) override;
  void ReadMesh();
  void Validate() override { ReadMesh(); }
  void Reset() override;

 private:
  bool mRead = false;
  engine::Ref<engine::Mesh> mOldMesh;
  engine::Quaternion mOldRot;
  engine::Vector3 mOldScale;
};

class CLMeshVertexEmitter : public CLEmitterType {
  ENGINE_COMPONENT(CLMeshVertexEmitter, CLEmitterType)
  CLEmitterTypeInfo EmitterTypeInfo() const override { return {"Mesh/Vertex"}; }
  ENGINE_OPTIONAL_REFS(Mesh)
  engine::Ref<engine::Mesh> Mesh;
  std::vector<engine::Vector3> Points;
  // Matched to Points by index, so a change that reorders or filters one list has to do the same
  // to the other.
  std::vector<engine::Vector3> Normals;
  bool Ordered = false;
  // Written by GetPosition and read by GetHeading, which checks it against the number of normals.
  int mLastVertexID = 0;
  engine::Vector3 GetPosition(CLParticle& particle) override;
  engine::Vector3 GetHeading(CLParticle& particle) override;
  void ReadMesh();
  void Validate() override { ReadMesh(); }
  void Reset() override;

 private:
  // Together with the three fields below it records the last read, so a repeated Validate with the
  // same mesh, rotation and scale costs no copying.
  bool mRead = false;
  engine::Ref<engine::Mesh> mOldMesh;
  engine::Quaternion mOldRot;
  engine::Vector3 mOldScale;
};
