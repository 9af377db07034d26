// The lucky wheel mid-spin in a real window (Xvfb and llvmpipe in CI), on
// the GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and
// checked for what a player must see: the six coloured sectors, the bottle
// turned away from where it rests, the balance and the chance count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "data/level_manager_data.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;

namespace {

using namespace shots;

// The window point of a world (canvas) point.
Vec2 WindowPoint(Vec3 world) { return Canvas::Mapping().ToWindow({world.x, world.y}); }

class WheelShots : public testing::TestWithParam<bool> {};

TEST_P(WheelShots, ShowTheBoardAndTheBottleMidSpin) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  ShotGame shot(GetParam());
  app::App& game = shot.Game();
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

  Bitmap frame = shot.Save("wheel");
  ASSERT_GT(frame.width, 0);

  EXPECT_GT(Colours(frame), 300u);

  // Every sector shows its own colour halfway out, between the labels.
  Vec3 hub = wheel->bottle->GetTransform().Position();
  std::set<int> hues;
  for (int s = 0; s < 6; ++s) {
    float a = (60.0f * static_cast<float>(s) + 12.0f) * kDeg2Rad;
    Vec2 p = WindowPoint(hub + Vec3{std::cos(a) * 230, std::sin(a) * 230, 0});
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
  Vec2 mid = WindowPoint((hub + neck) * 0.5f);
  wheel->bottle->SetActive(false);
  game.Step(1.0f / 60);
  EXPECT_GT(Difference(frame, game.CaptureFrame(), mid, 4), 0.1f) << "no bottle at the neck";
  EXPECT_GT(std::fabs(wheel->Angle(neck) - 90), 5) << "the bottle has not turned";

  // The chance count on its cream panel in dark ink, and the balance badge.
  EXPECT_GT(Share(frame, OnScreen(wheel->choicedisp->GetObject()),
                  [](Rgb p) { return p.r < 0.4f && p.g < 0.3f; }),
            0.03f);
  EXPECT_GT(Share(frame, OnScreen(wheel->coinsavailable->GetObject()), White), 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Apis, WheelShots, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
