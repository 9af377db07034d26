// What a graphic needs to add its quads to the frame's draw list: the list,
// the window mapping, its object's placement in canvas space and whether it
// sits in a disabled button.
#pragma once

#include "engine/ui/bitmap_ops.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct UiDrawContext {
  UiDrawList* list = nullptr;
  const CanvasMapping* map = nullptr;
  GreyedCache* greyedBitmaps = nullptr;
  Affine2 toCanvas;      // the object's own space to canvas space, press sink included
  bool greyed = false;   // drawn as disabled
  SpritePtr swapSprite;  // shown instead of an Image's own sprite (a held button's face)

  Color Tint(Color c) const { return greyed ? Greyed(c) : c; }
  const Bitmap* Pick(const BitmapPtr& b) const {
    return greyed && b && greyedBitmaps ? greyedBitmaps->Get(b) : b.get();
  }
};

}  // namespace engine
