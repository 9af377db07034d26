#include "engine/prefs/prefs_store.h"

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_db.h"

namespace engine {

namespace fs = std::filesystem;
using prefs_detail::OpenFailure;
using prefs_detail::StatementUse;

namespace {

constexpr const char* kIntType = "int";
constexpr const char* kTextType = "text";

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames the file, and the WAL and shared-memory files beside it, to
// <path>.corrupt-<time>. The WAL must go too: replayed onto the fresh store it
// would bring the damage back. Returns the new name, or "" with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::string target = path + ".corrupt-" + Timestamp();
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n)
    target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
  }
  return target;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string ColumnString(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

}  // namespace

PrefsStore::PrefsStore(const std::string& path) : path_(path) {
  auto open = [](const std::string& p, OpenFailure& failure) {
    auto impl = std::make_unique<Impl>();
    return impl->Open(p, failure) ? std::move(impl) : nullptr;
  };
  // The player hears of a store that keeps nothing once, from the app.
  auto notKept = [&](const std::string& why) {
    warning_ = why + ": progress will not be kept this session";
    Log::Write("prefs: " + warning_);
    persistent_ = false;
  };
  auto inMemory = [&](const std::string& why) {
    notKept(why);
    OpenFailure ignored;
    impl_ = open(kMemory, ignored);
  };

  std::error_code ec;
  const bool existed = path != kMemory && fs::exists(path, ec);
  if (int32_t format = existed ? prefs_detail::FileFormat(path) : 0;
      format > prefs_detail::kSaveFormat) {
    // A newer version's save is the player's: never moved aside, never
    // written. What this version can read of it is played with in memory.
    const std::string why = Quoted(path) +
                            " was saved by a newer version of the game (save format " +
                            std::to_string(format) + "; this version reads up to " +
                            std::to_string(prefs_detail::kSaveFormat) + ") and is left as it is";
    auto copy = std::make_unique<Impl>();
    OpenFailure readFailure;
    if (copy->OpenCopy(path, readFailure, true)) {
      impl_ = std::move(copy);
      notKept(why);
    } else {
      inMemory(why + "; its progress cannot be read either (" + readFailure.message + ")");
    }
    return;
  }
  OpenFailure failure;
  impl_ = open(path, failure);
  if (impl_) {
    persistent_ = path != kMemory;
    for (const std::string& key : impl_->oversized)
      Log::Write("prefs: " + Quoted(key) + " in " + Quoted(path) + " holds more than " +
                 std::to_string(prefs_detail::kMaxValueBytes) +
                 " bytes, more than the game ever writes; it reads as absent");
    return;
  }
  if (existed && !failure.FileIsDamaged()) {
    // Healthy, perhaps, but not writable (a read-only file, folder or
    // mount): play with what it holds, in memory.
    auto copy = std::make_unique<Impl>();
    OpenFailure readFailure;
    if (copy->OpenCopy(path, readFailure)) {
      impl_ = std::move(copy);
      notKept(Quoted(path) + " cannot be written (" + failure.message + ")");
      return;
    }
    if (!readFailure.FileIsDamaged()) {
      inMemory("cannot open " + Quoted(path) + " (" + failure.message + ")");
      return;
    }
    failure = readFailure;
  }
  if (!existed) {
    inMemory("cannot create " + Quoted(path) + " (" + failure.message + ")");
    return;
  }
  std::string moveError;
  std::string moved = MoveAside(path, moveError);
  if (moved.empty()) {
    inMemory(Quoted(path) + " is damaged (" + failure.message + ") and could not be moved aside (" +
             moveError + ")");
    return;
  }
  movedAside_ = Quoted(path) + " is unusable (" + failure.message + "); moved it to " +
                Quoted(moved) + " and started a fresh save";
  Log::Write("prefs: " + movedAside_);
  OpenFailure fresh;
  impl_ = open(path, fresh);
  if (!impl_) {
    inMemory("cannot create a fresh store at " + Quoted(path) + " (" + fresh.message + ")");
    return;
  }
  persistent_ = true;
}

PrefsStore::~PrefsStore() {
  // A last try for what a failed commit left in memory: the disk may have
  // room again by now.
  if (impl_ && Unsaved()) RetryUnsaved();
}

bool PrefsStore::Sync() { return impl_->Sync(); }

const std::optional<PrefsValue>* PrefsStore::FindUnsaved(std::string_view key) const {
  auto it = unsaved_.find(key);
  return it == unsaved_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  if (const auto* held = FindUnsaved(key))
    return *held && (*held)->isInt ? (*held)->intValue : defaultValue;
  if (clearAll_ || impl_->oversized.count(key)) return defaultValue;
  StatementUse q(impl_->get);
  q.Text(1, key);
  int rc = q.Step();
  if (rc == SQLITE_ROW) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(q.Get(), 0));
    int64_t v = sqlite3_column_int64(q.Get(), 1);
    // Only SetInt writes 'int' rows, so the range test only matters for a
    // file edited by hand.
    if (type && std::string_view(type) == kIntType && v >= INT32_MIN && v <= INT32_MAX) {
      return static_cast<int32_t>(v);
    }
    return defaultValue;
  }
  if (rc != SQLITE_DONE) {
    Log::Write("prefs: could not read " + Quoted(key) + " from " + Quoted(path_) + ": " +
               impl_->ErrorMessage());
  }
  return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const auto* held = FindUnsaved(key))
    return *held && !(*held)->isInt ? (*held)->text : std::string(defaultValue);
  if (clearAll_ || impl_->oversized.count(key)) return std::string(defaultValue);
  StatementUse q(impl_->get);
  q.Text(1, key);
  int rc = q.Step();
  if (rc == SQLITE_ROW) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(q.Get(), 0));
    if (type && std::string_view(type) == kTextType) {
      return ColumnString(q.Get(), 1);
    }
    return std::string(defaultValue);
  }
  if (rc != SQLITE_DONE) {
    Log::Write("prefs: could not read " + Quoted(key) + " from " + Quoted(path_) + ": " +
               impl_->ErrorMessage());
  }
  return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  if (const auto* held = FindUnsaved(key)) return held->has_value();
  if (clearAll_ || impl_->oversized.count(key)) return false;
  StatementUse q(impl_->has);
  q.Text(1, key);
  int rc = q.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Write("prefs: could not look up " + Quoted(key) + " in " + Quoted(path_) + ": " +
               impl_->ErrorMessage());
  }
  return rc == SQLITE_ROW;
}

