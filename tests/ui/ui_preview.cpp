// ui-preview: draws the sample interface screen with the reference
// rasteriser and writes it as a PNG, for looking at the interface without a
// GPU. With --sheet it also writes every sprite on one sheet.
//
//   ui-preview [OUT.png] [--size WxH] [--sheet SHEET.png]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content/sprites/sprites.h"
#include "engine/ui/ui_raster.h"
#include "preview_scene.h"

using namespace engine;

namespace {

// Main reads the options, builds the scene into a runtime and UiSystem, turns it into a draw list
// and hands that to RasterizeUi. SpriteSheet needs no runtime: it fills a draw list by hand, one
// quad per sprite, for the same rasteriser. Both pictures end in WritePng, which makes missing
// folders first and returns false when the PNG cannot be written. The exit code is 2 for bad
// arguments and 1 when WritePng returns false.
bool WritePng(const std::string& path, const Bitmap& b) {
  std::filesystem::path p(path);
  // A bare file name has an empty parent path, which names no folder to create.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  return stbi_write_png(path.c_str(), b.width, b.height, 4, b.rgba.data(), b.width * 4) != 0;
}

// Every sprite in a grid, each in a cell of the same size.
BitmapPtr SpriteSheet() {
  std::vector<std::string> names = content::sprites::Names();
  const int cell = 160, columns = 10;
  // Rounds up so a part-filled last row gets its space: 23 sprites make 3 rows.
  int rows = static_cast<int>((names.size() + columns - 1) / columns);
  UiDrawList list;
  for (size_t i = 0; i < names.size(); ++i) {
    SpritePtr s = content::sprites::Get(names[i]);
    const Bitmap& b = *s->bitmap;
    // Shrinks to fit 144 pixels, leaving 8 on each side, but never enlarges: 288x144 is drawn at
    // half size, 100x50 as it is.
    float k = std::min(1.0f, (cell - 16.0f) / static_cast<float>(std::max(b.width, b.height)));
    const size_t column = i % columns, row = i / columns;
    Vec2 centre{(static_cast<float>(column) + 0.5f) * cell,
                (static_cast<float>(row) + 0.5f) * cell};
    Vec2 half{b.width * k * 0.5f, b.height * k * 0.5f};
    list.quads.push_back(
        {s->bitmap.get(), centre - half, centre + half, {0, 0}, {1, 1}, {1, 1, 1, 1}, 0});
  }
  return RasterizeUi(list, cell * columns, cell * rows, Color{0.35f, 0.55f, 0.75f, 1});
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "build/screenshots/ui-preview.png", sheet;
  int width = 1280, height = 720;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sheet" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "ui-preview: --size wants WxH, got '%s'\n", argv[i]);
        return 2;
      }
    } else if (!a.empty() && a[0] != '-') {
      out = a;
    } else {
      std::fprintf(stderr, "usage: ui-preview [OUT.png] [--size WxH] [--sheet SHEET.png]\n");
      return 2;
    }
  }

  RuntimeHost rt;
  UiSystem ui(rt);
  rt.GetInput().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  skarnel_preview::BuildPreview(rt, ui);
  UiDrawList list;
  ui.BuildDrawList(list, {static_cast<float>(width), static_cast<float>(height)});
  // Uses the same size as the draw list, so its window pixels match the bitmap's.
  BitmapPtr picture = RasterizeUi(list, width, height, Color{0, 0, 0, 1});
  if (!WritePng(out, *picture)) {
    std::fprintf(stderr, "ui-preview: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %dx%d, %zu quads\n", out.c_str(), width, height, list.quads.size());
  if (!sheet.empty()) {
    if (!WritePng(sheet, *SpriteSheet())) {
      std::fprintf(stderr, "ui-preview: cannot write %s\n", sheet.c_str());
      return 1;
    }
    std::printf("%s: %zu sprites\n", sheet.c_str(), content::sprites::Names().size());
  }
  return 0;
}
