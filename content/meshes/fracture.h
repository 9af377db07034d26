// Pre-fracturing a lathed piece into convex shards.
//
// A bottle is not convex (the neck is narrower than the body), so it is first
// sliced across its height at the shape's break heights, on planes tilted a
// little at random so the breaks do not look machined. Each slice is replaced
// by the revolved convex hull of its profile, which hugs the piece closely,
// and is then split into Voronoi cells around seeded points. Every cut keeps
// a cell convex, so each shard is exactly the convex hull of its corners.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "content/meshes/convex_cell.h"
#include "content/meshes/piece_kinds.h"

namespace content::meshes {

struct FractureCell {
  ConvexCell cell;
  bool trim = false;  // the piece's trim (a lid), one shard of its own
};

// Bottom slice first, cells of a slice in seed order, the trim last.
// Throws std::invalid_argument when the shape asks for fewer shards than it
// has slices.
std::vector<FractureCell> FracturePiece(const PieceShape& shape, uint64_t seed);

// The solid swept by the part of a profile between heights y0 and y1, made
// convex: the 2D convex hull of that part of the profile, revolved with the
// given number of segments. Its outer faces carry smooth shading normals.
ConvexCell RevolvedSlice(std::span<const Vec2> profile, float y0, float y1, int segments);

}  // namespace content::meshes
