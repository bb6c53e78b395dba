/*
 * Checks where emitter shapes place particles, which way they head, how the shapes read pictures
 * and meshes, and what a reset restores. Most tests build a system from a JSON template with Make,
 * take the shape from emitter E and call it directly, so no frames have to run. A shape keeps its
 * place in an evenly spread walk between calls, which makes the order of GetPosition calls matter.
 * GetPosition can also write the particle's colour, and GetHeading its roll, so tests look at the
 * particle as well as the result. The triangle and mesh tests work without a system.
 */
#include "fx/particles/CLEmitterType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "fx/particles/CLParameters.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using ShapeTest = ParticleScene;
using engine::Vector3;

// Compares each component on its own, with room for the rounding of sines and cosines. A failure
// is reported at these lines, so looping callers name their case with SCOPED_TRACE.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Evenly spread shapes walk their points in a fixed order and start again.
TEST_F(ShapeTest, EvenlySpreadShapesWalkTheirPoints) {
  struct Case {
    const char* name;
    const char* shape;
    // Expected results of successive GetPosition calls; a list longer than the shape's cycle also
    // checks the return to the first point.
    std::vector<Vector3> points;
  };
  // Arc is measured to both sides of +y: pi gives the full circle, and pi/2 the half from (1, 0)
  // over (0, 1). Four points on that half are 180 / 4 = 45 degrees apart, so a repeating walk
  // stops short of (-1, 0). DistributeOverTotal spaces points along the summed length: segments of
  // 1 and 3 with 5 points give steps of 4 / 4 = 1. The ordered surface moves on before it picks,
  // so it begins with the second triangle, centre (4, 1), and reaches the first one last.
  const Case cases[] = {
      {"box 2x2x1",
       R"({ "type": "CLBoxEmitter", "Scale": [2, 2, 2], "EvenlySpread": true, "DistributionPointsX": 2,
            "DistributionPointsY": 2, "DistributionPointsZ": 1 })",
       {{-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}}},
      {"circle of 4",
       R"({ "type": "CLCircleEmitter", "Scale": [1, 1, 1], "Hollow": 1, "EvenlySpread": true, "DistributionPoints": 4 })",
       {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}},
      {"half circle of 4",
       R"({ "type": "CLCircleEmitter", "Scale": [1, 1, 1], "Hollow": 1, "Arc": 1.5707964, "EvenlySpread": true,
            "DistributionPoints": 4 })",
       {{1, 0, 0},
        {0.70710677f, 0.70710677f, 0},
        {0, 1, 0},
        {-0.70710677f, 0.70710677f, 0},
        {1, 0, 0}}},
      // Without the repeat the angles go on around the circle: the fifth is the arc's end.
      {"half circle of 4, no repeat",
       R"({ "type": "CLCircleEmitter", "Scale": [1, 1, 1], "Hollow": 1, "Arc": 1.5707964, "EvenlySpread": true,
            "DistributionPoints": 4, "EvenlySpreadRepeat": false })",
       {{1, 0, 0},
        {0.70710677f, 0.70710677f, 0},
        {0, 1, 0},
        {-0.70710677f, 0.70710677f, 0},
        {-1, 0, 0},
        {-0.70710677f, -0.70710677f, 0}}},
      {"circle without count",
       R"({ "type": "CLCircleEmitter", "Scale": [1, 1, 1], "Hollow": 1, "EvenlySpread": true, "ArcBase": 1 })",
       {{0, 1, 0}, {0, 1, 0}}},
      {"hollow box with no outer shell",
       R"({ "type": "CLHollowBoxEmitter", "Scale": [2, 4, 6], "Hollow": [1, 1, 1] })",
       {{-1, -2, -3}}},
      // The mesh shapes from the points and triangles their template stored.
      {"mesh edges of 3 over two segments",
       R"({ "type": "CLMeshEdgeEmitter", "Points": [[0, 0, 0], [2, 0, 0], [0, 1, 0], [0, 3, 0]], "EvenlySpread": true,
            "DistributionPoints": 3 })",
       {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {0, 0, 0}}},
      {"mesh surface in order, at the centres",
       R"({ "type": "CLMeshSurfaceEmitter", "Ordered": true, "UseCenter": true,
            "Triangles": [[[0, 0, 0], [3, 0, 0], [0, 3, 0]], [[3, 0, 0], [6, 0, 0], [3, 3, 0]],
                          [[0, 3, 0], [3, 3, 0], [0, 6, 0]]] })",
       {{4, 1, 0}, {1, 4, 0}, {1, 1, 0}, {4, 1, 0}}},
      {"polygon of 3 through three points",
       R"({ "type": "CLPolygonEmitter", "Points": [[0, 0, 0], [2, 0, 0], [2, 2, 0]], "EvenlySpread": true,
            "DistributionPoints": 3 })",
       {{0, 0, 0}, {2, 2, 0}, {2, 2, 0}, {0, 0, 0}}},
      {"polygon of 5 over segments of 1 and 3",
       R"({ "type": "CLPolygonEmitter", "Points": [[0, 0, 0], [1, 0, 0], [1, 3, 0]], "EvenlySpread": true,
            "DistributionPoints": 5, "DistributeOverTotal": true })",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {0, 0, 0}}},
      {"line of 3 over two segments",
       R"({ "type": "CLLineEmitter", "Points": [[0, 0, 0], [2, 0, 0], [0, 1, 0], [0, 3, 0]], "EvenlySpread": true,
            "DistributionPoints": 3, "DistributeOverTotal": true })",
       {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // LaunchRate 0 and no Frame call leave the walk to the GetPosition calls below.
    CLParticleSystem& system =
        Make(OneEmitter(std::string(R"("LaunchRate": 0, "shape": )") + c.shape));
    CLEmitterType& shape = *system.GetEmitter("E")->EmitterType();
    // Comes before the first GetPosition because the expected lists begin at the start of a walk.
    shape.OnPlay();
    CLParticle particle;
    for (const Vector3& expected : c.points) ExpectNear(shape.GetPosition(particle), expected);
  }
}

