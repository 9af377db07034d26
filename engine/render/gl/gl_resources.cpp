#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::gl {

namespace {

// What the mesh shaders read of a vertex, packed: 20 bytes where the CPU's
// Vertex takes 48. The normal is a signed 10-bit triple, the tint 8 bits a
// channel; the shaders take no texture coordinates.
struct PackedVertex {
  Vec3 position;
  uint32_t normal;  // GL_INT_2_10_10_10_REV, normalized
  uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 20);

uint32_t PackNormal(Vec3 n) {
  auto field = [](float v) {
    int i = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
    return static_cast<uint32_t>(i) & 0x3ffu;
  };
  return field(n.x) | (field(n.y) << 10) | (field(n.z) << 20);
}

uint8_t PackUnit(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : meshes_) {
    api.DeleteVertexArrays(1, &gpu.vao);
    api.DeleteBuffers(1, &gpu.vbo);
    api.DeleteBuffers(1, &gpu.ibo);
  }
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer) {
  if (!gpu.vao) {
    api.GenVertexArrays(1, &gpu.vao);
    api.GenBuffers(1, &gpu.vbo);
    api.GenBuffers(1, &gpu.ibo);
  }
  api.BindVertexArray(gpu.vao);
  std::vector<PackedVertex> packed(mesh.vertices.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    packed[i] = {
        v.position,
        PackNormal(v.normal),
        {PackUnit(v.color.r), PackUnit(v.color.g), PackUnit(v.color.b), PackUnit(v.color.a)}};
  }
  api.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
  api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  // Sixteen-bit indices where they reach every vertex: half the memory.
  gpu.indexType = mesh.vertices.size() <= 0xffff ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  if (gpu.indexType == GL_UNSIGNED_SHORT) {
    std::vector<uint16_t> shorts(mesh.indices.begin(), mesh.indices.end());
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(shorts.size() * sizeof(uint16_t)), shorts.data(),
                   GL_STATIC_DRAW);
  } else {
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
  }
  const GLsizei stride = sizeof(PackedVertex);
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(PackedVertex, position)));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          BufferOffset(offsetof(PackedVertex, normal)));
  api.DisableVertexAttribArray(2);
  api.EnableVertexAttribArray(3);
  api.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          BufferOffset(offsetof(PackedVertex, color)));
  for (GLuint i = 0; i < 4; ++i) {
    api.EnableVertexAttribArray(kInstanceSlot + i);
    api.VertexAttribDivisor(kInstanceSlot + i, 1);
  }
  PointInstances(instanceBuffer, 0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.revision = mesh.revision;
}

const GpuMesh& MeshCache::Get(const MeshPtr& mesh, GLuint instanceBuffer) {
  // A mesh not seen before comes with a change of scene or theme: the copies
  // of meshes nobody holds any more (the last theme's scenery) go first, so
  // the new upload does not add to them.
  if (!meshes_.contains(mesh.get())) Collect();
  GpuMesh& gpu = meshes_[mesh.get()];
  // Same address but another owner: the old mesh died and this is a new one.
  std::shared_ptr<const Mesh> held = gpu.owner.lock();
  if (!gpu.vao || held != mesh || gpu.revision != mesh->revision) {
    gpu.owner = mesh;
    Upload(*mesh, gpu, instanceBuffer);
    // The mesh may free its arrays now that they are here.
    if (mesh->onUploaded) mesh->onUploaded();
  }
  return gpu;
}

void MeshCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      api.DeleteVertexArrays(1, &it->second.vao);
      api.DeleteBuffers(1, &it->second.vbo);
      api.DeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void PointInstances(GLuint instanceBuffer, uint32_t first) {
  api.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t base = static_cast<size_t>(first) * sizeof(float) * 16;
  for (GLuint i = 0; i < 4; ++i)
    api.VertexAttribPointer(kInstanceSlot + i, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                            BufferOffset(base + i * sizeof(float) * 4));
}

GLuint MakeIdentityBuffer() {
  static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GLuint buffer = 0;
  api.GenBuffers(1, &buffer);
  api.BindBuffer(GL_ARRAY_BUFFER, buffer);
  api.BufferData(GL_ARRAY_BUFFER, sizeof kIdentity, kIdentity, GL_STATIC_DRAW);
  return buffer;
}

void IdentityInstance(GLuint identityBuffer) {
  // A one-matrix buffer, not a constant attribute: Mesa's state tracker
  // uploads constant attributes through a stream buffer of its own that
  // stays half a megabyte for the rest of the run.
  for (GLuint i = 0; i < 4; ++i) {
    api.EnableVertexAttribArray(kInstanceSlot + i);
    api.VertexAttribDivisor(kInstanceSlot + i, 1);
  }
  PointInstances(identityBuffer, 0);
}

