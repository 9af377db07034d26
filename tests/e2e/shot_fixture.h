// What the screenshot tests share: the game in a fixed-size real window
// (Xvfb and llvmpipe in CI) on the GL 3.3 or the GLES 3.0 path, with a data
// folder of its own; its frames saved under build/screenshots/; and the
// questions asked of a frame: what share of a rectangle is of a colour, how
// much two frames differ at a point, how many colours show.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/ui/ui_geometry.h"

namespace shots {

struct Rgb {
  float r, g, b;
};

// A pixel of the frame, the nearest one inside it for a point outside.
Rgb Pixel(const engine::Bitmap& image, int x, int y);

// The share of the frame's pixels in `r` (window pixels, y down) that pass
// `test`; none in an empty rectangle.
template <class Test>
float Share(const engine::Bitmap& image, engine::Rect2 r, Test test) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x, ++n)
      hits += test(Pixel(image, x, y));
  return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

// The mean difference of two frames (red, green and blue added) over the
// square of side 2 * half + 1 around `centre`.
float Difference(const engine::Bitmap& a, const engine::Bitmap& b, engine::Vec2 centre, int half);

// How many colours show among every 97th pixel: few on a blank or flat
// frame, hundreds on a drawn scene.
std::size_t Colours(const engine::Bitmap& image);

// The colours more than one screen is checked for: the gold of stars and
// coins, the brighter gold of a title's letters, the white of a label.
bool Gold(Rgb p);
bool TitleGold(Rgb p);
bool White(Rgb p);

// The rectangle an interface object covers in the window.
engine::Rect2 OnScreen(const engine::Object* o);

// The game in its window. Its data folder is removed with it.
class ShotGame {
 public:
  // `adjust` changes the options (the data folder already chosen) before
  // the game is built; built or not, Ok() and Error() tell.
  explicit ShotGame(bool gles, const std::function<void(app::Options&)>& adjust = {});
  ~ShotGame();
  ShotGame(const ShotGame&) = delete;
  ShotGame& operator=(const ShotGame&) = delete;

  app::App& Game() { return *game_; }
  engine::RuntimeHost& Runtime() { return game_->Runtime(); }
  const std::string& DataDir() const { return dataDir_; }

  // Frames of 1/60 s.
  void Step(int frames);
  // A level of a theme in the GamePlay scene.
  void OpenLevel(int theme, int level);
  // Saves the frame as build/screenshots/NAME-gl33.png (or -gles30.png)
  // and returns it; a failure to save fails the test.
  engine::Bitmap Save(const std::string& name);
  // Where the object at `path` is on screen; a missing one fails the test
  // and covers nothing.
  engine::Rect2 RectOf(const std::string& path);

 private:
  bool gles_;
  std::string dataDir_;
  std::unique_ptr<app::App> game_;
};

}  // namespace shots
