#include "engine/prefs/notification_store.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_db.h"

namespace engine {

namespace {

std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* t = sqlite3_column_text(s, i);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(s, i)))
           : std::string();
}

// A prepared statement for one call, finalised when the call ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return s_ != nullptr; }
  void Text(int i, const std::string& v) {
    sqlite3_bind_text64(s_, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void Int(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
  int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
  sqlite3_stmt* Get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

NotificationStore::Row ReadRow(sqlite3_stmt* s) {
  NotificationStore::Row r;
  r.id = static_cast<int32_t>(sqlite3_column_int64(s, 0));
  r.channel = Column(s, 1);
  r.title = Column(s, 2);
  r.text = Column(s, 3);
  r.smallIcon = Column(s, 4);
  r.largeIcon = Column(s, 5);
  r.fireTime = sqlite3_column_int64(s, 6);
  r.repeatEvery = sqlite3_column_int64(s, 7);
  r.shown = sqlite3_column_int64(s, 8) != 0;
  return r;
}

// Texts cut to their bound as they are read: a hostile file's megabyte of
// title costs no more than the game's own.
#define SK_TEXT(column) "substr(" column ", 1, 256)"
constexpr const char* kColumns =
    "id, " SK_TEXT("channel") ", " SK_TEXT("title") ", " SK_TEXT("text") ", " SK_TEXT(
        "small_icon") ", " SK_TEXT("large_icon") ", fire_time, repeat_every, shown";
#undef SK_TEXT
// The rows the game can name: its ids are 32-bit and start at 1.
constexpr const char* kGameIds = "id BETWEEN 1 AND 2147483647";

int64_t OneNumber(sqlite3* db, const char* sql, int64_t otherwise) {
  Statement q(db, sql);
  if (q.Step() != SQLITE_ROW || sqlite3_column_type(q.Get(), 0) == SQLITE_NULL) return otherwise;
  return sqlite3_column_int64(q.Get(), 0);
}

}  // namespace

NotificationStore::NotificationStore(PrefsStore& prefs) : db_(prefs.impl_->db) {
  static_assert(kMaxTextBytes == 256, "the column bound above says 256");
  // The game keeps one reminder. A schedule past the bound (a damaged or
  // hostile file) keeps its newest rows that the game can name, once, so
  // that no later read of the session costs more than a fresh one's.
  const std::string count = std::string("SELECT count(*) FROM notifications");
  if (OneNumber(db_, count.c_str(), 0) <= kMaxRows &&
      OneNumber(db_, (count + " WHERE NOT (" + kGameIds + ")").c_str(), 0) == 0)
    return;
  const std::string prune = std::string(
                                "DELETE FROM notifications WHERE id NOT IN (SELECT id FROM "
                                "notifications WHERE ") +
                            kGameIds + " ORDER BY id DESC LIMIT " + std::to_string(kMaxRows) + ")";
  Log::Write("notifications: the schedule holds more than " + std::to_string(kMaxRows) +
             " rows or ids the game cannot name; keeping the newest");
  if (sqlite3_exec(db_, prune.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    Log::Write(std::string("notifications: could not trim the schedule: ") + sqlite3_errmsg(db_));
}

bool NotificationStore::PutChannel(const Channel& c) {
  // The game registers its channel on every start: a channel kept as it is
  // changes no page, so the start writes nothing (a first write of a
  // launch creates the log file and waits for the disk twice).
  Statement q(db_,
              "INSERT INTO notification_channels(id, name, description, importance, "
              "bypass_dnd, badge, lights, vibration, vibration_pattern, lock_screen_visibility) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
              "ON CONFLICT(id) DO UPDATE SET name = excluded.name, "
              "description = excluded.description, importance = excluded.importance, "
              "bypass_dnd = excluded.bypass_dnd, badge = excluded.badge, "
              "lights = excluded.lights, vibration = excluded.vibration, "
              "vibration_pattern = excluded.vibration_pattern, "
              "lock_screen_visibility = excluded.lock_screen_visibility "
              "WHERE (name, description, importance, bypass_dnd, badge, lights, vibration, "
              "vibration_pattern, lock_screen_visibility) IS NOT (excluded.name, "
              "excluded.description, excluded.importance, excluded.bypass_dnd, excluded.badge, "
              "excluded.lights, excluded.vibration, excluded.vibration_pattern, "
              "excluded.lock_screen_visibility)");
  q.Text(1, c.id);
  q.Text(2, c.name);
  q.Text(3, c.description);
  q.Int(4, c.importance);
  q.Int(5, c.bypassDnd);
  q.Int(6, c.badge);
  q.Int(7, c.lights);
  q.Int(8, c.vibration);
  q.Text(9, c.vibrationPattern);
  q.Int(10, c.lockScreenVisibility);
  return q.Step() == SQLITE_DONE;
}

bool NotificationStore::HasChannel(const std::string& id) {
  Statement q(db_, "SELECT 1 FROM notification_channels WHERE id = ?1");
  q.Text(1, id);
  return q.Step() == SQLITE_ROW;
}

int32_t NotificationStore::Add(const Row& r) {
  // The id AUTOINCREMENT would give next. Past INT32_MAX the game could not
  // hold it (and a row it cannot name would never be cancelled): the lowest
  // id no row holds is taken instead, which after the old reminder was
  // cancelled is a fresh one.
  const int64_t next =
      std::max(OneNumber(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'notifications'", 0),
               OneNumber(db_, "SELECT max(id) FROM notifications", 0)) +
      1;
  int64_t id = 0;  // 0: AUTOINCREMENT's
  if (next > INT32_MAX) {
    id = OneNumber(db_,
                   "SELECT min(n) FROM (SELECT 1 AS n UNION ALL SELECT id + 1 FROM notifications "
                   "WHERE id BETWEEN 1 AND 2147483646) WHERE n NOT IN (SELECT id FROM "
                   "notifications)",
                   -1);
    if (id < 1 || id > INT32_MAX) {
      Log::Write("notifications: every id is taken; nothing scheduled");
      return -1;
    }
  }
  Statement q(db_,
              "INSERT INTO notifications(id, channel, title, text, small_icon, large_icon, "
              "fire_time, repeat_every, shown) VALUES(?8, ?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)");
  if (id > 0) q.Int(8, id);
  q.Text(1, r.channel);
  q.Text(2, r.title);
  q.Text(3, r.text);
  q.Text(4, r.smallIcon);
  q.Text(5, r.largeIcon);
  q.Int(6, r.fireTime);
  q.Int(7, r.repeatEvery);
  if (q.Step() != SQLITE_DONE) {
    Log::Write(std::string("notifications: could not schedule one: ") + sqlite3_errmsg(db_));
    return -1;
  }
  id = sqlite3_last_insert_rowid(db_);
  return id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : -1;
}

NotificationStore::Found NotificationStore::Get(int32_t id, Row& out) {
  Statement q(db_,
              (std::string("SELECT ") + kColumns + " FROM notifications WHERE id = ?1").c_str());
  q.Int(1, id);
  int rc = q.Step();
  if (rc == SQLITE_ROW) {
    out = ReadRow(q.Get());
    return Found::Yes;
  }
  return rc == SQLITE_DONE ? Found::No : Found::Error;
}

bool NotificationStore::Remove(int32_t id) {
  Statement q(db_, "DELETE FROM notifications WHERE id = ?1");
  q.Int(1, id);
  return q.Step() == SQLITE_DONE;
}

bool NotificationStore::MarkShown(int32_t id) {
  Statement q(db_, "UPDATE notifications SET shown = 1 WHERE id = ?1");
  q.Int(1, id);
  return q.Step() == SQLITE_DONE;
}

bool NotificationStore::All(std::vector<Row>& out) {
  out.clear();
  Statement q(db_, (std::string("SELECT ") + kColumns + " FROM notifications WHERE " + kGameIds +
                    " ORDER BY id LIMIT " + std::to_string(kMaxRows))
                       .c_str());
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) out.push_back(ReadRow(q.Get()));
  return rc == SQLITE_DONE;
}

}  // namespace engine
