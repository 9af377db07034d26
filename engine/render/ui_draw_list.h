// What the interface layer hands the renderer each frame: textured quads in
// window pixels (origin top left), back to front. The interface layer fills
// it without GL; the renderer uploads images by id and draws the quads.
//
// Pixels are straight (not premultiplied) RGBA; transparent pixels carry the
// colour of their neighbours so bilinear filtering leaves no dark fringes.
// A quad's colour multiplies its texels, and quads blend "over" in order
// (src alpha, one minus src alpha). engine/ui/ui_raster.h is the reference
// the GL renderer is checked against.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// An image made by our own code (sprites, glyph atlases): RGBA8, or alpha
// alone over white (glyph atlases, a quarter of the memory). `revision`
// changes when the pixels change so the renderer re-uploads it.
struct Bitmap {
  int width = 0, height = 0;
  // width * height texels of `channels` bytes, rows top to bottom: 4 for
  // red, green, blue and alpha; 1 for alpha, the colour being white.
  std::vector<uint8_t> rgba;
  int channels = 4;
  uint32_t revision = 0;
  size_t ByteSize() const { return static_cast<size_t>(width) * height * channels; }

  // For an image that its maker can paint again, the same to the pixel (the
  // sprite library's): a renderer calls onUploaded once it holds the image
  // as a texture, and the image frees its pixels there (ReleasePixels);
  // whoever reads the pixels later (another upload, a greyed or masked
  // copy) calls EnsurePixels first, which paints them back with `repaint`.
  // The greyed and masked copies derived from such an image are plain ones.
  std::function<void()> onUploaded;
  std::function<void()> repaint;
  bool HasPixels() const { return rgba.size() >= ByteSize(); }
  void EnsurePixels() const {
    if (!HasPixels() && repaint) repaint();
  }
  void ReleasePixels() {
    if (repaint) std::vector<uint8_t>().swap(rgba);
  }
};
using BitmapPtr = std::shared_ptr<Bitmap>;

// Sets both hooks: `bitmap` frees its pixels once a renderer has them, and
// `paint` fills its rgba again (the same pixels) when they are needed.
inline void MakeRepaintable(const BitmapPtr& bitmap, std::function<void(Bitmap&)> paint) {
  std::weak_ptr<Bitmap> self = bitmap;
  bitmap->onUploaded = [self] {
    if (BitmapPtr held = self.lock()) held->ReleasePixels();
  };
  bitmap->repaint = [self, paint = std::move(paint)] {
    if (BitmapPtr held = self.lock()) paint(*held);
  };
}

struct UiQuad {
  const Bitmap* bitmap = nullptr;  // nullptr: a flat colour quad
  Vec2 min, max;                   // window pixels, before rotation
  Vec2 uvMin{0, 0}, uvMax{1, 1};   // uvMin at the corner `min`, v down the image
  Color color{1, 1, 1, 1};
  // Degrees, counter-clockwise as seen on screen, about the centre c of
  // [min, max] (the wheel pointer, spinning icons). A point p of the
  // unrotated quad, with d = p - c, lands at
  //   x' = c.x + d.x * cos(r) + d.y * sin(r),  y' = c.y - d.x * sin(r) + d.y * cos(r).
  float rotation = 0;
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace engine
