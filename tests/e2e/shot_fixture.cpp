/*
 * Builds the game on a throwaway data folder, steps it by a fixed time per frame and hands its
 * frames back as bitmaps to be measured. The colour tests work on channels scaled to 0..1, which
 * Pixel produces from the bitmap's bytes. A frame shows only what has been stepped so far, so
 * tests open a scene and step it before saving.
 */
#include "tests/e2e/shot_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "data/level_choice.h"
#include "engine/core/log.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace shots {

Rgb Pixel(const Bitmap& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  // Four bytes a pixel, row after row; the cast makes the multiplication run in size_t rather than
  // int.
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// With half = 4 this averages 81 samples, from 0 (identical) to 3 (black against white). Past an
// edge, Pixel repeats the border pixels.
float Difference(const Bitmap& a, const Bitmap& b, Vec2 centre, int half) {
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  float sum = 0;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      Rgb p = Pixel(a, x, y), q = Pixel(b, x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      ++n;
    }
  return sum / static_cast<float>(n);
}

std::size_t Colours(const Bitmap& image) {
  std::set<uint32_t> colours;
  // The step of 388 bytes is a multiple of four, so i stays on a red byte.
  for (size_t i = 0; i + 2 < image.rgba.size(); i += size_t{4} * 97)
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  return colours.size();
}

bool Gold(Rgb p) { return p.r > 0.85f && p.g > 0.6f && p.b < 0.4f; }
bool TitleGold(Rgb p) { return p.r > 0.85f && p.g > 0.7f && p.b < 0.45f; }
bool White(Rgb p) { return p.r > 0.93f && p.g > 0.93f && p.b > 0.93f; }

Rect2 OnScreen(const Object* o) { return o->GetComponent<UIRect>()->RectInWindow(); }

ShotGame::ShotGame(bool gles, const std::function<void(app::Options&)>& adjust) : gles_(gles) {
  Log::SetEcho(false);
  // A writable array, since mkdtemp replaces the X's in place.
  char dir[] = "/tmp/skarnel-shot-XXXXXX";
  dataDir_ = mkdtemp(dir);
  app::Options o;
  o.gles = gles;
  o.seed = 3;
  o.screenshot = "unused";  // a fixed-size window, as for --screenshot
  o.dataDir = dataDir_;
  if (adjust) adjust(o);
  game_ = std::make_unique<app::App>(o);
}

ShotGame::~ShotGame() {
  // The game goes first, so it is gone before its folder is deleted.
  game_.reset();
  std::filesystem::remove_all(dataDir_);
}

void ShotGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) game_->Step(1.0f / 60);
}

void ShotGame::OpenLevel(int theme, int level) {
  // A failed assertion returns from this function only: the scene is not loaded, but the calling
  // test runs on.
  ASSERT_EQ(ChooseLevel({theme, level}), "");
  game_->Runtime().LoadSceneNow("GamePlay");
}

Bitmap ShotGame::Save(const std::string& name) {
  std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  std::string path =
      std::string(SKARNEL_SCREENSHOT_DIR) + "/" + name + (gles_ ? "-gles30" : "-gl33") + ".png";
  std::string error;
  EXPECT_TRUE(game_->Screenshot(path, error)) << path << ": " << error;
  return game_->CaptureFrame();
}

Rect2 ShotGame::RectOf(const std::string& path) {
  Object* o = game_->Runtime().Find(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? OnScreen(o) : Rect2{};
}

}  // namespace shots
