// The game started on a save it must not trust: one written by a newer
// version plays without saving and is left as it is; one whose tables are
// not the game's is moved aside. Either way the player is told, with a
// toast in the game and a line on stderr naming the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostileSave : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skarnel-hostile-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
    engine::Log::SetEcho(false);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Save() const { return dir_ / "prefs.db"; }
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Starts the game on the folder and returns its toasts and stderr.
  std::pair<std::vector<std::string>, std::string> Start(int32_t* coins = nullptr) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    testing::internal::CaptureStderr();
    std::vector<std::string> toasts;
    {
      app::App game(o);
      EXPECT_TRUE(game.Ok()) << game.Error();
      game.Boot();
      if (coins) *coins = engine::Prefs::GetInt("SSCoins", -1);
      engine::Prefs::SetInt("SSCoins", 3);  // played on, in memory or in the file
      toasts = game.RecordedOs()->TakeToasts();
    }
    return {toasts, testing::internal::GetCapturedStderr()};
  }

  fs::path dir_;
};

TEST_F(HostileSave, ANewerVersionsSaveIsPlayedWithoutSavingAndLeftAsItIs) {
  Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
      "WITHOUT ROWID; INSERT INTO prefs VALUES('SSCoins', 'int', 900); "
      "CREATE TABLE quests(id INTEGER PRIMARY KEY); PRAGMA user_version = 2;");
  const std::string before = Bytes(Save());
  int32_t coins = 0;
  auto [toasts, err] = Start(&coins);
  EXPECT_EQ(coins, 900);
  EXPECT_EQ(err, "skarnel: '" + Save().string() +
                     "' was saved by a newer version of the game (save format 2; this version "
                     "reads up to 1) and is left as it is: progress will not be kept this "
                     "session\n");
  EXPECT_EQ(toasts, std::vector<std::string>{"Progress can't be saved this time"});
  EXPECT_TRUE(Bytes(Save()) == before);
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("prefs.db."), std::string::npos) << e.path();
}

TEST_F(HostileSave, TablesNotOursAreMovedAsideAndThePlayerIsTold) {
  Sql("CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('SSCoins', 5);");
  int32_t coins = 0;
  auto [toasts, err] = Start(&coins);
  EXPECT_EQ(coins, -1) << "a fresh save";
  EXPECT_NE(err.find("skarnel: '" + Save().string() + "' is unusable"), std::string::npos) << err;
  EXPECT_NE(err.find("moved it to '" + Save().string() + ".corrupt-"), std::string::npos) << err;
  EXPECT_EQ(toasts, std::vector<std::string>{"The save was damaged: a fresh one was started"});
  // The fresh save is a real one.
  auto [again, quiet] = Start(&coins);
  EXPECT_EQ(coins, 3);
  EXPECT_TRUE(again.empty());
}

}  // namespace
