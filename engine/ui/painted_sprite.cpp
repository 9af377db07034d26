/*
 * Runs a drawing callback on a transparent canvas and wraps the result as a sprite.
 */
#include "engine/ui/painted_sprite.h"

namespace engine {

SpritePtr PaintSprite(const std::string& name, int w, int h,
                      const std::function<void(Painter&)>& draw, SpriteBorder border,
                      float pixelsPerUnit) {
  Painter p(w, h);
  draw(p);
  return MakeSprite(name, p.ToBitmap(), border, pixelsPerUnit);
}

SpritePtr PillSprite(const std::string& name, Color c, float height) {
  // The 32-pixel borders span half the height: at 40, 32 / 20 = 1.6 pixels per unit.
  return PaintSprite(
      name, 64, 64,
      [c](Painter& p) {
        p.Fill(Shape::RoundedRect({1, 1}, {63, 63}, 31), c);
      },
      {32, 32, 32, 32}, 32 / (height * 0.5f));
}

}  // namespace engine
