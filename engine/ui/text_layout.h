// Lays a string out in lines at a pixel size: pen positions per glyph, line
// widths and the block's height. Word wrap breaks at spaces; '\n' always
// breaks. The Text component and the toasts place glyph quads from this.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct TextLayout {
  struct Placed {
    uint32_t codepoint;
    float penX;  // pixels from the start of its line
    int line;
  };
  std::vector<Placed> glyphs;
  std::vector<float> lineWidths;                       // one per line, at least one
  float ascender = 0, descender = 0, lineAdvance = 0;  // pixels

  int LineCount() const { return static_cast<int>(lineWidths.size()); }
  float Width() const;
  // From the top of the first line's ascender to the bottom of the last
  // line's descender.
  float Height() const;
};

// maxWidth <= 0: no wrapping. lineSpacing scales the distance between lines.
TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, float maxWidth = 0,
                      float lineSpacing = 1);

// Appends the glyph quads of a layout. `lineOrigin(line)` gives the pen's
// start on that line's baseline in the local space; `k` converts layout
// pixels to local units; `outline` > 0 draws the grown glyphs instead.
void EmitTextGlyphs(UiDrawList& list, const CanvasMapping& map, const Affine2& toCanvas, Font& font,
                    const TextLayout& layout, int pixelSize, float k,
                    const std::function<Vec2(int line)>& lineOrigin, Color color, int outline = 0);

}  // namespace engine
