// What the end-of-level screens add to the interface: the glint that a star
// bursts into, the sunburst that turns behind the stars, and the ribbon
// banner that carries a screen's title.
#include "content/sprites/sprite_paint.h"

namespace content::sprites {

engine::SpritePtr DrawSparkle(std::string name) {
  Painter p(64, 64);
  Vec2 c{32, 32};
  // A soft warm glow, then a four-pointed glint with a white-hot core: it
  // reads as a sparkle at 12 pixels and at 48.
  p.Fill(Shape::Circle(c, 22), Paint::Radial(c, 22, Hex(0xFFE9A0, 0.55f), Hex(0xFFC040, 0)), 6);
  Shape glint = Shape::Star(c, 30, 6, 4, 1.5f);
  p.Fill(glint, Paint::Radial(c, 30, Hex(0xFFFFFF), Hex(0xFFD75A)));
  p.Fill(Shape::Star(c, 16, 4, 4, 1).Moved({0, 0}), Hex(0xFFFFFF, 0.9f), 1);
  p.Fill(Shape::Circle(c, 5), Hex(0xFFFFFF), 1.5f);
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawSunburst(std::string name) {
  Painter p(256, 256);
  Vec2 c{128, 128};
  // Twelve wedges of warm light fading towards the rim, over a round glow.
  p.Fill(Shape::Circle(c, 120), Paint::Radial(c, 120, Hex(0xFFF4C2, 0.75f), Hex(0xFFD060, 0)), 8);
  Paint rays = Paint::Radial(c, 126, Hex(0xFFFBE0, 0.85f), Hex(0xFFE08A, 0));
  for (int i = 0; i < 12; ++i) {
    float from = i * 30.0f - 6.5f;
    p.Fill(Shape::Sector(c, 126, from, from + 13), rays, 2.5f);
  }
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawRibbon(Hue hue, std::string name) {
  // 9-sliced like the buttons: the folded tails keep their shape, the band
  // stretches to the title's width.
  constexpr float kW = 192, kH = 104;
  Painter p(static_cast<int>(kW), static_cast<int>(kH));
  HueColors col = ColorsOf(hue);
  Color shadow{0.05f, 0.05f, 0.15f, 0.3f};
  Color outline = col.outline;
  // The tails behind the band, a shade darker, notched like a real ribbon.
  Shape leftTail = Shape::Polygon({{4, 30}, {44, 30}, {44, 86}, {4, 86}, {18, 58}});
  Shape rightTail =
      Shape::Polygon({{kW - 4, 30}, {kW - 44, 30}, {kW - 44, 86}, {kW - 4, 86}, {kW - 18, 58}});
  Shape tails = leftTail.Union(rightTail);
  p.Fill(tails.Moved({0, 5}), shadow, 3);
  p.Fill(tails.Grown(3), outline);
  p.Fill(tails, Paint::Vertical(30, col.side, 86, col.outline));
  // The folds where the band turns under: small dark triangles.
  p.Fill(Shape::Polygon({{30, 74}, {44, 74}, {44, 88}}), outline);
  p.Fill(Shape::Polygon({{kW - 30, 74}, {kW - 44, 74}, {kW - 44, 88}}), outline);
  // The band in front.
  Shape band = Shape::RoundedRect({26, 10}, {kW - 26, 76}, 10);
  p.Fill(band.Moved({0, 5}), shadow, 3);
  p.Fill(band.Grown(3), outline);
  p.Fill(band, Paint::Vertical(10, col.light, 76, col.base));
  p.Fill(band.Intersect(Above(30, {0, 0}, {kW, kH})).Grown(-4), Color{1, 1, 1, 0.22f}, 1.5f);
  p.Fill(Shape::RoundedRect({34, 66}, {kW - 34, 72}, 3), Color{0, 0, 0, 0.12f}, 1);
  return Finish(p, std::move(name), {.left = 60, .bottom = 30, .right = 60, .top = 30}, 2);
}

}  // namespace content::sprites

namespace content::sprites {

engine::SpritePtr DrawBall(std::string name) {
  // The sling's stone ball, lit from the upper left like every sprite.
  Painter p(128, 128);
  Vec2 c{64, 62};
  p.Fill(Shape::Ellipse(c + Vec2{0, 52}, {40, 9}), Color{0.05f, 0.05f, 0.15f, 0.3f}, 5);
  p.Fill(Shape::Circle(c, 52), Hex(0x5E5546));
  p.Fill(Shape::Circle(c, 48), Paint::Radial(c + Vec2{-16, -18}, 76, Hex(0xF4EFE4), Hex(0x8F8672)));
  p.Fill(Shape::Ellipse(c + Vec2{-17, -20}, {15, 10}), Color{1, 1, 1, 0.75f}, 4);
  p.Fill(Shape::Circle(c + Vec2{-21, -23}, 4), Color{1, 1, 1, 0.95f}, 1);
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawRow(std::string name) {
  // A sunken well for a figure, drawn light and neutral so that an Image's
  // colour tints it (tan on a cream panel, gold for a total).
  constexpr int kW = 96, kH = 64;
  Painter p(kW, kH);
  Shape well = Shape::RoundedRect({3, 3}, {kW - 3.0f, kH - 3.0f}, 22);
  p.Fill(well.Moved({0, 2}), Color{1, 1, 1, 0.7f}, 0.8f);  // a light lower lip
  p.Fill(well, Hex(0xE6E1D8));
  // The inner shadow along the top edge.
  p.Fill(well.Minus(well.Moved({0, 6})), Color{0, 0, 0, 0.18f}, 2);
  return Finish(p, std::move(name), {.left = 28, .bottom = 28, .right = 28, .top = 28}, 2);
}

}  // namespace content::sprites
