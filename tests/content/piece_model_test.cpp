/*
 * Builds every kind of breakable piece from fixed seeds and measures the result: the intact mesh,
 * the shards cut from it and the collider points given to each shard. The helpers take one shard
 * or mesh apiece and recompute its planes, spans and centre from the raw triangles, so they do not
 * lean on the values the builder stored. The parameterised suite runs them for each kind, and the
 * plain tests cover the jar's lid, the model cache, sizes, kind names and the slicing primitives
 * underneath. Models come through BuildPiece, which hands back the same object for a repeated kind
 * and seed, so tests in one process share its cache.
 */
#include "content/meshes/piece_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/meshes/fracture.h"
#include "mesh_checks.h"

namespace content::meshes {
namespace {

using testing::ExpectValidMesh;
using testing::IsClosed;

std::string Name(PieceKind kind, uint32_t seed) {
  return std::string(PieceKindName(kind)) + " seed " + std::to_string(seed);
}

// Every corner of a shard must lie behind every one of its face planes:
// the physics layer builds the collider as the convex hull of these corners,
// so a concave shard would collide where nothing is drawn.
void ExpectConvex(const Shard& s, const std::string& what) {
  const Mesh& m = *s.mesh;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    // The factors are c first, then b, because faces here wind the other way round from the usual
    // right-handed rule. For a=(0,0,0), b=(1,0,0), c=(0,1,0) this gives (0,0,-1), the outward
    // side. Swapped, the test would measure every corner against an inward normal.
    Vec3 area = engine::Cross(c - a, b - a);
    // A triangle this thin has no dependable direction, and normalizing it would turn rounding
    // noise into a plane.
    if (engine::Length(area) < 1e-8f) continue;
    Vec3 n = engine::Normalize(area);
    // The normal has unit length, so the allowance of 1e-4 is a plain distance in front of the
    // face.
    for (Vec3 p : s.hull)
      ASSERT_LE(engine::Dot(n, p - a), 1e-4f) << what << ": corner outside a face";
  }
}

// The collider's points are corners of the shard (so its hull sits inside
// the drawn shard), few enough for the physics, and still span the shard.
void ExpectColliderFits(const Shard& s, const std::string& what) {
  const Mesh& m = *s.mesh;
  // Four points are the fewest that can enclose a volume. The assertion also guards hull[0] below,
  // since a failed ASSERT leaves this helper at once, though the calling test carries on.
  ASSERT_GE(s.hull.size(), 4u) << what;
  ASSERT_LE(s.hull.size(), kMaxHullPoints) << what;
  Vec3 lo = s.hull[0], hi = s.hull[0];
  for (Vec3 p : s.hull) {
    // The limit is on the squared length, so a point counts as a corner within 1e-6 of a vertex.
    bool corner = std::any_of(m.vertices.begin(), m.vertices.end(), [&](const Vertex& v) {
      return engine::LengthSquared(v.position - p) < 1e-12f;
    });
    ASSERT_TRUE(corner) << what << ": collider point off the mesh";
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  for (int k = 0; k < 3; ++k) {
    float extent = m.boundsMax[k] - m.boundsMin[k];
    // Adds the gaps at both ends of the axis. With a mesh from -0.1 to 0.1 and points from -0.095
    // to 0.092 the gaps make 0.008 + 0.005 = 0.013, under the 0.02 allowed. The comparison is
    // strict, so a shard flat along an axis fails.
    EXPECT_LT(m.boundsMax[k] - hi[k] + lo[k] - m.boundsMin[k], 0.1f * extent)
        << what << " axis " << k;
  }
}

// Volume-weighted centre of a closed mesh.
Vec3 SolidCentroid(const Mesh& m) {
  Vec3 sum{};
  float total = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    // Signed volume of the tetrahedron from the origin to this face, positive when the face looks
    // away from the origin. On a closed mesh the parts outside the solid cancel; on an open one
    // the sum depends on where the origin lies.
    float v = engine::Dot(a, engine::Cross(c, b)) / 6;
    total += v;
    // The tetrahedron's fourth corner is the origin, so its centre is (a + b + c) / 4.
    sum += (a + b + c) * (v / 4);
  }
  return sum / total;
}

class PieceKinds : public ::testing::TestWithParam<PieceKind> {};

TEST_P(PieceKinds, ShardsAreConvexAndFillTheIntactPiece) {
  for (uint32_t seed : {0u, 1u, 77u, 123456u}) {
    auto piece = BuildPiece(GetParam(), seed);
    const std::string what = Name(GetParam(), seed);
    ExpectValidMesh(*piece->intact, what + " intact");
    EXPECT_TRUE(IsClosed(*piece->intact)) << what;
    if (piece->trim) {
      EXPECT_TRUE(IsClosed(*piece->trim)) << what;
    }

    ASSERT_GE(piece->shards.size(), 6u) << what;
    ASSERT_LE(piece->shards.size(), 10u) << what;
    // hitPoints is indexed by shard number below, so unequal lengths have to stop the test here.
    ASSERT_EQ(piece->hitPoints.size(), piece->shards.size()) << what;

    // The piece stands on y = 0 and is centred on x and z, so only y runs from zero.
    Vec3 lo{-piece->size.x / 2, 0, -piece->size.z / 2},
        hi{piece->size.x / 2, piece->size.y, piece->size.z / 2};
    float total = 0;
    for (size_t i = 0; i < piece->shards.size(); ++i) {
      const Shard& s = piece->shards[i];
      const std::string shard = what + " shard " + std::to_string(i);
      ExpectValidMesh(*s.mesh, shard);
      // Fatal, because the centroid and volume checked further down mean nothing for an open
      // surface.
      ASSERT_TRUE(IsClosed(*s.mesh)) << shard;
      ExpectConvex(s, shard);
      ExpectColliderFits(s, shard);
      EXPECT_EQ(piece->hitPoints[i], s.offset) << shard;
      // The shard's own origin is its centroid, and its volume is the mesh's.
      EXPECT_LT(engine::Length(SolidCentroid(*s.mesh)), 1e-3f) << shard;
      EXPECT_NEAR(s.volume, MeshVolume(*s.mesh), s.volume * 1e-3f) << shard;
      EXPECT_GT(s.volume, piece->volume * 0.01f) << shard << " is a sliver";
      for (int k = 0; k < 3; ++k) {
        // The mesh's bounds are relative to the shard's own origin; adding the offset puts them
        // back in the piece's space.
        EXPECT_GE(s.offset[k] + s.mesh->boundsMin[k], lo[k] - 1e-3f) << shard;
        EXPECT_LE(s.offset[k] + s.mesh->boundsMax[k], hi[k] + 1e-3f) << shard;
      }
      total += s.volume;
    }
    // The shards are close-fitting convex slices of the piece: no gaps, no
    // overlaps, and only a little bulk added where the hull bridges a hollow.
    EXPECT_GT(total, piece->volume * 0.95f) << what;
    EXPECT_LT(total, piece->volume * 1.15f) << what;
  }
}

// The corner lists are compared in order, so for one seed both the sequence of cells and the
// points within each must repeat. The last check compares pointers, not contents: the second call
// has to return the very same model.
TEST_P(PieceKinds, BreaksTheSameWayForASeedAndDifferentlyForAnother) {
  const PieceShape& shape = GetPieceShape(GetParam());
  auto corners = [&](uint64_t seed) {
    std::vector<std::vector<Vec3>> out;
    for (const FractureCell& c : FracturePiece(shape, seed)) out.push_back(c.cell.Points());
    return out;
  };
  EXPECT_EQ(corners(42), corners(42));
  EXPECT_NE(corners(42), corners(43));
  EXPECT_EQ(BuildPiece(GetParam(), 5), BuildPiece(GetParam(), 5)) << "cached by kind and seed";
}

// gtest accepts only letters, digits and underscores in these suffixes, and they must be unique,
// which binds what PieceKindName may return.
INSTANTIATE_TEST_SUITE_P(All, PieceKinds,
                         ::testing::ValuesIn(AllPieceKinds().begin(), AllPieceKinds().end()),
                         [](const auto& test) { return std::string(PieceKindName(test.param)); });

TEST(Pieces, JarLidIsItsOwnTrimShard) {
  auto jar = BuildPiece(PieceKind::Jar, 3);
  ASSERT_TRUE(jar->trim);
  int trims = 0;
  for (const Shard& s : jar->shards) trims += s.trim;
  EXPECT_EQ(trims, 1);
  EXPECT_TRUE(jar->shards.back().trim);
  // The offset is the lid's centroid, so this places the lid's middle at the top of the jar, not
  // merely its upper rim.
  EXPECT_GT(jar->shards.back().offset.y, jar->intact->boundsMax.y - 0.01f);
}

// Three ways of holding a model: the whole of it, just its intact mesh, and not at all. The second
// is the subtle one, as the model's own pointer dies with the statement while its mesh lives on,
// and forgetting it would make the next build produce a different mesh.
TEST(Pieces, ModelsNothingShowsAreForgottenAndTheRestKept) {
  auto held = BuildPiece(PieceKind::Bottle, 9101);
  engine::MeshPtr shown = BuildPiece(PieceKind::Bottle, 9102)->intact;  // as a renderer holds it
  std::weak_ptr<const PieceModel> gone = BuildPiece(PieceKind::Jar, 9103);
  EXPECT_FALSE(gone.expired()) << "the cache keeps it until told";

  // At least one, not exactly one, since other tests in the process may have left unused models in
  // the cache.
  EXPECT_GE(ForgetUnusedPieces(), 1);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(BuildPiece(PieceKind::Bottle, 9101), held);
  EXPECT_EQ(BuildPiece(PieceKind::Bottle, 9102)->intact, shown);
}

TEST(Pieces, SizesSuitThePlaySpace) {
  for (PieceKind kind : AllPieceKinds()) {
    auto p = BuildPiece(kind, 0);
    EXPECT_GE(p->size.x, 0.25f) << PieceKindName(kind);
    EXPECT_LE(p->size.x, 0.35f) << PieceKindName(kind);
    EXPECT_GE(p->size.y, 0.4f) << PieceKindName(kind);
    EXPECT_LE(p->size.y, 1.0f) << PieceKindName(kind);
    EXPECT_NEAR(p->intact->boundsMin.y, 0, 1e-6f) << "stands on its origin";
  }
}

TEST(Pieces, KindNamesRoundTrip) {
  for (PieceKind kind : AllPieceKinds()) EXPECT_EQ(ParsePieceKind(PieceKindName(kind)), kind);
  EXPECT_EQ(ParsePieceKind("Bottle"), std::nullopt);
  EXPECT_EQ(ParsePieceKind(""), std::nullopt);
}

TEST(Fracture, RefusesFewerShardsThanSlices) {
  // Taken by value, so that changing the shard count leaves the shared shape alone.
  PieceShape shape = GetPieceShape(PieceKind::Bottle);
  shape.shards = 2;  // three slices
  EXPECT_THROW(FracturePiece(shape, 1), std::invalid_argument);
}

TEST(Fracture, ASingleSliceOfABoxProfileIsExactlyThatCylinder) {
  std::vector<Vec2> profile{{0.1f, 0}, {0.1f, 0.5f}};
  ConvexCell c = RevolvedSlice(profile, 0.1f, 0.3f, 64);
  // A cylinder of radius 0.1 and height 0.2 holds about 0.006283. A 64-sided prism inscribed in it
  // falls short by about 0.00001, inside the tolerance of 0.00002.
  EXPECT_NEAR(c.Volume(), engine::kPi * 0.01f * 0.2f, 0.01f * 0.2f * 0.01f);
  EXPECT_NEAR(c.Centroid().y, 0.2f, 1e-5f);
  // Clip changes the cell in place and keeps the side where the dot product with the normal is at
  // most the given distance, so each call works on what the one before left.
  EXPECT_TRUE(c.Clip({1, 0, 0}, 0));  // half of it
  EXPECT_NEAR(c.Volume(), engine::kPi * 0.01f * 0.1f, 0.01f * 0.1f * 0.01f);
  // The slice spans y from 0.1 to 0.3, so keeping y up to 0.05 leaves nothing, which Clip reports
  // by returning false.
  EXPECT_FALSE(c.Clip({0, 1, 0}, 0.05f)) << "nothing is left below the slice";
  EXPECT_TRUE(c.Empty());
}

}  // namespace
}  // namespace content::meshes
