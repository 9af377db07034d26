#include "content/meshes/piece_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "content/meshes/fracture.h"
#include "content/meshes/lathe.h"

namespace content::meshes {

namespace {

// Up to kMaxHullPoints of the shard's corners, spread by farthest-point
// sampling. Being corners of a convex shard, their hull lies inside it: the
// collider never pokes out of what is drawn, and stays cheap for the physics.
std::vector<Vec3> ColliderPoints(const std::vector<Vec3>& corners, Vec3 centre) {
  std::vector<Vec3> local;
  local.reserve(corners.size());
  for (const Vec3& p : corners) local.push_back(p - centre);
  if (local.size() <= kMaxHullPoints) return local;
  std::vector<float> nearest(local.size(), 1e30f);
  std::vector<Vec3> picked;
  size_t next = 0;
  for (size_t i = 1; i < local.size(); ++i)
    if (LengthSquared(local[i]) > LengthSquared(local[next])) next = i;
  while (picked.size() < kMaxHullPoints) {
    picked.push_back(local[next]);
    size_t far = 0;
    for (size_t i = 0; i < local.size(); ++i) {
      nearest[i] = std::min(nearest[i], LengthSquared(local[i] - local[next]));
      if (nearest[i] > nearest[far]) far = i;
    }
    next = far;
  }
  return picked;
}

Shard MakeShard(const FractureCell& fc, const std::string& name) {
  Shard s;
  s.offset = fc.cell.Centroid();
  s.volume = fc.cell.Volume();
  s.trim = fc.trim;
  s.hull = ColliderPoints(fc.cell.Points(), s.offset);

  MeshBuilder b(name);
  for (const CellFace& f : fc.cell.Faces()) {
    uint32_t first = b.VertexCount();
    for (const CellVertex& c : f.v) {
      // Outer faces keep the piece's smooth shading; fresh breaks are flat
      // facets so they flash as the shard tumbles.
      Vec3 n = f.cut ? f.normal : c.n;
      b.AddVertex(c.p - s.offset, n);
    }
    for (uint32_t i = 1; i + 1 < f.v.size(); ++i) b.AddTriangle(first, first + i, first + i + 1);
  }
  s.mesh = Share(b.Build());
  return s;
}

PieceModel MakePiece(PieceKind kind, uint32_t seed) {
  const PieceShape& shape = GetPieceShape(kind);
  const std::string name(PieceKindName(kind));
  PieceModel m;
  m.kind = kind;
  m.seed = seed;
  Mesh body = Lathe(shape.body, {.segments = shape.segments, .name = name});
  Vec3 lo = body.boundsMin, hi = body.boundsMax;
  m.volume = LatheVolume(shape.body);
  if (!shape.trim.empty()) {
    Mesh trim = Lathe(shape.trim, {.segments = shape.segments, .name = name + "_trim"});
    lo = {std::min(lo.x, trim.boundsMin.x), std::min(lo.y, trim.boundsMin.y),
          std::min(lo.z, trim.boundsMin.z)};
    hi = {std::max(hi.x, trim.boundsMax.x), std::max(hi.y, trim.boundsMax.y),
          std::max(hi.z, trim.boundsMax.z)};
    m.volume += LatheVolume(shape.trim);
    m.trim = Share(std::move(trim));
  }
  m.intact = Share(std::move(body));
  m.size = hi - lo;

  // Mix the kind into the seed so a bottle and a jar of one seed break differently.
  uint64_t fractureSeed = (static_cast<uint64_t>(kind) << 32) ^ seed;
  std::vector<FractureCell> cells = FracturePiece(shape, fractureSeed);
  for (size_t i = 0; i < cells.size(); ++i) {
    m.shards.push_back(MakeShard(cells[i], name + "_shard" + std::to_string(i)));
    m.hitPoints.push_back(m.shards.back().offset);
  }
  return m;
}

// Models are made once per (kind, seed): the warm-up makes the first level's
// ahead on its own thread, and a level that comes back finds its pieces here.
std::mutex cacheMutex;
std::map<std::pair<int, uint32_t>, std::shared_ptr<const PieceModel>> cache;

}  // namespace

std::shared_ptr<const PieceModel> BuildPiece(PieceKind kind, uint32_t seed) {
  std::lock_guard<std::mutex> lock(cacheMutex);
  auto key = std::make_pair(static_cast<int>(kind), seed);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto model = std::make_shared<const PieceModel>(MakePiece(kind, seed));
  cache.emplace(key, model);
  return model;
}

int ForgetUnusedPieces() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  // The shards go with the intact mesh: a level builds both, and a broken
  // piece's shards live only as long as its level.
  return static_cast<int>(std::erase_if(cache, [](const auto& entry) {
    const auto& model = entry.second;
    return model.use_count() == 1 && model->intact.use_count() == 1;
  }));
}

}  // namespace content::meshes
