// The menus' own pictures: a small painted view of each theme's scenery for
// the theme tiles (noon garden, dusk yard, night), and the app icons of the
// maker's two sibling games.
#include <cmath>

#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

// Tiles are shown about 300 x 200 reference pixels; smooth gradients and
// soft shapes stretch well, so the bitmap is drawn at that size.
constexpr int kPictureW = 300, kPictureH = 200;

// A glass bottle standing on `base`, `h` pixels tall: the hero of every
// level, so of every tile too.
void PaintBottle(Painter& p, Vec2 base, float h, Color dark, Color top, Color bottom) {
  float w = h * 0.36f;
  Shape body =
      Shape::RoundedRect({base.x - w / 2, base.y - h * 0.62f}, {base.x + w / 2, base.y}, w * 0.3f)
          .Union(Shape::RoundedRect({base.x - w * 0.17f, base.y - h},
                                    {base.x + w * 0.17f, base.y - h * 0.5f}, w * 0.1f));
  p.Fill(Shape::Ellipse({base.x + 3, base.y + 1}, {w * 0.75f, 4}), Color{0, 0, 0, 0.28f}, 2.5f);
  p.Fill(body, dark);
  Shape glass = body.Grown(-2.5f);
  p.Fill(glass, Paint::Vertical(base.y - h, top, base.y, bottom));
  p.Fill(glass.Intersect(Shape::RoundedRect({base.x - w * 0.34f, base.y - h * 0.56f},
                                            {base.x - w * 0.14f, base.y - h * 0.08f}, 3)),
         Color{1, 1, 1, 0.55f}, 1);
}

// A wooden table the pieces stand on.
void PaintTable(Painter& p, Vec2 topLeft, Vec2 size, Color wood, Color edge) {
  Vec2 br = topLeft + size;
  p.Fill(Shape::RoundedRect({topLeft.x + 10, topLeft.y + 6}, {topLeft.x + 18, br.y + 26}, 2), edge);
  p.Fill(Shape::RoundedRect({br.x - 18, topLeft.y + 6}, {br.x - 10, br.y + 26}, 2), edge);
  p.Fill(Shape::RoundedRect(topLeft, br, 3), edge);
  p.Fill(Shape::RoundedRect(topLeft + Vec2{1.5f, 1.5f}, br - Vec2{1.5f, 3}, 2), wood);
}

void PaintGarden(Painter& p) {
  const float w = kPictureW, h = kPictureH;
  Shape all = Shape::RoundedRect({-2, -2}, {w + 2, h + 2}, 0);
  p.Fill(all, Paint::Vertical(0, Hex(0x58B2EE), h * 0.7f, Hex(0xD2F0FB)));
  p.Fill(all,
         Paint::Radial({w * 0.82f, h * 0.16f}, h * 0.5f, Hex(0xFFF8D8, 0.8f), Hex(0xFFF8D8, 0)));
  p.Fill(Shape::Circle({w * 0.82f, h * 0.16f}, 14), Hex(0xFFFBE6));
  p.Fill(Cloud({w * 0.1f, h * 0.2f}, 1.1f), Color{1, 1, 1, 0.9f}, 2);
  p.Fill(Cloud({w * 0.5f, h * 0.12f}, 0.7f), Color{1, 1, 1, 0.75f}, 2);
  p.Fill(Hill(w * 0.25f, h * 0.5f, w * 0.5f, h * 1.3f)
             .Union(Hill(w * 0.9f, h * 0.46f, w * 0.45f, h * 1.3f)),
         Paint::Vertical(h * 0.46f, Hex(0x9ED18C), h, Hex(0x83BB74)), 1.5f);
  // A row of round trees on the far hill.
  for (int i = 0; i < 5; ++i) {
    Vec2 c{w * (0.56f + 0.08f * i), h * (0.53f - 0.015f * (i % 2))};
    p.Fill(Shape::RoundedRect(c + Vec2{-1.5f, 0}, c + Vec2{1.5f, 12}, 1), Hex(0x6B4A2A));
    p.Fill(Shape::Circle(c, 9 - (i % 2) * 2.0f), Hex(0x4E9A3C));
  }
  p.Fill(Hill(w * 0.5f, h * 0.66f, w * 0.7f, h * 1.5f),
         Paint::Vertical(h * 0.66f, Hex(0x72BE4E), h, Hex(0x4E9A34)));
  // A white picket fence across the meadow.
  for (int i = 0; i < 9; ++i) {
    float x = w * 0.03f + i * 15.0f;
    p.Fill(Shape::Polygon({{x, h * 0.74f},
                           {x + 4, h * 0.7f},
                           {x + 8, h * 0.74f},
                           {x + 8, h * 0.86f},
                           {x, h * 0.86f}}),
           Hex(0xFFFFFF, 0.95f));
  }
  p.Fill(Shape::RoundedRect({w * 0.02f, h * 0.76f}, {w * 0.45f, h * 0.79f}, 1), Hex(0xF2F2F2));
  PaintTable(p, {w * 0.5f, h * 0.72f}, {120, 10}, Hex(0xC98A4E), Hex(0x6E4422));
  PaintBottle(p, {w * 0.6f, h * 0.72f}, 46, Hex(0x1F6B3A), Hex(0x8FEAA6), Hex(0x2E9B55));
  PaintBottle(p, {w * 0.7f, h * 0.72f}, 38, Hex(0x7A4206), Hex(0xFFD27A), Hex(0xD98A1B));
  PaintBottle(p, {w * 0.8f, h * 0.72f}, 44, Hex(0x174C8A), Hex(0x9ED8FF), Hex(0x3D8FE0));
}

