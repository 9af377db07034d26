// A small anti-aliased vector painter for interface bitmaps: shapes given by
// their signed distance, filled with flat colours or gradients, composited
// "over" in floating point. Every sprite of the game and the toast's pill
// are drawn with it, so they come out the same on every machine.
//
//   Painter p(128, 128);
//   Shape face = Shape::RoundedRect({8, 8}, {120, 112}, 24);
//   p.Fill(face.Moved({0, 6}), Color{0, 0, 0, 0.3f}, 3);   // soft drop shadow
//   p.Fill(face, Paint::Vertical(8, top, 112, bottom));
//   BitmapPtr bitmap = p.ToBitmap();
//
// Coordinates are bitmap pixels (times the painter's scale, 1 unless
// given), origin top left, y down; pixel (x, y) has its centre at
// (x + 0.5, y + 0.5).
#pragma once

#include <functional>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace engine {

// A region: its signed distance in pixels (negative inside) and the box
// outside of which it is certainly empty.
class Shape {
 public:
  using Distance = std::function<float(Vec2)>;
  Shape(Distance distance, Vec2 min, Vec2 max);

  float operator()(Vec2 p) const { return distance_(p); }
  Vec2 Min() const { return min_; }
  Vec2 Max() const { return max_; }

  Shape Grown(float by) const;  // negative shrinks
  Shape Moved(Vec2 by) const;
  Shape Minus(const Shape& hole) const;
  Shape Union(const Shape& other) const;
  Shape Intersect(const Shape& other) const;

  static Shape Circle(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, Vec2 radii);
  static Shape Ring(Vec2 centre, float innerRadius, float outerRadius);
  static Shape RoundedRect(Vec2 min, Vec2 max, float radius);
  // Any simple polygon, convex or not, in either winding.
  static Shape Polygon(std::vector<Vec2> points);
  // A thick segment with round ends.
  static Shape Capsule(Vec2 a, Vec2 b, float radius);
  // A star of `points` tips, the first pointing up, corners rounded by
  // `rounding` pixels.
  static Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points = 5,
                    float rounding = 0);
  // A pie slice between two angles in degrees, clockwise from twelve o'clock.
  static Shape Sector(Vec2 centre, float radius, float fromDegrees, float toDegrees);

 private:
  Distance distance_;
  Vec2 min_, max_;
};

// The colour a fill lays down at a point.
class Paint {
 public:
  static Paint Solid(Color c);
  // From `top` at y0 to `bottom` at y1, clamped beyond.
  static Paint Vertical(float y0, Color top, float y1, Color bottom);
  // From `inner` at the centre to `outer` at `radius`.
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
  Color At(Vec2 p) const { return fn_(p); }

 private:
  explicit Paint(std::function<Color(Vec2)> fn) : fn_(std::move(fn)) {}
  std::function<Color(Vec2)> fn_;
};

class Painter {
 public:
  // Fully transparent. `scale` is pixels per drawing unit: a drawing made for
  // one size comes out sharp at another (the game's icon, 16 to 512 pixels,
  // from the emblem's 256), softness scaling with it.
  Painter(int width, int height, float scale = 1);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // `softness` > 0 blurs the edge over that many pixels each way (shadows,
  // glows); 0 gives a crisp one-pixel anti-aliased edge.
  void Fill(const Shape& shape, const Paint& paint, float softness = 0);
  void Fill(const Shape& shape, Color color, float softness = 0) {
    Fill(shape, Paint::Solid(color), softness);
  }
  // Cuts a hole: lowers alpha by the shape's coverage.
  void Erase(const Shape& shape, float softness = 0);

  Color Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Quantises to RGBA8, spreading edge colours into transparent pixels.
  BitmapPtr ToBitmap() const;

 private:
  template <class Blend>
  void Cover(const Shape& shape, float softness, Blend blend);

  int width_, height_;
  float scale_ = 1;
  std::vector<Color> pixels_;
};

// Gives transparent pixels the colour of their nearest opaque neighbours so
// that filtering across an edge blends towards the edge's own colour.
void BleedEdges(Bitmap& bitmap);

}  // namespace engine
