#include "engine/prefs/sqlite_db.h"

namespace engine::prefs_detail {

namespace {

// One row per key. `type` says which accessor wrote it, so a string never
// reads back as a number by accident.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'text')), "
    "value NOT NULL) WITHOUT ROWID;"
    // The local notifications' schedule, beside the preferences.
    "CREATE TABLE IF NOT EXISTS notification_channels("
    "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL, "
    "importance INTEGER NOT NULL, bypass_dnd INTEGER NOT NULL, badge INTEGER NOT NULL, "
    "lights INTEGER NOT NULL, vibration INTEGER NOT NULL, vibration_pattern TEXT NOT NULL, "
    "lock_screen_visibility INTEGER NOT NULL) WITHOUT ROWID;"
    // AUTOINCREMENT: an id once given out is not given to another
    // notification until the ids run out, so a stale id finds nothing.
    "CREATE TABLE IF NOT EXISTS notifications("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL, "
    "text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
    "fire_time INTEGER NOT NULL, repeat_every INTEGER NOT NULL, shown INTEGER NOT NULL)";

// Every column the game reads, table by table: a file whose tables lack one
// (renamed, dropped) is not a save of ours.
struct ColumnCheck {
  const char* table;
  const char* select;
};
constexpr ColumnCheck kColumnChecks[] = {
    {"prefs", "SELECT key, type, value FROM prefs LIMIT 0"},
    {"notification_channels",
     "SELECT id, name, description, importance, bypass_dnd, badge, lights, vibration, "
     "vibration_pattern, lock_screen_visibility FROM notification_channels LIMIT 0"},
    {"notifications",
     "SELECT id, channel, title, text, small_icon, large_icon, fire_time, repeat_every, shown "
     "FROM notifications LIMIT 0"},
};

bool Fail(sqlite3* db, OpenFailure& failure, int code) {
  failure.code = code & 0xff;
  failure.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return false;
}

bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(db, failure, rc);
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, OpenFailure& failure) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  return rc == SQLITE_OK || Fail(db, failure, rc);
}

// quick_check reads every page of the file, so a truncated or overwritten
// file is found now rather than as a failed read in the middle of play.
bool QuickCheck(sqlite3* db, OpenFailure& failure) {
  sqlite3_stmt* check = nullptr;
  if (!Prepare(db, "PRAGMA quick_check", &check, failure)) return false;
  std::string problems;
  int rc;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    const char* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string line = row ? row : "";
    if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return Fail(db, failure, rc);
  if (problems.empty()) return true;
  failure.code = SQLITE_CORRUPT;
  failure.message = "integrity check failed: " + problems;
  return false;
}

int32_t UserVersion(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  int32_t v = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    v = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  return v;
}

// Tables, views, triggers or indexes of anyone else's: the file is not a
// save of ours, however its tables are named.
bool OnlyOurObjects(sqlite3* db, OpenFailure& failure) {
  sqlite3_stmt* q = nullptr;
  if (!Prepare(db,
               "SELECT type, name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_' AND "
               "NOT (type = 'table' AND name IN ('prefs', 'notification_channels', "
               "'notifications')) LIMIT 1",
               &q, failure))
    return false;
  int rc = sqlite3_step(q);
  std::string found;
  if (rc == SQLITE_ROW) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    found = std::string(type ? type : "?") + " '" + (name ? name : "?") + "'";
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(db, failure, rc);
  if (found.empty()) return true;
  failure.code = SQLITE_FORMAT;
  failure.message = "holds a " + found + " that is not the game's";
  return false;
}

// A file: URI for `path`: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* kHex = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

}  // namespace

int32_t FileFormat(const std::string& path) {
  sqlite3* db = nullptr;
  int32_t format = 0;
  if (sqlite3_open_v2(FileUri(path, "?mode=ro").c_str(), &db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    format = UserVersion(db);
  sqlite3_close(db);
  return format;
}

bool OpenFailure::FileIsDamaged() const {
  switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // our own statements failed to prepare: a foreign schema
      return true;
    default:
      return false;
  }
}

SqliteDb::~SqliteDb() {
  folder.reset();
  for (sqlite3_stmt* s : {get, has, set, del, delAll, all}) sqlite3_finalize(s);
  sqlite3_close(db);
}

bool SqliteDb::Open(const std::string& path, OpenFailure& failure) {
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(db, failure, rc);
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db, 1000);
  if (sqlite3_db_readonly(db, "main") == 1) {
    failure.code = SQLITE_READONLY;
    failure.message = "the file can only be opened read-only";
    return false;
  }
  if (!Setup(failure)) return false;
  if (path != ":memory:") folder = std::make_unique<LogFolder>(db, path);
  return true;
}