void PaintDusk(Painter& p) {
  const float w = kPictureW, h = kPictureH;
  Shape all = Shape::RoundedRect({-2, -2}, {w + 2, h + 2}, 0);
  p.Fill(all, Paint::Vertical(0, Hex(0x46559A), h * 0.62f, Hex(0xF7A85E)));
  // The low sun sits on the horizon and warms the air round it.
  Vec2 sun{w * 0.26f, h * 0.56f};
  p.Fill(all, Paint::Radial(sun, h * 0.6f, Hex(0xFFD08A, 0.75f), Hex(0xFFD08A, 0)));
  p.Fill(Shape::Circle(sun, 20), Hex(0xFFE7B0));
  p.Fill(Shape::RoundedRect({w * 0.55f, h * 0.2f}, {w * 0.8f, h * 0.23f}, 2), Hex(0xFFC7A0, 0.6f),
         2);
  p.Fill(Shape::RoundedRect({w * 0.62f, h * 0.28f}, {w * 0.95f, h * 0.3f}, 2), Hex(0xFFC7A0, 0.45f),
         2);
  // Mesas far off, then the dusty yard.
  p.Fill(Shape::Polygon({{w * 0.5f, h * 0.62f},
                         {w * 0.58f, h * 0.44f},
                         {w * 0.72f, h * 0.44f},
                         {w * 0.78f, h * 0.62f}}),
         Hex(0xB0674A), 1);
  p.Fill(Shape::Polygon({{w * 0.74f, h * 0.62f},
                         {w * 0.8f, h * 0.5f},
                         {w * 0.94f, h * 0.5f},
                         {w * 1.02f, h * 0.62f}}),
         Hex(0x9A5A44), 1);
  p.Fill(Shape::RoundedRect({-2, h * 0.6f}, {w + 2, h + 2}, 0),
         Paint::Vertical(h * 0.6f, Hex(0xD9955A), h, Hex(0xB87040)));
  // Long shadows of fence posts, the mark of a low sun.
  for (int i = 0; i < 6; ++i) {
    float x = w * 0.08f + i * 22.0f;
    p.Fill(Shape::Polygon(
               {{x, h * 0.8f}, {x + 6, h * 0.8f}, {x + 40, h * 0.86f}, {x + 32, h * 0.86f}}),
           Color{0.35f, 0.15f, 0.1f, 0.3f}, 1.5f);
    p.Fill(Shape::RoundedRect({x, h * 0.66f}, {x + 6, h * 0.8f}, 1.5f), Hex(0x6B3A22));
  }
  p.Fill(Shape::RoundedRect({w * 0.06f, h * 0.69f}, {w * 0.5f, h * 0.715f}, 1), Hex(0x7A4428));
  // Crates stacked as the pieces' stand.
  p.Fill(Shape::RoundedRect({w * 0.56f, h * 0.68f}, {w * 0.9f, h * 0.86f}, 3), Hex(0x5A3018));
  p.Fill(Shape::RoundedRect({w * 0.565f, h * 0.69f}, {w * 0.895f, h * 0.85f}, 2),
         Paint::Vertical(h * 0.69f, Hex(0xC98A4E), h * 0.85f, Hex(0x9A6234)));
  p.Fill(Shape::Capsule({w * 0.57f, h * 0.7f}, {w * 0.89f, h * 0.84f}, 1.5f), Hex(0x6E4022, 0.8f));
  PaintBottle(p, {w * 0.64f, h * 0.68f}, 42, Hex(0x7A4206), Hex(0xFFD27A), Hex(0xD98A1B));
  PaintBottle(p, {w * 0.74f, h * 0.68f}, 48, Hex(0x1F6B5A), Hex(0x9AF0DA), Hex(0x2EA58A));
  PaintBottle(p, {w * 0.83f, h * 0.68f}, 36, Hex(0x6B1A2A), Hex(0xFF9AA8), Hex(0xD0405A));
}

