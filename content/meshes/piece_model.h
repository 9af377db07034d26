// Everything a target piece needs from its model: the intact look, the hit
// points and the pre-fractured shards with their colliders.
//
// The piece's origin is the centre of its base; +Y is up. The game builds a
// piece group from this: the intact model with one hit point per shard (each
// shard's centroid, in shard order), and the fragment set with one rigid body
// per shard placed at its offset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/meshes/mesh_ops.h"
#include "content/meshes/piece_kinds.h"

namespace content::meshes {

// Colliders of more corners than this are thinned out; Bullet's convex hulls
// stay fast well below a hundred points.
constexpr size_t kMaxHullPoints = 48;

struct Shard {
  MeshPtr mesh;  // local origin at the shard's centroid
  Vec3 offset;   // the centroid in piece space
  std::vector<Vec3>
      hull;           // convex collider points, in the shard's local space; corners of the mesh
  float volume = 0;   // cubic metres, for the mass
  bool trim = false;  // drawn with the trim material (the jar's lid)
};

struct PieceModel {
  PieceKind kind = PieceKind::Bottle;
  uint32_t seed = 0;
  MeshPtr intact;               // the body, drawn with the piece's material
  MeshPtr trim;                 // the lid and such, drawn with the trim material; null if none
  std::vector<Shard> shards;    // 6 to 10
  std::vector<Vec3> hitPoints;  // one per shard, in shard order: the shard offsets
  Vec3 size;                    // extent of the intact piece: width, height, depth
  float volume = 0;             // of the intact piece, cubic metres
};

// The model of a kind, its shards broken by the seed. The shape of a kind is
// the same for every seed so that levels stay predictable; only the breaks
// change. Results are cached: the same (kind, seed) returns the same model.
std::shared_ptr<const PieceModel> BuildPiece(PieceKind kind, uint32_t seed);
// Drops the cached models that nothing shows any more (no one but the cache
// holds the model or its intact mesh): the pieces of levels that have gone.
// The app calls it a few frames after each scene load. Returns how many were
// dropped.
int ForgetUnusedPieces();

}  // namespace content::meshes
