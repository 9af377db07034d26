/*
 * Supplies the colours, simple shapes and layered painting that the sprite drawings share. A hue
 * becomes four colours, then a style, which DrawChunky paints as a stack of fills; DrawPictogram
 * does the same for white glyphs, and Finish turns the painter's bitmap into a sprite. The fills
 * build up from back to front, so their order matters: each layer leaves the rim of the one
 * beneath showing.
 */
#include "content/sprites/sprite_paint.h"

#include <algorithm>
#include <utility>

namespace content::sprites {

HueColors ColorsOf(Hue hue) {
  switch (hue) {
    case Hue::Green:
      return {Hex(0x9BEA6A), Hex(0x4FC23A), Hex(0x2F8E25), Hex(0x1D5A18)};
    case Hue::Blue:
      return {Hex(0x86D3FF), Hex(0x3D9BF0), Hex(0x2465B8), Hex(0x163F78)};
    case Hue::Orange:
      return {Hex(0xFFC867), Hex(0xFF9422), Hex(0xCF620C), Hex(0x7A3606)};
    case Hue::Red:
      return {Hex(0xFF8A80), Hex(0xF0474A), Hex(0xB32634), Hex(0x6B1320)};
    case Hue::Purple:
      return {Hex(0xC8A2FF), Hex(0x9160EE), Hex(0x6236B6), Hex(0x3B1F76)};
    case Hue::Yellow:
      return {Hex(0xFFEE8A), Hex(0xFFC52E), Hex(0xD6920A), Hex(0x7D5205)};
    case Hue::Grey:
      return {Hex(0xEEF1F5), Hex(0xB8C1CC), Hex(0x86919F), Hex(0x4E5866)};
  }
  // Reached when the value matches no enumerator; the colours are then value-initialised.
  return {};
}

const char* NameOf(Hue hue) {
  switch (hue) {
    case Hue::Green:
      return "green";
    case Hue::Blue:
      return "blue";
    case Hue::Orange:
      return "orange";
    case Hue::Red:
      return "red";
    case Hue::Purple:
      return "purple";
    case Hue::Yellow:
      return "yellow";
    case Hue::Grey:
      return "grey";
  }
  return "?";
}

Chunky ChunkyOf(Hue hue) {
  HueColors c = ColorsOf(hue);
  // Fields not named here, such as lip and gloss, keep the defaults declared in Chunky.
  return {.top = c.light, .bottom = c.base, .side = c.side, .outline = c.outline};
}

Shape Above(float y, Vec2 min, Vec2 max) {
  // Negative means inside. The box's lower edge is pulled up to the line: with max.y 100 and y 46
  // it ends at 46.
  return Shape([y](Vec2 p) { return p.y - y; }, min, {max.x, std::min(max.y, y)});
}

Shape Hill(float centreX, float top, float halfWidth, float bottom) {
  // Needs `top` smaller than `bottom`: 60 and 100 give a vertical radius of 40.
  return Shape::Ellipse({centreX, bottom}, {halfWidth, bottom - top});
}

Shape Cloud(Vec2 c, float s) {
  // Since `c` is the left puff's middle, the cloud spans x from -10 to +36 and y from -18 to +10
  // around it, times `s`.
  return Shape::Circle(c, 10 * s)
      .Union(Shape::Circle(c + Vec2{12 * s, -5 * s}, 13 * s))
      .Union(Shape::Circle(c + Vec2{26 * s, 0}, 10 * s))
      .Union(Shape::RoundedRect(c + Vec2{-4 * s, 0}, c + Vec2{32 * s, 9 * s}, 4 * s));
}

void DrawChunky(Painter& p, const Shape& face, const Chunky& s) {
  Shape lower = face.Moved({0, s.lip});
  if (s.shadowAlpha > 0)
    p.Fill(lower.Moved({0, s.shadowDrop}), Color{0.05f, 0.05f, 0.12f, s.shadowAlpha}, s.shadowSoft);
  p.Fill(face.Union(lower), s.outline);
  // With the default lip 10 and outline 5, a flat bottom edge at y 100 gets side colour from 95 to
  // 105 and outline down to 110.
  if (s.lip > 0) p.Fill(lower.Grown(-s.outlineWidth), s.side);
  Shape inner = face.Grown(-s.outlineWidth);
  float top = inner.Min().y, bottom = inner.Max().y;
  p.Fill(inner, Paint::Vertical(top, s.top, bottom, s.bottom));
  if (s.gloss > 0) {
    // The shine stops 46% of the way down: for a face from 10 to 110, at y 56.
    Shape shine =
        inner.Grown(-4).Intersect(Above(top + (bottom - top) * 0.46f, inner.Min(), inner.Max()));
    p.Fill(shine, Paint::Vertical(top, Color{1, 1, 1, s.gloss}, top + (bottom - top) * 0.46f,
                                  Color{1, 1, 1, s.gloss * 0.25f}));
  }
  // Subtracting the face moved down 3 leaves a sliver along its upper edges; straight vertical
  // sides cancel out.
  if (s.bevel > 0) p.Fill(inner.Minus(inner.Moved({0, 3})), Color{1, 1, 1, s.bevel}, 0.6f);
}

void DrawPictogram(Painter& p, const Shape& glyph) {
  p.Fill(glyph.Moved({0, 4}), Color{0.05f, 0.05f, 0.15f, 0.35f}, 3);
  // This edge lies outside the glyph, whereas DrawChunky's outline eats into the face, so glyphs
  // need spare room around them.
  p.Fill(glyph.Grown(2.5f), Color{0.1f, 0.1f, 0.2f, 0.35f});
  p.Fill(glyph, Paint::Vertical(glyph.Min().y, Hex(0xFFFFFF), glyph.Max().y, Hex(0xEAF0F7)));
}

engine::SpritePtr Finish(const Painter& p, std::string name, engine::SpriteBorder border,
                         float ppu) {
  return engine::MakeSprite(std::move(name), p.ToBitmap(), border, ppu);
}

}  // namespace content::sprites
