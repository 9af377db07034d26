// The lucky wheel mid-spin in a real window (Xvfb and llvmpipe in CI), on
// the GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and
// checked for what a player must see: the six coloured sectors, the bottle
// turned away from where it rests, the balance and the chance count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/app.h"
#include "data/level_manager_data.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"

using namespace engine;

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Pixel(const Bitmap& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

float Difference(const Bitmap& a, const Bitmap& b, Vec2 c, int half) {
  float sum = 0;
  int n = 0;
  for (int y = static_cast<int>(c.y) - half; y <= static_cast<int>(c.y) + half; ++y)
    for (int x = static_cast<int>(c.x) - half; x <= static_cast<int>(c.x) + half; ++x) {
      Rgb p = Pixel(a, x, y), q = Pixel(b, x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      ++n;
    }
  return sum / n;
}

template <class Test>
float Share(const Bitmap& image, Vec2 min, Vec2 max, Test test) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
    for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x, ++n)
      hits += test(Pixel(image, x, y));
  return n ? static_cast<float>(hits) / n : 0;
}

// The window point of a world (canvas) point.
Vec2 OnScreen(Vec3 world) { return Canvas::Mapping().ToWindow({world.x, world.y}); }

class WheelShots : public testing::TestWithParam<bool> {};

TEST_P(WheelShots, ShowTheBoardAndTheBottleMidSpin) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  bool gles = GetParam();
  Log::SetEcho(false);
  app::Options o;
  o.gles = gles;
  o.seed = 3;
  o.screenshot = "unused";  // a fixed-size window, as for --screenshot
  char dir[] = "/tmp/skarnel-shot-XXXXXX";
  o.dataDir = mkdtemp(dir);
  app::App game(o);
  ASSERT_TRUE(game.Ok()) << game.Error();
  MenuManagerData::currentid = menu_page::kFreeCash;
  Prefs::SetInt("SSCh", 3);
  LevelManagerData::Coins(1250);
  game.Runtime().LoadSceneNow("Menu");
  game.Step(1.0f / 60);
  FreeCash* wheel = FreeCash::instance.Get();
  ASSERT_NE(wheel, nullptr);
  Random::Seed(11);
  wheel->OnSpinClick();
  for (int i = 0; i < 45; ++i) game.Step(1.0f / 60);
  ASSERT_TRUE(wheel->startspin);

  std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  std::string error;
  std::string path =
      std::string(SKARNEL_SCREENSHOT_DIR) + "/wheel" + (gles ? "-gles30" : "-gl33") + ".png";
  ASSERT_TRUE(game.Screenshot(path, error)) << error;
  Bitmap frame = game.CaptureFrame();
  ASSERT_GT(frame.width, 0);

  std::set<uint32_t> colours;
  for (size_t i = 0; i < frame.rgba.size(); i += size_t{4} * 97)
    colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  EXPECT_GT(colours.size(), 300u);

  // Every sector shows its own colour halfway out, between the labels.
  Vec3 hub = wheel->bottle->GetTransform().Position();
  std::set<int> hues;
  for (int s = 0; s < 6; ++s) {
    float a = (60.0f * static_cast<float>(s) + 12.0f) * kDeg2Rad;
    Vec2 p = OnScreen(hub + Vec3{std::cos(a) * 230, std::sin(a) * 230, 0});
    Rgb c = Pixel(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    EXPECT_GT(hi - lo, 0.25f) << "sector " << s + 1 << " is not coloured";
    // A coarse hue, to tell the six apart.
    float h = hi == c.r   ? std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f)
              : hi == c.g ? (c.b - c.r) / (hi - lo) + 2
                          : (c.r - c.g) / (hi - lo) + 4;
    hues.insert(static_cast<int>(h * 6));
  }
  EXPECT_GE(hues.size(), 5u);

  // The bottle is drawn where its neck points now: hiding it changes the
  // picture there.
  Vec3 neck = wheel->bottledp->GetTransform().Position();
  Vec2 mid = OnScreen((hub + neck) * 0.5f);
  wheel->bottle->SetActive(false);
  game.Step(1.0f / 60);
  EXPECT_GT(Difference(frame, game.CaptureFrame(), mid, 4), 0.1f) << "no bottle at the neck";
  EXPECT_GT(std::fabs(wheel->Angle(neck) - 90), 5) << "the bottle has not turned";

  // The chance count on its cream panel in dark ink, and the balance badge.
  auto rect = [](const Text* t) {
    Rect2 r = t->GetObject()->GetComponent<UIRect>()->RectInWindow();
    return std::pair{r.min, r.max};
  };
  auto [chMin, chMax] = rect(wheel->choicedisp.Get());
  EXPECT_GT(Share(frame, chMin, chMax, [](Rgb p) { return p.r < 0.4f && p.g < 0.3f; }), 0.03f);
  auto [coinMin, coinMax] = rect(wheel->coinsavailable.Get());
  EXPECT_GT(Share(frame, coinMin, coinMax,
                  [](Rgb p) { return p.r > 0.93f && p.g > 0.93f && p.b > 0.93f; }),
            0.03f);
  std::filesystem::remove_all(o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Apis, WheelShots, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
