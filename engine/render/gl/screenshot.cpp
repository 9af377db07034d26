// Screenshots and PNG files: the window's frame read back in strips and
// written as it is read, so a screenshot never holds the frame whole (the
// tests' CaptureFrame reads it whole through the same readback).
#include <algorithm>
#include <vector>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/png_stream.h"

namespace engine {

namespace {

// Rows [top, top + rows) of the window's w x h back buffer, counted from the
// top, into `dst` top row first, opaque. GL counts rows from the bottom.
void ReadRows(int top, int rows, int w, int h, uint8_t* dst) {
  gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::api.ReadBuffer(GL_BACK);
  gl::api.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::api.ReadPixels(0, h - top - rows, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, dst);
  // Flipped in place: a second copy would cost as much again.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < rows / 2; ++y)
    std::swap_ranges(dst + y * stride, dst + (y + 1) * stride, dst + (rows - 1 - y) * stride);
  for (size_t i = 3; i < stride * rows; i += 4) dst[i] = 255;  // the window is opaque
}

}  // namespace

Bitmap GlRenderer::CaptureFrame() const {
  Vec2 size = impl_->window->DrawableSize();
  Bitmap out;
  out.width = static_cast<int>(size.x);
  out.height = static_cast<int>(size.y);
  out.rgba.resize(out.ByteSize());
  if (!out.rgba.empty()) ReadRows(0, out.height, out.width, out.height, out.rgba.data());
  return out;
}

std::string WritePng(const std::string& path, const Bitmap& image) {
  if (image.width <= 0 || image.height <= 0 || image.channels != 4 ||
      image.rgba.size() < image.ByteSize())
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
  for (int top = 0; top < h; top += kStrip) {
    const int rows = std::min(kStrip, h - top);
    ReadRows(top, rows, w, h, strip.data());
    for (int r = 0; r < rows; ++r) png.AddRow(strip.data() + r * stride);
  }
  return png.Finish();
}

}  // namespace engine
