#include "fx/particles/CLLayer.h"

#include <gtest/gtest.h>

#include "fx/particles/CLParticle.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using LayerTest = ParticleScene;

// The 101st quad of a frame grows the buffers by a block (to 120 quads) and keeps the first 100;
// a later frame with fewer quads zeroes the vertices of the missing ones.
TEST_F(LayerTest, BuffersGrowByBlocksAndZeroTheirTail) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("LaunchRate": 0, "InstantLaunch": 101, "Duration": 10,
      "position": [0, 0, 0])"));
  CLLayer& layer = *system.Layer().front();
  Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(layer.ParticlesRendered, 101);
  ASSERT_EQ(layer.Vertices().size(), 480u);
  ASSERT_EQ(layer.Triangles().size(), 720u);
  const engine::Mesh& mesh = *layer.mesh();
  EXPECT_EQ(mesh.vertexCount(), 480);
  EXPECT_EQ(mesh.GetTriangles(0)[600], 400);
  EXPECT_EQ(mesh.vertices()[404 * 1], layer.Vertices()[404]);
  // Quads 101..119 were never written: their vertices are the origin.
  for (int v = 404; v < 480; ++v) EXPECT_EQ(mesh.vertices()[v], engine::Vector3::zero) << v;

  CLEmitter& e = *system.GetEmitter("E");
  std::vector<CLParticle*> live = e.Particles();
  for (size_t i = 50; i < live.size(); ++i) live[i]->Die();
  Frame(system, 1.0f / 60.0f);  // the dying ones are not drawn this step
  Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(layer.ParticlesRendered, 50);
  EXPECT_EQ(mesh.vertexCount(), 480);
  for (int v = 200; v < 480; ++v) ASSERT_EQ(mesh.vertices()[v], engine::Vector3::zero) << v;
}

// A Vertical2D quad: the render matrix × TRS(position, roll, size) × pivot applied to the corners.
TEST_F(LayerTest, Vertical2DQuadHasExactCornersUvsAndDarkenedColour) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0, "Duration": 10)"));
  CLEmitter& e = *system.GetEmitter("E");
  CLLayer& layer = *system.Layer().front();
  CLParticle* p = e.LaunchParticle();
  ASSERT_NE(p, nullptr);
  p->Position = engine::Vector3(2, 3, 0);
  p->Scale = engine::Vector3(2, 1, 1);
  p->Orientation = engine::Vector3(-90, 0, 0);  // a quarter turn counter-clockwise
  p->Color = engine::Color(1, 1, 1, 0.2f);
  p->Lifetime = 10;
  e.set_ColorDarkness(0.5f);
  Frame(system, 0.0f);
  ASSERT_EQ(layer.ParticlesRendered, 1);
  const engine::Mesh& mesh = *layer.mesh();
  // corners (-1,-1), (-1,1), (1,1), (1,-1) scaled by (2,1), turned by +90 degrees, moved to (2,3)
  const engine::Vector3 expected[4] = {{3, 1, 0}, {1, 1, 0}, {1, 5, 0}, {3, 5, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices()[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(mesh.vertices()[i].y, expected[i].y, 1e-5f) << i;
  }
  EXPECT_EQ(mesh.uv()[0], engine::Vector2(0, 0));
  EXPECT_EQ(mesh.uv()[1], engine::Vector2(0, 0.25f));
  EXPECT_EQ(mesh.uv()[2], engine::Vector2(0.5f, 0.25f));
  EXPECT_EQ(mesh.uv()[3], engine::Vector2(0.5f, 0));
  const engine::Color drawn = mesh.colors()[0];
  EXPECT_NEAR(drawn.r, 0.5f, 0.01f);
  EXPECT_NEAR(drawn.a, 0.6f, 0.01f);
  const std::vector<int> expectedTriangles = {0, 1, 2, 2, 3, 0};
  EXPECT_EQ(std::vector<int>(mesh.GetTriangles(0).begin(), mesh.GetTriangles(0).begin() + 6),
            expectedTriangles);
}

TEST_F(LayerTest, AMaterialAssignedWithoutQueueGivesItsQueue) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0)"));
  CLLayer& layer = *system.Layer().front();
  engine::Material material(&engine::Shader::Register("Test/Queued", 3100));
  layer.RenderQueue = 0;
  layer.set_Material(&material);
  EXPECT_EQ(layer.RenderQueue, 3100);
  layer.RenderQueue = 2500;
  layer.set_Material(&material);
  EXPECT_EQ(layer.RenderQueue, 2500);
}

// A Horizontal2D quad lies in the x-z plane: the frame's offset less the pivot moves it along x and
// z, the particle's size scales x only; an index past the last frame draws the last frame and is
// stored back; an emitter without frames draws nothing.
TEST_F(LayerTest, HorizontalQuadsFrameClampingAndFramelessEmitters) {
  CLParticleSystem& system = Make(R"({ "name": "T", "system": { "Duration": 10,
      "TextureMapKeys": ["a", "b"],
      "TextureMapValues": [{ "rect": [0, 0, 0.5, 0.5] },
                           { "rect": [0.5, 0.5, 0.25, 0.25], "offset": [1, 0.5], "scale": [1, 2] }] },
    "layers": [{ "name": "L", "shader": "Test/Additive" }],
    "emitters": [{ "name": "E", "layer": "L", "TextureGUIDs": ["a", "b"], "LaunchRate": 0,
                   "Billboard": "Horizontal2D", "ImagePivot": [0.5, 0.5] },
                 { "name": "F", "layer": "L", "LaunchRate": 0 }] })");
  CLEmitter& e = *system.GetEmitter("E");
  CLLayer& layer = *system.Layer().front();
  CLParticle* p = e.LaunchParticle();
  ASSERT_NE(p, nullptr);
  p->Position = engine::Vector3(2, 3, 0);
  p->Scale = engine::Vector3(2, 3, 1);
  p->Orientation = engine::Vector3::zero;  // no roll from the shape
  p->ImageFrameIndex = 7;
  p->Lifetime = 10;
  CLParticle* unseen = system.GetEmitter("F")->LaunchParticle();
  ASSERT_NE(unseen, nullptr);
  unseen->Lifetime = 10;
  Frame(system, 0.0f);
  EXPECT_EQ(p->ImageFrameIndex, 1);
  ASSERT_EQ(layer.ParticlesRendered, 1);
  const engine::Mesh& mesh = *layer.mesh();
  // corner (x, 0, z): x' = 2 + 2 * (0.5 + x), z' = 0 + (0 + 2 * z)
  const engine::Vector3 expected[4] = {{1, 3, -2}, {1, 3, 2}, {5, 3, 2}, {5, 3, -2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices()[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(mesh.vertices()[i].y, expected[i].y, 1e-5f) << i;
    EXPECT_NEAR(mesh.vertices()[i].z, expected[i].z, 1e-5f) << i;
  }
  EXPECT_EQ(mesh.uv()[0], engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(mesh.uv()[2], engine::Vector2(0.75f, 0.75f));
}

}  // namespace
