// A monkey plays the whole game headless: thousands of random presses,
// drags, releases, back keys, clicks on whatever button is up and scene
// loads, from a fixed seed, across every scene. After each step the save
// must hold: coins never negative, stars and unlocks never fall, a theme
// once unlocked stays so, and the ball count is never negative.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "data/level_selection_data.h"
#include "data/progress_keys.h"
#include "data/sling_controller_data.h"
#include "data/theme_selection_data.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/ui_hooks.h"
#include "engine/ui/button.h"

using namespace engine;

namespace {

constexpr int kSteps = 2500;

struct Progress {
  std::map<std::pair<int, int>, int> stars;
  std::map<int, int> unlocked;
  std::map<int, bool> themeOpen;
};

// The buttons a player could reach now: live and interactable.
std::vector<std::string> LiveButtons(RuntimeHost& rt) {
  std::vector<std::string> paths;
  rt.ForEachObject([&](Object* o) {
    if (!o->ActiveInHierarchy()) return;
    if (auto* b = o->GetComponent<Button>(); b && b->interactable && b->IsActiveAndEnabled())
      paths.push_back(o->Path());
  });
  return paths;
}

TEST(Monkey, ThousandsOfRandomStepsKeepTheSaveWhole) {
  Log::SetEcho(false);
  app::Options o;
  o.headless = true;
  o.seed = 7;
  app::App game(o);
  ASSERT_TRUE(game.Ok()) << game.Error();
  ScriptRunner::Hooks hooks;
  InstallUiHooks(hooks);
  ScriptRunner runner(game.Runtime(), game.RecordedAnalytics(), game.RecordedOs(), hooks);
  game.Boot();
  std::mt19937 rng(20261224);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto point = [&] { return Vec2{static_cast<float>(pick(1280)), static_cast<float>(pick(720))}; };
  const char* scenes[] = {"Startup", "Menu", "GamePlay"};
  Progress best;
  std::map<std::string, int> done;
  for (int step = 0; step < kSteps; ++step) {
    std::ostringstream out;
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a click on a button that is up
        std::vector<std::string> buttons = LiveButtons(game.Runtime());
        if (!buttons.empty()) {
          const auto which = static_cast<size_t>(pick(static_cast<int>(buttons.size())));
          runner.RunLine("click " + buttons[which], out);
        }
        ++done["click"];
        break;
      }
      case 4:  // a drag, as on the sling
        runner.Press(point());
        runner.Frames(1 + pick(3));
        for (int i = pick(20); i > 0; --i) {
          runner.Move(point());
          runner.Frames(1);
        }
        runner.Release();
        ++done["drag"];
        break;
      case 5:
        runner.Press(point());
        ++done["press"];
        break;
      case 6:
        runner.Release();
        ++done["release"];
        break;
      case 7:
        runner.RunLine("key back", out);
        ++done["back"];
        break;
      case 8:
        if (pick(8) == 0) {
          runner.RunLine(std::string("load ") + scenes[pick(3)], out);
          ++done["load"];
        }
        break;
      default:
        break;
    }
    runner.Frames(1 + pick(30));
    // The exit dialog's quit ends a real game's loop; the monkey plays on.
    if (auto* os = game.RecordedOs(); os && os->quitRequested) {
      os->quitRequested = false;
      runner.RunLine("load Menu", out);
    }

    const std::string at =
        "step " + std::to_string(step) + " in " + game.Runtime().ActiveSceneName();
    ASSERT_GE(Prefs::GetInt(progress_keys::kCoins), 0) << at;
    ASSERT_GE(SlingControllerData::ballcount, 0) << at;
    for (int theme = 0; theme < kThemeCount; ++theme) {
      int unlocked = LevelSelectionData::GetUnlockLvlinTheme(theme);
      ASSERT_GE(unlocked, best.unlocked[theme]) << at << ": theme " << theme << " relocked levels";
      best.unlocked[theme] = unlocked;
      bool open = !ThemeSelectionData::IsThemeLocked(theme);
      ASSERT_TRUE(open || !best.themeOpen[theme]) << at << ": theme " << theme << " locked again";
      best.themeOpen[theme] = open;
      for (int level = 0; level < ThemeLevelCount(theme); ++level) {
        int stars = LevelSelectionData::GetStarsVal(theme, level);
        int& was = best.stars[{theme, level}];
        ASSERT_GE(stars, was) << at << ": theme " << theme << " level " << level << " lost stars";
        was = stars;
      }
    }
    Log::TakeCaptured();
  }
  // It did play: every kind of step, in more than one scene.
  for (const char* kind : {"click", "drag", "press", "release", "back", "load"})
    EXPECT_GT(done[kind], 0) << kind;
}

}  // namespace
