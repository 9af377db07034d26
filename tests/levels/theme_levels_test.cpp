// Loading a theme's folder: levels come back in number order, and a folder
// whose numbers do not run 0..N-1, or that holds another theme's level, is
// refused with the file or folder named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/levels/level_loader.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = SKARNEL_LEVEL_FIXTURES;

// The smallest level these tests need: one piece to hit, with only the two numbers varying. That
// way a refusal comes from the numbers or the folder and not from the level's content.
std::string LevelText(int theme, int level) {
  return R"({"version": 1, "theme": )" + std::to_string(theme) + R"(, "level": )" +
         std::to_string(level) + R"(, "nodes": [{"type": "piece", "kind": "can"}]})";
}

// Gives each test an empty theme1 folder under a root of its own. The loader is handed the root
// and the theme's number, and finds the folder itself.
class ThemeFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps tests apart when they run at the same time in separate processes.
    root_ = fs::temp_directory_path() /
            ("skarnel-levels-" + std::string(info->name()) + "-" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A run that died before TearDown may have left files under the same name, and they would
    // count as levels. Removing a folder that isn't there is no error.
    fs::remove_all(root_);
    fs::create_directories(root_ / "theme1");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader reads the file.
    std::ofstream(root_ / "theme1" / name) << text;
  }
  std::string Refusal() {
    auto r = LoadThemeLevels(root_, 1);
    return r.Ok() ? "(accepted)" : r.Error().Message();
  }
  std::string Folder() const { return (root_ / "theme1").string(); }

  fs::path root_;
};

TEST(ThemeLevels, FixtureThemeLoadsInLevelOrder) {
  auto r = LoadThemeLevels(kFixtures, 0);
  ASSERT_TRUE(r.Ok()) << r.Error().Message();
  ASSERT_EQ(r.Value().size(), 2u);
  EXPECT_EQ(r.Value()[0].level, 0);
  // File names count from 1 and levels from 0: level01.json holds level 0.
  EXPECT_EQ(r.Value()[0].file, (kFixtures / "theme0" / "level01.json").string());
  EXPECT_EQ(r.Value()[1].level, 1);
}

// By file name the levels would come as 2, 0, 1; by number the files come as b, c, a. The text
// file is passed over, where reading it as a level would refuse the folder.
TEST_F(ThemeFolderTest, OrderComesFromTheNumbersNotTheFileNames) {
  Write("b.json", LevelText(1, 0));
  Write("a.json", LevelText(1, 2));
  Write("c.json", LevelText(1, 1));
  Write("notes.txt", "not a level");
  auto r = LoadThemeLevels(root_, 1);
  ASSERT_TRUE(r.Ok()) << r.Error().Message();
  ASSERT_EQ(r.Value().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Value()[i].level, i);
  // The file name must move along with its level when they are put in order.
  EXPECT_EQ(fs::path(r.Value()[0].file).filename(), "b.json");
}

TEST_F(ThemeFolderTest, GapInTheNumbersIsRefused) {
  Write("level01.json", LevelText(1, 0));
  Write("level02.json", LevelText(1, 1));
  // Levels 0, 1 and 3: the message gives the first number missing, 2, and the next one present, 3.
  Write("level04.json", LevelText(1, 3));
  EXPECT_EQ(Refusal(),
            Folder() +
                ": has no level 2: levels must be numbered from 0 up without gaps (the next "
                "found is 3)");
}

TEST_F(ThemeFolderTest, MissingFirstLevelIsAGapToo) {
  Write("level02.json", LevelText(1, 1));
  EXPECT_EQ(Refusal(),
            Folder() +
                ": has no level 0: levels must be numbered from 0 up without gaps (the next "
                "found is 1)");
}

// The later name is reported and the earlier one cited. The standard leaves the order of a
// folder's entries open, so this exact message needs the loader to settle the order itself.
TEST_F(ThemeFolderTest, RepeatedNumberNamesBothFiles) {
  Write("level01.json", LevelText(1, 0));
  Write("level02.json", LevelText(1, 0));
  EXPECT_EQ(Refusal(),
            Folder() + "/level02.json: level: is 0, as in " + Folder() + "/level01.json");
}

TEST_F(ThemeFolderTest, LevelOfAnotherThemeIsRefused) {
  // Valid by itself and numbered correctly, so only the theme can be at fault.
  Write("level01.json", LevelText(2, 0));
  EXPECT_EQ(Refusal(),
            Folder() + "/level01.json: theme: is 2, but the file is in the folder of theme 1");
}

TEST_F(ThemeFolderTest, BrokenFileNamesItselfAndTheField) {
  Write("level01.json", LevelText(1, 0));
  Write("level02.json", R"({"version": 1, "theme": 1, "level": 1, "nodes": [{"type": "piece"}]})");
  // One broken file refuses the whole theme, and its message comes through with the path given
  // once.
  EXPECT_EQ(Refusal(), Folder() + "/level02.json: nodes[0].kind: is missing");
}

TEST_F(ThemeFolderTest, EmptyOrMissingFolderIsRefused) {
  EXPECT_EQ(Refusal(), Folder() + ": holds no level files (*.json)");
  // SetUp makes only theme1, so theme 2 is a valid number without a folder.
  auto missing = LoadThemeLevels(root_, 2);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().Message(), (root_ / "theme2").string() + ": is not a folder");
  // The number is refused before any folder is looked for, so the message names the root and not a
  // theme3 folder.
  auto badTheme = LoadThemeLevels(root_, 3);
  ASSERT_FALSE(badTheme.Ok());
  EXPECT_EQ(badTheme.Error().Message(), root_.string() + ": theme must be 0, 1 or 2, got 3");
}

TEST(LevelFile, UnreadablePathsAreNamed) {
  auto missing = LoadLevelFile(kFixtures / "theme0" / "nope.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().Message(),
            (kFixtures / "theme0" / "nope.json").string() + ": does not exist");
  // A folder exists but is no file, so it gets a message of its own.
  auto folder = LoadLevelFile(kFixtures / "theme0");
  ASSERT_FALSE(folder.Ok());
  EXPECT_EQ(folder.Error().Message(), (kFixtures / "theme0").string() + ": is not a file");
  // An I/O error in the middle of the read (reading /proc/self/mem from its
  // start always gives one) is named, where the stream read once threw out
  // of the loader and aborted the game.
  auto failing = LoadLevelFile("/proc/self/mem");
  // The path and the expected text are those of Linux: the part in brackets is the system's own
  // wording for the error.
  ASSERT_FALSE(failing.Ok());
  EXPECT_EQ(failing.Error().Message(), "/proc/self/mem: cannot be read (Input/output error)");
}

}  // namespace
