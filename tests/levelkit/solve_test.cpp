// The solver and the verifier on level folders written by the tests: a level
// with its solution removed is solved again and written back whole; a level
// that cannot be cleared, or a dry run, leaves the file as it was; a run with
// nothing to work on fails instead of passing for one that checked all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "levelkit/level_run.h"
#include "levelkit/verify_levels.h"

namespace levelkit {
namespace {

namespace fs = std::filesystem;

// A table with a bottle on it, and a jar carried side to side before it.
constexpr const char* kTwoPieces = R"([
  {"type": "platform", "position": [0.8, 0.9, 9], "size": [1, 0.9, 0.8]},
  {"type": "piece", "kind": "bottle", "position": [0.8, 0.9, 9]},
  {"name": "slide", "type": "group", "position": [-1.5, 1.2, 10], "motion": {"type": "Mover", "time": 1.5},
   "children": [{"type": "platform", "position": [1.2, 0, 0], "size": [0.8, 0.2, 0.6],
                 "children": [{"type": "piece", "kind": "jar", "body": "fixed"}]}]}])";
// A piece no shot can reach.
constexpr const char* kOutOfReach = R"([{"type": "piece", "kind": "can", "position": [40, 0, 9]}])";

class SolveTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ =
        fs::temp_directory_path() / ("skarnel-solve-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "theme0");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& nodes, const std::string& extra = "") {
    fs::path file = dir_ / "theme0" / "level01.json";
    std::ofstream(file) << R"({"version": 1, "theme": 0, "level": 0, "nodes": )" << nodes << extra
                        << "}\n";
    return file;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  app::Options Solve() const {
    app::Options o;
    o.mode = app::Options::Mode::Solve;
    o.headless = true;
    o.levelsDir = dir_.string();
    o.theme = 0;
    o.level = 1;
    o.jobs = 4;
    return o;
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(SolveTest, ASolutionRemovedIsFoundAgainAndWrittenWhole) {
  fs::path file = Write(kTwoPieces);
  ASSERT_EQ(SolveLevels(Solve(), out_, err_), 0) << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("theme 0 level 1: pieces 2, balls "), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("stars 3"), std::string::npos) << out_.str();

  auto level = content::LoadLevelFile(file);
  ASSERT_TRUE(level) << level.Error().Message();
  ASSERT_FALSE(level.Value().solution.empty());
  EXPECT_LE(level.Value().solution.size(), 2u) << "three stars: no ball beyond the pieces";
  LevelRun replay = RunLevel(Solve(), level.Value(), level.Value().solution);
  EXPECT_TRUE(replay.completed);
  EXPECT_EQ(replay.stars, 3);
  // Written through a file beside it and renamed: nothing else is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "theme0"), fs::directory_iterator()), 1);

  app::Options verify;
  verify.levelsDir = dir_.string();
  std::ostringstream vout, verr;
  EXPECT_EQ(VerifyLevels(verify, vout, verr), 0) << vout.str() << verr.str();
  EXPECT_NE(vout.str().find("1 levels: 1 cleared, 1 with three stars"), std::string::npos)
      << vout.str();
}

TEST_F(SolveTest, ALongNameSurvivesTheRewrite) {
  // A name whose line does not fit the writer's width once sent the writer
  // into endless recursion, after the old file had been cut to nothing.
  const std::string name(100, 'n');
  fs::path file = Write(kTwoPieces, R"(, "name": ")" + name + R"(")");
  app::Options o = Solve();
  o.json = true;
  ASSERT_EQ(SolveLevels(o, out_, err_), 0) << out_.str() << err_.str();
  auto level = content::LoadLevelFile(file);
  ASSERT_TRUE(level) << level.Error().Message();
  EXPECT_EQ(level.Value().name, name);
  EXPECT_FALSE(level.Value().solution.empty());
}

TEST_F(SolveTest, FilesStayAsTheyWereWhenNothingIsToBeWritten) {
  struct Case {
    const char* what;
    const char* nodes;
    bool dryRun;
    const char* said;
  };
  const Case cases[] = {
      {"a level no shot can clear", kOutOfReach, false, "not written: not cleared"},
      {"a dry run", kTwoPieces, true, "not written (--dry-run)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file = Write(c.nodes, R"(, "solution": [{"aim": [0, 1], "wait": 0.5}])");
    std::string before = Read(file);
    app::Options o = Solve();
    o.dryRun = c.dryRun;
    out_.str("");
    int status = SolveLevels(o, out_, err_);
    EXPECT_EQ(status, c.dryRun ? 0 : 1);
    EXPECT_NE(out_.str().find(c.said), std::string::npos) << out_.str();
    EXPECT_EQ(Read(file), before);
  }
}

TEST_F(SolveTest, NothingToWorkOnIsAnError) {
  struct Case {
    const char* what;
    std::string dir;
    std::optional<int> theme, level;
    const char* said;
  };
  const Case cases[] = {
      {"a missing folder", (dir_ / "nowhere").string(), {}, {}, "no such levels folder"},
      {"an empty folder", dir_.string(), {}, {}, "no level files"},
      {"a level that is not there", dir_.string(), 0, 3, "no level 3 in theme 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.level) Write(kOutOfReach);
    app::Options o = Solve();
    o.levelsDir = c.dir;
    o.theme = c.theme;
    o.level = c.level;
    std::ostringstream serr, verr, ignored;
    EXPECT_EQ(SolveLevels(o, ignored, serr), 1);
    EXPECT_NE(serr.str().find(c.said), std::string::npos) << serr.str();
    o.mode = app::Options::Mode::VerifyLevels;
    EXPECT_EQ(VerifyLevels(o, ignored, verr), 1);
    EXPECT_NE(verr.str().find(c.said), std::string::npos) << verr.str();
  }
}

}  // namespace
}  // namespace levelkit
