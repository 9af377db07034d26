/*
 * Places text in two steps. LayoutText walks the code points once, rounding each glyph's position
 * to a whole pixel and moving the last word to a new line when a glyph would pass the limit.
 * EmitTextGlyphs turns those positions into quads, fetching each glyph again, so it needs the font
 * and pixel size the layout was made with.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.h"

namespace engine {

float TextLayout::Width() const { return *std::max_element(lineWidths.begin(), lineWidths.end()); }

float TextLayout::Height() const {
  return (ascender - descender) + lineAdvance * static_cast<float>(LineCount() - 1);
}

TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, float maxWidth,
                      float lineSpacing) {
  TextLayout out;
  Font::Metrics m = font.GetMetrics(pixelSize);
  out.ascender = m.ascender;
  out.descender = m.descender;
  out.lineAdvance = std::round(m.lineHeight * lineSpacing);

  std::vector<uint32_t> cps = DecodeUtf8(utf8);
  int line = 0;
  float pen = 0;
  uint32_t previous = 0;
  size_t lastSpace = SIZE_MAX;  // index in glyphs of the last space on this line
  // Even empty text has one line; Width dereferences the largest element and relies on this.
  out.lineWidths.push_back(0);

  auto endLine = [&] {
    out.lineWidths[line] = pen;
    ++line;
    out.lineWidths.push_back(0);
    pen = 0;
    previous = 0;
    lastSpace = SIZE_MAX;
  };

  for (uint32_t cp : cps) {
    if (cp == '\n') {
      endLine();
      continue;
    }
    if (cp == '\r') continue;
    const Font::Glyph& g = font.GetGlyph(cp, pixelSize);
    float kern = previous ? font.Kerning(previous, cp, pixelSize) : 0;
    float x = std::round(pen + kern);
    // A word with no space before it on its line is not split and runs past the limit. A space
    // never starts a wrap itself.
    if (maxWidth > 0 && cp != ' ' && x + g.advance > maxWidth && lastSpace != SIZE_MAX) {
      // Move the word after the last space down to a new line; the space
      // itself is dropped.
      float lineWidth = out.glyphs[lastSpace].penX;
      std::vector<TextLayout::Placed> word(out.glyphs.begin() + static_cast<long>(lastSpace) + 1,
                                           out.glyphs.end());
      out.glyphs.resize(lastSpace);
      // Where the moved word starts; with nothing moved yet, the new line
      // starts empty.
      float shift = word.empty() ? pen : word.front().penX;
      // With a limit of 100, a space at 60, its word at 70 and the pen at 95, a glyph of advance
      // 10 would end at 105: the line closes at width 60, the word shifts left by 70 and the pen
      // resumes at 25.
      float carried = pen - shift;
      pen = lineWidth;
      endLine();
      for (auto& p : word) {
        p.penX -= shift;
        p.line = line;
        out.glyphs.push_back(p);
      }
      pen = carried;
      previous = word.empty() ? 0 : word.back().codepoint;
      kern = previous ? font.Kerning(previous, cp, pixelSize) : 0;
      x = std::round(pen + kern);
    }
    if (cp == ' ') lastSpace = out.glyphs.size();
    out.glyphs.push_back({cp, x, line});
    pen = x + g.advance;
    previous = cp;
  }
  out.lineWidths[line] = pen;
  return out;
}

void EmitTextGlyphs(UiDrawList& list, const CanvasMapping& map, const Affine2& m, Font& font,
                    const TextLayout& layout, int px, float k,
                    const std::function<Vec2(int)>& lineOrigin, Color color, int outline) {
  int line = -1;
  Vec2 origin;
  for (const TextLayout::Placed& p : layout.glyphs) {
    if (p.line != line) {
      line = p.line;
      origin = lineOrigin(line);
    }
    const Font::Glyph& g = font.GetGlyph(p.codepoint, px, outline);
    // A glyph without a page adds no quad; its advance is already in the pen positions, so the gap
    // remains.
    if (!g.page) continue;
    float x0 = origin.x + (p.penX + g.left) * k;
    float y1 = origin.y + g.top * k;
    EmitQuad(list, map, m,
             {g.page, {{x0, y1 - g.height * k}, {x0 + g.width * k, y1}}, g.uvMin, g.uvMax, color});
  }
}

}  // namespace engine
