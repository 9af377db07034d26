// Buttons, panels, bars and badges: the chunky rounded pieces of every
// screen.
#include "content/sprites/sprite_paint.h"

namespace content::sprites {

namespace {

// Both states of a button share one size and one set of borders, so a
// pressed sprite swaps in without moving anything.
constexpr int kButtonW = 128, kButtonH = 140;
constexpr engine::SpriteBorder kButtonBorder{.left = 40, .bottom = 60, .right = 40, .top = 48};

constexpr int kPanelW = 192, kPanelH = 200;
constexpr engine::SpriteBorder kPanelBorder{.left = 56, .bottom = 66, .right = 56, .top = 60};

constexpr int kBarW = 96, kBarH = 48;
constexpr engine::SpriteBorder kBarBorder{.left = 24, .bottom = 22, .right = 24, .top = 22};

}  // namespace

engine::SpritePtr DrawButton(Hue hue, bool pressed, std::string name) {
  Painter p(kButtonW, kButtonH);
  Chunky style = ChunkyOf(hue);
  // Pressed, the face goes down onto its side: less side shows, the shadow
  // tightens.
  float down = pressed ? 9 : 0;
  style.lip = pressed ? 3 : 12;
  style.shadowDrop = pressed ? 2 : 5;
  DrawChunky(p, Shape::RoundedRect({6, 6 + down}, {122, 114 + down}, 32), style);
  return Finish(p, std::move(name), kButtonBorder, 2);
}

engine::SpritePtr DrawRoundButton(Hue hue, bool pressed, std::string name) {
  Painter p(128, 136);
  Chunky style = ChunkyOf(hue);
  float down = pressed ? 8 : 0;
  style.lip = pressed ? 2 : 10;
  style.shadowDrop = pressed ? 2 : 5;
  DrawChunky(p, Shape::Circle({64, 58 + down}, 54), style);
  return Finish(p, std::move(name), {}, 1);
}

engine::SpritePtr DrawPanel(PanelStyle panel, std::string name) {
  Painter p(kPanelW, kPanelH);
  Shape face = Shape::RoundedRect({8, 8}, {184, 180}, 44);
  Chunky style{
      .lip = 8, .shadowDrop = 6, .shadowSoft = 6, .shadowAlpha = 0.32f, .gloss = 0, .bevel = 0.55f};
  style.outlineWidth = 6;
  Color frame{1, 1, 1, 0.45f};
  switch (panel) {
    case PanelStyle::Cream:
      style.top = Hex(0xFFF9EC), style.bottom = Hex(0xF7E3BE), style.side = Hex(0xD9AE72);
      style.outline = Hex(0x8A5A2B);
      frame = Hex(0xE9CB98, 0.9f);
      break;
    case PanelStyle::Sky:
      style.top = Hex(0x7ECDFF), style.bottom = Hex(0x3F93E4), style.side = Hex(0x2A67B0);
      style.outline = Hex(0x173C72);
      break;
    case PanelStyle::Night:
      style.top = Hex(0x434B7E), style.bottom = Hex(0x272C50), style.side = Hex(0x1A1E3A);
      style.outline = Hex(0x0D0F22);
      frame = Color{1, 1, 1, 0.14f};
      break;
    case PanelStyle::Strip:
      // The in-game strip sits over the level: see-through, no side.
      style.top = Hex(0x1B2140, 0.62f), style.bottom = Hex(0x10142A, 0.62f),
      style.side = Color{0, 0, 0, 0};
      style.outline = Color{1, 1, 1, 0.22f};
      style.lip = 0, style.shadowAlpha = 0.18f, style.bevel = 0.12f, style.outlineWidth = 3;
      frame = Color{0, 0, 0, 0};
      break;
  }
  DrawChunky(p, face, style);
  // A thin inner frame gives the panel the look of a card set in a tray.
  Shape inner = face.Grown(-style.outlineWidth - 9);
  if (frame.a > 0) p.Fill(inner.Minus(inner.Grown(-3)), frame);
  return Finish(p, std::move(name), kPanelBorder, 2);
}

engine::SpritePtr DrawBarTrack(std::string name) {
  Painter p(kBarW, kBarH);
  Shape track = Shape::RoundedRect({4, 4}, {92, 44}, 16);
  p.Fill(track.Moved({0, 1.5f}), Color{1, 1, 1, 0.35f},
         0.8f);  // a light lower lip: it reads as sunken
  p.Fill(track, Hex(0x1B2440, 0.78f));
  // The inner shadow along the top edge.
  p.Fill(track.Minus(track.Moved({0, 5})), Color{0, 0, 0, 0.35f}, 1.5f);
  return Finish(p, std::move(name), kBarBorder, 2);
}

engine::SpritePtr DrawBarFill(Hue hue, std::string name) {
  Painter p(kBarW, kBarH);
  HueColors c = ColorsOf(hue);
  Shape fill = Shape::RoundedRect({7, 7}, {89, 41}, 13);
  p.Fill(fill, c.side);
  Shape face = fill.Grown(-2);
  p.Fill(face, Paint::Vertical(9, c.light, 39, c.base));
  p.Fill(face.Grown(-3).Intersect(Above(22, {0, 0}, {96, 48})),
         Paint::Vertical(10, Color{1, 1, 1, 0.55f}, 22, Color{1, 1, 1, 0.1f}));
  return Finish(p, std::move(name), kBarBorder, 2);
}

engine::SpritePtr DrawBadge(Hue hue, std::string name) {
  Painter p(96, 96);
  Chunky style = ChunkyOf(hue);
  style.outline = Hex(0xFFFFFF);
  style.outlineWidth = 6;
  style.lip = 0;
  style.shadowDrop = 4;
  DrawChunky(p, Shape::Circle({48, 45}, 40), style);
  return Finish(p, std::move(name));
}

}  // namespace content::sprites
