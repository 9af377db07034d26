// A convex polyhedron kept as its face polygons, cut by planes. Shards are
// made by cutting a convex slice of a piece with Voronoi bisector planes; as
// every cut keeps the cell convex, its corners make an exact convex-hull
// collider.
#pragma once

#include <vector>

#include "content/meshes/mesh_ops.h"

namespace content::meshes {

struct CellVertex {
  Vec3 p;
  Vec3 n;  // shading normal: smooth on the piece's outer surface
};

struct CellFace {
  std::vector<CellVertex> v;  // counter-clockwise seen from outside
  Vec3 normal;                // outward plane normal
  bool cut = false;           // made by a cut (a fresh break), not the piece's surface
};

class ConvexCell {
 public:
  ConvexCell() = default;
  explicit ConvexCell(std::vector<CellFace> faces) : faces_(std::move(faces)) {}

  // Keeps the part where Dot(n, x) <= d, closing it with a cut face.
  // Returns false when nothing is left.
  bool Clip(Vec3 n, float d);

  bool Empty() const { return faces_.empty(); }
  const std::vector<CellFace>& Faces() const { return faces_; }
  float Volume() const;
  Vec3 Centroid() const;
  // Distinct corners.
  std::vector<Vec3> Points() const;
  // True when p lies inside by at least margin.
  bool Contains(Vec3 p, float margin = 0) const;

 private:
  std::vector<CellFace> faces_;
};

}  // namespace content::meshes
