// The services as a player sees them in a real window, on the GL 3.3 and the
// GLES 3.0 paths: the simulated network's video in front of a paused game
// (the bottle shattering, the countdown, the close button), closed early
// for no reward; and the toast that tells the player a share is on the
// clipboard. Kept under build/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/ad_video_overlay.h"
#include "engine/platform/simulated_ad_network.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;

namespace {

using namespace shots;

class ServiceShots : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    game_ = std::make_unique<ShotGame>(GetParam());
    ASSERT_TRUE(game_->Game().Ok()) << game_->Game().Error();
    // From the start-up scene, whose services' object stays, into a level.
    game_->Game().Boot();
    game_->Step(1);
    game_->OpenLevel(1, 0);
  }

  std::unique_ptr<ShotGame> game_;
};

TEST_P(ServiceShots, TheVideoPlaysInFrontOfThePausedGameAndClosesEarlyForNothing) {
  SimulatedAdNetwork* ads = game_->Game().SimulatedAds();
  ASSERT_NE(ads, nullptr);
  game_->Step(static_cast<int>(ads->Settings().loadSeconds * 60) + 6);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  // The fail screen's button, as it asks.
  RMediationManager::Instance->ShowRewardVideo();
  AdsManager::rewardtype = AdsManager::kRewardBalls;
  game_->Step(1);
  EXPECT_TRUE(game_->Runtime().Paused()) << "the game plays on behind the video";
  const double gameClock = game_->Runtime().Time().time;
  game_->Step(160);  // 2.65 s into the clip: the shards falling, the title in
  EXPECT_EQ(game_->Runtime().Time().time, gameClock);
  Bitmap frame = game_->Save("video-overlay");

  // The backdrop all over: deep blue-violet in the corners.
  auto deep = [](Rgb p) { return p.r < 0.35f && p.g < 0.2f && p.b > 0.15f && p.b < 0.5f; };
  EXPECT_GT(Share(frame, {{0, 200}, {120, 520}}, deep), 0.9f);
  // The gold title over the stage, green glass below it.
  EXPECT_GT(Share(frame, game_->RectOf("AdVideoOverlay/Stage/Title"), TitleGold), 0.05f)
      << "no title in the clip";
  auto glass = [](Rgb p) { return p.g > p.r + 0.2f && p.g > p.b + 0.1f; };
  EXPECT_GT(Share(frame, {{300, 150}, {1100, 650}}, glass), 0.002f) << "no shards in the clip";
  // The close button: white on dark, top right.
  Rect2 close = game_->RectOf("AdVideoOverlay/Close");
  auto white = [](Rgb p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
  EXPECT_GT(Share(frame, close, white), 0.08f);
  EXPECT_GT(close.min.x, 1100);
  EXPECT_LT(close.max.y, 120);

  // A click on the close button, long before the end: the game resumes and
  // nothing is paid.
  Vec2 centre = close.Center();
  game_->Runtime().GetInput().Queue({InputEventKind::PointerDown, centre});
  game_->Step(2);
  game_->Runtime().GetInput().Queue({InputEventKind::PointerUp, centre});
  game_->Step(3);
  EXPECT_FALSE(game_->Runtime().Paused());
  EXPECT_EQ(game_->Runtime().Find("AdVideoOverlay"), nullptr);
  EXPECT_FALSE(AdsManager::Instance->isrewarded);
  EXPECT_GT(game_->Runtime().Time().time, gameClock);
}

TEST_P(ServiceShots, AShareLeavesAToastAtTheBottom) {
  game_->Step(20);
  AdsManager::Instance->Share();
  game_->Step(30);
  Bitmap frame = game_->Save("toast");
  // The dark pill with white letters, low in the middle.
  Rect2 pill{{340, 600}, {940, 690}};
  auto dark = [](Rgb p) { return p.r < 0.25f && p.g < 0.25f && p.b < 0.3f; };
  auto white = [](Rgb p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
  EXPECT_GT(Share(frame, pill, dark), 0.25f);
  EXPECT_GT(Share(frame, pill, white), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Apis, ServiceShots, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
