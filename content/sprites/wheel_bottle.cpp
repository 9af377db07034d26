// The lucky wheel's pointer: a green glass bottle lying on the board, neck
// up, spun about its belly as in spin-the-bottle.
#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

constexpr int kWidth = 128, kHeight = 400;

// The silhouette: lip, neck, shoulders and body, in bitmap pixels (y down).
Shape BottleShape() {
  Shape lip = Shape::RoundedRect({40, 14}, {88, 38}, 9);
  Shape neck = Shape::RoundedRect({46, 26}, {82, 130}, 12);
  Shape shoulders = Shape::Polygon({{20, 196}, {108, 196}, {84, 118}, {44, 118}}).Grown(6);
  Shape body = Shape::RoundedRect({18, 170}, {110, 388}, 42);
  return lip.Union(neck).Union(shoulders).Union(body);
}

}  // namespace

engine::SpritePtr DrawWheelBottle(std::string name) {
  Painter p(kWidth, kHeight);
  Shape bottle = BottleShape();
  float top = 14, bottom = 388;

  p.Fill(bottle.Moved({0, 7}), Color{0.05f, 0.05f, 0.15f, 0.4f}, 5);
  p.Fill(bottle.Grown(4), Hex(0xFFFFFF));
  p.Fill(bottle, Hex(0x0C4A2C));
  Shape glass = bottle.Grown(-5);
  p.Fill(glass, Paint::Vertical(top, Hex(0x58D98A), bottom, Hex(0x1F9150)));
  // The far wall seen through the glass: darker down the right side.
  p.Fill(glass.Intersect(Shape::RoundedRect({74, 0}, {128, 400}, 0)), Color{0, 0.18f, 0.08f, 0.3f},
         10);

  // A paper label round the belly with a red band and a white star.
  Shape label = glass.Intersect(Shape::RoundedRect({0, 236}, {128, 316}, 0));
  p.Fill(label, Paint::Vertical(236, Hex(0xFFF6DA), 316, Hex(0xF2DDA8)));
  p.Fill(glass.Intersect(Shape::RoundedRect({0, 258}, {128, 294}, 0)), Hex(0xE8453C));
  p.Fill(Shape::Star({64, 276}, 13, 6, 5, 1.5f), Hex(0xFFFFFF));
  p.Fill(label.Intersect(Shape::RoundedRect({0, 236}, {128, 241}, 0)), Color{0, 0, 0, 0.12f});

  // Glass reads as glass by its shine: a long streak down the left of the
  // body and neck, and a bright spot on the shoulder.
  p.Fill(Shape::Capsule({36, 196}, {36, 360}, 7), Color{1, 1, 1, 0.55f}, 3);
  p.Fill(Shape::Capsule({56, 44}, {56, 118}, 4), Color{1, 1, 1, 0.55f}, 2);
  p.Fill(Shape::Circle({44, 176}, 6), Color{1, 1, 1, 0.9f}, 2);
  // The lip's rim catches the light too.
  p.Fill(Shape::RoundedRect({46, 18}, {82, 26}, 4), Color{1, 1, 1, 0.45f}, 1);
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