void PaintNight(Painter& p) {
  const float w = kPictureW, h = kPictureH;
  Shape all = Shape::RoundedRect({-2, -2}, {w + 2, h + 2}, 0);
  p.Fill(all, Paint::Vertical(0, Hex(0x0B1433), h * 0.7f, Hex(0x2A3D78)));
  // Stars, placed by a fixed little sequence: the same sky every time.
  for (int i = 0; i < 26; ++i) {
    float x = std::fmod(37.0f * i + 11, w), y = std::fmod(23.0f * i * i + 7, h * 0.5f);
    p.Fill(Shape::Circle({x, y}, i % 5 == 0 ? 1.6f : 1.0f), Color{1, 1, 1, i % 3 ? 0.6f : 0.95f},
           0.6f);
  }
  Vec2 moon{w * 0.8f, h * 0.2f};
  p.Fill(Shape::Circle(moon, 34), Hex(0xC8D4FF, 0.18f), 10);
  p.Fill(Shape::Circle(moon, 16).Minus(Shape::Circle(moon + Vec2{7, -5}, 13)), Hex(0xF3F0DA));
  // Rooftops of a sleeping town with warm windows.
  p.Fill(Shape::Polygon({{-2, h * 0.66f},
                         {-2, h * 0.5f},
                         {w * 0.1f, h * 0.42f},
                         {w * 0.2f, h * 0.5f},
                         {w * 0.2f, h * 0.58f},
                         {w * 0.3f, h * 0.52f},
                         {w * 0.42f, h * 0.58f},
                         {w * 0.42f, h * 0.66f}}),
         Hex(0x1A2550));
  for (Vec2 win :
       {Vec2{w * 0.07f, h * 0.53f}, Vec2{w * 0.13f, h * 0.56f}, Vec2{w * 0.33f, h * 0.6f}}) {
    p.Fill(Shape::RoundedRect(win, win + Vec2{7, 8}, 1), Hex(0xFFC15A, 0.35f), 4);
    p.Fill(Shape::RoundedRect(win, win + Vec2{7, 8}, 1), Hex(0xFFD27A));
  }
  p.Fill(Shape::RoundedRect({-2, h * 0.64f}, {w + 2, h + 2}, 0),
         Paint::Vertical(h * 0.64f, Hex(0x26386A), h, Hex(0x151E40)));
  // A street lamp throws a warm pool of light over the pieces' table.
  Vec2 lamp{w * 0.5f, h * 0.36f};
  p.Fill(Shape::Ellipse({w * 0.66f, h * 0.74f}, {90, 24}), Hex(0xFFC870, 0.28f), 14);
  p.Fill(Shape::RoundedRect({lamp.x - 2, lamp.y}, {lamp.x + 2, h * 0.78f}, 1.5f), Hex(0x0E1328));
  p.Fill(Shape::Circle(lamp, 18), Hex(0xFFD27A, 0.35f), 8);
  p.Fill(Shape::Circle(lamp, 6), Hex(0xFFF1C8));
  PaintTable(p, {w * 0.55f, h * 0.72f}, {110, 10}, Hex(0x6A5A7A), Hex(0x2A2244));
  PaintBottle(p, {w * 0.63f, h * 0.72f}, 44, Hex(0x174C8A), Hex(0xA8E0FF), Hex(0x3D8FE0));
  PaintBottle(p, {w * 0.73f, h * 0.72f}, 38, Hex(0x7A4206), Hex(0xFFE09A), Hex(0xE0A030));
  PaintBottle(p, {w * 0.82f, h * 0.72f}, 46, Hex(0x5A1F76), Hex(0xE2B0FF), Hex(0x9A5AD8));
}

