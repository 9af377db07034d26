// The memory benchmark's minute of play is a script: shipped levels'
// recorded solutions written out as `seconds` and `shoot` lines. A level
// solved again, or a delay left out, would have the benchmark play shots
// that no longer clear the level; the script must read as each level's
// solution does, a shot's delay before its press and its wait after it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "content/levels/level_loader.h"
#include "levelkit/level_run.h"

namespace app {
namespace {

struct Block {
  int line = 0;  // where its level is chosen
  int theme = -1, level = -1;
  std::vector<std::string> steps;  // "frames N" and "shoot X Y", as played
};

std::string Frames(float seconds) {
  return "frames " + std::to_string(levelkit::FramesIn(seconds));
}

// The script's levels: a block starts where a theme is chosen.
std::vector<Block> ReadBlocks(const std::string& path) {
  std::vector<Block> blocks;
  std::ifstream in(path);
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::istringstream words(text);
    std::string command, name;
    words >> command;
    if (command == "set" && words >> name) {
      if (name == "LevelManager.currenttheme") {
        Block b;
        b.line = n;
        words >> b.theme;
        blocks.push_back(b);
      } else if (name == "LevelManager.currentlevelid" && !blocks.empty()) {
        words >> blocks.back().level;
      }
    } else if (command == "seconds" && !blocks.empty()) {
      float s = -1;
      words >> s;
      blocks.back().steps.push_back(Frames(s));
    } else if (command == "shoot" && !blocks.empty()) {
      float x = 0, y = 0;
      words >> x >> y;
      std::ostringstream shot;
      shot.precision(9);
      shot << "shoot " << x << " " << y;
      blocks.back().steps.push_back(shot.str());
    }
  }
  return blocks;
}

TEST(MinuteOfPlayTest, EachLevelIsPlayedAsItsRecordedSolution) {
  const std::vector<Block> blocks = ReadBlocks(MINUTE_OF_PLAY);
  ASSERT_FALSE(blocks.empty()) << MINUTE_OF_PLAY << " holds no level";
  for (const Block& b : blocks) {
    SCOPED_TRACE(std::string(MINUTE_OF_PLAY) + ":" + std::to_string(b.line));
    const std::string file =
        "level" + std::string(b.level + 1 < 10 ? "0" : "") + std::to_string(b.level + 1) + ".json";
    auto level =
        content::LoadLevelFile(content::ThemeFolder(ContentDir() + "/levels", b.theme) / file);
    ASSERT_TRUE(level.Ok()) << level.Error().Message();
    std::vector<std::string> expected;
    for (const content::ShotDesc& shot : level.Value().solution) {
      if (levelkit::FramesIn(shot.delay) > 0) expected.push_back(Frames(shot.delay));
      std::ostringstream line;
      line.precision(9);
      line << "shoot " << shot.aim.x << " " << shot.aim.y;
      expected.push_back(line.str());
      expected.push_back(Frames(shot.wait));
    }
    // After the last shot the script may play on before the next level.
    ASSERT_GE(b.steps.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(b.steps.begin(), b.steps.begin() + expected.size()),
              expected);
    for (size_t i = expected.size(); i < b.steps.size(); ++i)
      EXPECT_EQ(b.steps[i].rfind("frames ", 0), 0u) << "a shot beyond the solution";
  }
}

}  // namespace
}  // namespace app