// The heading modes, and the roll a centre or fan heading gives the particle.
TEST_F(ShapeTest, HeadingsAndTheRollTheyGive) {
  struct Case {
    const char* heading;
    Vector3 position;
    Vector3 fixed;
    bool inverse;
    Vector3 expected;
    float roll;  // NAN: untouched
  };
  // The roll is the clockwise angle from +y to the final heading: (3, 0) normalises to (1, 0) and
  // gives 90, and its inverse (-1, 0) gives -90. Fixed ignores the position, and a zero vector
  // stays zero instead of being divided by its length. The TrailVelocity particle has no parent
  // set, so its heading comes from the fixed vector, normalised and then inverted.
  const Case cases[] = {
      {"Center", {0, -2, 0}, {}, false, {0, -1, 0}, -180},
      {"Center", {0, 2, 0}, {}, false, {0, 1, 0}, 0},
      {"Center", {3, 0, 0}, {}, false, {1, 0, 0}, 90},
      {"Center", {3, 0, 0}, {}, true, {-1, 0, 0}, -90},
      {"Fixed", {5, 5, 0}, {0, 0, 2}, false, {0, 0, 1}, NAN},
      {"Fixed", {5, 5, 0}, {0, 0, 0}, false, {0, 0, 0}, NAN},
      {"TrailVelocity", {}, {4, 0, 0}, true, {-1, 0, 0}, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.heading) + (c.inverse ? " inverse" : ""));
    CLParticleSystem& system = Make(OneEmitter(
        std::string(R"("LaunchRate": 0, "shape": { "type": "CLCircleEmitter", "Heading": ")") +
        c.heading + "\" }"));
    CLEmitterType& shape = *system.GetEmitter("E")->EmitterType();
    shape.FixedHeading = c.fixed;
    shape.InverseHeading = c.inverse;
    CLParticle particle;
    particle.Position = c.position;
    // A marker no expected roll equals, so a heading that must leave the roll alone can be checked
    // exactly.
    particle.Orientation.x = 12345;
    ExpectNear(shape.GetHeading(particle), c.expected);
    // NAN compares unequal even to itself, so it has to be recognised with isnan.
    if (std::isnan(c.roll)) {
      EXPECT_EQ(particle.Orientation.x, 12345);
    } else {
      // Compares modulo a full turn: 180 and -180 differ by 360, whose remainder is 0, so either
      // one passes.
      EXPECT_NEAR(std::remainder(particle.Orientation.x - c.roll, 360.0f), 0.0f, 1e-3f);
    }
  }
}

// A one-pixel-wide image has only its first column to pick from: it neither fails nor picks
// outside the picture.
TEST_F(ShapeTest, ImageShapePicksOpaquePixelsOfNarrowImages) {
  CLParticleSystem& system = Make(
      OneEmitter(R"("LaunchRate": 0, "shape": { "type": "CLImageEmitter", "Scale": [1, 1, 1] })"));
  auto& shape = static_cast<CLImageEmitter&>(*system.GetEmitter("E")->EmitterType());
  engine::Texture2D image(1, 3);
  // Every pixel is opaque red, so the colour check holds whichever row is drawn.
  image.SetPixel(0, 0, engine::Color::red);
  image.SetPixel(0, 1, engine::Color::red);
  image.SetPixel(0, 2, engine::Color::red);
  image.Apply();
  shape.Image = &image;
  CLParticle particle;
  const Vector3 p = shape.GetPosition(particle);
  EXPECT_EQ(particle.Color, engine::Color::red);
  EXPECT_LE(std::fabs(p.x), 1.0f);

  engine::Texture2D clear(4, 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) clear.SetPixel(x, y, engine::Color(0, 0, 0, 0));
  clear.Apply();
  shape.Image = &clear;
  // A new particle, since the first one is already red and could not show that the colour was left
  // alone.
  CLParticle untouched;
  EXPECT_EQ(shape.GetPosition(untouched), Vector3::zero);
  EXPECT_EQ(untouched.Color, engine::Color::white);
}

