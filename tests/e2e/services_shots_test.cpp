// The services as a player sees them in a real window, on the GL 3.3 and the
// GLES 3.0 paths: the simulated network's video in front of a paused game
// (the bottle shattering, the countdown, the close button), closed early
// for no reward; and the toast that tells the player a share is on the
// clipboard. Kept under build/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/platform/ad_video_overlay.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_rect.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"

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

template <class Test>
float Share(const Bitmap& image, Vec2 min, Vec2 max, Test test) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
    for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x, ++n)
      hits += test(Pixel(image, x, y));
  return n ? static_cast<float>(hits) / n : 0;
}

class ServiceShots : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    Log::SetEcho(false);
    app::Options o;
    o.gles = GetParam();
    o.seed = 3;
    o.screenshot = "unused";  // a fixed-size window, as for --screenshot
    o.dataDir = mkdtemp(dir_);
    game_ = std::make_unique<app::App>(o);
    ASSERT_TRUE(game_->Ok()) << game_->Error();
    // From the start-up scene, whose services' object stays, into a level.
    game_->Boot();
    Step(1);
    GlobalRegistry::Set("LevelManager.currenttheme", "1");
    GlobalRegistry::Set("LevelManager.currentlevelid", "0");
    game_->Runtime().LoadSceneNow("GamePlay");
    std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) game_->Step(1.0f / 60);
  }
  Bitmap Shoot(const std::string& name) {
    std::string error;
    std::string path = std::string(SKARNEL_SCREENSHOT_DIR) + "/" + name +
                       (GetParam() ? "-gles30" : "-gl33") + ".png";
    EXPECT_TRUE(game_->Screenshot(path, error)) << error;
    return game_->CaptureFrame();
  }
  std::pair<Vec2, Vec2> Rect(const std::string& path) {
    Object* o = game_->Runtime().Find(path);
    EXPECT_NE(o, nullptr) << path;
    Rect2 r = o ? o->GetComponent<UIRect>()->RectInWindow() : Rect2{};
    return {r.min, r.max};
  }

  char dir_[32] = "/tmp/skarnel-shot-XXXXXX";
  std::unique_ptr<app::App> game_;
};

TEST_P(ServiceShots, TheVideoPlaysInFrontOfThePausedGameAndClosesEarlyForNothing) {
  SimulatedAdNetwork* ads = game_->SimulatedAds();
  ASSERT_NE(ads, nullptr);
  Step(static_cast<int>(ads->Settings().loadSeconds * 60) + 6);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  // The fail screen's button, as it asks.
  RMediationManager::Instance->ShowRewardVideo();
  AdsManager::rewardtype = AdsManager::kRewardBalls;
  Step(1);
  EXPECT_TRUE(game_->Runtime().Paused()) << "the game plays on behind the video";
  const double gameClock = game_->Runtime().Time().time;
  Step(160);  // 2.65 s into the clip: the shards falling, the title in
  EXPECT_EQ(game_->Runtime().Time().time, gameClock);
  Bitmap frame = Shoot("video-overlay");

  // The backdrop all over: deep blue-violet in the corners.
  auto deep = [](Rgb p) { return p.r < 0.35f && p.g < 0.2f && p.b > 0.15f && p.b < 0.5f; };
  EXPECT_GT(Share(frame, {0, 200}, {120, 520}, deep), 0.9f);
  // The gold title over the stage, green glass below it.
  auto [titleMin, titleMax] = Rect("AdVideoOverlay/Stage/Title");
  auto gold = [](Rgb p) { return p.r > 0.85f && p.g > 0.7f && p.b < 0.45f; };
  EXPECT_GT(Share(frame, titleMin, titleMax, gold), 0.05f) << "no title in the clip";
  auto glass = [](Rgb p) { return p.g > p.r + 0.2f && p.g > p.b + 0.1f; };
  EXPECT_GT(Share(frame, {300, 150}, {1100, 650}, glass), 0.002f) << "no shards in the clip";
  // The close button: white on dark, top right.
  auto [closeMin, closeMax] = Rect("AdVideoOverlay/Close");
  auto white = [](Rgb p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
  EXPECT_GT(Share(frame, closeMin, closeMax, white), 0.08f);
  EXPECT_GT(closeMin.x, 1100);
  EXPECT_LT(closeMax.y, 120);

  // A click on the close button, long before the end: the game resumes and
  // nothing is paid.
  Vec2 centre = (closeMin + closeMax) * 0.5f;
  game_->Runtime().GetInput().Queue({InputEventKind::PointerDown, centre});
  Step(2);
  game_->Runtime().GetInput().Queue({InputEventKind::PointerUp, centre});
  Step(3);
  EXPECT_FALSE(game_->Runtime().Paused());
  EXPECT_EQ(game_->Runtime().Find("AdVideoOverlay"), nullptr);
  EXPECT_FALSE(AdsManager::Instance->isrewarded);
  EXPECT_GT(game_->Runtime().Time().time, gameClock);
}

TEST_P(ServiceShots, AShareLeavesAToastAtTheBottom) {
  Step(20);
  AdsManager::Instance->Share();
  Step(30);
  Bitmap frame = Shoot("toast");
  // The dark pill with white letters, low in the middle.
  Vec2 min{340, 600}, max{940, 690};
  auto dark = [](Rgb p) { return p.r < 0.25f && p.g < 0.25f && p.b < 0.3f; };
  auto white = [](Rgb p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
  EXPECT_GT(Share(frame, min, max, dark), 0.25f);
  EXPECT_GT(Share(frame, min, max, white), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Apis, ServiceShots, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
