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

struct PrefsStore::Impl : prefs_detail::SqliteDb {};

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
  OpenFailure failure;
  impl_ = open(path, failure);
  if (impl_) {
    persistent_ = path != kMemory;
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
  Log::Write("prefs: " + Quoted(path) + " is unusable (" + failure.message + "); moved it to " +
             Quoted(moved) + " and started a fresh store");
  OpenFailure fresh;
  impl_ = open(path, fresh);
  if (!impl_) {
    inMemory("cannot create a fresh store at " + Quoted(path) + " (" + fresh.message + ")");
    return;
  }
  persistent_ = true;
}

PrefsStore::~PrefsStore() = default;

bool PrefsStore::Sync() { return impl_->Sync(); }

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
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
  StatementUse q(impl_->has);
  q.Text(1, key);
  int rc = q.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Write("prefs: could not look up " + Quoted(key) + " in " + Quoted(path_) + ": " +
               impl_->ErrorMessage());
  }
  return rc == SQLITE_ROW;
}

namespace {
// A failed write is reported and play goes on: losing one saved value is
// better than losing the session. The statement is run first and SQLite's
// message read after it: as two arguments of one call, the message could be
// read first (the order is the compiler's), and said "not an error".
void RunWrite(StatementUse& q, const prefs_detail::SqliteDb& db, const char* what,
              std::string_view key, const std::string& path) {
  int rc = q.Step();
  if (rc == SQLITE_DONE) return;
  Log::Write(std::string("prefs: could not ") + what + " " + Quoted(key) + " in " + Quoted(path) +
             ": " + db.ErrorMessage());
}
}  // namespace

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  StatementUse q(impl_->set);
  q.Text(1, key);
  q.Text(2, kIntType);
  q.Int(3, value);
  RunWrite(q, *impl_, "save", key, path_);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  StatementUse q(impl_->set);
  q.Text(1, key);
  q.Text(2, kTextType);
  q.Text(3, value);
  RunWrite(q, *impl_, "save", key, path_);
}

void PrefsStore::DeleteKey(std::string_view key) {
  StatementUse q(impl_->del);
  q.Text(1, key);
  RunWrite(q, *impl_, "delete", key, path_);
}

void PrefsStore::DeleteAll() {
  StatementUse q(impl_->delAll);
  RunWrite(q, *impl_, "delete", "every key", path_);
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
  std::vector<std::pair<std::string, PrefsValue>> out;
  StatementUse q(impl_->all);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    sqlite3_stmt* s = q.Get();
    std::string key = ColumnString(s, 0);
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    PrefsValue v;
    v.isInt = type && std::string_view(type) == kIntType;
    if (v.isInt) {
      v.intValue = static_cast<int32_t>(sqlite3_column_int64(s, 2));
    } else {
      v.text = ColumnString(s, 2);
    }
    out.emplace_back(std::move(key), std::move(v));
  }
  if (rc != SQLITE_DONE) {
    Log::Write("prefs: could not list the keys of " + Quoted(path_) + ": " + impl_->ErrorMessage());
  }
  return out;
}

}  // namespace engine