void PrefsStore::Put(std::string_view key, std::optional<PrefsValue> value) {
  // A write replaces an oversized value: from now on the key is the game's.
  if (auto big = impl_->oversized.find(key); big != impl_->oversized.end())
    impl_->oversized.erase(big);
  auto it = unsaved_.find(key);
  if (it == unsaved_.end()) {
    unsaved_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  if (depth_ == 0) Commit();
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  Put(key, PrefsValue{.isInt = true, .intValue = value, .text = {}});
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, PrefsValue{.text = std::string(value)});
}

void PrefsStore::DeleteKey(std::string_view key) { Put(key, std::nullopt); }

void PrefsStore::DeleteAll() {
  impl_->oversized.clear();
  unsaved_.clear();
  clearAll_ = true;
  if (depth_ == 0) Commit();
}

void PrefsStore::Begin() {
  // The outermost scope opens SQLite's transaction as well, so that what
  // the notifications' schedule writes on this connection meanwhile is in
  // the same commit as the preferences.
  if (depth_++ == 0 && sqlite3_get_autocommit(impl_->db))
    sqlite3_exec(impl_->db, "BEGIN", nullptr, nullptr, nullptr);
}

void PrefsStore::End() {
  if (--depth_ == 0) Commit();
}

bool PrefsStore::RetryUnsaved() {
  if (depth_ > 0) return !Unsaved();
  if (Unsaved()) Commit();
  return !Unsaved();
}

namespace {
// Runs one statement of a commit; false, with SQLite's message, when it fails.
// The message is read after the step: read in the same expression, it
// could come first (the order is the compiler's) and say "not an error".
bool RunWrite(StatementUse& q, const prefs_detail::SqliteDb& db, std::string& error) {
  if (q.Step() == SQLITE_DONE) return true;
  error = db.ErrorMessage();
  return false;
}
}  // namespace

bool PrefsStore::Commit() {
  sqlite3* db = impl_->db;
  const bool opened = !sqlite3_get_autocommit(db);
  if (!Unsaved() && !opened) return true;
  std::string error;
  bool ok = opened || sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) error = impl_->ErrorMessage();
  if (ok && clearAll_) {
    StatementUse q(impl_->delAll);
    ok = RunWrite(q, *impl_, error);
  }
  for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
    const auto& [key, value] = *it;
    if (!value) {
      StatementUse q(impl_->del);
      q.Text(1, key);
      ok = RunWrite(q, *impl_, error);
      continue;
    }
    StatementUse q(impl_->set);
    q.Text(1, key);
    q.Text(2, value->isInt ? kIntType : kTextType);
    if (value->isInt) {
      q.Int(3, value->intValue);
    } else {
      q.Text(3, value->text);
    }
    ok = RunWrite(q, *impl_, error);
  }
  if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ok = false;
    error = impl_->ErrorMessage();
  }
  if (!ok) {
    // All or nothing: what this commit wrote goes, and the values stay in
    // memory for the next try. Losing the session's progress to a full disk
    // would be worse than keeping it where the player can still see it.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failing_) {
      failing_ = true;
      newFailure_ = "cannot save to " + Quoted(path_) + " (" + error +
                    "); progress is kept in memory until it can be";
      Log::Write("prefs: " + newFailure_);
    }
    return false;
  }
  unsaved_.clear();
  clearAll_ = false;
  if (failing_) {
    failing_ = false;
    Log::Write("prefs: saving to " + Quoted(path_) + " works again; what was held is written");
  }
  return true;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
  std::map<std::string, PrefsValue> all;
  if (!clearAll_) {
    StatementUse q(impl_->all);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      sqlite3_stmt* s = q.Get();
      std::string key = ColumnString(s, 0);
      if (impl_->oversized.count(key)) continue;  // never copied out
      const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      PrefsValue v;
      v.isInt = type && std::string_view(type) == kIntType;
      if (v.isInt) {
        v.intValue = static_cast<int32_t>(sqlite3_column_int64(s, 2));
      } else {
        v.text = ColumnString(s, 2);
      }
      all.emplace(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) {
      Log::Write("prefs: could not list the keys of " + Quoted(path_) + ": " +
                 impl_->ErrorMessage());
    }
  }
  for (const auto& [key, value] : unsaved_) {
    if (value) {
      all[key] = *value;
    } else {
      all.erase(key);
    }
  }
  return {std::make_move_iterator(all.begin()), std::make_move_iterator(all.end())};
}

}  // namespace engine
