#include "engine/prefs/notification_store.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channels("
    "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL, "
    "importance INTEGER NOT NULL, bypass_dnd INTEGER NOT NULL, badge INTEGER NOT NULL, "
    "lights INTEGER NOT NULL, vibration INTEGER NOT NULL, vibration_pattern TEXT NOT NULL, "
    "lock_screen_visibility INTEGER NOT NULL) WITHOUT ROWID;"
    // AUTOINCREMENT: an id once given out is never given to another
    // notification, so a stale id can only find nothing.
    "CREATE TABLE IF NOT EXISTS notifications("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL, "
    "text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
    "fire_time INTEGER NOT NULL, repeat_every INTEGER NOT NULL, shown INTEGER NOT NULL)";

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

constexpr const char* kColumns =
    "id, channel, title, text, small_icon, large_icon, fire_time, repeat_every, shown";

}  // namespace

struct NotificationStore::Impl {
  sqlite3* db = nullptr;
  ~Impl() { sqlite3_close(db); }
};

NotificationStore::NotificationStore(const std::string& path) : path_(path) {
  auto impl = std::make_unique<Impl>();
  int rc =
      sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // The preferences hold the same file open; a write of theirs may be
    // under way for a moment.
    sqlite3_busy_timeout(impl->db, 1000);
    // The schedule is written again on every start, in the first frame: its
    // commits go to the write-ahead log without waiting for the disk. A
    // killed game still leaves the last commit whole; only a power cut can
    // lose it, and the next start schedules the reminder again.
    rc = sqlite3_exec(impl->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(impl->db, kSchema, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    Log::Write("notifications: cannot keep a schedule in '" + path + "' (" +
               (impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc)) +
               "); reminders are unavailable");
    return;
  }
  impl_ = std::move(impl);
}

NotificationStore::~NotificationStore() = default;

bool NotificationStore::PutChannel(const Channel& c) {
  if (!impl_) return false;
  // The game registers its channel on every start: a channel kept as it is
  // changes no page, so the start writes nothing (a first write of a
  // launch creates the log file and waits for the disk twice).
  Statement q(impl_->db,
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
  if (!impl_) return false;
  Statement q(impl_->db, "SELECT 1 FROM notification_channels WHERE id = ?1");
  q.Text(1, id);
  return q.Step() == SQLITE_ROW;
}

int32_t NotificationStore::Add(const Row& r) {
  if (!impl_) return -1;
  Statement q(impl_->db,
              "INSERT INTO notifications(channel, title, text, small_icon, large_icon, fire_time, "
              "repeat_every, shown) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)");
  q.Text(1, r.channel);
  q.Text(2, r.title);
  q.Text(3, r.text);
  q.Text(4, r.smallIcon);
  q.Text(5, r.largeIcon);
  q.Int(6, r.fireTime);
  q.Int(7, r.repeatEvery);
  if (q.Step() != SQLITE_DONE) {
    Log::Write(std::string("notifications: could not schedule one: ") + sqlite3_errmsg(impl_->db));
    return -1;
  }
  int64_t id = sqlite3_last_insert_rowid(impl_->db);
  return id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : -1;
}

NotificationStore::Found NotificationStore::Get(int32_t id, Row& out) {
  if (!impl_) return Found::Error;
  Statement q(impl_->db,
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
  if (!impl_) return false;
  Statement q(impl_->db, "DELETE FROM notifications WHERE id = ?1");
  q.Int(1, id);
  return q.Step() == SQLITE_DONE;
}

bool NotificationStore::MarkShown(int32_t id) {
  if (!impl_) return false;
  Statement q(impl_->db, "UPDATE notifications SET shown = 1 WHERE id = ?1");
  q.Int(1, id);
  return q.Step() == SQLITE_DONE;
}

bool NotificationStore::All(std::vector<Row>& out) {
  out.clear();
  if (!impl_) return false;
  Statement q(impl_->db,
              (std::string("SELECT ") + kColumns + " FROM notifications ORDER BY id").c_str());
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) out.push_back(ReadRow(q.Get()));
  return rc == SQLITE_DONE;
}

}  // namespace engine