// The next mip level: each texel the mean of the 2x2 block under it (an odd
// size's last row or column is left out, as a box filter does).
static std::vector<uint8_t> HalfSize(const uint8_t* src, int w, int h, int n, int& outW,
                                     int& outH) {
  outW = w > 1 ? w / 2 : 1;
  outH = h > 1 ? h / 2 : 1;
  std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * n);
  for (int y = 0; y < outH; ++y) {
    const uint8_t* r0 = src + static_cast<size_t>(std::min(2 * y, h - 1)) * w * n;
    const uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * n;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * outW * n;
    for (int x = 0; x < outW; ++x) {
      size_t a = static_cast<size_t>(std::min(2 * x, w - 1)) * n;
      size_t b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * n;
      for (int c = 0; c < n; ++c)
        dst[x * n + c] =
            static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
    }
  }
  return out;
}

// WebGL 2 has no texture swizzle (its GL_VERSION says "WebGL").
static bool HasSwizzle() {
  static const bool has = [] {
    const char* version = reinterpret_cast<const char*>(api.GetString(GL_VERSION));
    return !version || !std::strstr(version, "WebGL");
  }();
  return has;
}

// `channels` 4: RGBA8; 1: alpha over white, kept as one red channel that
// the sampler's swizzle reads as (1, 1, 1, red), so shaders see no change.
// Without swizzle the alpha is spread to white RGBA texels instead: four
// times the memory, the same picture.
static GLuint MakeTexture(int w, int h, int channels, const uint8_t* rgba) {
  std::vector<uint8_t> spread;
  if (channels == 1 && !HasSwizzle()) {
    spread.resize(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) spread[i * 4 + 3] = rgba[i];
    rgba = spread.data();
    channels = 4;
  }
  GLuint t = 0;
  api.GenTextures(1, &t);
  api.BindTexture(GL_TEXTURE_2D, t);
  api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = channels == 1;
  const GLint internal = alpha ? GL_R8 : GL_RGBA8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  if (alpha) {
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  api.TexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, rgba);
  // The mip levels are made here rather than with glGenerateMipmap: a
  // software rasteriser (llvmpipe) compiles blit shaders for that, which
  // cost the game's first frame about a fifth of a second.
  std::vector<uint8_t> level;
  for (int l = 1; w > 1 || h > 1; ++l) {
    int lw = 0, lh = 0;
    level = HalfSize(l == 1 ? rgba : level.data(), w, h, channels, lw, lh);
    w = lw;
    h = lh;
    api.TexImage2D(GL_TEXTURE_2D, l, internal, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
  }
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, 4, white);
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : textures_) api.DeleteTextures(1, &e.texture);
  api.DeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const Bitmap* bitmap, uint64_t frame) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
      (bitmap->channels != 1 && bitmap->channels != 4))
    return white_;
  Entry& e = textures_[bitmap];
  e.lastUsed = frame;
  if (e.texture && e.revision == bitmap->revision && e.width == bitmap->width &&
      e.height == bitmap->height)
    return e.texture;
  // Pixels freed after an earlier upload (here or by another renderer) are
  // painted back.
  bitmap->EnsurePixels();
  if (!bitmap->HasPixels()) return white_;
  // Straight alpha, as the interface made it: its transparent texels carry
  // their neighbours' colour, so filtering them is clean, and the shader
  // premultiplies after the lookup (as the interface's CPU reference does).
  if (e.texture) api.DeleteTextures(1, &e.texture);
  e.texture = MakeTexture(bitmap->width, bitmap->height, bitmap->channels, bitmap->rgba.data());
  e.revision = bitmap->revision;
  e.width = bitmap->width;
  e.height = bitmap->height;
  if (bitmap->onUploaded) bitmap->onUploaded();
  return e.texture;
}

void TextureCache::Collect(uint64_t frame) {
  constexpr uint64_t kKeepFrames = 180;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      api.DeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void StreamBuffer::Create(bool withIndices) {
  api.GenVertexArrays(1, &vao);
  api.GenBuffers(1, &vbo);
  if (withIndices) api.GenBuffers(1, &ibo);
}

void StreamBuffer::Destroy() {
  if (vao) api.DeleteVertexArrays(1, &vao);
  if (vbo) api.DeleteBuffers(1, &vbo);
  if (ibo) api.DeleteBuffers(1, &ibo);
  vao = vbo = ibo = 0;
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
  api.BindBuffer(GL_ARRAY_BUFFER, vbo);
  // Orphan and refill: the driver need not wait for last frame's draws.
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void StreamBuffer::UploadIndices(const void* data, size_t bytes) {
  api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  api.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace engine::gl