// An image shape's picture comes with its template: a particle is born on an opaque pixel (never
// the last column or row) and takes its colour; a picture without one gives the origin and leaves
// the colour alone.
TEST_F(ShapeTest, AnImageShapeTakesItsPictureFromItsTemplate) {
  // 4 x 4, rows from the bottom: the one opaque pixel that can be picked is column 0 of row 2.
  const std::string clear = "[0, 0, 0, 0]";
  std::string opaque, transparent;
  for (int i = 0; i < 16; ++i) {
    // Pixels are listed row by row, so i is row * 4 + column and the pickable one is i = 8.
    const bool picked = i == 2 * 4 + 0;
    // These pixels are opaque too, but red: a pick that reached them would show as a wrong colour
    // and position.
    const bool lastColumnOrRow = i % 4 == 3 || i / 4 == 3;
    opaque += std::string(i ? ", " : "") + (picked            ? "[0, 1, 0, 1]"
                                            : lastColumnOrRow ? "[1, 0, 0, 1]"
                                                              : clear);
    transparent += std::string(i ? ", " : "") + clear;
  }
  struct Case {
    const char* name;
    std::string pixels;
    Vector3 position;
    engine::Color color;
  };
  // Column 0 of 4 lies at the left edge, (0 / 4 - 0.5) * 4 = -2, and row 2 in the middle, (2 / 4 -
  // 0.5) * 4 = 0.
  const Case cases[] = {
      {"one opaque pixel", opaque, {-2, 0, 0}, engine::Color::green},
      {"all transparent", transparent, Vector3::zero, engine::Color::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLParticleSystem& system = Make(OneEmitter(
        R"("LaunchRate": 0, "shape": { "type": "CLImageEmitter", "Scale": [4, 4, 1],
            "Image": { "width": 4, "height": 4, "pixels": [)" +
        c.pixels + "] } }"));
    auto& shape = static_cast<CLImageEmitter&>(*system.GetEmitter("E")->EmitterType());
    ASSERT_NE(shape.Image.get(), nullptr) << "the copy of the template has the picture";
    // The pick is random, so one draw could hit the right pixel by luck.
    for (int i = 0; i < 5; ++i) {
      CLParticle particle;
      ExpectNear(shape.GetPosition(particle), c.position);
      EXPECT_EQ(particle.Color, c.color);
    }
  }
  std::string error;
  // Each error names the path of the offending field. A 2 x 1 picture needs 2 * 1 = 2 colours; the
  // 0 x 1 picture has the matching count of none, so its width is what fails.
  const struct {
    const char* image;
    const char* error;
  } bad[] = {
      {R"({ "width": 2, "height": 1, "pixels": [[1, 1, 1, 1]] })",
       "Image.pixels: expected 2 colours"},
      {R"({ "width": 0, "height": 1, "pixels": [] })", "Image.width: expected 1 to 1024"},
      {R"({ "width": 1, "height": 2000, "pixels": [] })", "Image.height: expected 1 to 1024"},
      {R"({ "width": 1, "height": 1, "pixels": [[1, 1, 1]] })",
       "Image.pixels[0]: expected 4 numbers"},
      {R"({ "width": 1, "height": 1, "pixels": [[1, 1, 1, 1]], "depth": 2 })",
       "Image.depth: unknown field"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(CLEffectTemplate::Validate(
        OneEmitter(std::string(R"("shape": { "type": "CLImageEmitter", "Image": )") + b.image +
                   " }"),
        "fx/Image", error))
        << b.image;
    // Looks for a part of the message only, so text around the field's error does not matter.
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

// Reset gives each shape its defaults back; what it does not name keeps its value.
TEST_F(ShapeTest, ResetRestoresEachShapesDefaults) {
  // Every field checked below is set away from its default, otherwise a field that Reset skipped
  // would go unnoticed.
  CLParticleSystem& system = Make(OneEmitter(
      R"("LaunchRate": 0, "shape": { "type": "CLCircleEmitter", "Scale": [3, 4, 5], "Hollow": 0.5, "ArcBase": 1,
          "Arc": 0.25, "EvenlySpread": true, "EvenlySpreadRepeat": false, "DistributionPoints": 6 })"));
  auto* circle = dynamic_cast<CLCircleEmitter*>(system.GetEmitter("E")->EmitterType());
  ASSERT_NE(circle, nullptr);
  circle->Reset();
  ExpectNear(circle->Scale, Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(circle->Hollow, 0.0f);
  EXPECT_FALSE(circle->EvenlySpread);
  EXPECT_FLOAT_EQ(circle->Arc, std::numbers::pi_v<float>);
  EXPECT_EQ(circle->DistributionPoints, 0);
  EXPECT_FLOAT_EQ(circle->ArcBase, 1.0f) << "not a reset field";
  EXPECT_FALSE(circle->EvenlySpreadRepeat) << "not a reset field";
}

// An inside point weighs the first corner by the first draw and the second by a share of the
// rest, so surface effects gather toward their first corner as authored.
TEST_F(ShapeTest, APointInsideATriangleWeighsItsCornersByTheDrawsInOrder) {
  // With the unit axes as corners, the coordinates of the resulting point are the corner weights
  // themselves.
  const CLTriangle corners(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1));
  for (uint32_t seed : {1u, 7u, 42u}) {
    engine::Random::InitState(seed);
    const float first = engine::Random::value();
    const float second = engine::Random::value();
    // Seeding again replays the same numbers, so RandomInside has to use the two draws just read,
    // in that order.
    engine::Random::InitState(seed);
    // Draws of 0.5 and 0.5 give weights 0.5, 0.25 and 0.25; the third corner takes what is left,
    // so the sum is 1.
    const float v = (1.0f - first) * second;
    ExpectNear(corners.RandomInside(), Vector3(first, v, 1.0f - first - v));
  }
}

// The mesh shapes read the mesh scaled by their own scale; without a mesh they have no points,
// and a reset reads again at scale 1.
TEST_F(ShapeTest, MeshShapesReadTheirMeshAndHaveNoPointsWithoutOne) {
  engine::Mesh mesh;
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // Two triangles forming a unit square; they share the edge between vertices 1 and 2, in opposite
  // directions.
  mesh.SetTriangles(std::vector<int>{0, 1, 2, 2, 1, 3}, 0);
  mesh.set_normals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  auto& edge = engine::GameObject::Create("Edge").AddComponent<CLMeshEdgeEmitter>();
  auto& surface = engine::GameObject::Create("Surface").AddComponent<CLMeshSurfaceEmitter>();
  auto& vertex = engine::GameObject::Create("Vertex").AddComponent<CLMeshVertexEmitter>();
  edge.Mesh = &mesh;
  surface.Mesh = &mesh;
  vertex.Mesh = &mesh;
  for (CLEmitterType* shape :
       {static_cast<CLEmitterType*>(&edge), static_cast<CLEmitterType*>(&surface),
        static_cast<CLEmitterType*>(&vertex)}) {
    // Scale has to be set before Validate, which is the call that reads the mesh into points and
    // triangles.
    shape->Scale = Vector3(2, 2, 2);
    shape->Validate();
  }
  // Five edges, the shared edge 1-2 once: 0-1, 1-2, 2-0, 1-3, 3-2.
  const std::vector<Vector3> edges = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0},
                                      {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 0}, {0, 2, 0}};
  // Points holds two entries per edge, start then end. An ASSERT, because the loop below indexes
  // by the expected size.
  ASSERT_EQ(edge.Points.size(), edges.size());
  for (size_t i = 0; i < edges.size(); ++i) ExpectNear(edge.Points[i], edges[i]);
  ASSERT_EQ(surface.Triangles.size(), 2u);
  // P2 is the third corner, vertex 3 at (1, 1, 0), doubled by the scale.
  ExpectNear(surface.Triangles[1].P2, Vector3(2, 2, 0));
  ASSERT_EQ(vertex.Points.size(), 4u);
  EXPECT_EQ(vertex.Normals.size(), 4u);

  surface.UseCenter = true;
  // No Validate follows: Reset itself has to read the mesh again, or the triangles would keep
  // their doubled size.
  surface.Reset();
  EXPECT_FALSE(surface.UseCenter);
  ASSERT_EQ(surface.Triangles.size(), 2u);
  ExpectNear(surface.Triangles[1].P2, Vector3(1, 1, 0));  // read again at scale 1

  edge.Mesh = nullptr;
  surface.Mesh = nullptr;
  vertex.Mesh = nullptr;
  // Validating without a mesh must empty the lists filled earlier, not keep the old points.
  edge.Validate();
  surface.Validate();
  vertex.Validate();
  EXPECT_TRUE(edge.Points.empty());
  EXPECT_TRUE(surface.Triangles.empty());
  EXPECT_TRUE(vertex.Points.empty());
  EXPECT_TRUE(vertex.Normals.empty());
  CLParticle particle;
  // An empty point list gives the origin instead of an index into nothing.
  EXPECT_EQ(vertex.GetPosition(particle), Vector3::zero);
}

}  // namespace
