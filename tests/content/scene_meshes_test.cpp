/*
 * Checks the models and materials that make up a level: the sling with its ball and aim marker,
 * each theme's scenery, each level's dressing, the platforms and the palettes. Scenery and
 * dressing must leave the play space empty apart from flat ground, and are merged by material so
 * that a scene takes few draws. BuildScenery keeps the theme asked for last, so the tests about
 * its lifetime depend on the order of their calls and on who still holds a shared pointer. Pointer
 * comparisons there tell a shared scene from one built again.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/meshes/palettes.h"
#include "content/meshes/platforms.h"
#include "content/meshes/scenery.h"
#include "content/meshes/sling_model.h"
#include "data/themes.h"
#include "mesh_checks.h"

namespace content::meshes {
namespace {

using testing::ExpectValidMesh;
using testing::IsClosed;

TEST(Sling, PostsPouchAndBoxFitTogether) {
  const SlingModel& s = BuildSling();
  // Only the first element spells out std::pair; the list takes its type from it and converts the
  // others.
  for (auto [name, mesh] : {std::pair{"fork", s.fork}, {"pouch", s.pouch}, {"box", s.box}}) {
    ExpectValidMesh(*mesh, name);
    EXPECT_TRUE(IsClosed(*mesh)) << name;
  }
  // The tips are compared exactly, not within a tolerance: they must mirror each other across x =
  // 0, with centre their exact midpoint.
  EXPECT_EQ(s.leftTip.y, s.rightTip.y);
  EXPECT_EQ(s.leftTip.x, -s.rightTip.x);
  EXPECT_EQ(s.centre, (s.leftTip + s.rightTip) * 0.5f);
  EXPECT_NEAR(s.box->boundsMin.y, 0, 1e-5f) << "the box stands on the ground";
  EXPECT_NEAR(s.box->boundsMax.y, s.boxSize.y, 1e-5f);
  EXPECT_NEAR(s.fork->boundsMin.y, s.boxSize.y, 1e-3f) << "the fork stands on the box";
  // The tips are on the fork, at its top, and the ball passes between them.
  EXPECT_GT(s.fork->boundsMax.y, s.leftTip.y);
  EXPECT_LT(s.fork->boundsMax.y, s.leftTip.y + 0.15f);
  // Four radii are two ball diameters, so the gap is more than twice as wide as the ball.
  EXPECT_GT(s.rightTip.x - s.leftTip.x, 4 * kBallRadius);
  EXPECT_NEAR(s.pouch->boundsMax.x - s.pouch->boundsMin.x, s.pouchWidth, 1e-3f);
}

TEST(Sling, BallAndAimMarker) {
  const Mesh& ball = *BuildBall();
  ExpectValidMesh(ball, "ball");
  EXPECT_TRUE(IsClosed(ball));
  // Distance is measured from the origin, so this checks the ball's centring as well as its size.
  for (const Vertex& v : ball.vertices) ASSERT_NEAR(engine::Length(v.position), kBallRadius, 1e-5f);

  const Mesh& marker = *BuildAimMarker();
  ExpectValidMesh(marker, "aim marker");
  for (const Vertex& v : marker.vertices) {
    // Vec3 is written with parentheses because the commas of a braced list would split the macro's
    // arguments.
    ASSERT_EQ(v.normal, Vec3(0, 0, -1)) << "faces the camera behind it";
    ASSERT_EQ(v.position.z, 0);
  }
  EXPECT_NEAR(marker.boundsMax.x, 1, 1e-5f);
}

TEST(Scenery, EachThemeIsFewDrawsAndKeepsThePlaySpaceClear) {
  for (int theme = 0; theme < kThemeCount; ++theme) {
    std::shared_ptr<const Scenery> held = BuildScenery(theme);
    const Scenery& sc = *held;
    SCOPED_TRACE("theme " + std::to_string(theme));
    // The pointer must be the same one, as held keeps the first scenery alive across the second
    // call.
    EXPECT_EQ(held, BuildScenery(theme));
    ASSERT_GE(sc.parts.size(), 2u);
    ASSERT_LE(sc.parts.size(), 4u);
    std::set<const engine::Material*> materials;
    for (const ScenePart& p : sc.parts) {
      ExpectValidMesh(*p.mesh, p.name);
      // The set holds raw pointers, so a second part using the same material object makes insert
      // report false.
      EXPECT_TRUE(materials.insert(p.material.get()).second) << "one part per material";
      // The ground is recognised by pointer, which relies on GroundMaterial giving the same object
      // each time it is asked for a theme.
      const bool ground = p.material == GroundMaterial(theme);
      for (const Vertex& v : p.mesh->vertices) {
        // Scenery parts carry a transform, so the vertex is moved into world space before it is
        // compared with the play space.
        Vec3 w = p.transform.TransformPoint(v.position);
        // Height is left out on purpose of the test itself: a vertex at any y above or below this
        // rectangle counts as inside it.
        bool inPlay = std::fabs(w.x) < kPlayHalfWidth && w.z > -4 && w.z < kPlayDepth;
        if (!inPlay) continue;
        if (ground)
          ASSERT_NEAR(w.y, 0, 1e-4f) << "ground flat under the play at " << w.x << ", " << w.z;
        else
          FAIL() << p.name << " stands in the play space at " << w.x << ", " << w.y << ", " << w.z;
      }
    }
    // Without this, a theme whose ground used another material object would never reach the
    // flatness check above.
    EXPECT_TRUE(materials.count(GroundMaterial(theme).get()));
  }
  EXPECT_THROW(BuildScenery(3), std::out_of_range);
  EXPECT_THROW(BuildScenery(-1), std::out_of_range);
}

// What a level's dressing looks like, in numbers that change when it moves.
std::vector<std::tuple<std::string, size_t, float, float>> Signature(
    const std::vector<ScenePart>& parts) {
  // Two builds that add the same vertices in the same order give bit-identical float sums, so
  // signatures can be compared with == and kept in a set.
  std::vector<std::tuple<std::string, size_t, float, float>> out;
  for (const ScenePart& p : parts) {
    float sumX = 0, sumZ = 0;
    for (const Vertex& v : p.mesh->vertices) {
      sumX += v.position.x;
      sumZ += v.position.z;
    }
    out.emplace_back(p.name, p.mesh->vertices.size(), sumX, sumZ);
  }
  return out;
}

TEST(Scenery, EachLevelIsDressedItsOwnWayOutsideThePlaySpace) {
  for (int theme = 0; theme < 3; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    // Starts empty for each theme, so a level is compared only with the other levels of its own
    // theme.
    std::set<std::vector<std::tuple<std::string, size_t, float, float>>> seen;
    for (int level = 0; level < 20; ++level) {
      std::vector<ScenePart> parts = BuildDressing(theme, level);
      ASSERT_FALSE(parts.empty());
      ASSERT_LE(parts.size(), 3u) << "a few draws: one per material";
      auto signature = Signature(parts);
      // The level is built a second time from scratch here, so any randomness in the layout has to
      // come from the theme and level alone.
      EXPECT_EQ(signature, Signature(BuildDressing(theme, level)))
          << "level " << level << " is laid out the same";
      EXPECT_TRUE(seen.insert(signature).second) << "level " << level << " looks like another";
      for (const ScenePart& p : parts) {
        ExpectValidMesh(*p.mesh, p.name);
        for (const Vertex& v : p.mesh->vertices) {
          bool inPlay = std::fabs(v.position.x) < kPlayHalfWidth && v.position.z > -4 &&
                        v.position.z < kPlayDepth;
          if (inPlay)
            FAIL() << p.name << " of level " << level << " stands in the play space at "
                   << v.position.x << ", " << v.position.y << ", " << v.position.z;
        }
      }
    }
    // The sun turns as the theme goes on, and always shines down.
    Vec3 first = SunDirection(theme, 0), last = SunDirection(theme, 19);
    EXPECT_NEAR(engine::Length(first), 1, 1e-4f);
    EXPECT_LT(first.y, -0.1f);
    EXPECT_LT(last.y, -0.1f);
    // Between unit vectors a distance of 0.2 is a turn of about 11.5 degrees.
    EXPECT_GT(engine::Length(first - last), 0.2f);
  }
  EXPECT_THROW(BuildDressing(3, 0), std::out_of_range);
}

TEST(Scenery, AThemeLeftBehindGivesItsMeshesBackUnlessHeld) {
  // The temporary shared pointer is gone after this line, so only the cache can be keeping the
  // scenery alive.
  std::weak_ptr<const Scenery> first = BuildScenery(0);
  ASSERT_FALSE(first.expired()) << "the theme asked for last is kept";
  // Asking for theme 1 displaces theme 0 from the cache, and with no other holder theme 0 is freed
  // at once.
  std::shared_ptr<const Scenery> held = BuildScenery(1);
  EXPECT_TRUE(first.expired()) << "theme 0 outlived its last user";
  // Now theme 1 is displaced as well, but held still owns it, and the next call must find that
  // copy.
  BuildScenery(2);
  EXPECT_EQ(BuildScenery(1), held) << "a held theme is shared, not built again";
}

// The renderer that uploads a theme's merged meshes holds their only copy:
// the arrays go and the size stays. The same app draws the theme's next
// level from that copy; once the app forgets the scenery (closing its
// renderer), the next one gets whole meshes.
TEST(Scenery, FreesItsArraysOnceUploadedAndIsBuiltAnewForTheNextRenderer) {
  // drawn has to stay in scope: mesh below is only a reference into it.
  std::shared_ptr<const Scenery> drawn = BuildScenery(0);
  const engine::Mesh& mesh = *drawn->parts.at(0).mesh;
  // Taken before the upload, since the arrays these figures describe are about to be emptied.
  const size_t triangles = mesh.TriangleCount();
  const float top = mesh.boundsMax.y;
  ASSERT_GT(triangles, 0u);
  ASSERT_TRUE(mesh.onUploaded);
  // The callback empties this very mesh, although it is reached through a const reference.
  mesh.onUploaded();  // as a renderer does once it has the arrays
  EXPECT_TRUE(mesh.vertices.empty() && mesh.indices.empty());
  // With indices empty, the count has to come from a value kept apart from the array.
  EXPECT_EQ(mesh.TriangleCount(), triangles);
  EXPECT_EQ(mesh.boundsMax.y, top) << "culling still needs the bounds";
  EXPECT_EQ(BuildScenery(0), drawn);

  // drawn is still held, so the builder must drop its own record of the scenery and not merely its
  // ownership. Otherwise the emptied meshes would be handed out again, to this test and to later
  // ones.
  ForgetScenery();
  std::shared_ptr<const Scenery> next = BuildScenery(0);
  EXPECT_NE(next, drawn);
  EXPECT_EQ(next->parts.at(0).mesh->TriangleCount(), triangles);
  EXPECT_FALSE(next->parts.at(0).mesh->vertices.empty());
}

TEST(Platforms, FillTheirSizeBelowTheTopSurface) {
  const Vec3 sizes[] = {{1.2f, 0.1f, 0.5f}, {0.4f, 1.5f, 0.4f}, {3, 0.6f, 0.9f}};
  for (PlatformKind kind : {PlatformKind::Plank, PlatformKind::Table, PlatformKind::Pedestal})
    for (Vec3 size : sizes) {
      auto p = BuildPlatform(kind, size);
      std::string what = std::string(PlatformKindName(kind)) + " " + std::to_string(size.x);
      ExpectValidMesh(*p->mesh, what);
      EXPECT_TRUE(IsClosed(*p->mesh)) << what;
      ASSERT_TRUE(p->material) << what;
      for (int k = 0; k < 3; ++k) {
        // The top surface is y = 0 and the body hangs below it, while x and z are centred. A size
        // of 1.2 by 0.1 by 0.5 spans -0.6 to 0.6, -0.1 to 0 and -0.25 to 0.25.
        float lo = k == 1 ? -size.y : -size[k] / 2, hi = k == 1 ? 0 : size[k] / 2;
        EXPECT_NEAR(p->mesh->boundsMax[k], hi, 1e-3f) << what << " axis " << k;
        EXPECT_GE(p->mesh->boundsMin[k], lo - 1e-3f) << what << " axis " << k;
      }
      EXPECT_NEAR(p->mesh->boundsMin.y, -size.y, 1e-3f) << what << " reaches the bottom";
      ASSERT_FALSE(p->colliders.empty()) << what;
      // Starts far below any platform, so the first collider replaces it.
      float top = -1e9f;
      for (const ColliderBox& c : p->colliders) top = std::max(top, c.centre.y + c.size.y / 2);
      EXPECT_NEAR(top, 0, 1e-4f) << what << ": pieces rest on a collider";
      // Compares pointers while p is held: kind and size together pick the model.
      EXPECT_EQ(BuildPlatform(kind, size), p) << "cached";
    }
  // Both ends of the range are refused: a height of 0 here and a depth of 50 in the next line.
  EXPECT_THROW(BuildPlatform(PlatformKind::Plank, {1, 0, 1}), std::invalid_argument);
  EXPECT_THROW(BuildPlatform(PlatformKind::Table, {1, 1, 50}), std::invalid_argument);
  EXPECT_EQ(ParsePlatformKind("pedestal"), PlatformKind::Pedestal);
  EXPECT_EQ(ParsePlatformKind("shelf"), std::nullopt);
}

TEST(Palettes, GlassReadsAsGlassAndThemesAreChecked) {
  for (GlassTint t : {GlassTint::Green, GlassTint::Amber, GlassTint::Blue, GlassTint::Clear}) {
    const engine::Material& m = *GlassMaterial(t);
    // Glass needs both the transparent blend mode and an alpha below 1; with full alpha it would
    // blend yet still hide what is behind it.
    EXPECT_EQ(m.blend, engine::BlendMode::Transparent) << m.name;
    EXPECT_GT(m.rim, 0) << m.name;
    EXPECT_GE(m.shininess, 64) << m.name;
    EXPECT_LT(m.color.a, 1) << m.name;
  }
  for (int theme = 0; theme < kThemeCount; ++theme) {
    EXPECT_EQ(SuggestedPieceMaterial(PieceKind::Can, theme)->blend, engine::BlendMode::Opaque);
    // Choice 4 lies three steps past choice 1 and gives the same material, in keeping with a cycle
    // of three, which the garden loop below walks through once.
    EXPECT_EQ(SuggestedPieceMaterial(PieceKind::Bottle, theme, 1),
              SuggestedPieceMaterial(PieceKind::Bottle, theme, 4));
    EXPECT_NE(SlingBoxMaterial(theme), nullptr);
  }
  // The garden is green, so its bottles are not.
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(SuggestedPieceMaterial(PieceKind::Bottle, 0, i), GlassMaterial(GlassTint::Green));
  EXPECT_THROW(SuggestedPieceMaterial(PieceKind::Jar, 3), std::out_of_range);
  EXPECT_THROW(SlingBoxMaterial(-1), std::out_of_range);
}

}  // namespace
}  // namespace content::meshes
