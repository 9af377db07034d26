/*
 * Compares generated shapes with volumes worked out by formula, so a mesh that is closed and wound
 * outward but wrongly sized still fails. Solids share one table of SolidCase rows, while flat
 * shapes, which enclose nothing, are judged by the way they face. The remaining tests cover
 * mirrored transforms, lathe profiles, refused arguments and the merging of scene parts by
 * material.
 */
#include "content/meshes/primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "content/meshes/lathe.h"
#include "content/meshes/scenery.h"
#include "mesh_checks.h"

namespace content::meshes {
namespace {

using testing::ExpectValidMesh;
using testing::IsClosed;

// A rounded box is its inner box grown by a sphere of the radius.
float RoundedBoxVolume(Vec3 size, float r) {
  // The terms are the inner box, a slab of thickness r on each face, the quarter cylinders along
  // the edges (four in each direction make a full one) and the corners, which make one sphere. For
  // 1 by 0.5 by 2 with r 0.2 the inner box is 0.6 by 0.1 by 1.6 and the total about 0.89.
  float x = size.x - 2 * r, y = size.y - 2 * r, z = size.z - 2 * r;
  return x * y * z + 2 * r * (x * y + y * z + z * x) + engine::kPi * r * r * (x + y + z) +
         4 * engine::kPi / 3 * r * r * r;
}

// A bevelled box loses a prism of r*r/2 along each edge between the corner
// cubes, and at each corner cube all but a tetrahedron of r^3/6.
float BevelledBoxVolume(Vec3 size, float r) {
  // Each axis has four edges, shortened by r at both ends. For 1 by 0.6 by 2 with r 0.1 that is 4
  // * 3.0 = 12 of edge length and a loss of 0.06. The corners take another 0.0067, leaving about
  // 1.1333.
  float edges = 4 * (size.x + size.y + size.z - 6 * r) * r * r / 2;
  return size.x * size.y * size.z - edges - 8 * (5.0f / 6.0f) * r * r * r;
}

// One row of the table; make is called only when the loop reaches it. The tolerance is multiplied
// by the volume, so 0.02 on a sphere of 0.524 allows about 0.0105.
struct SolidCase {
  const char* name;
  std::function<Mesh()> make;
  float volume;     // analytic
  float tolerance;  // relative; tessellation loses a little
};

TEST(Primitives, SolidsAreClosedOutwardAndHoldTheirVolume) {
  const float pi = engine::kPi;
  // In the rows below, the capsule's 1.5 is its full height: taking off two radii of 0.25 leaves
  // the straight part of 1.0 in its formula.
  const SolidCase cases[] = {
      {"box",
       [] {
         return Box({1, 2, 3});
       },
       6, 1e-4f},
      {"bevelled box",
       [] {
         return Box({1, 0.6f, 2}, 0.1f);
       },
       BevelledBoxVolume({1, 0.6f, 2}, 0.1f), 1e-4f},
      {"rounded box",
       [] {
         return RoundedBox({1, 0.5f, 2}, 0.2f, 4);
       },
       RoundedBoxVolume({1, 0.5f, 2}, 0.2f), 0.02f},
      {"uv sphere", [] { return UvSphere(0.5f, 24, 48); }, 4 * pi / 3 * 0.125f, 0.02f},
      {"icosphere", [] { return IcoSphere(0.5f, 3); }, 4 * pi / 3 * 0.125f, 0.02f},
      {"cylinder", [] { return Cylinder(0.5f, 2, 64); }, pi * 0.25f * 2, 0.01f},
      {"cone", [] { return Cone(0.5f, 1, 64); }, pi * 0.25f / 3, 0.01f},
      {"capsule", [] { return Capsule(0.25f, 1.5f, 48); },
       pi * 0.0625f * 1.0f + 4 * pi / 3 * 0.015625f, 0.02f},
      {"tube",
       [] {
         // The ends lie sqrt(1 + 4) apart, and a cone frustum holds pi * h * (R*R + R*r + r*r) /
         // 3, which gives the 0.04 + 0.02 + 0.01.
         return Tube({1, 1, 1}, {2, 3, 1}, 0.2f, 0.1f, 48);
       },
       pi * std::sqrt(5.0f) * (0.04f + 0.02f + 0.01f) / 3, 0.01f},
  };
  for (const SolidCase& c : cases) {
    Mesh m = c.make();
    ExpectValidMesh(m, c.name);
    EXPECT_TRUE(IsClosed(m)) << c.name;
    EXPECT_NEAR(MeshVolume(m), c.volume, c.volume * c.tolerance) << c.name;
  }
}

TEST(Primitives, FlatShapesFaceTheirSide) {
  struct Flat {
    const char* name;
    Mesh mesh;
    Vec3 facing;
  } flats[] = {
      {"disc", Disc(1, 16), {0, 0, -1}},
      {"ring", Ring(0.5f, 1, 16), {0, 0, -1}},
      {"grid", Grid(std::vector<float>{-2, -1, 0.5f, 2}, std::vector<float>{-1, 1}), {0, 1, 0}}};
  for (const Flat& f : flats) {
    // Ties the winding to the normals, so a correct normal on a triangle turned the other way
    // fails as well.
    ExpectValidMesh(f.mesh, f.name);
    for (const Vertex& v : f.mesh.vertices) ASSERT_EQ(v.normal, f.facing) << f.name;
  }
}

TEST(Primitives, MirroringKeepsMeshesWoundOutward) {
  // A scale of -1 on one axis reverses the winding, so Transformed has to swap it back for both
  // checks to pass.
  Mesh m = Transformed(Cone(0.5f, 1, 16), Place({1, 0, 0}, 30, {-1, 2, 1}));
  ExpectValidMesh(m, "mirrored cone");
  EXPECT_GT(MeshVolume(m), 0);
}

TEST(Lathe, ProfileWithPolesAndCreasesStaysClosed) {
  Profile p;
  // The profile begins and ends at radius 0, so the turned surface meets the axis at both poles
  // and closes without caps.
  p.Point(0, 0).Point(0.3f, 0).Point(0.3f, 0.5f).Curve({0.3f, 0.7f}, {0.1f, 0.7f}).Point(0, 0.8f);
  Mesh m = Lathe(p, {.segments = 12, .name = "pointed"});
  ExpectValidMesh(m, "pointed lathe");
  EXPECT_TRUE(IsClosed(m));
  // A 12-gon covers 3 / pi, about 95.5 percent, of its circle, so twelve segments use up nearly
  // all of the 5 percent allowed.
  EXPECT_NEAR(MeshVolume(m), LatheVolume(p), LatheVolume(p) * 0.05f);
  // The sharp rim between base and side keeps separate normals.
  bool down = false, out = false;
  // Looks at the rim vertices on the +X side. Normals averaged across the crease would point
  // halfway, near 0.7 on each axis, and satisfy neither test.
  for (const Vertex& v : m.vertices)
    if (v.position.y == 0 && std::fabs(v.position.x - 0.3f) < 1e-6f) {
      down |= v.normal.y < -0.99f;
      out |= v.normal.x > 0.99f;
    }
  EXPECT_TRUE(down && out);
}

TEST(Lathe, RejectsBadProfiles) {
  std::vector<Vec2> onePoint{{1, 0}}, negative{{0.1f, 0}, {-0.1f, 1}}, good{{0.1f, 0}, {0.1f, 1}};
  EXPECT_THROW(Lathe(onePoint), std::invalid_argument);
  EXPECT_THROW(Lathe(negative), std::invalid_argument);
  // The profile is a good one, so the error can only come from the segment count: two segments
  // enclose nothing.
  EXPECT_THROW(Lathe(good, {.segments = 2}), std::invalid_argument);
  // Two radii of 0.2 need 0.4 of height, and the box has 0.2.
  EXPECT_THROW(RoundedBox({1, 0.2f, 1}, 0.2f), std::invalid_argument);
  EXPECT_THROW(Box({1, 0.2f, 1}, 0.2f), std::invalid_argument);
  // Grid needs at least two lines on an axis to span a cell, and they must rise.
  EXPECT_THROW(Grid(std::vector<float>{0}, std::vector<float>{0, 1}), std::invalid_argument);
  EXPECT_THROW(Grid(std::vector<float>{0, 1}, std::vector<float>{1, 0}), std::invalid_argument);
}

TEST(MergeByMaterial, JoinsPartsPerMaterialWithTransformsBaked) {
  auto a = std::make_shared<const engine::Material>(engine::Material{.name = "a"});
  auto b = std::make_shared<const engine::Material>(engine::Material{.name = "b"});
  MeshPtr box = Share(Box({1, 1, 1}));
  std::vector<ScenePart> parts = {{"one", box, a, Place({10, 0, 0})},
                                  {"two", box, b, Mat4::Identity()},
                                  {"three", box, a, Place({-10, 0, 0}, 0, {2, 2, 2})}};
  std::vector<ScenePart> merged = MergeByMaterial(parts);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].material, a);
  EXPECT_EQ(merged[1].material, b);
  // Parts one and three share material a, so their vertices land in one mesh.
  EXPECT_EQ(merged[0].mesh->vertices.size(), 2 * box->vertices.size());
  // Part three spans -11 to -9 after doubling and part one 9.5 to 10.5. Their volumes are 8 and 1,
  // hence the 9 below.
  EXPECT_NEAR(merged[0].mesh->boundsMin.x, -11, 1e-5f);
  EXPECT_NEAR(merged[0].mesh->boundsMax.x, 10.5f, 1e-5f);
  EXPECT_NEAR(MeshVolume(*merged[0].mesh), 9, 1e-4f);
}

}  // namespace
}  // namespace content::meshes
