// The menus in a real window (Xvfb and llvmpipe in CI), GL 3.3 and GLES 3.0:
// the main menu, theme selection, level selection with stars and locks, the
// shop and the exit dialog, played through with clicks as a player would,
// saved under build/screenshots/ and checked for what a player must see.
// The exit dialog's quit then ends the window's main loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "content/sprites/sprites.h"
#include "data/level_selection_data.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"
#include "menus/menu_manager.h"
#include "tests/e2e/shot_fixture.h"

using namespace engine;

namespace {

using namespace shots;

// Compares channels rather than setting a brightness floor, so dark and bright greens both count:
// (0.3, 0.55, 0.3) passes, while white fails because no channel leads.
bool Green(Rgb p) { return p.g > p.r + 0.2f && p.g > p.b + 0.2f; }
bool Navy(Rgb p) { return p.b > p.r + 0.15f && p.r < 0.4f && p.g < 0.45f; }
// Neighbouring channels may differ by just under 0.04, so red and blue can be almost 0.08 apart.
// Black and white pass too, which lets a white number on a grey tile count towards the share.
bool Grey(Rgb p) { return std::abs(p.r - p.g) < 0.04f && std::abs(p.g - p.b) < 0.04f; }

// Pairs the window with a script runner that plays the clicks. The bool parameter picks the
// graphics path: true for GLES 3.0, false for GL 3.3.
class MenuShots : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs, with both pointers
    // null.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    // A fixed-size window whose loop, left to run, stops after a second.
    game_ = std::make_unique<ShotGame>(GetParam(), [](app::Options& o) {
      // This file doubles as evidence: the test ends by checking that it was not written, so the
      // path must match the one looked for there.
      o.screenshot = o.dataDir + "/loop-ran.png";
      o.after = 1;
    });
    ASSERT_TRUE(game_->Game().Ok()) << game_->Game().Error();
    ScriptRunner::Hooks hooks;
    InstallUiHooks(hooks);
    // Shows the runner's frames in the window; the hook reads game_ when it is called, so game_
    // must outlive the runner.
    hooks.afterFrame = [this] { game_->Game().Present(); };
    runner_ = std::make_unique<ScriptRunner>(game_->Runtime(), nullptr, nullptr, hooks);
  }
  void TearDown() override {
    // The runner goes first because it was built on the game's runtime and its hook uses game_.
    runner_.reset();
    game_.reset();
  }
  // RunLine returns the error text, empty on success. The target is either a handler with its
  // arguments or an object's path. A failed ASSERT leaves just this helper, and the calling test
  // carries on to its next line.
  void Click(const std::string& target) {
    std::ostringstream out;
    ASSERT_EQ(runner_->RunLine("click " + target, out), "") << target;
  }
  Rect2 RectOf(const std::string& path) { return game_->RectOf(path); }

  std::unique_ptr<ShotGame> game_;
  std::unique_ptr<ScriptRunner> runner_;
};

