// The end screens drawn in a real window (Xvfb and llvmpipe in CI) on the
// GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and checked
// for what a player must see: on the complete screen three gold stars over
// the sunburst, the green ribbon and the coin figures; on the fail screen
// the balance, the red ribbon and the green button of the offer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "data/level_selection_data.h"
#include "data/registry.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "gameplay/level_complete.h"
#include "gameplay/level_fail.h"
#include "gameplay/level_manager.h"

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
float Share(const Bitmap& image, Rect2 r, Test test) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x, ++n)
      hits += test(Pixel(image, x, y));
  return n ? static_cast<float>(hits) / n : 0;
}

Rect2 OnScreen(const ObjectRef& o) { return o->GetComponent<UIRect>()->RectInWindow(); }

auto gold = [](Rgb p) { return p.r > 0.85f && p.g > 0.6f && p.b < 0.4f; };
auto green = [](Rgb p) { return p.g > 0.6f && p.g > p.r + 0.2f && p.g > p.b + 0.2f; };
auto red = [](Rgb p) { return p.r > 0.75f && p.g < 0.45f && p.b < 0.45f; };
auto white = [](Rgb p) { return p.r > 0.93f && p.g > 0.93f && p.b > 0.93f; };

class EndScreenShots : public testing::TestWithParam<bool> {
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
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Open(int theme) {
    GlobalRegistry::Set("LevelManager.currenttheme", std::to_string(theme));
    GlobalRegistry::Set("LevelManager.currentlevelid", "0");
    game_->Runtime().LoadSceneNow("GamePlay");
    Step(2);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) game_->Step(1.0f / 60);
  }
  Bitmap Save(const std::string& name) {
    std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
    std::string file = std::string(SKARNEL_SCREENSHOT_DIR) + "/" + name +
                       (GetParam() ? "-gles30" : "-gl33") + ".png";
    std::string error;
    EXPECT_TRUE(game_->Screenshot(file, error)) << error;
    return game_->CaptureFrame();
  }
  LevelManager& Manager() { return *LevelManager::instance.Get(); }

  char dir_[32] = "/tmp/skarnel-shot-XXXXXX";
  std::unique_ptr<app::App> game_;
};

TEST_P(EndScreenShots, CompleteWithThreeStars) {
  Open(0);
  LevelManager::Coins(840);
  // The level cleared with a ball per piece, as the pieces report it.
  LevelManager& m = Manager();
  LevelManager::ballsutilised = static_cast<uint8_t>(m.hitcount);
  for (int i = 0; i < m.hitcount; ++i) m.OnTargetHit();
  Step(4 * 60 + 1);
  LevelComplete* s = m.levelcomplete->GetComponent<LevelComplete>();
  ASSERT_TRUE(s->GetObject()->ActiveSelf());
  Step(static_cast<int>(3.8f * 60));  // the last button has popped in
  Bitmap frame = Save("level-complete");
  ASSERT_GT(frame.width, 0);

  for (const ObjectRef* star : {&s->star1, &s->star2, &s->star3})
    EXPECT_GT(Share(frame, OnScreen(*star), gold), 0.15f) << (*star)->Name() << " is not gold";
  Rect2 ribbon = OnScreen(game_->Runtime().Find("LevelCompleteUI/Ribbon"));
  EXPECT_GT(Share(frame, ribbon, green), 0.3f) << "no green ribbon";
  EXPECT_GT(Share(frame, ribbon, white), 0.04f) << "no title on the ribbon";
  int pieces = m.hitcount * 10;
  EXPECT_EQ(s->lvlcoins->GetText(), std::to_string(m.hitcount) + "X 10 =" + std::to_string(pieces));
  EXPECT_EQ(s->totalcoins->GetText(), std::to_string(840 + pieces + 150));
  for (const Ref<Text>* label : {&s->lvlcoins, &s->bonuscoins, &s->totalcoins})
    EXPECT_GT(Share(frame, (*label)->GetObject()->GetComponent<UIRect>()->RectInWindow(), white),
              0.03f)
        << (*label)->GetObject()->Name() << " is not drawn";
  // The buttons have popped in: the green of the next button.
  EXPECT_GT(Share(frame, OnScreen(s->anims[5]), green), 0.3f);
}

TEST_P(EndScreenShots, FailOffersThreeBalls) {
  Open(1);
  LevelManager::Coins(750);
  Manager().ShowFail();
  Step(20);
  LevelFail* s = Manager().levelfail->GetComponent<LevelFail>();
  Bitmap frame = Save("level-fail-offer");
  ASSERT_GT(frame.width, 0);
  EXPECT_EQ(s->totcoins->GetText(), "750");
  EXPECT_GT(Share(frame, OnScreen(s->totcoins.GetObject()), white), 0.03f) << "no balance";
  Object* offer = s->GetBalls.Get();
  Object* ribbon = nullptr;
  Object* watch = nullptr;
  for (int i = 0; i < offer->ChildCount(); ++i)
    if (offer->GetChild(i)->Name() == "Ribbon") ribbon = offer->GetChild(i);
  Object* panel = offer->GetChild(0);
  for (int i = 0; i < panel->ChildCount(); ++i)
    if (panel->GetChild(i)->Name() == "WatchButton") watch = panel->GetChild(i);
  ASSERT_TRUE(ribbon && watch);
  EXPECT_GT(Share(frame, OnScreen(ribbon), red), 0.3f) << "no red ribbon";
  EXPECT_GT(Share(frame, OnScreen(watch), green), 0.4f) << "no green watch button";
  EXPECT_GT(Share(frame, OnScreen(watch), white), 0.04f) << "no label on the watch button";
}

INSTANTIATE_TEST_SUITE_P(Apis, EndScreenShots, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
