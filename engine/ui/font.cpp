#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kPadding = 2;  // between glyphs, so filtering never reaches a neighbour

// A page holds at least five rows of five glyphs of its size: a label's
// dozen glyphs at 30 px need not carry a big page and its texture. Display
// sizes (a title's few letters) settle for three rows of three.
int PageSizeFor(int cell) {
  const int five = 5 * (cell + kPadding) + kPadding;
  if (five <= 256) return 256;
  if (five <= 512) return 512;
  return 3 * (cell + kPadding) + kPadding <= 512 ? 512 : 1024;
}

// Shelf packing into fixed pages: glyphs of one size are close in height, so
// rows waste little and nothing ever moves once placed.
struct Atlas {
  int pageSize = 512;
  std::vector<BitmapPtr> pages;
  // Per page, which glyph went where: a page frees its pixels once a
  // renderer holds it as a texture and is painted again from this.
  struct Placed {
    uint32_t codepoint;
    int x, y;
  };
  std::vector<std::vector<Placed>> placed;
  int x = 0, y = 0, rowHeight = 0;

  // Finds room for w x h; returns the page and writes the corner.
  Bitmap* Place(int w, int h, int& outX, int& outY) {
    if (pages.empty() || x + w + kPadding > pageSize) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (pages.empty() || y + h + kPadding > pageSize) {
      auto page = std::make_shared<Bitmap>();
      page->width = page->height = pageSize;
      // Coverage alone over white: a text colour multiplies it.
      page->channels = 1;
      page->rgba.assign(page->ByteSize(), 0);
      page->revision = 1;
      pages.push_back(page);
      placed.emplace_back();
      x = y = kPadding;
      rowHeight = 0;
    }
    outX = x;
    outY = y;
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
    return pages.back().get();
  }
};

}  // namespace

struct Font::Impl {
  std::string name;
  std::vector<uint8_t> bytes;  // FreeType reads the face from here for its life
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int currentSize = 0;
  std::map<std::pair<int, int>, Atlas> atlases;  // by (pixel size, outline)
  std::unordered_map<uint64_t, Glyph> glyphs;
  bool warned = false;

  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  void UseSize(int px) {
    if (px == currentSize) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    currentSize = px;
  }

  // The glyph's coverage, or null (logged once) when FreeType cannot make
  // it; the caller frees it with FT_Done_Glyph.
  FT_BitmapGlyph Raster(uint32_t cp, int px, int outline, float* advance) {
    UseSize(px);
    FT_Glyph glyph = nullptr;
    if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0) {
      if (!warned) Log::Write("font " + name + ": cannot load glyph U+" + std::to_string(cp));
      warned = true;
      return nullptr;
    }
    if (advance) *advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (outline > 0) {
      FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/0, /*destroy=*/1);
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
      FT_Done_Glyph(glyph);
      return nullptr;
    }
    return reinterpret_cast<FT_BitmapGlyph>(glyph);
  }

  static void Copy(const FT_Bitmap& bm, Bitmap& page, int x, int y) {
    for (int row = 0; row < static_cast<int>(bm.rows); ++row)
      for (int col = 0; col < static_cast<int>(bm.width); ++col)
        page.rgba[static_cast<size_t>(y + row) * page.width + x + col] =
            bm.buffer[row * bm.pitch + col];
  }

  // Paints page `index` of the (size, outline) atlas again, glyph by glyph,
  // the same as it was.
  void Repaint(Bitmap& page, std::pair<int, int> key, size_t index) {
    page.rgba.assign(page.ByteSize(), 0);
    for (const Atlas::Placed& p : atlases.at(key).placed.at(index)) {
      if (FT_BitmapGlyph bg = Raster(p.codepoint, key.first, key.second, nullptr)) {
        Copy(bg->bitmap, page, p.x, p.y);
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(bg));
      }
    }
  }

  Glyph Render(uint32_t cp, int px, int outline) {
    Glyph g;
    FT_BitmapGlyph bg = Raster(cp, px, outline, &g.advance);
    if (!bg) return g;
    const FT_Bitmap& bm = bg->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0) {
      const std::pair<int, int> key{px, outline};
      Atlas& atlas = atlases[key];
      if (atlas.pages.empty()) atlas.pageSize = PageSizeFor(px + 2 * outline);
      int x = 0, y = 0;
      Bitmap* page = atlas.Place(w, h, x, y);
      if (!page->repaint) {
        const size_t index = atlas.pages.size() - 1;
        MakeRepaintable(atlas.pages.back(),
                        [this, key, index](Bitmap& b) { Repaint(b, key, index); });
      }
      page->EnsurePixels();
      Copy(bm, *page, x, y);
      atlas.placed.back().push_back({cp, x, y});
      ++page->revision;
      float size = static_cast<float>(page->width);
      g.page = page;
      g.uvMin = {x / size, y / size};
      g.uvMax = {(x + w) / size, (y + h) / size};
      g.left = static_cast<float>(bg->left);
      g.top = static_cast<float>(bg->top);
      g.width = static_cast<float>(w);
      g.height = static_cast<float>(h);
    }
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(bg));
    return g;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

FontPtr Font::FromMemory(std::vector<uint8_t> bytes, std::string name) {
  FontPtr font(new Font());
  Impl& f = *font->impl_;
  f.name = std::move(name);
  f.bytes = std::move(bytes);
  if (FT_Init_FreeType(&f.library) != 0)
    throw std::runtime_error("font " + f.name + ": FreeType did not start");
  if (FT_New_Memory_Face(f.library, f.bytes.data(), static_cast<FT_Long>(f.bytes.size()), 0,
                         &f.face) != 0)
    throw std::runtime_error("font " + f.name + ": not a font FreeType can read (" +
                             std::to_string(f.bytes.size()) + " bytes)");
  if (FT_Stroker_New(f.library, &f.stroker) != 0)
    throw std::runtime_error("font " + f.name + ": FreeType has no stroker");
  FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);
  return font;
}

FontPtr Font::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("font " + path + ": cannot open the file");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromMemory(std::move(bytes), path);
}

const std::string& Font::Name() const { return impl_->name; }

Font::Metrics Font::GetMetrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  impl_->UseSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  outline = std::clamp(outline, 0, 63);
  uint64_t key = static_cast<uint64_t>(codepoint & 0x1FFFFF) |
                 (static_cast<uint64_t>(pixelSize) << 21) | (static_cast<uint64_t>(outline) << 31);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  return impl_->glyphs.emplace(key, impl_->Render(codepoint, pixelSize, outline)).first->second;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
  FT_Face face = impl_->face;
  if (!FT_HAS_KERNING(face)) return 0;
  impl_->UseSize(std::clamp(pixelSize, 1, 512));
  FT_Vector k{0, 0};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                 FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

int Font::PageCount() const {
  int n = 0;
  for (const auto& [key, atlas] : impl_->atlases) n += static_cast<int>(atlas.pages.size());
  return n;
}

void Font::ReleasePixels() {
  for (auto& [key, atlas] : impl_->atlases)
    for (const BitmapPtr& page : atlas.pages) page->ReleasePixels();
}

}  // namespace engine
