// The exit dialog's quit: the game's loop ends there, the save is closed,
// and what was written before is all there at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/harness.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "menus/menu_manager.h"

namespace {

namespace fs = std::filesystem;

// Runs one game on a temporary folder up to the dialog's quit, destroys it, then starts a second
// game on the same folder and reads the prefs back. RunLines feeds the first game its scripts from
// files in that folder, which the fixture makes before each test and deletes after it.
class Quit : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/skarnel-quit-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  app::Options Headless() const {
    app::Options o;
    o.headless = true;
    o.dataDir = dir_;
    o.seed = 2;
    return o;
  }
  std::string dir_;
};

std::string RunLines(app::App& game, const std::string& path, const std::string& lines) {
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before RunScript opens it.
  std::ofstream(path) << lines;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunScript(game, path, out, err), 0) << err.str();
  return out.str();
}

TEST_F(Quit, EndsTheScriptThereWithTheSaveIntact) {
  std::string out;
  {
    app::App game(Headless());
    game.Boot();
    RunLines(game, dir_ + "/before.txt",
             "prefs set SSCoins int 777\n"
             "prefs set SSBS1 str unlk\n"
             "prefs set WCBonus str true\n"
             "load Menu\n"
             "frames 120\n"
             "click handler:OnStoreClick\n");
    // Over the shop, as the back key lays it.
    MenuManager::instance->ExitPage(true);
    out = RunLines(game, dir_ + "/quit.txt",
                   "prefs set SSCh int 3\n"
                   "click handler:OnButtonClick(true)\n"
                   "prefs set SSCoins int 1\n"
                   "scene\n");
    EXPECT_TRUE(game.RecordedOs()->quitRequested);
  }
  // The quit line is the whole output: "scene" printed nothing, so the lines after the click were
  // not run.
  EXPECT_EQ(out, "quit\n");

  app::App again(Headless());
  EXPECT_EQ(engine::Prefs::GetInt("SSCoins"), 777) << "a line after the quit ran";
  EXPECT_EQ(engine::Prefs::GetString("SSBS1"), "unlk");
  EXPECT_EQ(engine::Prefs::GetInt("SSCh"), 3);
}

}  // namespace
