// Sprites painted by code at the moment they are asked for: a painter of the
// given size handed to a drawing function, and the pill every badge and bar
// of a plain interface is made of.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/painter.h"
#include "engine/ui/sprite.h"

namespace engine {

// A sprite of `w` x `h` pixels, painted by `draw`.
SpritePtr PaintSprite(const std::string& name, int w, int h,
                      const std::function<void(Painter&)>& draw, SpriteBorder border = {},
                      float pixelsPerUnit = 1);

// A pill `height` reference pixels high, its ends half circles at any width
// (sliced, so it stretches without its ends growing).
SpritePtr PillSprite(const std::string& name, Color c, float height);

}  // namespace engine
