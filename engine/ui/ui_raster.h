// A small CPU reference for drawing a UiDrawList: the same placement,
// rotation, filtering and blending the GL renderer uses, one pixel at a
// time. Tests look at interface pictures through it, and tools use it for
// previews without a GPU.
#pragma once

#include "engine/render/ui_draw_list.h"

namespace engine {

// Draws the quads over `target` in order: bilinear sampling with clamped
// edges, texel times quad colour, straight-alpha "over" blending, and
// anti-aliased quad edges.
void CompositeUi(const UiDrawList& list, Bitmap& target);

// A fresh picture of `background` with the quads drawn over it.
BitmapPtr RasterizeUi(const UiDrawList& list, int width, int height, Color background);

}  // namespace engine
