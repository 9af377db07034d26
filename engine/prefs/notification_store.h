// The local notifications' schedule, kept in the save's SQLite file beside
// the preferences, in tables of their own: the channels and every scheduled
// notification with its fire time and whether it was shown. It works on the
// preferences store's own connection, so that a PrefsStore::Transaction
// takes in its writes too (a reminder replaced and its id stored are one
// commit), and it lives wherever that store lives: the file, or memory. A
// schedule that cannot be read says so (the Found::Error answers), so the
// service above it can report that it cannot answer; nothing here throws or
// takes the game down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class PrefsStore;

class NotificationStore {
 public:
  struct Channel {
    std::string id, name, description;
    int importance = 3;
    bool bypassDnd = false, badge = false, lights = false, vibration = false;
    std::string vibrationPattern;  // comma-separated milliseconds; empty for none
    int lockScreenVisibility = 0;
  };
  struct Row {
    int32_t id = -1;
    std::string channel, title, text, smallIcon, largeIcon;
    int64_t fireTime = 0;
    int64_t repeatEvery = 0;  // 0: once
    bool shown = false;
  };
  enum class Found { Yes, No, Error };

  // Bounds on what is read back: the game keeps one reminder, so a schedule
  // past these is a damaged or hostile file, and costs no more than a real one.
  static constexpr int kMaxRows = 64;
  static constexpr int kMaxTextBytes = 256;

  // The schedule in `prefs`'s file; `prefs` must outlive it.
  explicit NotificationStore(PrefsStore& prefs);
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  bool PutChannel(const Channel& channel);
  bool HasChannel(const std::string& id);
  // The new row's id, or -1 on failure. Ids are not reused until they would
  // pass INT32_MAX; then the lowest free one is taken.
  int32_t Add(const Row& row);
  Found Get(int32_t id, Row& out);
  bool Remove(int32_t id);
  bool MarkShown(int32_t id);
  // The rows by id, at most kMaxRows of them; false when the store could
  // not be read.
  bool All(std::vector<Row>& out);

 private:
  sqlite3* db_;  // the preferences store's connection
};

}  // namespace engine
