/*
 * Turns an image into quads on the draw list. Emit takes its rectangle from DrawnRect, then draws
 * a flat quad without a bitmap, one whole quad for a radial fill, or a sprite through EmitSprite.
 * Straight fills clip the picture, while a partial radial fill draws a masked copy that
 * RadialBitmap keeps between frames.
 */
#include "engine/ui/image.h"

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/bitmap_ops.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Rect2 Image::DrawnRect() const {
  const UIRect* rect = GetObject()->GetComponent<UIRect>();
  if (!rect) return {};
  Rect2 r = rect->LocalRect();
  const Bitmap* b = sprite ? sprite->bitmap.get() : nullptr;
  if (!preserveAspect || !b || b->width <= 0 || b->height <= 0 || sprite->border.Any()) return r;
  Vec2 size = r.Size();
  float aspect = static_cast<float>(b->width) / static_cast<float>(b->height);
  // The tighter side rules: a square bitmap in a 200 x 100 rectangle has 2 > 1, so it becomes 100
  // x 100, centred.
  Vec2 fit =
      size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
  Vec2 c = r.Center();
  return {c - fit * 0.5f, c + fit * 0.5f};
}

const BitmapPtr& Image::RadialBitmap(const BitmapPtr& src, float amount) const {
  // Only one copy is kept, so a moving fill makes a new one at each change of amount.
  if (!masked_ || maskedSource_ != src.get() || maskedRevision_ != src->revision ||
      maskedAmount_ != amount) {
    masked_ = RadialMasked(*src, amount);
    maskedSource_ = src.get();
    maskedRevision_ = src->revision;
    maskedAmount_ = amount;
  }
  return masked_;
}

void Image::Emit(const UiDrawContext& ctx) const {
  // A swapped sprite still fills the rectangle worked out from `sprite`, because DrawnRect does
  // not know of the swap.
  const SpritePtr& shown = ctx.swapSprite ? ctx.swapSprite : sprite;
  Rect2 r = DrawnRect();
  if (r.Size().x <= 0 || r.Size().y <= 0) return;
  Color tint = ctx.Tint(color);
  float amount = Clamp01(fillAmount);
  Rect2 clip = r;
  const Rect2* clipPtr = nullptr;
  if (fillMethod == FillMethod::Horizontal) {
    clip.max.x = r.min.x + r.Size().x * amount;
    clipPtr = &clip;
  } else if (fillMethod == FillMethod::Vertical) {
    clip.max.y = r.min.y + r.Size().y * amount;
    clipPtr = &clip;
  }
  if (clipPtr && amount <= 0) return;

  if (!shown || !shown->bitmap) {
    LocalQuad q{nullptr, r, {0, 0}, {1, 1}, tint};
    if (!clipPtr || ClipQuad(q, clip)) EmitQuad(*ctx.list, *ctx.map, ctx.toCanvas, q);
    return;
  }
  if (fillMethod == FillMethod::Radial360) {
    if (amount <= 0) return;
    // A full turn needs no mask and draws the source bitmap itself.
    const BitmapPtr& masked = amount < 1 ? RadialBitmap(shown->bitmap, amount) : shown->bitmap;
    EmitQuad(*ctx.list, *ctx.map, ctx.toCanvas, {ctx.Pick(masked), r, {0, 0}, {1, 1}, tint});
    return;
  }
  EmitSprite(*ctx.list, *ctx.map, ctx.toCanvas, *shown, ctx.Pick(shown->bitmap), r, tint, clipPtr);
}

void Image::Describe(FieldWriter& w) const {
  w.Field("sprite", sprite ? sprite->name : std::string());
  w.Field("color", color);
  w.Field("fillAmount", fillAmount);
  w.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
