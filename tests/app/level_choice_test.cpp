// The level to play, handed over as one typed value: refused with a message
// that says which number is out of range when the game has no such level,
// and built by the GamePlay scene exactly as handed when it has.
#include "data/level_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "engine/ui/text.h"
#include "gameplay/level_manager.h"

namespace fs = std::filesystem;

namespace {

// A name for each level's one platform, so that a test can tell which level
// the scene built: "T1L7" is theme 1, level 7 counted from 0.
std::string Mark(LevelChoice c) {
  return "T" + std::to_string(c.theme) + "L" + std::to_string(c.level);
}

class LevelChoiceTest : public testing::Test {
 protected:
  // Every level of every theme, each marked and with one piece.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("skarnel-choice-" + std::to_string(::getpid()));
    for (int32_t theme = 0; theme < kThemeCount; ++theme) {
      const fs::path folder = dir_ / ("theme" + std::to_string(theme));
      fs::create_directories(folder);
      for (int32_t level = 0; level < ThemeLevelCount(theme); ++level) {
        std::ofstream(folder / ("level" + std::string(level < 9 ? "0" : "") +
                                std::to_string(level + 1) + ".json"))
            << R"({"version": 1, "theme": )" << theme << R"(, "level": )" << level
            << R"(, "nodes": [{"name": ")" << Mark({theme, level})
            << R"(", "type": "platform", "position": [0, 0.9, 9], "size": [2, 0.9, 0.8]},
                {"type": "piece", "kind": "bottle", "position": [0, 0.9, 9]}]})";
      }
    }
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static app::Options Headless() {
    app::Options o;
    o.headless = true;
    o.seed = 5;
    o.levelsDir = dir_.string();
    return o;
  }
  void Start(const app::Options& o) {
    engine::Log::SetEcho(false);
    game_ = std::make_unique<app::App>(o);
    ASSERT_TRUE(game_->Ok()) << game_->Error();
    runner_ =
        std::make_unique<engine::ScriptRunner>(game_->Runtime(), game_->RecordedAnalytics(),
                                               game_->RecordedOs(), engine::ScriptRunner::Hooks{});
  }
  // Loads the GamePlay scene and lets its manager build.
  void Play() {
    game_->Runtime().LoadSceneNow("GamePlay");
    runner_->Frames(1);
  }
  // The mark of the level the scene shows, "" when it shows none.
  static std::string MarkInPlay() {
    LevelManager* m = LevelManager::instance.Get();
    engine::Object* level = m ? m->loadedlevel.Get() : nullptr;
    if (!level) return "";
    for (int i = 0; i < level->ChildCount(); ++i)
      if (level->GetChild(i)->Name()[0] == 'T') return level->GetChild(i)->Name();
    return "?";
  }

  static inline fs::path dir_;
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
};

// The first and last level of each theme's range, and one of each theme.
class LevelChoicePlayed : public LevelChoiceTest,
                          public testing::WithParamInterface<LevelChoice> {};

TEST_P(LevelChoicePlayed, TheSceneBuildsTheLevelItWasHanded) {
  Start(Headless());
  const LevelChoice choice = GetParam();
  ASSERT_EQ(ChooseLevel(choice), "");
  EXPECT_EQ(ChosenLevel(), choice);
  Play();
  LevelManager* m = LevelManager::instance.Get();
  ASSERT_TRUE(m);
  EXPECT_EQ(MarkInPlay(), Mark(choice));
  EXPECT_EQ(m->Built(), choice);
  EXPECT_EQ(m->levelno->GetText(), "Level-" + std::to_string(choice.level + 1));
  EXPECT_TRUE(game_->Runtime().Find("Environment" + std::to_string(choice.theme)))
      << "the scenery of the level's own theme";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChoicePlayed,
                         testing::Values(LevelChoice{0, 0}, LevelChoice{0, 19}, LevelChoice{1, 7},
                                         LevelChoice{1, 14}, LevelChoice{2, 0},
                                         LevelChoice{2, 14}));

struct RefusedCase {
  LevelChoice choice;
  const char* error;
};

class LevelChoiceRefused : public LevelChoiceTest,
                           public testing::WithParamInterface<RefusedCase> {};

TEST_P(LevelChoiceRefused, SaysWhyAndKeepsTheLevelChosenBefore) {
  Start(Headless());
  const RefusedCase& c = GetParam();
  ASSERT_EQ(ChooseLevel({1, 3}), "");
  EXPECT_EQ(ChooseLevel(c.choice), c.error);
  EXPECT_EQ(ChosenLevel(), (LevelChoice{1, 3}));
  Play();
  EXPECT_EQ(MarkInPlay(), "T1L3") << "the scene plays the last level that was accepted";
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LevelChoiceRefused,
    testing::Values(RefusedCase{{-1, 0}, "no theme -1 (the themes are 0, 1 or 2)"},
                    RefusedCase{{3, 0}, "no theme 3 (the themes are 0, 1 or 2)"},
                    RefusedCase{{INT32_MIN, 0}, "no theme -2147483648 (the themes are 0, 1 or 2)"},
                    RefusedCase{{0, -1}, "no level 0 in theme 0 (it has levels 1 to 20)"},
                    RefusedCase{{0, 20}, "no level 21 in theme 0 (it has levels 1 to 20)"},
                    RefusedCase{{1, 15}, "no level 16 in theme 1 (it has levels 1 to 15)"},
                    RefusedCase{{2, 15}, "no level 16 in theme 2 (it has levels 1 to 15)"},
                    RefusedCase{{2, INT32_MAX},
                                "no level 2147483648 in theme 2 (it has levels 1 to 15)"}));

TEST_F(LevelChoiceTest, LevelOpensTheGameOnItsLevelAfterTheStartUpScreen) {
  app::Options o = Headless();
  o.theme = 2;
  o.level = 15;  // as the player counts: the last of theme 2
  Start(o);
  game_->Boot();
  for (int i = 0; i < 600 && !LevelManager::instance.Get(); ++i) runner_->Frames(1);
  runner_->Frames(1);
  EXPECT_EQ(game_->Runtime().ActiveSceneName(), "GamePlay");
  EXPECT_EQ(MarkInPlay(), "T2L14");
}

struct LevelOptionCase {
  int theme, level;  // as --level takes them: the level from 1
  const char* error;
};

TEST_F(LevelChoiceTest, ALevelOptionOutOfRangeStopsTheStartAndSaysWhy) {
  const LevelOptionCase cases[] = {
      {3, 1, "--level 3/1: no theme 3 (the themes are 0, 1 or 2)"},
      {0, 21, "--level 0/21: no level 21 in theme 0 (it has levels 1 to 20)"},
      {1, 16, "--level 1/16: no level 16 in theme 1 (it has levels 1 to 15)"},
      {2, 0, "--level 2/0: no level 0 in theme 2 (it has levels 1 to 15)"},
  };
  engine::Log::SetEcho(false);
  for (const LevelOptionCase& c : cases) {
    app::Options o = Headless();
    o.theme = c.theme;
    o.level = c.level;
    app::App game(o);
    EXPECT_FALSE(game.Ok()) << c.error;
    EXPECT_EQ(game.Error(), c.error);
    EXPECT_TRUE(game.DataDir().empty()) << c.error << ": stopped before the save was opened";
  }
}

}  // namespace
