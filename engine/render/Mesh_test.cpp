/*
 * Checks Mesh's rules through its public setters, then how MeshFilter and MeshRenderer share a
 * mesh. The refusal test applies one bad change per case to a fresh quad and expects both an error
 * and unchanged data. The colour test compares stored values with Color32's own conversion, and
 * the remaining tests follow bounds, sub-meshes, versions and ownership.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// A 2 by 1 rectangle made of two triangles. The vertices go in first because uv and triangles are
// checked against them.
Mesh Quad() {
  Mesh mesh;
  mesh.set_vertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
  mesh.set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh.set_triangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(MeshTest, RefusesDataThatDoesNotFitTheVertices) {
  struct Case {
    const char* what;
    void (*change)(Mesh&);
    const char* error;
  } cases[] = {
      {"uv of the wrong length",
       [](Mesh& m) {
         m.set_uv({{0, 0}});
       },
       "Mesh.uv"},
      {"colours of the wrong length",
       [](Mesh& m) {
         m.set_colors32({{}, {}});
       },
       "Mesh.colors"},
      {"a partial triangle",
       [](Mesh& m) {
         m.set_triangles({0, 1});
       },
       "whole triangles"},
      {"an index past the vertices",
       [](Mesh& m) {
         // The quad's valid indices are 0 to 3, so 4 is the first one past the end.
         m.set_triangles({0, 1, 4});
       },
       "index 4"},
      {"a negative index",
       [](Mesh& m) {
         m.SetTriangles({0, -1, 2}, 0);
       },
       "index -1"},
      {"a missing sub-mesh",
       [](Mesh& m) {
         // Quad's set_triangles leaves one sub-mesh, number 0, so 1 does not exist yet.
         m.SetTriangles({0, 1, 2}, 1);
       },
       "sub-mesh 1"},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    Mesh mesh = Quad();
    c.change(mesh);
    EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.what;
    EXPECT_EQ(mesh.uv().size(), 4u) << c.what;
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3})) << c.what;
  }
}

// The mesh's colours are Color32's conversion of what it is given, whichever way they come in:
// clamped, rounded to the nearest with halves to even, NaN as 0.
TEST(MeshTest, ColoursConvertAsColor32Does) {
  std::vector<Color> colors;
  // x runs from about -1.18 to 1.18, so the channels pass both ends of the 0 to 1 range; green
  // sits half a 255th above red.
  for (int k = -300; k <= 300; ++k) {
    const float x = static_cast<float>(k) / 255.0f * 1.003f;
    colors.emplace_back(x, x + 0.5f / 255.0f, -x, 1.0f - x);
  }
  // 2.5, 3.5 and 254.5 lie halfway between two byte values; their even neighbours are 2, 4 and
  // 254.
  colors.emplace_back(std::nanf(""), 2.5f / 255.0f, 3.5f / 255.0f, 254.5f / 255.0f);
  colors.emplace_back(std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), 0.5f, 1.0f);
  Mesh mesh;
  // SetColors needs as many vertices as colours; their positions play no part here.
  mesh.set_vertices(std::vector<Vector3>(colors.size()));
  mesh.SetColors(colors);
  ASSERT_EQ(mesh.colors32().size(), colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    EXPECT_EQ(mesh.colors32()[i], Color32(colors[i])) << i;
  }
  mesh.set_colors(colors);
  for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(mesh.colors32()[i], Color32(colors[i])) << i;
}

TEST(MeshTest, BoundsSubMeshesAndClear) {
  Mesh mesh = Quad();
  // Quad never calls RecalculateBounds, so this relies on the setters having updated the bounds:
  // corners (0,0,0) and (2,1,0) give this centre.
  EXPECT_EQ(mesh.bounds().center, Vector3(1, 0.5f, 0));
  EXPECT_EQ(mesh.bounds().size(), Vector3(2, 1, 0));
  mesh.set_subMeshCount(2);
  mesh.SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{0, 2, 3}));
  // Six indices from sub-mesh 0 and three from sub-mesh 1.
  EXPECT_EQ(mesh.triangles().size(), 9u);
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});  // fewer vertices drop what no longer fits
  // Four uv entries no longer match three vertices, and triangle 0, 2, 3 uses the removed index 3.
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_TRUE(mesh.GetTriangles(1).empty());
  const uint32_t version = mesh.version();
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_EQ(mesh.subMeshCount(), 2);
  EXPECT_GT(mesh.version(), version);
}

TEST(MeshTest, FilterOwnsItsMeshAndTheRendererBoundsFollowTheTransform) {
  testing::Harness h;
  Mesh shared = Quad();
  GameObject& object = GameObject::Create("Line");
  auto& filter = object.AddComponent<MeshFilter>();
  auto& renderer = object.AddComponent<MeshRenderer>();
  filter.set_sharedMesh(&shared);
  object.transform().set_position({10, 0, 0});
  // The mesh's centre x of 1 moved by the object's 10.
  EXPECT_EQ(renderer.bounds().center, Vector3(11, 0.5f, 0));
  Mesh& own = filter.mesh();
  EXPECT_NE(&own, &shared);
  EXPECT_EQ(&filter.mesh(), &own);
  // mesh() also points the filter's shared reference at its copy, so the renderer draws the copy
  // from then on.
  EXPECT_EQ(filter.sharedMesh(), &own);
  own.Clear();
  EXPECT_EQ(shared.vertexCount(), 4);
}

}  // namespace
}  // namespace engine
