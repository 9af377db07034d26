// A picture on an interface object: a sprite (or a flat colour without
// one), tinted by `color`, whose alpha is the image's opacity. Sprites with
// borders are drawn 9-sliced. A fill shows part of the picture:
//   - Horizontal: from the left edge, fillAmount of the width;
//   - Vertical: from the bottom edge, fillAmount of the height;
//   - Radial360: clockwise from twelve o'clock, fillAmount of a turn (drawn
//     unsliced).
// An image is a raycast target by default: it stops clicks from reaching
// buttons beneath it, as a popup's panel should.
#pragma once

#include <utility>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct UiDrawContext;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Image() = default;
  explicit Image(SpritePtr s, Color c = {1, 1, 1, 1}) : sprite(std::move(s)), color(c) {}
  const char* ClassName() const override { return "Image"; }

  SpritePtr sprite;
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;         // 0..1, clamped when drawn
  bool preserveAspect = false;  // fit the sprite's proportions inside the rect
  bool raycastTarget = true;

  void SetAlpha(float alpha) { color.a = alpha; }

  // The part of the object's rectangle the picture covers (preserveAspect
  // applied), in the object's own space.
  Rect2 DrawnRect() const;
  void Emit(const UiDrawContext& ctx) const;
  void Describe(FieldWriter& w) const override;

 private:
  const BitmapPtr& RadialBitmap(const BitmapPtr& source, float amount) const;

  mutable BitmapPtr masked_;
  mutable const Bitmap* maskedSource_ = nullptr;
  mutable uint32_t maskedRevision_ = 0;
  mutable float maskedAmount_ = -1;
};

}  // namespace engine
