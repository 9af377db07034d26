// A TrueType font, rasterised by FreeType into glyph atlases: one set of
// pages per pixel size and outline width, filled as glyphs are first asked
// for and kept for the life of the font. A page's pixels go once a renderer
// holds it as a texture; the font paints them again, glyph by glyph, when
// they are needed (a new glyph, another upload). FreeType stays behind this
// header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  // Both throw std::runtime_error naming the font when it cannot be read.
  static FontPtr FromMemory(std::vector<uint8_t> bytes, std::string name);
  static FontPtr FromFile(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const;

  // Pixels at a size; the descender is negative (below the baseline).
  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;
  };
  Metrics GetMetrics(int pixelSize);

  struct Glyph {
    const Bitmap* page = nullptr;  // nullptr: nothing to draw (a space)
    Vec2 uvMin, uvMax;
    float left = 0, top = 0;      // from the pen: right, and up from the baseline
    float width = 0, height = 0;  // pixels
    float advance = 0;            // of the plain glyph, outline or not
  };
  // An outline > 0 gives the glyph grown by that many pixels, to draw
  // underneath the plain one. Sizes are clamped to 1..512 pixels.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int outline = 0);
  float Kerning(uint32_t left, uint32_t right, int pixelSize);

  // Atlas pages made so far, over every size.
  int PageCount() const;
  // Every page lets its pixels go, those no renderer has taken yet among
  // them; each is painted again, the same, when it is needed.
  void ReleasePixels();

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
