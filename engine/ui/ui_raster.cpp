/*
 * Paints a UiDrawList into RGBA bytes on the CPU. RasterizeUi fills a new bitmap with the
 * background and hands it to CompositeUi, which draws the quads in list order, so later ones blend
 * over earlier ones. For each pixel in a quad's bounds, DrawQuad turns the pixel centre back into
 * the quad, samples the bitmap and blends. The target is addressed as four bytes per pixel.
 */
#include "engine/ui/ui_raster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Texel {
  float r, g, b, a;
};

// Coordinates outside the bitmap take the nearest edge texel. A one-channel bitmap reads as white
// with its byte as alpha, so the quad's colour tints it.
Texel Fetch(const Bitmap& b, int x, int y) {
  x = std::clamp(x, 0, b.width - 1);
  y = std::clamp(y, 0, b.height - 1);
  size_t at = static_cast<size_t>(y) * b.width + x;
  if (b.channels == 1) return {1, 1, 1, b.rgba[at] / 255.0f};
  const uint8_t* p = &b.rgba[at * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Texel Sample(const Bitmap& b, float u, float v) {
  // Texel centres sit at halves: with width 4, u = 0.5 gives x = 1.5, an even mix of texels 1 and
  // 2. At u = 0, x is -0.5, and floor keeps fx within 0 to 1 where a plain cast would not.
  float x = u * b.width - 0.5f, y = v * b.height - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  Texel t00 = Fetch(b, x0, y0), t10 = Fetch(b, x0 + 1, y0);
  Texel t01 = Fetch(b, x0, y0 + 1), t11 = Fetch(b, x0 + 1, y0 + 1);
  auto mix = [&](float a, float bb, float c, float d) {
    return Lerp(Lerp(a, bb, fx), Lerp(c, d, fx), fy);
  };
  return {mix(t00.r, t10.r, t01.r, t11.r), mix(t00.g, t10.g, t01.g, t11.g),
          mix(t00.b, t10.b, t01.b, t11.b), mix(t00.a, t10.a, t01.a, t11.a)};
}

void DrawQuad(const UiQuad& q, Bitmap& target) {
  // Has to come before the HasPixels test. A quad that still has no pixels is filled with its flat
  // colour.
  if (q.bitmap) q.bitmap->EnsurePixels();
  const bool textured =
      q.bitmap && q.bitmap->width > 0 && q.bitmap->height > 0 && q.bitmap->HasPixels();
  Vec2 c = (q.min + q.max) * 0.5f;
  float hw = (q.max.x - q.min.x) * 0.5f, hh = (q.max.y - q.min.y) * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  float rad = q.rotation * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Bounds of the turned quad.
  float ex = std::abs(hw * cs) + std::abs(hh * sn), ey = std::abs(hw * sn) + std::abs(hh * cs);
  // Clamping to the target keeps the byte index below in range; a quad wholly outside leaves an
  // empty loop.
  int x0 = std::max(0, static_cast<int>(std::floor(c.x - ex - 1)));
  int x1 = std::min(target.width, static_cast<int>(std::ceil(c.x + ex + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(c.y - ey - 1)));
  int y1 = std::min(target.height, static_cast<int>(std::ceil(c.y + ey + 1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Window y runs down, so at 90 degrees a pixel above the centre (py < 0) gets dx = -py > 0:
      // the quad's right side points up.
      float px = x + 0.5f - c.x, py = y + 0.5f - c.y;
      // Back into the unturned quad (the inverse of the list's rotation).
      float dx = px * cs - py * sn, dy = px * sn + py * cs;
      // Pixel centres decide, half-open on the right and bottom as GPUs fill,
      // so quads that share an edge (the nine of a sliced panel) neither
      // overlap nor leave a seam. Soft edges come from the bitmaps.
      if (dx < -hw || dx >= hw || dy < -hh || dy >= hh) continue;
      const float cover = 1;
      float s = Clamp01((dx + hw) / (2 * hw)), t = Clamp01((dy + hh) / (2 * hh));
      Texel tx{1, 1, 1, 1};
      if (textured)
        tx = Sample(*q.bitmap, Lerp(q.uvMin.x, q.uvMax.x, s), Lerp(q.uvMin.y, q.uvMax.y, t));
      float sa = tx.a * q.color.a * cover;
      // Also keeps outA above zero for the division below.
      if (sa <= 0) continue;
      uint8_t* d = &target.rgba[(static_cast<size_t>(y) * target.width + x) * 4];
      float da = d[3] / 255.0f;
      // White at alpha 0.5 over opaque black gives outA = 1 and v = 0.5, stored as 128. Over a
      // fully transparent pixel k is 0, so the old colour does not bleed in.
      float outA = sa + da * (1 - sa);
      float k = da * (1 - sa);
      float src[3] = {tx.r * q.color.r, tx.g * q.color.g, tx.b * q.color.b};
      for (int i = 0; i < 3; ++i) {
        float v = (src[i] * sa + d[i] / 255.0f * k) / outA;
        d[i] = static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
      }
      d[3] = static_cast<uint8_t>(std::lround(Clamp01(outA) * 255));
    }
  }
}

}  // namespace

void CompositeUi(const UiDrawList& list, Bitmap& target) {
  for (const UiQuad& q : list.quads) DrawQuad(q, target);
  ++target.revision;
}

BitmapPtr RasterizeUi(const UiDrawList& list, int width, int height, Color background) {
  auto b = std::make_shared<Bitmap>();
  b->width = width;
  b->height = height;
  // The cast comes first so that the product is not computed in int.
  b->rgba.resize(static_cast<size_t>(width) * height * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  for (size_t i = 0; i < b->rgba.size(); i += 4) {
    b->rgba[i] = q(background.r);
    b->rgba[i + 1] = q(background.g);
    b->rgba[i + 2] = q(background.b);
    b->rgba[i + 3] = q(background.a);
  }
  CompositeUi(list, *b);
  return b;
}

}  // namespace engine
