// The game's time moves in steps of 1/60 s whatever the display draws. The
// lucky wheel's spin is counted per step (its speed keeps 99.5 % of itself
// each one), so it shows a fault at once: counted per drawn frame it lasts
// half as long at 144 Hz as at 60 and twice as long at 30. Here the app's
// own display frame runs at three rates and the same spin is timed in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "data/level_choice.h"
#include "data/menu_manager_data.h"
#include "engine/core/log.h"
#include "engine/core/step_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "gameplay/level_manager.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"

using namespace engine;

namespace app {
namespace {

struct Spin {
  uint64_t steps = 0;      // the game's steps from the click to the stop
  double seconds = 0;      // the game's seconds over the same
  double wall = 0;         // the display's seconds over the same
  int framesDrawn = 0;     // display frames that drew a new picture
  float speedAtStart = 0;  // degrees a step, as the click drew it
};

Spin SpinAt(double hz) {
  Options o;
  o.headless = true;
  o.memoryStore = true;
  o.seed = 11;
  App game(o);
  MenuManagerData::currentid = menu_page::kFreeCash;
  game.Runtime().LoadSceneNow("Menu");
  const double frame = 1.0 / hz;
  while (game.Runtime().Time().time < 1.0) game.DisplayFrame(frame);  // the page settles
  Prefs::SetInt("SSCh", 1);
  FreeCash* wheel = FreeCash::instance.Get();
  wheel->OnSpinClick();
  Spin spin;
  spin.speedAtStart = wheel->rotspeed;
  const uint64_t firstStep = game.Runtime().Time().frameCount;
  const double firstSecond = game.Runtime().Time().time;
  while (wheel->startspin && spin.wall < 60) {
    if (game.DisplayFrame(frame)) ++spin.framesDrawn;
    spin.wall += frame;
  }
  spin.steps = game.Runtime().Time().frameCount - firstStep;
  spin.seconds = game.Runtime().Time().time - firstSecond;
  return spin;
}

TEST(DisplayRate, ASpinLastsTheSameStepsAndSecondsAt30And60And144Hz) {
  Log::SetEcho(false);
  const Spin at60 = SpinAt(60);
  ASSERT_LT(at60.wall, 60) << "the spin never stopped";
  // From -10 to -20 degrees a step a spin runs 1,058 to 1,196 steps.
  EXPECT_GE(at60.steps, 1058u);
  EXPECT_LE(at60.steps, 1196u);
  EXPECT_NEAR(at60.seconds, static_cast<double>(at60.steps) / 60, 1e-3);
  for (double hz : {30.0, 144.0}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    const Spin s = SpinAt(hz);
    EXPECT_EQ(s.speedAtStart, at60.speedAtStart) << "the same spin was not drawn";
    EXPECT_EQ(s.steps, at60.steps);
    EXPECT_NEAR(s.seconds, at60.seconds, 1e-3);
    // The player waits as long: within a display frame of the game's time.
    EXPECT_NEAR(s.wall, s.seconds, 1.0 / hz + 0.002);
    // A picture per step at most: none is drawn that shows nothing new.
    EXPECT_NEAR(s.framesDrawn, std::min(hz, 60.0) * s.wall, 2);
  }
}

// The frame that loads a scene draws nothing: its behaviours start in the
// next step, so a level would show "Balls:0" over an empty sky. The first
// picture of a level, at any display rate, shows it built and its balls.
TEST(DisplayRate, TheFirstPictureOfALevelShowsTheLevelAndItsBalls) {
  Log::SetEcho(false);
  for (double hz : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    Options o;
    o.headless = true;
    o.memoryStore = true;
    App game(o);
    MenuManagerData::currentid = menu_page::kLevelSelection;
    game.Runtime().LoadSceneNow("Menu");
    for (int i = 0; i < 30; ++i) game.DisplayFrame(1.0 / hz);
    ASSERT_EQ(ChooseLevel({1, 0}), "");
    game.Runtime().LoadScene("GamePlay");  // as a level's icon does
    int frames = 0;
    while (!game.DisplayFrame(1.0 / hz) && frames < 10) ++frames;
    ASSERT_EQ(game.Runtime().ActiveSceneName(), "GamePlay");
    LevelManager* m = LevelManager::instance.Get();
    ASSERT_TRUE(m && m->loadedlevel) << "drawn before the level was built";
    EXPECT_EQ(m->ballleft->GetText(), "Balls:" + std::to_string(m->hitcount + 3));
    EXPECT_EQ(m->levelno->GetText(), "Level-1");
  }
}

// The display's frames into steps: one a frame at 60 Hz in spite of a
// jittering interval, two at 30 Hz, none and one at 144 Hz, and never more
// than six after a stall.
TEST(DisplayRate, TheClockStepsAsTheWallClockGoes) {
  struct Case {
    const char* what;
    std::vector<double> intervals;  // after the first frame, which steps at once
    std::vector<int> steps;
  };
  const double s = 1.0 / 60;
  const Case cases[] = {
      {"60 Hz", {s, s, s, s}, {1, 1, 1, 1}},
      {"60 Hz jittering by a millisecond",
       {s - 0.001, s + 0.001, s - 0.001, s + 0.001, s + 0.0008, s - 0.0008},
       {1, 1, 1, 1, 1, 1}},
      {"30 Hz", {2 * s, 2 * s, 2 * s}, {2, 2, 2}},
      {"144 Hz", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
      {"a stall of two seconds", {2.0, s}, {6, 1}},
      {"a clock that went back", {-1.0, s}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepClock clock;
    EXPECT_EQ(clock.Due(5.0), 1) << "the first frame steps at once, however late";
    std::vector<int> got;
    for (double interval : c.intervals) got.push_back(clock.Due(interval));
    EXPECT_EQ(got, c.steps);
  }
  StepClock clock;
  clock.Due(0);
  clock.Due(s / 2);
  EXPECT_NEAR(clock.UntilNext(), s / 2 - 0.002, 1e-6);
}

}  // namespace
}  // namespace app