bool SqliteDb::Setup(OpenFailure& failure, bool newer) {
  // Check and prepare before anything writes, so a file that is not ours is
  // moved aside exactly as it was found, and one of a newer version is left
  // as it is.
  if (!QuickCheck(db, failure)) return false;
  const int32_t format = UserVersion(db);
  if (format > kSaveFormat && !newer) {
    failure.code = SQLITE_READONLY;
    failure.newerFormat = format;
    failure.message = "it was saved by a newer version of the game (save format " +
                      std::to_string(format) + "; this version reads up to " +
                      std::to_string(kSaveFormat) + ")";
    return false;
  }
  // A newer version may have added tables of its own: they are left alone.
  if (!newer && !OnlyOurObjects(db, failure)) return false;
  // The tables there are must have our columns, before ours are added.
  for (const ColumnCheck& check : kColumnChecks) {
    sqlite3_stmt* q = nullptr;
    if (!Prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", &q, failure))
      return false;
    sqlite3_bind_text(q, 1, check.table, -1, SQLITE_STATIC);
    const bool there = sqlite3_step(q) == SQLITE_ROW;
    sqlite3_finalize(q);
    if (!there) continue;
    if (!Prepare(db, check.select, &q, failure)) return false;
    sqlite3_finalize(q);
  }
  if (!Exec(db, kSchema, failure)) return false;
  if (format < kSaveFormat) {
    const std::string mark = "PRAGMA user_version = " + std::to_string(kSaveFormat);
    if (!Exec(db, mark.c_str(), failure)) return false;
  }
  bool prepared = Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1", &get, failure) &&
                  Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", &has, failure) &&
                  Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                          &set, failure) &&
                  Prepare(db, "DELETE FROM prefs WHERE key = ?1", &del, failure) &&
                  Prepare(db, "DELETE FROM prefs", &delAll, failure) &&
                  Prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", &all, failure);
  if (!prepared) return false;
  // WAL: a commit is whole in the log when the write returns, so a kill the
  // instant after keeps it and a kill in the middle of one leaves the
  // previous state whole. The log is not synced in the commit (a sync takes
  // milliseconds, a hitch in the frame a level is won): the store's
  // LogFolder syncs it on a thread of its own just after.
  if (!Exec(db, (std::string("PRAGMA journal_mode=") + kJournalMode).c_str(), failure) ||
      !Exec(db, "PRAGMA synchronous=NORMAL", failure))
    return false;
  // One read now opens the log and its shared index, which the first read
  // of a fresh save otherwise did in the middle of play: a hitch of
  // milliseconds in the frame a level was won. The same read finds the
  // values too long to be the game's (quick_check has just read every page,
  // so this costs no more).
  sqlite3_stmt* q = nullptr;
  if (!Prepare(db, "SELECT key FROM prefs WHERE length(CAST(value AS BLOB)) > ?1", &q, failure))
    return false;
  sqlite3_bind_int(q, 1, kMaxValueBytes);
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(q, 0);
    oversized.emplace(key ? reinterpret_cast<const char*>(key) : "");
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE || Fail(db, failure, rc);
}

bool SqliteDb::OpenCopy(const std::string& path, OpenFailure& failure, bool newer) {
  // Read-only first, which still sees a log of commits not yet folded in;
  // in a folder that cannot be written either, SQLite cannot make the file
  // it shares that log through, and only an immutable open reads the file.
  sqlite3* file = nullptr;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &file,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK && QuickCheck(file, failure)) break;
    if (rc != SQLITE_OK) Fail(file, failure, rc);
    sqlite3_close(file);
    file = nullptr;
    if (failure.FileIsDamaged()) return false;
  }
  if (!file) return false;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(file);
    return Fail(db, failure, rc);
  }
  sqlite3_backup* copy = sqlite3_backup_init(db, "main", file, "main");
  rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db);
  if (copy) sqlite3_backup_finish(copy);
  if (rc != SQLITE_DONE) {
    Fail(file, failure, rc);
    sqlite3_close(file);
    return false;
  }
  sqlite3_close(file);
  return Setup(failure, newer);
}

}  // namespace engine::prefs_detail
