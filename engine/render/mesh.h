// Mesh and material data: plain CPU-side arrays that the GL renderer uploads
// once and the physics layer reads for convex hulls. No GL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// No texture coordinates: every surface is shaded from its normal and tint.
struct Vertex {
  Vec3 position;
  Vec3 normal;
  Color color{1, 1, 1, 1};  // per-vertex tint, multiplied with the material
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  // Bounds in mesh space, filled by ComputeBounds().
  Vec3 boundsMin{}, boundsMax{};
  void ComputeBounds();
  // Renderer's cache key: bumped when the arrays change after an upload.
  uint32_t revision = 0;

  // Called by a renderer once it holds its own copy of the arrays. A mesh
  // that nothing else reads (a theme's merged scenery, megabytes of it) frees
  // them here with ReleaseArrays; it then serves that one renderer only.
  std::function<void()> onUploaded;
  // Frees the arrays, keeping the bounds and the triangle count.
  void ReleaseArrays();
  // Sets onUploaded so that `mesh` frees its arrays once a renderer has them.
  static void FreeOnceUploaded(const std::shared_ptr<Mesh>& mesh);
  bool Released() const { return released_; }
  size_t TriangleCount() const { return released_ ? releasedTriangles_ : indices.size() / 3; }

 private:
  bool released_ = false;
  size_t releasedTriangles_ = 0;
};
using MeshPtr = std::shared_ptr<const Mesh>;

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  float shininess = 16;   // Blinn-Phong exponent
  float specular = 0.2f;  // strength of the highlight
  float rim = 0;          // strength of the fresnel rim (glass)
  BlendMode blend = BlendMode::Opaque;
  bool unlit = false;  // sky, effects
  bool castShadows = true;
  bool receiveShadows = true;
  Color emissive{0, 0, 0, 0};
};
using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace engine
