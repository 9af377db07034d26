// The window's part of the frame: the resolved scene, then the interface's
// quads in window pixels, in the order the interface gave. Images keep
// straight alpha; the shader premultiplies after filtering and blends with
// (one, one minus source alpha), which is straight "over".
#include <cmath>

#include "engine/render/gl/gl_context.h"

namespace engine {

using gl::api;

void GlRenderer::Impl::Composite() {
  api.Disable(GL_DEPTH_TEST);
  api.Disable(GL_CULL_FACE);
  api.Disable(GL_BLEND);
  gl::Program& p = programs.composite;
  p.Use();
  api.ActiveTexture(GL_TEXTURE0);
  api.BindTexture(GL_TEXTURE_2D, targets.ResolveTexture());
  p.Set("uScene", 0);
  api.BindVertexArray(emptyVao);
  api.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

namespace {
struct UiVertex {
  float x, y, u, v;
  Color color;
};
}  // namespace

void GlRenderer::Impl::InterfacePass(const UiDrawList& list, Vec2 windowSize, Vec2 drawableSize) {
  (void)drawableSize;  // the viewport is the drawable; quads are in window pixels
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  vertices.reserve(list.quads.size() * 4);
  indices.reserve(list.quads.size() * 6);
  for (const UiQuad& q : list.quads) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // Rotation is counter-clockwise on screen about the quad's centre; screen
    // y grows downwards, hence the signs.
    Vec2 c = (q.min + q.max) * 0.5f;
    float cs = std::cos(q.rotation * kDeg2Rad), sn = std::sin(q.rotation * kDeg2Rad);
    auto corner = [&](float x, float y, float u, float v) {
      float dx = x - c.x, dy = y - c.y;
      vertices.push_back({c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs, u, v, q.color});
    };
    corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
    corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
    corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
    corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  api.BindVertexArray(ui.vao);
  ui.Upload(vertices.data(), vertices.size() * sizeof(UiVertex));
  ui.UploadIndices(indices.data(), indices.size() * sizeof(uint32_t));
  const GLsizei stride = sizeof(UiVertex);
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(UiVertex, x)));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(UiVertex, u)));
  api.EnableVertexAttribArray(2);
  api.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(UiVertex, color)));

  // Flat over whatever the scene left: no depth, both windings.
  api.Disable(GL_DEPTH_TEST);
  api.Disable(GL_CULL_FACE);
  gl::Program& p = programs.ui;
  p.Use();
  p.Set("uScreen", windowSize);
  p.Set("uImage", 0);
  api.Enable(GL_BLEND);
  api.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  api.ActiveTexture(GL_TEXTURE0);
  // Runs of quads with the same image go in one draw, keeping their order.
  size_t first = 0;
  for (size_t i = 1; i <= list.quads.size(); ++i) {
    if (i < list.quads.size() && list.quads[i].bitmap == list.quads[first].bitmap) continue;
    api.BindTexture(GL_TEXTURE_2D, textures.Get(list.quads[first].bitmap, frame));
    api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - first) * 6), GL_UNSIGNED_INT,
                     gl::BufferOffset(first * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    first = i;
  }
  stats.uiQuads = static_cast<int>(list.quads.size());
  api.Disable(GL_BLEND);
}

}  // namespace engine
