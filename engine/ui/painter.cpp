/*
 * Builds regions as signed-distance closures and rasterises them into a float RGBA buffer.
 * Combining shapes wraps the earlier closures in a new one. Cover walks the pixels in a shape's
 * box, turns distance into coverage and hands it to the blend that Fill or Erase supplies; both
 * work on the same buffer, so call order decides what lies on top. ToBitmap copies the buffer to
 * bytes and runs BleedEdges on the copy, so painting can go on afterwards.
 */
#include "engine/ui/painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Len2(Vec2 a) { return std::sqrt(Dot2(a, a)); }
Vec2 Min2(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Max2(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Exact distance to a polygon's outline, negative inside (even-odd rule).
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
  float d = Dot2(p - v[0], p - v[0]);
  float sign = 1;
  // j trails i and starts at the last point, so the closing edge is included without repeating the
  // first point.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    Vec2 b = w - e * Clamp01(Dot2(w, e) / Dot2(e, e));
    d = std::min(d, Dot2(b, b));
    // An edge flips the sign when it crosses p's height on one particular side of p. The >= and <
    // pair is half-open, so a vertex level with p is not counted twice.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

}  // namespace

Shape::Shape(Distance distance, Vec2 min, Vec2 max)
    : distance_(std::move(distance)), min_(min), max_(max) {}

// The closure holds its own copy of the parent's distance, so the parent may go away. The box must
// grow as well, or Cover would clip the added rim.
Shape Shape::Grown(float by) const {
  return Shape([d = distance_, by](Vec2 p) { return d(p) - by; }, min_ - Vec2{by, by},
               max_ + Vec2{by, by});
}

Shape Shape::Moved(Vec2 by) const {
  return Shape([d = distance_, by](Vec2 p) { return d(p - by); }, min_ + by, max_ + by);
}

Shape Shape::Minus(const Shape& hole) const {
  // Inside needs a negative a and a positive b, hence the larger of a and -b. Cutting never
  // extends the region, so the box stays.
  return Shape([a = distance_, b = hole.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, min_,
               max_);
}

Shape Shape::Union(const Shape& other) const {
  return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::min(a(p), b(p)); },
               Min2(min_, other.min_), Max2(max_, other.max_));
}

Shape Shape::Intersect(const Shape& other) const {
  return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), b(p)); },
               Max2(min_, other.min_), Min2(max_, other.max_));
}

Shape Shape::Circle(Vec2 c, float r) {
  return Shape([c, r](Vec2 p) { return Len2(p - c) - r; }, c - Vec2{r, r}, c + Vec2{r, r});
}

Shape Shape::Ellipse(Vec2 c, Vec2 radii) {
  // Scaled circle distance: exact on the axes, close enough elsewhere for
  // highlights and blobs.
  float k = std::min(radii.x, radii.y);
  // Scaling by the smaller radius keeps the distance from changing faster than one per unit, which
  // Cover's block test depends on.
  return Shape(
      [c, radii, k](Vec2 p) {
        Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (Len2(q) - 1) * k;
      },
      c - radii, c + radii);
}

Shape Shape::Ring(Vec2 c, float inner, float outer) {
  return Circle(c, outer).Minus(Circle(c, inner));
}

Shape Shape::RoundedRect(Vec2 min, Vec2 max, float radius) {
  Vec2 c = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f;
  float r = std::min({radius, half.x, half.y});
  return Shape(
      [c, half, r](Vec2 p) {
        // q measures past the inner rectangle left once r is taken off each side. With half 10 and
        // r 4, a point 10 right of the centre gives q (4, -6) and distance 4 + 0 - 4 = 0; the
        // centre gives -6 - 4 = -10.
        Vec2 q{std::abs(p.x - c.x) - (half.x - r), std::abs(p.y - c.y) - (half.y - r)};
        Vec2 outside = Max2(q, {0, 0});
        return Len2(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
      },
      min, max);
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  if (points.size() < 3) throw std::invalid_argument("Shape::Polygon needs at least 3 points");
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = Min2(lo, p);
    hi = Max2(hi, p);
  }
  return Shape([v = std::move(points)](Vec2 p) { return PolygonDistance(v, p); }, lo, hi);
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float r) {
  return Shape(
      [a, b, r](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        float len = Dot2(ba, ba);
        // Coinciding ends have no direction to project on; h = 0 then leaves a circle round a.
        float h = len > 0 ? Clamp01(Dot2(pa, ba) / len) : 0;
        return Len2(pa - ba * h) - r;
      },
      Min2(a, b) - Vec2{r, r}, Max2(a, b) + Vec2{r, r});
}

