// What the sprite drawings share: the palette and the layered "chunky" look
// of the interface (a soft drop shadow, a dark outline, a darker side under
// the face, a face with a top-to-bottom gradient, a glossy top and a thin
// light bevel).
#pragma once

#include <cstdint>
#include <string>

#include "content/sprites/sprites.h"
#include "engine/ui/painter.h"

namespace content::sprites {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Shape;
using engine::Vec2;

constexpr Color Hex(uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

struct HueColors {
  Color light, base, side, outline;
};
HueColors ColorsOf(Hue hue);
const char* NameOf(Hue hue);

struct Chunky {
  Color top{}, bottom{}, side{}, outline{};
  float outlineWidth = 5;  // pixels of the bitmap
  float lip = 10;          // how far the side shows under the face
  float shadowDrop = 5, shadowSoft = 4, shadowAlpha = 0.3f;
  float gloss = 0.3f;  // alpha of the shine on the upper part of the face
  float bevel = 0.4f;  // alpha of the light line along the face's top edge
};
Chunky ChunkyOf(Hue hue);
void DrawChunky(Painter& p, const Shape& face, const Chunky& style);

// Everything above (smaller y than) `y`, within the box.
Shape Above(float y, Vec2 min, Vec2 max);

// The pieces of the painted landscapes (y down): a hill, the top of an
// ellipse whose middle lies at `bottom`, below the picture's edge, rising to
// `top`; and a cloud of three puffs on a flat base, about 46 x 28 pixels
// times `s`, from `c`, the middle of its left puff.
Shape Hill(float centreX, float top, float halfWidth, float bottom);
Shape Cloud(Vec2 c, float s);

// A white pictogram with a thin dark edge and a soft shadow, readable on any
// button colour.
void DrawPictogram(Painter& p, const Shape& glyph);

engine::SpritePtr Finish(const Painter& p, std::string name, engine::SpriteBorder border = {},
                         float pixelsPerUnit = 1);

// The drawings, each making one sprite under the given name.
engine::SpritePtr DrawButton(Hue hue, bool pressed, std::string name);
engine::SpritePtr DrawRoundButton(Hue hue, bool pressed, std::string name);
engine::SpritePtr DrawPanel(PanelStyle style, std::string name);
engine::SpritePtr DrawBarTrack(std::string name);
engine::SpritePtr DrawBarFill(Hue hue, std::string name);
engine::SpritePtr DrawStar(bool earned, std::string name);
engine::SpritePtr DrawCoin(std::string name);
engine::SpritePtr DrawLock(std::string name);
engine::SpritePtr DrawLockBadge(std::string name);
engine::SpritePtr DrawBadge(Hue hue, std::string name);
engine::SpritePtr DrawIcon(Icon icon, std::string name);
engine::SpritePtr DrawWheelDisc(int sectors, std::string name);
engine::SpritePtr DrawWheelPointer(std::string name);
engine::SpritePtr DrawWheelBottle(std::string name);
engine::SpritePtr DrawEmblem(std::string name);
engine::SpritePtr DrawThemePicture(int theme, std::string name);
engine::SpritePtr DrawGameIcon(SiblingGame game, std::string name);
engine::SpritePtr DrawSplashBackdrop();
engine::SpritePtr DrawSparkle(std::string name);
engine::SpritePtr DrawSunburst(std::string name);
engine::SpritePtr DrawRibbon(Hue hue, std::string name);
engine::SpritePtr DrawBall(std::string name);
engine::SpritePtr DrawRow(std::string name);
// The padlock alone, centred at c, `size` pixels tall.
void PaintLock(Painter& p, Vec2 c, float size);

}  // namespace content::sprites
