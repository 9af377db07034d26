/*
 * Builds triangle meshes and reworks existing ones. The builder collects vertices and indices in a
 * single mesh until Build hands it over; the free functions change a mesh in place or measure it.
 * Indices are read in threes and their order decides which side faces out, so code that mirrors,
 * merges or splits triangles here has to preserve it. Functions that replace vertices or normals
 * do not refresh the bounds, apart from TransformMesh and Build.
 */
#include "content/meshes/mesh_ops.h"

#include <cmath>
#include <map>
#include <tuple>

namespace content::meshes {

using engine::Cross;
using engine::Dot;
using engine::Normalize;

uint32_t MeshBuilder::AddVertex(Vec3 p, Vec3 n, Color c) {
  mesh_.vertices.push_back({p, n, c});
  return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddFlatPolygon(std::span<const Vec3> points, Color c) {
  if (points.size() < 3) return;
  // Newell's normal stays right for slightly non-planar or thin polygons.
  Vec3 sum{};
  for (size_t i = 0; i < points.size(); ++i) {
    Vec3 a = points[i], b = points[(i + 1) % points.size()];
    sum += Cross(b, a);  // left-handed: outward for counter-clockwise from outside
  }
  Vec3 n = Normalize(sum);
  uint32_t first = VertexCount();
  for (const Vec3& p : points) AddVertex(p, n, c);
  // A fan from the first point, so five points give three triangles. It covers the outline
  // properly only when the polygon is convex.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) AddTriangle(first, first + i, first + i + 1);
}

void MeshBuilder::Append(const Mesh& m, const Mat4& xf, Color tint) {
  Mesh moved = Transformed(m, xf);
  // Must be read before the new vertices go in, as the appended indices are shifted by the count
  // that was there already.
  uint32_t base = VertexCount();
  for (Vertex v : moved.vertices) {
    v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    mesh_.vertices.push_back(v);
  }
  for (uint32_t i : moved.indices) mesh_.indices.push_back(base + i);
}

void MeshBuilder::Reserve(size_t vertices, size_t indices) {
  // Counts from the present size, since reserve takes a total and not an increment.
  mesh_.vertices.reserve(mesh_.vertices.size() + vertices);
  mesh_.indices.reserve(mesh_.indices.size() + indices);
}

Mesh MeshBuilder::Build() {
  mesh_.ComputeBounds();
  // The arrays grew by doubling; a mesh lives on, so it keeps what it holds.
  mesh_.vertices.shrink_to_fit();
  mesh_.indices.shrink_to_fit();
  // Moves the contents out, so a builder is meant for one Build.
  return std::move(mesh_);
}

void TransformMesh(Mesh& m, const Mat4& xf) {
  // Normals need the inverse, so xf must be invertible; a scale of zero on an axis is not.
  Mat4 inv = engine::Inverse(xf);
  for (Vertex& v : m.vertices) {
    v.position = xf.TransformPoint(v.position);
    // Inverse transpose: row i of the transpose is column i of the inverse.
    Vec3 n = v.normal;
    v.normal = Normalize({inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                          inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                          inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z});
  }
  // The columns of xf are the images of the three axes. Their triple product is the determinant,
  // negative for a mirror: a scale of (-1, 1, 1) gives -1, and swapping two indices per triangle
  // turns the faces outward again.
  Vec3 ax{xf.at(0, 0), xf.at(1, 0), xf.at(2, 0)}, ay{xf.at(0, 1), xf.at(1, 1), xf.at(2, 1)},
      az{xf.at(0, 2), xf.at(1, 2), xf.at(2, 2)};
  if (Dot(Cross(ax, ay), az) < 0) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
      std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  m.ComputeBounds();
}

Mesh Transformed(Mesh m, const Mat4& xf) {
  TransformMesh(m, xf);
  return m;
}

void TintMesh(Mesh& m, Color c) {
  for (Vertex& v : m.vertices)
    v.color = {v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
}

// Two triangles sharing four vertices come out with six. Vertices that no triangle uses are
// dropped, and the other vertex attributes are copied along.
void FlatShade(Mesh& m) {
  std::vector<Vertex> out;
  std::vector<uint32_t> indices;
  out.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vertex a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
           c = m.vertices[m.indices[i + 2]];
    Vec3 n = FaceNormal(a.position, b.position, c.position);
    for (Vertex* v : {&a, &b, &c}) {
      v->normal = n;
      indices.push_back(static_cast<uint32_t>(out.size()));
      out.push_back(*v);
    }
  }
  m.vertices = std::move(out);
  m.indices = std::move(indices);
}

namespace {

// Positions closer than a tenth of a millimetre are the same corner.
std::tuple<long, long, long> WeldKey(Vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

// Works in two passes, since a normal is complete only after all triangles have been summed. The
// cross product is left unnormalised: its length is twice the area, so large faces weigh more. A
// vertex whose position belongs to no triangle keeps its old normal.
void RecomputeSmoothNormals(Mesh& m) {
  std::map<std::tuple<long, long, long>, Vec3> sums;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    Vec3 weighted = Cross(c - a, b - a);  // area-weighted outward normal
    for (Vec3 p : {a, b, c}) sums[WeldKey(p)] += weighted;
  }
  for (Vertex& v : m.vertices) {
    auto it = sums.find(WeldKey(v.position));
    if (it != sums.end()) v.normal = Normalize(it->second);
  }
}

float MeshVolume(const Mesh& m) {
  double sum = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    // Six times the signed volume of the tetrahedron between the triangle and the origin. Faces
    // turned towards the origin count negative, so on a closed mesh the excess cancels wherever
    // the origin lies. Corners (1,0,0), (0,0,1), (0,1,0) add 1, a volume of 1/6.
    sum += Dot(a, Cross(c, b));
  }
  return static_cast<float>(sum / 6.0);
}

MeshPtr Share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

}  // namespace content::meshes