Shape Shape::Star(Vec2 c, float outer, float inner, int points, float rounding) {
  // A sharp star shrunk by the rounding, then grown back: the tips come out
  // round and the star keeps its size.
  std::vector<Vec2> v;
  float ro = outer - rounding, ri = inner - rounding * 0.5f;
  for (int i = 0; i < points * 2; ++i) {
    // Five points make ten vertices 36 degrees apart, even ones tips, odd ones notches; minus
    // cosine points up because y runs down.
    float a = kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? ro : ri;
    v.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
  }
  return Polygon(std::move(v)).Grown(rounding);
}

Shape Shape::Sector(Vec2 c, float radius, float fromDegrees, float toDegrees) {
  std::vector<Vec2> v{c};
  // Steps of 3 degrees at most: 90 degrees gives 30 steps, 10 degrees gives 4 of 2.5.
  int steps = std::max(2, static_cast<int>(std::ceil(std::abs(toDegrees - fromDegrees) / 3)));
  for (int i = 0; i <= steps; ++i) {
    float a = Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * kDeg2Rad;
    v.push_back({c.x + std::sin(a) * radius, c.y - std::cos(a) * radius});
  }
  return Polygon(std::move(v));
}

Paint Paint::Solid(Color c) {
  return Paint([c](Vec2) { return c; });
}

Paint Paint::Vertical(float y0, Color top, float y1, Color bottom) {
  return Paint([=](Vec2 p) { return Mix(top, bottom, Clamp01((p.y - y0) / (y1 - y0))); });
}

Paint Paint::Radial(Vec2 c, float radius, Color inner, Color outer) {
  return Paint([=](Vec2 p) { return Mix(inner, outer, Clamp01(Len2(p - c) / radius)); });
}

Painter::Painter(int width, int height, float scale)
    : width_(width),
      height_(height),
      scale_(scale),
      pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Painter needs a positive size, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  // Written as a negation so that NaN is refused too.
  if (!(scale > 0))
    throw std::invalid_argument("Painter needs a positive scale, got " + std::to_string(scale));
}

template <class Blend>
void Painter::Cover(const Shape& shape, float softness, Blend blend) {
  // Shapes and paints are in drawing units; coverage is reckoned in pixels.
  const float s = scale_;
  auto unitsOf = [s](Vec2 px) { return Vec2{px.x / s, px.y / s}; };
  auto distance = [&](Vec2 px) { return shape(unitsOf(px)) * s; };
  softness *= s;
  // The extra pixel leaves room for the anti-aliased rim, which reaches half a pixel beyond the
  // outline.
  float pad = softness + 1;
  int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x * s - pad)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y * s - pad)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(shape.Max().x * s + pad)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(shape.Max().y * s + pad)));
  // Softness 3 fades smoothly from 1 at d = -3 through 0.5 on the outline to 0 at d = 3. The crisp
  // edge runs linearly from -0.5 to 0.5.
  auto coverOf = [softness](float d) {
    if (softness > 0) {
      float t = Clamp01((softness - d) / (2 * softness));
      return t * t * (3 - 2 * t);
    }
    return Clamp01(0.5f - d);
  };
  // Every distance here changes by at most one pixel per pixel moved, so one
  // look at the middle of a block tells when all of it is outside, or all
  // of it well inside: most pixels of a sprite never need their own.
  constexpr int kBlock = 8;
  // Half a block's diagonal plus the edge's half width: 5.66 + 0.5 = 6.16 pixels without softness.
  // Blocks cut short by the box are smaller, so the bound still holds.
  const float reach = kBlock * 0.5f * 1.4143f + std::max(softness, 0.5f);
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
      float d = distance({(bx + ex) * 0.5f, (by + ey) * 0.5f});
      if (d > reach) continue;
      bool inside = d < -reach;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          Vec2 p{x + 0.5f, y + 0.5f};
          float cover = inside ? 1 : coverOf(distance(p));
          if (cover > 0) blend(pixels_[static_cast<size_t>(y) * width_ + x], unitsOf(p), cover);
        }
    }
  }
}

