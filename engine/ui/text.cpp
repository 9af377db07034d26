/*
 * Turns a label into glyph quads. Emit and PreferredSize both pick a font with ResolveFont, round
 * the font size to whole window pixels and get their lines from LayoutFor, which keeps the last
 * layout until an input changes. Emit then places each line by the alignment and draws the glyphs
 * in up to three passes. Layout is in window pixels and rectangles in reference pixels, so results
 * are scaled by 1 / map.scale.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

FontPtr& DefaultFontSlot() {
  static FontPtr font;
  return font;
}

// The enum runs row by row, three to a row, so its order matters: MiddleRight is 5, giving column
// 5 % 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

Color Times(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void Text::SetDefaultFont(FontPtr f) { DefaultFontSlot() = std::move(f); }
const FontPtr& Text::DefaultFont() { return DefaultFontSlot(); }

Font* Text::ResolveFont() const {
  if (font) return font.get();
  if (DefaultFontSlot()) return DefaultFontSlot().get();
  static bool warned = false;
  if (!warned)
    Log::Write("ui: label '" + GetObject()->Path() + "' has no font and no default font is set");
  warned = true;
  return nullptr;
}

const TextLayout& Text::LayoutFor(Font& f, int pixelSize, float wrapPixels) const {
  // The key holds each argument LayoutText takes; a new one must be added here too, or labels keep
  // stale lines. The returned reference is overwritten by the next call with a different key.
  CacheKey key{text_, &f, pixelSize, wrapPixels, lineSpacing};
  if (!(key == cachedKey_)) {
    cached_ = LayoutText(f, text_, pixelSize, wrapPixels, lineSpacing);
    cachedKey_ = std::move(key);
  }
  return cached_;
}

Vec2 Text::PreferredSize() const {
  Font* f = ResolveFont();
  if (!f) return {};
  const CanvasMapping& map = Canvas::Mapping();
  const UIRect* rect = GetObject()->GetComponent<UIRect>();
  int px = std::max(1, static_cast<int>(std::lround(fontSize * map.scale)));
  float wrapPx = wrap && rect ? rect->Size().x * map.scale : 0;
  const TextLayout& l = LayoutFor(*f, px, wrapPx);
  return Vec2{l.Width(), l.Height()} * (1 / map.scale);
}

void Text::Emit(const UiDrawContext& ctx) const {
  const UIRect* rect = GetObject()->GetComponent<UIRect>();
  Font* f = ResolveFont();
  if (!rect || !f || text_.empty() || color.a <= 0.001f) return;
  const CanvasMapping& map = *ctx.map;
  const float k = 1 / map.scale;  // window pixels to reference pixels
  int px = std::max(1, static_cast<int>(std::lround(fontSize * map.scale)));
  Rect2 r = rect->LocalRect();
  const TextLayout& layout = LayoutFor(*f, px, wrap ? r.Size().x * map.scale : 0);

  float blockHeight = layout.Height() * k;
  float top = Row(alignment) == 0   ? r.max.y
              : Row(alignment) == 1 ? r.Center().y + blockHeight * 0.5f
                                    : r.min.y + blockHeight;
  // Upright labels at their natural size land on whole window pixels, so
  // glyphs are drawn texel for texel and stay crisp.
  const Affine2& m = ctx.toCanvas;
  bool upright = std::abs(m.a - 1) < 1e-4f && std::abs(m.d - 1) < 1e-4f && std::abs(m.b) < 1e-6f &&
                 std::abs(m.c) < 1e-6f;

  auto lineOrigin = [&](int line) {
    float width = layout.lineWidths[static_cast<size_t>(line)] * k;
    float x = Column(alignment) == 0   ? r.min.x
              : Column(alignment) == 1 ? r.Center().x - width * 0.5f
                                       : r.max.x - width;
    float baseline = top - (layout.ascender + layout.lineAdvance * static_cast<float>(line)) * k;
    Vec2 origin{x, baseline};
    if (upright) {
      Vec2 w = map.ToWindow(m.Apply(origin));
      // w has y down while local y points up, hence the opposite signs. At scale 2, a window x of
      // 10.3 moves the origin left by 0.3 * 0.5 = 0.15.
      origin.x -= (w.x - std::round(w.x)) * k;
      origin.y += (w.y - std::round(w.y)) * k;
    }
    return origin;
  };

  auto pass = [&](int outlinePx, Vec2 offset, Color c) {
    EmitTextGlyphs(
        *ctx.list, map, m, *f, layout, px, k, [&](int line) { return lineOrigin(line) + offset; },
        c, outlinePx);
  };

  int outlinePx =
      outline.enabled ? std::max(1, static_cast<int>(std::lround(outline.width * map.scale))) : 0;
  // Drawn back to front. The shadow uses the outlined glyphs when there is an outline, so it
  // matches the whole silhouette. Multiplying by the label's alpha fades the passes together: 0.35
  // at half alpha gives 0.175.
  if (shadow.enabled) pass(outlinePx, shadow.offset, ctx.Tint(Times(shadow.color, color.a)));
  if (outlinePx > 0) pass(outlinePx, {0, 0}, ctx.Tint(Times(outline.color, color.a)));
  pass(0, {0, 0}, ctx.Tint(color));
}

void Text::Describe(FieldWriter& w) const {
  w.Field("text", text_);
  w.Field("fontSize", fontSize);
  w.Field("color", color);
}

}  // namespace engine
