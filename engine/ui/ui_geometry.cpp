/*
 * Turns sprites and local rectangles into the window-pixel quads of a UiDrawList. EmitSprite cuts
 * a sprite into one or up to nine LocalQuads, ClipQuad trims them, and EmitQuad places what is
 * left through an affine and the CanvasMapping. Clipping happens before placement, so a clip
 * rectangle must be given in the same local space as the quad.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A collapsed matrix gives all zeros, which sends any point to (0, 0), so callers that care test
// the determinant first.
Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};  // collapsed: nothing maps back
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation goes back through the inverted 2 x 2 part: with a = d = 2 and tx = 10 this
  // gives 0.5 and -5, so x = 14 returns to 2.
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

Affine2 Affine2::FromMat4(const Mat4& m) {
  return {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

// The product applies r first, then l.
Affine2 operator*(const Affine2& l, const Affine2& r) {
  return {l.a * r.a + l.b * r.c, l.a * r.b + l.b * r.d,          l.c * r.a + l.d * r.c,
          l.c * r.b + l.d * r.d, l.a * r.tx + l.b * r.ty + l.tx, l.c * r.tx + l.d * r.ty + l.ty};
}

CanvasMapping CanvasMapping::For(Vec2 windowSize) {
  CanvasMapping m;
  // At least one pixel each way keeps scale above zero for the divisions by it.
  m.window = {std::max(1.0f, windowSize.x), std::max(1.0f, windowSize.y)};
  // A 1920 x 1440 window has ratios 1.5 and 2, so scale is 1.5 and the canvas 1280 x 960.
  m.scale = std::min(m.window.x / kReferenceResolution.x, m.window.y / kReferenceResolution.y);
  m.canvasSize = m.window * (1 / m.scale);
  return m;
}

Vec2 CanvasMapping::ToWindow(Vec2 p) const {
  return {(p.x + canvasSize.x * 0.5f) * scale, (canvasSize.y * 0.5f - p.y) * scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 w) const {
  return {w.x / scale - canvasSize.x * 0.5f, canvasSize.y * 0.5f - w.y / scale};
}

bool ClipQuad(LocalQuad& q, const Rect2& clip) {
  Rect2 r{{std::max(q.local.min.x, clip.min.x), std::max(q.local.min.y, clip.min.y)},
          {std::min(q.local.max.x, clip.max.x), std::min(q.local.max.y, clip.max.y)}};
  // Past this test q.local has a positive size too, so the divisions below never meet zero.
  if (r.max.x <= r.min.x || r.max.y <= r.min.y) return false;
  Vec2 size = q.local.Size();
  auto u = [&](float x) { return Lerp(q.uvMin.x, q.uvMax.x, (x - q.local.min.x) / size.x); };
  // v runs down the image, local y runs up.
  auto v = [&](float y) { return Lerp(q.uvMin.y, q.uvMax.y, (q.local.max.y - y) / size.y); };
  // The lambdas read q by reference, so both corners are worked out before q is overwritten.
  Vec2 uvMin{u(r.min.x), v(r.max.y)}, uvMax{u(r.max.x), v(r.min.y)};
  q.local = r;
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  return true;
}

void EmitQuad(UiDrawList& list, const CanvasMapping& map, const Affine2& m, LocalQuad q) {
  if (q.color.a <= 0.001f) return;
  Vec2 size = q.local.Size();
  float lenX = std::hypot(m.a, m.c), lenY = std::hypot(m.b, m.d);
  float halfW = lenX * size.x * 0.5f * map.scale, halfH = lenY * size.y * 0.5f * map.scale;
  if (halfW < 1e-4f || halfH < 1e-4f) return;
  float angle;
  // A vertical mirror also lands here: the swapped u plus a half turn equals a flipped v.
  if (m.a * m.d - m.b * m.c < 0) {
    // Mirrored: flip the image across and turn what remains.
    std::swap(q.uvMin.x, q.uvMax.x);
    angle = std::atan2(-m.c, -m.a);
  } else {
    angle = std::atan2(m.c, m.a);
  }
  // The list turns a quad about its own centre, so the centre is what gets mapped, not the pivot.
  Vec2 centre = map.ToWindow(m.Apply(q.local.Center()));
  UiQuad out;
  out.bitmap = q.bitmap;
  out.min = centre - Vec2{halfW, halfH};
  out.max = centre + Vec2{halfW, halfH};
  out.uvMin = q.uvMin;
  out.uvMax = q.uvMax;
  out.color = q.color;
  out.rotation = angle * kRad2Deg;
  if (std::abs(out.rotation) < 1e-3f) out.rotation = 0;
  list.quads.push_back(out);
}

void EmitSprite(UiDrawList& list, const CanvasMapping& map, const Affine2& m, const Sprite& sprite,
                const Bitmap* bitmap, Rect2 local, Color color, const Rect2* clip) {
  auto emit = [&](LocalQuad q) {
    if (!clip || ClipQuad(q, *clip)) EmitQuad(list, map, m, q);
  };
  const SpriteBorder& b = sprite.border;
  if (!bitmap || !b.Any() || bitmap->width <= 0 || bitmap->height <= 0) {
    emit({bitmap, local, {0, 0}, {1, 1}, color});
    return;
  }
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
  Vec2 size = local.Size();
  // Edge widths in local units, shrunk together when they do not fit.
  float l = b.left / ppu, r = b.right / ppu, t = b.top / ppu, bo = b.bottom / ppu;
  // Borders of 30 and 30 in a width of 40 become 20 and 20. The uvs below keep the full border, so
  // corners are squeezed, not cropped.
  if (l + r > size.x && l + r > 0) {
    float k = size.x / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > size.y && t + bo > 0) {
    float k = size.y / (t + bo);
    t *= k;
    bo *= k;
  }
  float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
  const float xs[4] = {local.min.x, local.min.x + l, local.max.x - r, local.max.x};
  // Descending to match vs, which is why a cell's lower edge is ys[row + 1].
  const float ys[4] = {local.max.y, local.max.y - t, local.min.y + bo, local.min.y};  // top down
  const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
  const float vs[4] = {0, b.top / h, 1 - b.bottom / h, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      LocalQuad q{bitmap,
                  {{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}},
                  {us[col], vs[row]},
                  {us[col + 1], vs[row + 1]},
                  color};
      // Drops cells without extent, such as those of a zero border or a squeezed-out middle.
      if (q.local.max.x - q.local.min.x > 1e-5f && q.local.max.y - q.local.min.y > 1e-5f) emit(q);
    }
}

}  // namespace engine