void Painter::Fill(const Shape& shape, const Paint& paint, float softness) {
  Cover(shape, softness, [&paint](Color& dst, Vec2 p, float cover) {
    // Colours are not premultiplied, so both are weighted by alpha and divided by the sum.
    // Half-opaque paint on an opaque pixel gives alpha 0.5 + 0.5 = 1 and an even mix.
    Color src = paint.At(p);
    float sa = src.a * cover;
    float outA = sa + dst.a * (1 - sa);
    if (outA <= 0) return;
    float k = dst.a * (1 - sa);
    dst = {(src.r * sa + dst.r * k) / outA, (src.g * sa + dst.g * k) / outA,
           (src.b * sa + dst.b * k) / outA, outA};
  });
}

void Painter::Erase(const Shape& shape, float softness) {
  Cover(shape, softness, [](Color& dst, Vec2, float cover) { dst.a *= 1 - cover; });
}

BitmapPtr Painter::ToBitmap() const {
  auto b = std::make_shared<Bitmap>();
  b->width = width_;
  b->height = height_;
  b->rgba.resize(pixels_.size() * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color& c = pixels_[i];
    b->rgba[i * 4 + 0] = q(c.r);
    b->rgba[i * 4 + 1] = q(c.g);
    b->rgba[i * 4 + 2] = q(c.b);
    b->rgba[i * 4 + 3] = q(c.a);
  }
  // Runs after quantising because alpha that rounds to byte 0 counts as transparent there.
  BleedEdges(*b);
  b->revision = 1;
  return b;
}

void BleedEdges(Bitmap& b) {
  const int w = b.width, h = b.height;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < known.size(); ++i) known[i] = b.rgba[i * 4 + 3] > 0;
  // A few rings of dilation cover what bilinear filtering can reach; the
  // rest takes the mean edge colour so mipmaps stay clean too.
  for (int pass = 0; pass < 4; ++pass) {
    // Neighbours are judged by the previous pass's map, so a pass grows exactly one ring; without
    // the copy, colour would smear right and down along the scan.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = static_cast<size_t>(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = static_cast<size_t>(ny) * w + nx;
            if (!known[j]) continue;
            for (int k = 0; k < 3; ++k) sum[k] += b.rgba[j * 4 + k];
            ++n;
          }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) b.rgba[i * 4 + k] = static_cast<uint8_t>(sum[k] / n);
        next[i] = 1;
      }
    known.swap(next);
  }
  // The mean takes in all pixels known by now, the visible ones as well as the rings. Alpha is
  // never touched.
  long sum[3] = {0, 0, 0}, n = 0;
  for (size_t i = 0; i < known.size(); ++i)
    if (known[i]) {
      for (int k = 0; k < 3; ++k) sum[k] += b.rgba[i * 4 + k];
      ++n;
    }
  // A fully transparent bitmap has no colour to spread and stays as it was.
  if (n == 0) return;
  for (size_t i = 0; i < known.size(); ++i)
    if (!known[i])
      for (int k = 0; k < 3; ++k) b.rgba[i * 4 + k] = static_cast<uint8_t>(sum[k] / n);
}

}  // namespace engine