// An app icon: a rounded square in the game's chunky style with a picture.
void PaintAppIcon(Painter& p, Hue hue) {
  Chunky style = ChunkyOf(hue);
  style.lip = 8;
  DrawChunky(p, Shape::RoundedRect({8, 6}, {120, 112}, 28), style);
}

}  // namespace

engine::SpritePtr DrawThemePicture(int theme, std::string name) {
  Painter p(kPictureW, kPictureH);
  switch (theme) {
    case 1:
      PaintDusk(p);
      break;
    case 2:
      PaintNight(p);
      break;
    default:
      PaintGarden(p);
      break;
  }
  // Rounded corners, as every card of the interface has.
  const float w = kPictureW, h = kPictureH;
  Shape outside =
      Shape::RoundedRect({-4, -4}, {w + 4, h + 4}, 0).Minus(Shape::RoundedRect({0, 0}, {w, h}, 16));
  p.Erase(outside);
  return Finish(p, std::move(name));
}

engine::SpritePtr DrawGameIcon(SiblingGame game, std::string name) {
  Painter p(128, 128);
  if (game == SiblingGame::Plovane) {
    PaintAppIcon(p, Hue::Blue);
    // A paper plane climbing away.
    Shape wing = Shape::Polygon({{28, 66}, {100, 30}, {60, 88}});
    Shape fold = Shape::Polygon({{60, 88}, {100, 30}, {66, 70}});
    p.Fill(wing.Union(fold).Moved({0, 4}), Color{0.05f, 0.05f, 0.15f, 0.3f}, 3);
    p.Fill(wing, Hex(0xFFFFFF));
    p.Fill(fold, Hex(0xCFE3F7));
    p.Fill(Shape::Polygon({{52, 72}, {100, 30}, {58, 80}}), Hex(0x9DBEE0));
  } else {
    PaintAppIcon(p, Hue::Red);
    // A drum with crossed sticks.
    Vec2 c{64, 66};
    p.Fill(Shape::RoundedRect({34, 54}, {94, 92}, 10).Moved({0, 4}),
           Color{0.05f, 0.05f, 0.15f, 0.3f}, 3);
    p.Fill(Shape::RoundedRect({34, 54}, {94, 92}, 10), Hex(0xFFE070));
    p.Fill(Shape::RoundedRect({36, 64}, {92, 88}, 8), Hex(0xF3A415));
    for (int i = 0; i < 4; ++i)
      p.Fill(Shape::Capsule({42.0f + i * 15, 64}, {48.0f + i * 15, 88}, 1.8f), Hex(0xFFFFFF, 0.8f));
    p.Fill(Shape::Ellipse(c + Vec2{0, -10}, {30, 9}), Hex(0xFFFFFF));
    p.Fill(Shape::Capsule({38, 28}, {70, 54}, 4), Hex(0x8A5A2B));
    p.Fill(Shape::Capsule({90, 28}, {58, 54}, 4), Hex(0x8A5A2B));
    p.Fill(Shape::Circle({38, 28}, 7), Hex(0xFFFFFF));
    p.Fill(Shape::Circle({90, 28}, 7), Hex(0xFFFFFF));
  }
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
