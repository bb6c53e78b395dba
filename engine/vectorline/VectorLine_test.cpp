/*
 * Checks the materials, spline, drawn range, width and lifetime of a line against a real camera
 * and scene object. The fixture sets the shared line camera and registers one back cap, and the
 * tests then build lines and read the resulting mesh or materials. Geometry tests must call Draw3D
 * before they look at the mesh.
 */
#include "engine/vectorline/VectorLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class VectorLineTest : public ::testing::Test {
 protected:
  VectorLineTest() {
    camera_ = &GameObject::Create("BattleCamera").AddComponent<Camera>();
    camera_->transform().set_position({0, 0, -10});
    VectorLine::SetLineCamera(camera_);
    material_.set_name("TargetLineMaterial");
    VectorLine::SetEndCap("ArrowHeader", EndCap::Back, &material_, &head_);
  }
  // The registry and camera slot outlive the fixture, so both are cleared before the material and
  // texture they refer to are destroyed.
  ~VectorLineTest() override {
    VectorLine::RemoveEndCap("ArrowHeader");
    VectorLine::SetLineCamera(nullptr);
  }

  // Declared first, so it is destroyed after the other members.
  testing::Harness h_;
  Camera* camera_;
  Material material_{nullptr};
  // A square texture, so the cap is as long as the line is wide.
  Texture2D head_{64, 64};
};

TEST_F(VectorLineTest, TheTargetCurveSetUpGivesEachMaterialItsTiling) {
  // A screen 1440 pixels wide gives 1440 / 20 = 72.
  const float width = static_cast<float>(camera_->pixelWidth()) / 20.0f;
  VectorLine line("TargetLine", std::vector<Vector3>(81), &material_, width, LineType::Continuous,
                  Joins::Weld);
  line.set_endCap("ArrowHeader");
  line.continuousTexture = true;
  line.set_layer(20);
  EXPECT_EQ(line.segmentCount(), 80);
  EXPECT_EQ(line.lineWidth(), 72.0f);
  ASSERT_NE(line.gameObject(), nullptr);
  EXPECT_EQ(line.gameObject()->name(), "TargetLine");
  EXPECT_EQ(line.gameObject()->layer(), 20);
  std::vector<std::string> names;
  // Tiling is set through the instances that materials() returns; the checks below confirm that
  // these are what the renderer then holds.
  for (Material* m : line.renderer()->materials()) {
    m->set_mainTextureScale(m->name().find("EndCap") != std::string::npos ? Vector2(1, 1)
                                                                          : Vector2(8, 1));
    names.push_back(m->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"TargetLineMaterial (Instance)",
                                             "ArrowHeader EndCap (Instance)"}));
  const std::vector<Material*> drawn = line.renderer()->sharedMaterials();
  EXPECT_EQ(drawn[0]->mainTextureScale(), Vector2(8, 1));
  EXPECT_EQ(drawn[1]->mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(drawn[1]->mainTexture(), &head_);
  EXPECT_EQ(material_.mainTextureScale(),
            Vector2::one);  // the line's copies, not the shared material
}

TEST_F(VectorLineTest, ASplinePassesThroughItsControlPoints) {
  VectorLine line("Curve", std::vector<Vector3>(2), &material_, 10.0f);
  const std::vector<Vector3> control = {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}};
  line.MakeSpline(control, 20);
  ASSERT_EQ(line.points().size(), 21u);
  EXPECT_EQ(line.points().front(), control[0]);
  // Twenty segments over two spans put k = 10 at t = 1, exactly on the middle control point.
  EXPECT_EQ(line.points()[10], control[1]);
  EXPECT_EQ(line.points().back(), control[2]);
  // Halfway along the first span y is 2.8125, while a straight line would give 2.5.
  EXPECT_GT(line.points()[5].y, 2.5f);  // the curve bulges towards the middle point
}

TEST_F(VectorLineTest, DrawEndGrowsTheLineAndTheCapFollowsItsEnd) {
  VectorLine line("Grow", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, &material_,
                  96.0f);
  line.set_endCap("ArrowHeader");
  struct Case {
    float drawEnd;
    int lineQuads;
    int capQuads;
    float capStartX;
  } cases[] = {{0.0f, 0, 0, 0}, {2.5f, 3, 1, 2.5f}, {4.0f, 4, 1, 4.0f}, {9.0f, 4, 1, 4.0f}};
  // At 2.5 there are two full quads and a half one, with the cap at x = 2.5. At 9 the end is
  // clamped to the 4 segments.
  for (const Case& c : cases) {
    line.set_drawEnd(c.drawEnd);
    line.Draw3D();
    const Mesh* mesh = line.mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetTriangles(0).size(), static_cast<size_t>(c.lineQuads * 6)) << c.drawEnd;
    EXPECT_EQ(mesh->GetTriangles(1).size(), static_cast<size_t>(c.capQuads * 6)) << c.drawEnd;
    if (c.capQuads > 0) {
      // The cap's first vertex is its base point shifted sideways; the line runs along x, so the
      // shift leaves x alone.
      EXPECT_NEAR(mesh->vertices()[mesh->GetTriangles(1)[0]].x, c.capStartX, 1e-4) << c.drawEnd;
    }
  }
}

TEST_F(VectorLineTest, WidthIsInScreenPixelsAndWeldedJoinsShareTheirEdge) {
  VectorLine line("Bend", {{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, &material_, 96.0f,
                  LineType::Continuous, Joins::Weld);
  line.Draw3D();
  const auto& v = line.mesh()->vertices();
  // Two quads of four vertices: 2 and 3 end the first, 4 and 5 start the second.
  ASSERT_EQ(v.size(), 8u);
  // 96 of 960 pixels at distance 10 with a 60 degree view: 2 x 10 x tan(30) / 10 world units wide.
  const float half = 10.0f * std::tan(30.0f * Mathf::Deg2Rad) / 10.0f;
  // The first point has one segment only, so its offset is that segment's plain half width, about
  // 0.577.
  EXPECT_NEAR(std::fabs(v[0].y), half, 1e-4);
  EXPECT_EQ(v[2], v[4]);  // the end of the first quad is the start of the second
  EXPECT_EQ(v[3], v[5]);
}

TEST_F(VectorLineTest, TheLineObjectFollowsActiveAndGoesWithTheLine) {
  auto line = std::make_unique<VectorLine>("Temp", std::vector<Vector3>(3), &material_, 4.0f);
  Ref<GameObject> object(line->gameObject());
  line->set_active(false);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(line->active());
  line.reset();
  // The object's destruction completes with the frame, not with the line's destructor.
  h_.Frames(1);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
}  // namespace engine
