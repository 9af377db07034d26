// Building blocks shared by every generator: a builder that appends vertices
// and triangles, transforms that keep normals right, and a few measurements.
//
// Winding: triangles are counter-clockwise as seen from outside. Our frame is
// left-handed (+X right, +Y up, +Z forward), so the outward normal of (a, b, c)
// is Cross(c - a, b - a); FaceNormal() says that once for everyone.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace content::meshes {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

inline Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
  return engine::Normalize(engine::Cross(c - a, b - a));
}

// Colour helpers for vertex tints.
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color Rgb(int hex, float alpha = 1) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name = {}) { mesh_.name = std::move(name); }

  uint32_t AddVertex(Vec3 p, Vec3 n, Color c = {});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // a, b, c, d counter-clockwise from outside.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // A flat-shaded convex polygon, counter-clockwise from outside.
  void AddFlatPolygon(std::span<const Vec3> points, Color c = {});
  void AddFlatPolygon(std::initializer_list<Vec3> points, Color c = {}) {
    AddFlatPolygon(std::span<const Vec3>(points.begin(), points.size()), c);
  }
  // Appends a whole mesh, moved by xf and with its colours multiplied by tint.
  void Append(const Mesh& m, const Mat4& xf = Mat4::Identity(), Color tint = {});

  // Room for this many more vertices and indices: a builder that knows its
  // size up front neither regrows nor copies its arrays again in Build().
  void Reserve(size_t vertices, size_t indices);
  uint32_t VertexCount() const { return static_cast<uint32_t>(mesh_.vertices.size()); }
  Mesh& Data() { return mesh_; }
  // Hands the mesh over with its bounds filled in.
  Mesh Build();

 private:
  Mesh mesh_;
};

// Moves every vertex by xf. Normals use the inverse transpose so non-uniform
// scale keeps them perpendicular; a mirroring xf flips the winding back.
void TransformMesh(Mesh& m, const Mat4& xf);
Mesh Transformed(Mesh m, const Mat4& xf);
// Multiplies every vertex colour by c.
void TintMesh(Mesh& m, Color c);
// Gives every triangle its own vertices and its face normal: the faceted look.
void FlatShade(Mesh& m);
// Averages face normals over vertices that share a position (seams included).
void RecomputeSmoothNormals(Mesh& m);
// Enclosed volume of a closed mesh; negative when it is wound inside out.
float MeshVolume(const Mesh& m);
// Shares a finished mesh with the renderer and the physics layer.
MeshPtr Share(Mesh m);

}  // namespace content::meshes
