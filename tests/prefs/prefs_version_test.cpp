// The save carries its format in user_version. A save from before formats
// were written down opens as ever and is marked; one written by a newer
// version is read in memory and never touched, moved or written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

using engine::PrefsStore;

namespace {

int UserVersion(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    v = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(db);
  return v;
}

// A save as the game writes it, then given `version` and, when `extra` is
// set, a table of a later version's own.
void WriteSave(const std::string& path, int version, const char* extra = "") {
  {
    PrefsStore s(path);
    s.SetInt("SSCoins", 4321);
    s.SetString("SSBS1", "unlk");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "PRAGMA journal_mode=DELETE; PRAGMA user_version = " + std::to_string(version) + ";" + extra;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(SaveFormat, AFreshSaveAndAnOldOneAreMarkedWithTodaysFormat) {
  engine::Log::SetEcho(false);
  TempDir dir;
  const std::string fresh = dir.File("fresh.db");
  { PrefsStore s(fresh); }
  EXPECT_EQ(UserVersion(fresh), 1);

  const std::string old = dir.File("old.db");
  WriteSave(old, 0);
  PrefsStore s(old);
  EXPECT_TRUE(s.Persistent());
  EXPECT_EQ(s.Warning(), "");
  EXPECT_EQ(s.GetInt("SSCoins"), 4321);
  EXPECT_EQ(UserVersion(old), 1);
}

TEST(SaveFormat, ANewerSaveIsReadAndLeftAsItIs) {
  engine::Log::SetEcho(false);
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteSave(path, 7, "CREATE TABLE achievements(name TEXT, earned INTEGER);");
  const std::string before = ReadBytes(path);
  {
    PrefsStore s(path);
    EXPECT_FALSE(s.Persistent());
    EXPECT_EQ(s.MovedAside(), "");
    const std::string& w = s.Warning();
    EXPECT_NE(w.find("'" + path + "'"), std::string::npos) << w;
    EXPECT_NE(w.find("save format 7; this version reads up to 1"), std::string::npos) << w;
    EXPECT_NE(w.find("progress will not be kept"), std::string::npos) << w;
    // What this version can read of it is played with, in memory.
    EXPECT_EQ(s.GetInt("SSCoins"), 4321);
    EXPECT_EQ(s.GetString("SSBS1"), "unlk");
    s.SetInt("SSCoins", 1);
    EXPECT_EQ(s.GetInt("SSCoins"), 1);
  }
  EXPECT_TRUE(ReadBytes(path) == before) << "the newer save was changed";
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
  EXPECT_TRUE(dir.Matching("prefs.db-wal").empty());

  // Even with tables this version cannot read, it is only ever read.
  WriteSave(dir.File("other.db"), 3, "DROP TABLE prefs; CREATE TABLE prefs(k, v);");
  const std::string other = ReadBytes(dir.File("other.db"));
  {
    PrefsStore s(dir.File("other.db"));
    EXPECT_FALSE(s.Persistent());
    EXPECT_EQ(s.GetInt("SSCoins", -1), -1);
    s.SetInt("SSCoins", 5);
    EXPECT_EQ(s.GetInt("SSCoins"), 5);
  }
  EXPECT_TRUE(ReadBytes(dir.File("other.db")) == other);
  EXPECT_TRUE(dir.Matching("other.db.corrupt-").empty());
}

}  // namespace
