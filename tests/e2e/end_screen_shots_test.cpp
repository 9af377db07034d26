// The end screens drawn in a real window (Xvfb and llvmpipe in CI) on the
// GL 3.3 and the GLES 3.0 paths, saved under build/screenshots/ and checked
// for what a player must see: on the complete screen three gold stars over
// the sunburst, the green ribbon and the coin figures; on the fail screen
// the balance, the red ribbon and the green button of the offer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/level_selection_data.h"
#include "engine/ui/text.h"
#include "gameplay/level_complete.h"
#include "gameplay/level_fail.h"
#include "gameplay/level_manager.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;

namespace {

using namespace shots;

auto green = [](Rgb p) { return p.g > 0.6f && p.g > p.r + 0.2f && p.g > p.b + 0.2f; };
auto red = [](Rgb p) { return p.r > 0.75f && p.g < 0.45f && p.b < 0.45f; };

class EndScreenShots : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    game_ = std::make_unique<ShotGame>(GetParam());
    ASSERT_TRUE(game_->Game().Ok()) << game_->Game().Error();
  }
  void Open(int theme) {
    game_->OpenLevel(theme, 0);
    game_->Step(2);
  }
  LevelManager& Manager() { return *LevelManager::instance.Get(); }

  std::unique_ptr<ShotGame> game_;
};

TEST_P(EndScreenShots, CompleteWithThreeStars) {
  Open(0);
  LevelManager::Coins(840);
  // The level cleared with a ball per piece, as the pieces report it.
  LevelManager& m = Manager();
  LevelManager::ballsutilised = static_cast<uint8_t>(m.hitcount);
  for (int i = 0; i < m.hitcount; ++i) m.OnTargetHit();
  game_->Step(4 * 60 + 1);
  LevelComplete* s = m.levelcomplete->GetComponent<LevelComplete>();
  ASSERT_TRUE(s->GetObject()->ActiveSelf());
  game_->Step(static_cast<int>(3.8f * 60));  // the last button has popped in
  Bitmap frame = game_->Save("level-complete");
  ASSERT_GT(frame.width, 0);

  for (const ObjectRef* star : {&s->star1, &s->star2, &s->star3})
    EXPECT_GT(Share(frame, OnScreen(star->Get()), Gold), 0.15f)
        << (*star)->Name() << " is not gold";
  Rect2 ribbon = game_->RectOf("LevelCompleteUI/Ribbon");
  EXPECT_GT(Share(frame, ribbon, green), 0.3f) << "no green ribbon";
  EXPECT_GT(Share(frame, ribbon, White), 0.04f) << "no title on the ribbon";
  int pieces = m.hitcount * 10;
  EXPECT_EQ(s->lvlcoins->GetText(), std::to_string(m.hitcount) + "X 10 =" + std::to_string(pieces));
  EXPECT_EQ(s->totalcoins->GetText(), std::to_string(840 + pieces + 150));
  for (const Ref<Text>* label : {&s->lvlcoins, &s->bonuscoins, &s->totalcoins})
    EXPECT_GT(Share(frame, OnScreen((*label)->GetObject()), White), 0.03f)
        << (*label)->GetObject()->Name() << " is not drawn";
  // The buttons have popped in: the green of the next button.
  EXPECT_GT(Share(frame, OnScreen(s->anims[5].Get()), green), 0.3f);
}

TEST_P(EndScreenShots, FailOffersThreeBalls) {
  Open(1);
  LevelManager::Coins(750);
  Manager().ShowFail();
  game_->Step(20);
  LevelFail* s = Manager().levelfail->GetComponent<LevelFail>();
  Bitmap frame = game_->Save("level-fail-offer");
  ASSERT_GT(frame.width, 0);
  EXPECT_EQ(s->totcoins->GetText(), "750");
  EXPECT_GT(Share(frame, OnScreen(s->totcoins->GetObject()), White), 0.03f) << "no balance";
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
  EXPECT_GT(Share(frame, OnScreen(watch), White), 0.04f) << "no label on the watch button";
}

INSTANTIATE_TEST_SUITE_P(Apis, EndScreenShots, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("gles30") : std::string("gl33");
});

}  // namespace
