// What the interface layer hands the renderer each frame: textured quads in
// window pixels (origin top left), back to front. The interface layer fills
// it without GL; the renderer uploads images by id and draws the quads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

// An RGBA8 image made by our own code (sprites, glyph atlases). `revision`
// changes when the pixels change so the renderer re-uploads it.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
  uint32_t revision = 0;
};
using BitmapPtr = std::shared_ptr<Bitmap>;

struct UiQuad {
  const Bitmap* bitmap = nullptr;  // nullptr: a flat colour quad
  Vec2 min, max;                 // window pixels
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  Color color{1, 1, 1, 1};
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace engine
