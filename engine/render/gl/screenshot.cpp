// Screenshots and PNG files: the window's frame read back in strips and
// written as it is read, so a screenshot never holds the frame whole.
#include <algorithm>
#include <vector>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/png_stream.h"

namespace engine {

std::string WritePng(const std::string& path, const Bitmap& image) {
  if (image.width <= 0 || image.height <= 0 || image.channels != 4 || image.rgba.size() < image.ByteSize())
    return "cannot write '" + path + "': the image is empty";
  PngStream png(path, image.width, image.height);
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) png.AddRow(image.rgba.data() + y * stride);
  return png.Finish();
}

std::string GlRenderer::SaveScreenshot(const std::string& path) const {
  Vec2 size = impl_->window->DrawableSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  PngStream png(path, w, h);
  if (!png.Error().empty()) return png.Finish();
  constexpr int kStrip = 32;  // rows read back at a time
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> strip(stride * kStrip);
  gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::api.ReadBuffer(GL_BACK);
  gl::api.PixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom; the file runs from the top.
  for (int top = 0; top < h; top += kStrip) {
    const int rows = std::min(kStrip, h - top);
    gl::api.ReadPixels(0, h - top - rows, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    for (size_t i = 3; i < stride * rows; i += 4) strip[i] = 255;  // the window is opaque
    for (int r = rows - 1; r >= 0; --r) png.AddRow(strip.data() + r * stride);
  }
  return png.Finish();
}

}  // namespace engine
