// The lucky wheel's disc and pointer.
#include <cmath>

#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

constexpr int kDisc = 512;
constexpr Color kSectorColours[] = {Hex(0xFF5A5F), Hex(0xFFB13B), Hex(0xFFE04D), Hex(0x5DD36B),
                                    Hex(0x4AB3FF), Hex(0xA070FF), Hex(0xFF7FC8), Hex(0x3FD6C8)};

Color Lighter(Color c, float t) {
  return {engine::Lerp(c.r, 1, t), engine::Lerp(c.g, 1, t), engine::Lerp(c.b, 1, t), c.a};
}

Vec2 OnCircle(Vec2 c, float r, float degreesClockwiseFromTop) {
  float a = degreesClockwiseFromTop * engine::kDeg2Rad;
  return {c.x + std::sin(a) * r, c.y - std::cos(a) * r};
}

}  // namespace

engine::SpritePtr DrawWheelDisc(int sectors, std::string name) {
  Painter p(kDisc, kDisc);
  Vec2 c{kDisc * 0.5f, kDisc * 0.5f};
  const float face = 214;
  p.Fill(Shape::Circle(c + Vec2{0, 6}, 246), Color{0.05f, 0.05f, 0.15f, 0.35f}, 6);
  p.Fill(Shape::Circle(c, 250), Hex(0x3B1F76));
  p.Fill(Shape::Ring(c, face + 6, 244), Paint::Vertical(10, Hex(0xFFE070), 502, Hex(0xE48D0C)));
  p.Fill(Shape::Ring(c, face, face + 6), Hex(0x7A4A06));

  // Sectors are counted counter-clockwise from three o'clock, the way the
  // wheel measures its angles; the painter counts clockwise from twelve.
  float step = 360.0f / static_cast<float>(sectors);
  int palette = static_cast<int>(std::size(kSectorColours));
  for (int k = 0; k < sectors; ++k) {
    Color base = kSectorColours[k % palette];
    // Neighbours never share a colour, even where the count wraps round.
    if (k == sectors - 1 && k % palette == 0 && sectors > 1) base = kSectorColours[1];
    float from = 90 - (k + 1) * step, to = 90 - k * step;
    p.Fill(Shape::Sector(c, face + 1, from, to),
           Paint::Radial(c, face, Lighter(base, 0.45f), base));
  }
  p.Fill(Shape::Ring(c, face - 18, face), Color{0, 0, 0, 0.16f}, 8);
  for (int k = 0; k < sectors; ++k)
    p.Fill(Shape::Capsule(c, OnCircle(c, face, 90 - k * step), 3.5f), Hex(0xFFFFFF, 0.95f));

  // Bulbs round the rim, alternating warm and white.
  int bulbs = sectors * 3;
  for (int i = 0; i < bulbs; ++i) {
    Vec2 at = OnCircle(c, 232, 360.0f * static_cast<float>(i) / static_cast<float>(bulbs));
    bool warm = i % 2 == 0;
    p.Fill(Shape::Circle(at, 11), Color{1, 0.95f, 0.6f, 0.5f}, 4);
    p.Fill(Shape::Circle(at, 7), warm ? Hex(0xFFF3B0) : Hex(0xFFFFFF));
  }

  // The hub.
  p.Fill(Shape::Circle(c + Vec2{0, 4}, 40), Color{0, 0, 0, 0.3f}, 4);
  p.Fill(Shape::Circle(c, 40), Hex(0x7A4A06));
  p.Fill(Shape::Circle(c, 35), Paint::Vertical(c.y - 35, Hex(0xFFE070), c.y + 35, Hex(0xF09A0E)));
  p.Fill(Shape::Ellipse(c + Vec2{-9, -14}, {16, 9}), Color{1, 1, 1, 0.6f}, 3);
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawWheelPointer(std::string name) {
  const int w = 96, h = 256;
  Painter p(w, h);
  // The hub sits at kWheelPointerPivot: a quarter of the height up from
  // the bottom.
  Vec2 hub{w * 0.5f, h * (1 - kWheelPointerPivot.y)};
  Shape needle = Shape::Polygon({{48, 22}, {66, hub.y - 8}, {30, hub.y - 8}}).Grown(6);
  Shape all = needle.Union(Shape::Circle(hub, 30));
  p.Fill(all.Moved({0, 5}), Color{0.05f, 0.05f, 0.15f, 0.35f}, 4);
  p.Fill(all.Grown(5), Hex(0xFFFFFF));
  p.Fill(needle, Paint::Vertical(16, Hex(0xFF7A6E), hub.y, Hex(0xD7263D)));
  // Light down the left of the needle.
  p.Fill(needle.Intersect(Shape::Polygon({{48, 24}, {48, hub.y - 10}, {36, hub.y - 10}})).Grown(-1),
         Color{1, 1, 1, 0.35f}, 1);
  p.Fill(Shape::Circle(hub, 30), Hex(0x7A4A06));
  p.Fill(Shape::Circle(hub, 25),
         Paint::Vertical(hub.y - 25, Hex(0xFFE070), hub.y + 25, Hex(0xF09A0E)));
  p.Fill(Shape::Ellipse(hub + Vec2{-7, -10}, {10, 6}), Color{1, 1, 1, 0.65f}, 2);
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
