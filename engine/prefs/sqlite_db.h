// Internal to engine_prefs: the SQLite connection behind a PrefsStore and its
// cached statements. Nothing outside engine/prefs includes this header.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/log_folder.h"
#include "engine/prefs/prefs_store.h"

namespace engine::prefs_detail {

// Why a file could not be opened as a store.
struct OpenFailure {
  int code = SQLITE_OK;  // primary result code
  std::string message;
  // The save format of a file written by a newer version of the game; 0 when
  // it is not newer. Such a file is the player's and is never changed.
  int32_t newerFormat = 0;
  // Corrupt, not a database or the wrong schema: the file itself is damaged,
  // so moving it aside and starting fresh will help. A file that only cannot
  // be written (or read) is not: it is the player's save.
  bool FileIsDamaged() const;
};

// The save's format, kept in the file's user_version: 1 adds the record of
// a wheel spin under way; 0, a save from before formats were written down,
// reads the same and is marked 1 when opened.
constexpr int32_t kSaveFormat = 1;
// The longest value the store hands out; the game's longest is a star
// string of 70 digits.
constexpr int kMaxValueBytes = 4096;

// The save format a file says it holds, read without writing to it; 0 when
// it says none or cannot be read.
int32_t FileFormat(const std::string& path);

struct SqliteDb {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* all = nullptr;
  // Keys whose value is longer than any the game writes (kMaxValueBytes):
  // found once at the open, they read as absent, so that a hostile value
  // of megabytes is never copied out again in the session.
  std::set<std::string, std::less<>> oversized;
  // For a file the game writes to: syncs the log off the writing thread.
  std::unique_ptr<LogFolder> folder;

  SqliteDb() = default;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb();

  // Opens or creates the store at `path` (or kMemory), checks it and
  // prepares the statements. On failure returns false and fills `failure`.
  bool Open(const std::string& path, OpenFailure& failure);
  // Reads the store at `path` without writing to it (a read-only file,
  // folder or mount) into a store in memory that takes this session's
  // writes. On failure returns false and fills `failure`.
  // A file of a newer format is copied as it is when `newer` is true.
  bool OpenCopy(const std::string& path, OpenFailure& failure, bool newer = false);
  // Folds every commit so far into the file and syncs it; true when done
  // (or nothing is to be done: a store in memory).
  bool Sync() { return !folder || folder->FoldNow(); }
  const char* ErrorMessage() const { return db ? sqlite3_errmsg(db) : "no database"; }

 private:
  bool Setup(OpenFailure& failure, bool newer = false);
};

// Binds parameters of a cached statement and resets it when the call ends,
// so a statement never holds a read transaction open between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // The text is only borrowed: the bindings are cleared before it can go.
  void Text(int index, std::string_view v) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(s_, index, v.data() ? v.data() : "", v.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  void Int(int index, int64_t v) { sqlite3_bind_int64(s_, index, v); }
  int Step() { return sqlite3_step(s_); }
  sqlite3_stmt* Get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace engine::prefs_detail

namespace engine {
// What PrefsStore holds; the notifications' schedule shares its connection.
struct PrefsStore::Impl : prefs_detail::SqliteDb {};
}  // namespace engine
