// Writes the game's icon, its emblem painted by the game's own code, as PNG
// files in the freedesktop icon theme's layout, for the install:
//   make-icons DIR   writes DIR/16x16/apps/skarnel.png ... DIR/512x512/apps/skarnel.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sprites/sprites.h"
#include "engine/render/gl/gl_renderer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    std::string folder = std::to_string(size);
    folder += "x" + folder;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / folder / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "skarnel.png").string();
    if (std::string error = engine::WritePng(file, *content::sprites::EmblemIcon(size));
        !error.empty() || ec) {
      std::fprintf(stderr, "make-icons: %s: %s\n", file.c_str(),
                   ec ? ec.message().c_str() : error.c_str());
      return 1;
    }
  }
  return 0;
}
