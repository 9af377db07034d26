// The contact sheet in a real window: one picture per level, a theme's
// levels starting a row of their own, written whole as a PNG.
#include "levelkit/contact_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

uint32_t BigEndian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(ContactSheet, OnePicturePerLevelAndARowPerTheme) {
  engine::Log::SetEcho(false);
  fs::path dir = fs::temp_directory_path() / ("skarnel-sheet-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const char* piece = R"([{"type": "piece", "kind": "bottle", "position": [0, 0, 9]}])";
  auto write = [&](int theme, int level) {
    fs::create_directories(dir / ("theme" + std::to_string(theme)));
    std::ofstream(dir / ("theme" + std::to_string(theme)) /
                  ("level0" + std::to_string(level + 1) + ".json"))
        << R"({"version": 1, "theme": )" << theme << R"(, "level": )" << level
        << R"(, "name": "Test", "nodes": )" << piece << "}";
  };
  write(0, 0);
  write(0, 1);
  write(1, 0);
  app::Options o;
  o.mode = app::Options::Mode::ContactSheet;
  o.levelsDir = dir.string();
  o.contactSheet = (dir / "sheet.png").string();
  std::ostringstream out, err;
  ASSERT_EQ(levelkit::MakeContactSheet(o, out, err), 0) << err.str();
  std::ifstream in(o.contactSheet, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Ten pictures of 320 x 180 to a row; themes 0 and 1 take a row each.
  EXPECT_EQ(BigEndian(png, 16), 3200u);
  EXPECT_EQ(BigEndian(png, 20), 360u);
  EXPECT_NE(out.str().find("wrote " + o.contactSheet + " (3200 x 360, 3 levels)"),
            std::string::npos)
      << out.str();
  fs::remove_all(dir);
}

}  // namespace
