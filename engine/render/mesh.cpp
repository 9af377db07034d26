/*
 * Computes a mesh's bounds and frees its arrays after upload.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
  boundsMin = boundsMax = vertices[0].position;
  for (const Vertex& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                 std::min(boundsMin.z, v.position.z)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                 std::max(boundsMax.z, v.position.z)};
  }
}

void Mesh::ReleaseArrays() {
  if (released_) return;
  // Counted before the indices go, since TriangleCount() answers from this afterwards.
  releasedTriangles_ = indices.size() / 3;
  released_ = true;
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<Vertex>().swap(vertices);
  std::vector<uint32_t>().swap(indices);
}

void Mesh::FreeOnceUploaded(const std::shared_ptr<Mesh>& mesh) {
  // Weak, because the mesh stores this callback itself and a shared pointer would keep it alive
  // forever.
  std::weak_ptr<Mesh> self = mesh;
  mesh->onUploaded = [self] {
    if (std::shared_ptr<Mesh> held = self.lock()) held->ReleaseArrays();
  };
}

}  // namespace engine