// One continuous session: a page is reached from the one before it, so moving or dropping a click
// breaks the checks that follow.
TEST_P(MenuShots, EveryPageShowsWhatThePlayerNeedsAndQuitEndsTheLoop) {
  // A player three levels into the first theme.
  LevelSelectionData::SetStarsVal(0, 0, 3);
  LevelSelectionData::SetStarsVal(0, 1, 2);
  LevelSelectionData::SetStarsVal(0, 2, 1);
  // Indices start at 0 but the tiles' names at 1: index 3 is Level4, the last open level, which
  // leaves Level5 locked. Likewise the single star set at index 2 is looked for on Level3.
  LevelSelectionData::SetUnlockLvlinTheme(0, 3);
  engine::Prefs::SetString("WCBonus", "true");  // the bonus was offered long ago
  game_->Runtime().LoadSceneNow("Menu");
  runner_->Frames(150);  // the entrance has played

  Bitmap main = game_->Save("menu-main");
  EXPECT_GT(Share(main, RectOf("MenuUI/Menu/Logo/Title"), Gold), 0.08f) << "no gold title";
  EXPECT_GT(Share(main, RectOf("MenuUI/Menu/PlayButton"), Green), 0.4f) << "no play button";
  EXPECT_GT(Share(main, RectOf("MenuUI/Menu/PlayButton/Icon"), White), 0.08f);
  EXPECT_GT(Share(main, RectOf("MenuUI/Menu/Tagline"), White), 0.02f) << "no tagline";

  Click("handler:OnPlayClick");
  runner_->Frames(40);
  Bitmap themes = game_->Save("menu-themes");
  EXPECT_GT(Share(themes, RectOf("MenuUI/ThemeSelection/Theme1/Choose/Lock"), Navy), 0.2f)
      << "no lock on the second theme";
  EXPECT_GT(Share(themes, RectOf("MenuUI/ThemeSelection/Theme1/Choose/BuyButton"), Green), 0.3f)
      << "the buy button is not drawn live";
  EXPECT_GT(Share(themes, RectOf("MenuUI/ThemeSelection/Theme0/Picture"),
                  [](Rgb p) { return p.b > p.r + 0.15f; }),
            0.2f)
      << "no noon sky on the first theme's picture";

  Click("handler:OnThemeClick(0)");
  runner_->Frames(40);
  Bitmap levels = game_->Save("menu-levels");
  const std::string grid = "MenuUI/LevelSelection/Theme0/Board/Levels/";
  EXPECT_GT(Share(levels, RectOf(grid + "Level1/Star3"), Gold), 0.2f) << "3 stars not shown";
  // Level3 has one star, so the place of its third must stay almost free of gold; a tile that
  // ignored the saved count would fail here.
  EXPECT_LT(Share(levels, RectOf(grid + "Level3/Star3"), Gold), 0.05f) << "1 star shows 3";
  EXPECT_GT(Share(levels, RectOf(grid + "Level4/Number"), White), 0.02f);
  EXPECT_GT(Share(levels, RectOf(grid + "Level5"), Grey), 0.6f) << "a locked level is not greyed";
  EXPECT_GT(Share(levels, RectOf(grid + "Level4"), Green), 0.3f) << "an open level is greyed";

  // Two steps back, from the levels to the themes and then to the main menu, where the store is
  // opened from.
  Click("MenuUI/LevelSelection/BackButton");
  Click("MenuUI/ThemeSelection/BackButton");
  runner_->Frames(150);
  Click("handler:OnStoreClick");
  runner_->Frames(40);
  Bitmap shop = game_->Save("menu-shop");
  EXPECT_GT(Share(shop, RectOf("MenuUI/Shop/Panel/WheelOffer/Button"), Green), 0.3f);
  EXPECT_GT(Share(shop, RectOf("MenuUI/Shop/Panel/Banner"), White), 0.01f) << "no title";

  MenuManager::instance->ExitPage(true);
  runner_->Frames(40);
  Bitmap exit = game_->Save("menu-exit");
  Rect2 corner{{0, 0}, {120, 120}};
  // Mean of red, green and blue added, so it runs from 0 to 3 and suits comparisons between
  // frames. The rectangle must not be empty, or the division is 0 by 0.
  auto brightness = [](const Bitmap& b, Rect2 r) {
    float sum = 0;
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < r.max.y; ++y)
      for (int x = static_cast<int>(r.min.x); x < r.max.x; ++x, ++n) {
        Rgb p = Pixel(b, x, y);
        sum += p.r + p.g + p.b;
      }
    return sum / n;
  };
  // The shop's frame, taken just before the dialog opened, is the reference: a corner averaging
  // 1.5 there must fall below 0.9 here.
  EXPECT_LT(brightness(exit, corner), brightness(shop, corner) * 0.6f) << "the shop is not dimmed";
  EXPECT_GT(
      Share(exit, RectOf("MenuUI/Exit/Panel/QuitButton"), [](Rgb p) { return p.r > p.g + 0.3f; }),
      0.3f);
  EXPECT_GT(Share(exit, RectOf("MenuUI/Exit/Panel/StayButton"), Green), 0.3f);

  Click("handler:OnButtonClick(true)");
  // Exact equality is meant: a single frame run after the quit would move the clock.
  const double before = game_->Runtime().Time().time;
  EXPECT_EQ(game_->Game().RunWindowed(), 0);
  EXPECT_EQ(game_->Runtime().Time().time, before) << "the main loop ran on after the quit";
  EXPECT_FALSE(std::filesystem::exists(game_->DataDir() + "/loop-ran.png"));
}

INSTANTIATE_TEST_SUITE_P(Apis, MenuShots, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("gles30") : std::string("gl33");
});

// A level opened before the menu (a script opening one at once, or --level
// after the start-up screen) leaves the menu's pictures unpainted or lets
// go of those painted ahead; the menu shown after the level has them all.
class MenuAfterLevel : public testing::TestWithParam<bool> {};

TEST_P(MenuAfterLevel, HasItsPictures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const bool startupShown = GetParam();
  ShotGame game(false);
  ASSERT_TRUE(game.Game().Ok()) << game.Game().Error();
  engine::Prefs::SetString("WCBonus", "true");
  // Steps one frame at a time so that each is presented, as the afterFrame hook does in MenuShots.
  auto frames = [&game](int n) {
    for (int i = 0; i < n; ++i) {
      game.Step(1);
      game.Game().Present();
    }
  };
  game.Game().Boot();
  if (startupShown) frames(30);  // the menu's pictures are painted meanwhile
  game.OpenLevel(0, 0);
  frames(10);
  if (startupShown) {
    EXPECT_FALSE(content::sprites::ThemePicture(0)->bitmap->HasPixels())
        << "a picture painted for the menu waits as pixels through the level";
  }

  game.Runtime().LoadSceneNow("Menu");
  frames(150);
  // The two starts save under different names so that neither overwrites the other's picture.
  Bitmap main = game.Save(startupShown ? "menu-after-level" : "menu-after-level-at-once");
  EXPECT_GT(Share(main, game.RectOf("MenuUI/Menu/Logo/Title"), Gold), 0.08f) << "no gold title";
  EXPECT_GT(Share(main, game.RectOf("MenuUI/Menu/PlayButton"), Green), 0.4f) << "no play button";
  ScriptRunner::Hooks hooks;
  InstallUiHooks(hooks);
  // Its hooks have no afterFrame, so the wait after the click goes through the frames lambda,
  // which presents.
  ScriptRunner runner(game.Runtime(), nullptr, nullptr, hooks);
  std::ostringstream out;
  ASSERT_EQ(runner.RunLine("click handler:OnPlayClick", out), "");
  frames(40);
  Bitmap themes =
      game.Save(startupShown ? "menu-themes-after-level" : "menu-themes-after-level-at-once");
  EXPECT_GT(Share(themes, game.RectOf("MenuUI/ThemeSelection/Theme0/Picture"),
                  [](Rgb p) { return p.b > p.r + 0.15f; }),
            0.2f)
      << "no noon sky on the first theme's picture";
}

INSTANTIATE_TEST_SUITE_P(Starts, MenuAfterLevel, testing::Bool(), [](const auto& test) {
  return test.param ? std::string("after_the_startup_screen") : std::string("at_once");
});

}  // namespace
