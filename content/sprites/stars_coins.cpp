// The rewards and the locks: gold stars with a highlight, the empty star,
// the coin, the padlock and its badge.
#include "content/sprites/sprite_paint.h"

namespace content::sprites {

engine::SpritePtr DrawStar(bool earned, std::string name) {
  Painter p(128, 128);
  Vec2 c{64, 68};
  Shape star = Shape::Star(c, 58, 28, 5, 9);
  Color outline = earned ? Hex(0xB4560A) : Hex(0x56627A);
  Color top = earned ? Hex(0xFFF07A) : Hex(0xD5DCE6);
  Color bottom = earned ? Hex(0xFFAA12) : Hex(0x939FB2);
  Color facet = earned ? Hex(0xFFC93A) : Hex(0xAEB8C8);

  p.Fill(star.Moved({0, 5}), Color{0.05f, 0.05f, 0.15f, 0.3f}, 3.5f);
  p.Fill(star, outline);
  Shape face = star.Grown(-6);
  p.Fill(face, Paint::Vertical(14, top, 118, bottom));
  // A smaller inner star a shade darker: the faceted, embossed look of a
  // medal rather than a flat sticker.
  p.Fill(Shape::Star(c + Vec2{0, 3}, 30, 15, 5, 4), Paint::Vertical(40, facet, 96, bottom), 1);
  if (earned) {
    // The shine: a bright streak on the upper left arm and a sparkle.
    p.Fill(face.Intersect(Shape::Ellipse({50, 48}, {20, 11})), Color{1, 1, 1, 0.7f}, 2.5f);
    p.Fill(Shape::Circle({50, 47}, 3.5f), Color{1, 1, 1, 0.9f}, 1.2f);
  } else {
    p.Fill(face.Intersect(Shape::Ellipse({50, 48}, {20, 11})), Color{1, 1, 1, 0.3f}, 2.5f);
  }
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawCoin(std::string name) {
  Painter p(128, 128);
  Vec2 c{64, 62};
  p.Fill(Shape::Circle(c + Vec2{0, 6}, 56), Color{0.05f, 0.05f, 0.15f, 0.3f}, 3.5f);
  // The edge of the coin shows below its face.
  p.Fill(Shape::Circle(c + Vec2{0, 4}, 56), Hex(0x9A5206));
  p.Fill(Shape::Circle(c + Vec2{0, 4}, 51), Hex(0xD98A0B));
  p.Fill(Shape::Circle(c, 56), Hex(0x9A5206));
  p.Fill(Shape::Circle(c, 51), Paint::Vertical(12, Hex(0xFFE070), 112, Hex(0xF3A415)));
  // The raised rim and the sunken field inside it.
  p.Fill(Shape::Ring(c, 38, 41), Hex(0xC87A08, 0.9f));
  p.Fill(Shape::Circle(c, 38), Paint::Vertical(26, Hex(0xFFC93A), 100, Hex(0xFFE27A)));
  // An embossed star: a dark lower-right edge and a light upper-left one.
  Shape star = Shape::Star(c, 25, 11, 5, 3);
  p.Fill(star.Moved({1.5f, 2}), Hex(0xB86A06, 0.8f), 0.8f);
  p.Fill(star.Moved({-1, -1}), Hex(0xFFF4C0, 0.9f), 0.8f);
  p.Fill(star, Paint::Vertical(38, Hex(0xFFD24D), 86, Hex(0xF5A918)));
  // The shine across the upper left of the face.
  Shape shine = Shape::Circle(c, 47).Intersect(Shape::Ellipse({44, 34}, {26, 13}));
  p.Fill(shine, Color{1, 1, 1, 0.6f}, 3);
  p.Fill(Shape::Circle({38, 30}, 4), Color{1, 1, 1, 0.95f}, 1);
  return Finish(p, std::move(name));
}

void PaintLock(Painter& p, Vec2 c, float size) {
  float k = size / 100;  // drawn on a 100-unit design
  auto at = [&](float x, float y) { return c + Vec2{x * k, y * k}; };
  // The shackle: a thick arch whose legs go into the body.
  Shape arch = Shape::Ring(at(0, -12), 17 * k, 29 * k)
                   .Intersect(Above(at(0, -12).y, at(-30, -42), at(30, 0)));
  Shape legs = Shape::RoundedRect(at(-29, -14), at(-17, 8), 2 * k)
                   .Union(Shape::RoundedRect(at(17, -14), at(29, 8), 2 * k));
  Shape shackle = arch.Union(legs);
  Shape body = Shape::RoundedRect(at(-40, 0), at(40, 50), 12 * k);

  p.Fill(body.Union(shackle).Moved({0, 4 * k}), Color{0.05f, 0.05f, 0.15f, 0.35f}, 3 * k);
  p.Fill(shackle.Grown(4 * k), Hex(0x3A4152));
  p.Fill(shackle, Paint::Vertical(at(0, -42).y, Hex(0xEEF2F7), at(0, 8).y, Hex(0x8C97A8)));
  p.Fill(Shape::Capsule(at(-23, -10), at(-23, 4), 2 * k), Color{1, 1, 1, 0.5f});
  p.Fill(body.Grown(4 * k), Hex(0x7A4A06));
  p.Fill(body, Paint::Vertical(at(0, 0).y, Hex(0xFFD85A), at(0, 50).y, Hex(0xF09A0E)));
  p.Fill(body.Intersect(Above(at(0, 16).y, at(-40, 0), at(40, 50))).Grown(-3 * k),
         Color{1, 1, 1, 0.28f});
  // The keyhole.
  Shape hole = Shape::Circle(at(0, 20), 7 * k)
                   .Union(Shape::Polygon({at(-4, 22), at(4, 22), at(6, 38), at(-6, 38)}));
  p.Fill(hole, Hex(0x4A2A04));
}

engine::SpritePtr DrawLock(std::string name) {
  Painter p(128, 128);
  PaintLock(p, {64, 60}, 110);
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawLockBadge(std::string name) {
  Painter p(128, 128);
  Vec2 c{64, 62};
  p.Fill(Shape::Circle(c + Vec2{0, 5}, 56), Color{0.05f, 0.05f, 0.15f, 0.35f}, 4);
  p.Fill(Shape::Circle(c, 56), Hex(0xFFFFFF));
  p.Fill(Shape::Circle(c, 50), Paint::Vertical(12, Hex(0x4A5384), 112, Hex(0x232846)));
  p.Fill(Shape::Circle(c, 50).Intersect(Above(52, {0, 0}, {128, 128})).Grown(-4),
         Color{1, 1, 1, 0.1f});
  PaintLock(p, c + Vec2{0, 6}, 70);
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
