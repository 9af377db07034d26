// A sprite: a named bitmap with optional 9-slice borders. Panels and buttons
// carry borders so one small bitmap stretches to any size with crisp corners.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/ui_draw_list.h"

namespace engine {

// Widths of the fixed edges, in bitmap pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  BitmapPtr bitmap;
  SpriteBorder border;
  // Bitmap pixels per reference pixel. Sprites drawn at twice the size stay
  // sharp on big windows; their borders then cover half as many reference
  // pixels.
  float pixelsPerUnit = 1;
};
using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, BitmapPtr bitmap, SpriteBorder border = {},
                            float pixelsPerUnit = 1) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->bitmap = std::move(bitmap);
  s->border = border;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
