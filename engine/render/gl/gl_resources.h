// GPU copies of meshes and interface images, uploaded on first use and again
// when their revision changes, freed when the mesh is gone or the image has
// not been drawn for a while. Plus the per-frame streaming buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

namespace engine::gl {

// Attribute slots shared by the mesh and shadow programs.
constexpr GLuint kInstanceSlot = 4;  // four slots: the columns of the world matrix

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  std::weak_ptr<const Mesh> owner;
  uint32_t revision = 0;
};

class MeshCache {
 public:
  ~MeshCache();
  // The mesh's VAO, its instance slots bound to instanceBuffer.
  const GpuMesh& Get(const MeshPtr& mesh, GLuint instanceBuffer);
  // Frees the copies of meshes nobody holds any more.
  void Collect();
  size_t Size() const { return meshes_.size(); }

 private:
  void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

// Points the instance slots of the bound VAO at matrix `first` of the bound
// instance buffer (GLES 3.0 has no base-instance draws).
void PointInstances(GLuint instanceBuffer, uint32_t first);
// A buffer holding one identity matrix, for geometry drawn untransformed.
GLuint MakeIdentityBuffer();
// Points the instance slots of the bound VAO at the identity matrix of
// identityBuffer (from MakeIdentityBuffer).
void IdentityInstance(GLuint identityBuffer);

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  // The texture of a bitmap; a white texel for null.
  GLuint Get(const Bitmap* bitmap, uint64_t frame);
  // Frees textures not used for a few seconds: a bitmap's address may be
  // reused by a new one, and a stale texture must not linger.
  void Collect(uint64_t frame);

 private:
  struct Entry {
    GLuint texture = 0;
    uint32_t revision = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<const Bitmap*, Entry> textures_;
  GLuint white_ = 0;
};

// A vertex buffer (and index buffer) rewritten every frame.
struct StreamBuffer {
  GLuint vao = 0, vbo = 0, ibo = 0;
  void Create(bool withIndices);
  void Destroy();
  void Upload(const void* data, size_t bytes);
  void UploadIndices(const void* data, size_t bytes);
};

}  // namespace engine::gl
