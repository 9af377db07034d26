// A save file that cannot be used is moved aside, said so in the log, and a
// fresh store takes its place; the game never stops over its save file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

using engine::PrefsStore;

namespace {

// The fixed seed makes the bytes the same on every run and every call, so a failing case can be
// repeated. Each call starts the sequence anew, which makes a shorter result the beginning of a
// longer one.
std::string RandomBytes(size_t n) {
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A real store with enough keys to span many pages, closed cleanly.
std::string RealStoreBytes(const TempDir& dir) {
  const std::string path = dir.File("real.db");
  {
    // The inner scope ends the store before the file is read, so no open connection still holds
    // writes back in a log beside it.
    PrefsStore s(path);
    // The values alone come to 400 * 200 = 80,000 bytes, so cutting at half or a quarter of the
    // file lands far past its header.
    for (int i = 0; i < 400; ++i)
      s.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  }
  return ReadBytes(path);
}

// A failed ASSERT returns from this function only: the caller runs on with the test already marked
// as failed.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A valid SQLite file whose `prefs` table is not ours.
void WriteForeignSchema(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

struct BadFile {
  const char* name;
  // Leaves the bad file at `path` before any store opens it; the folder is there for cases that
  // first build a real store beside it.
  std::function<void(const TempDir&, const std::string& path)> make;
};

class PrefsRecovery : public testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // Drops lines captured earlier, since the test counts exactly one line of its own.
    engine::Log::TakeCaptured();
  }
  void TearDown() override { engine::Log::SetEcho(false); }
};

TEST_P(PrefsRecovery, MovesTheFileAsideAndStartsFresh) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  GetParam().make(dir, path);
  // Read before the store opens the path, because afterwards a different file stands there.
  const std::string original = ReadBytes(path);

  {
    PrefsStore s(path);
    // Tells a fresh store on disk from the fallback to memory, which would also be empty.
    EXPECT_TRUE(s.Persistent());
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_NE(s.MovedAside().find("'" + path + "'"), std::string::npos) << "the app is not told";
    s.SetInt("SSCoins", 77);
  }

  auto moved = dir.Matching("prefs.db.corrupt-");
  ASSERT_EQ(moved.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure prints the message and not kilobytes of binary.
  EXPECT_TRUE(ReadBytes(dir.File(moved[0])) == original) << "the bad file is kept as it was";

  // Taken before the store is opened again, so the check at the end sees only what the second
  // opening logs.
  auto lines = engine::Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'" + path + "'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("'" + dir.File(moved[0]) + "'"), std::string::npos) << lines[0];

  // The fresh store is a real one: it keeps its value and opens cleanly.
  PrefsStore again(path);
  EXPECT_EQ(again.GetInt("SSCoins"), 77);
  EXPECT_EQ(dir.Matching("prefs.db.corrupt-").size(), 1u);
  EXPECT_TRUE(engine::Log::TakeCaptured().empty());
}

// The name of a case becomes part of its test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, PrefsRecovery,
    testing::Values(
        BadFile{"RandomBytes",
                [](const TempDir&, const std::string& p) { WriteBytes(p, RandomBytes(8192)); }},
        BadFile{"Text", [](const TempDir&,
                           const std::string& p) { WriteBytes(p, "coins=500\nstars=302\n"); }},
        BadFile{"TruncatedStore",
                [](const TempDir& d, const std::string& p) {
                  std::string real = RealStoreBytes(d);
                  // The header survives, but it describes more pages than the file now has.
                  WriteBytes(p, real.substr(0, real.size() / 2));
                }},
        BadFile{"HeaderOnly",
                [](const TempDir& d, const std::string& p) {
                  // SQLite's header is exactly 100 bytes, so the file starts correctly yet holds
                  // not even one whole page.
                  WriteBytes(p, RealStoreBytes(d).substr(0, 100));
                }},
        BadFile{"OverwrittenPages",
                [](const TempDir& d, const std::string& p) {
                  std::string real = RealStoreBytes(d);
                  std::string noise = RandomBytes(real.size() / 2);
                  // Noise replaces the middle half at equal length: of 100,000 bytes, 25,000 to
                  // 74,999 change, while the size, the header and the tail stay.
                  WriteBytes(p, real.replace(real.size() / 4, noise.size(), noise));
                }},
        BadFile{"ForeignSchema",
                [](const TempDir&, const std::string& p) { WriteForeignSchema(p); }},
        // Our tables' names, but not ours: a view, and a table of anyone
        // else's beside them.
        BadFile{"AViewForPrefs",
                [](const TempDir&, const std::string& p) {
                  RunSql(p,
                         "CREATE TABLE t(key, type, value); CREATE VIEW prefs AS SELECT * FROM t;");
                }},
        BadFile{"AnotherTableBesideOurs",
                [](const TempDir& d, const std::string& p) {
                  WriteBytes(p, RealStoreBytes(d));
                  RunSql(p, "PRAGMA user_version = 0; CREATE TABLE scores(name, points);");
                }}),
    [](const testing::TestParamInfo<BadFile>& test) { return test.param.name; });

// SQLite takes a file of zero length for a new database, so there is nothing to move aside.
TEST(PrefsOpen, AnEmptyFileIsAnEmptyStore) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteBytes(path, "");
  PrefsStore s(path);
  s.SetInt("SSCh", 2);
  EXPECT_EQ(s.GetInt("SSCh"), 2);
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
}

TEST(PrefsOpen, AnUncreatableFileFallsBackToMemoryWithALogLine) {
  engine::Log::SetEcho(false);
  engine::Log::TakeCaptured();
  TempDir dir;
  // SQLite creates a missing file but not a missing folder, so this open fails whichever user runs
  // the test.
  const std::string path = dir.File("missing-folder/prefs.db");
  PrefsStore s(path);
  EXPECT_FALSE(s.Persistent());
  s.SetInt("SSCoins", 5);
  EXPECT_EQ(s.GetInt("SSCoins"), 5);
  // Taken after the write as well, so the single line also shows that a write to memory logs
  // nothing more.
  auto lines = engine::Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("will not be kept"), std::string::npos) << lines[0];
  engine::Log::SetEcho(false);
}

}  // namespace
