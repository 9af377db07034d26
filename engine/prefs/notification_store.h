// The local notifications' schedule, kept in the save's SQLite file beside
// the preferences, in tables of their own: the channels and every scheduled
// notification with its fire time and whether it was shown. A store that
// cannot be opened or read says so (Usable, the Found::Error answers), so
// the service above it can report that it cannot answer; nothing here
// throws or takes the game down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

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

  // `path` is the save file (PrefsStore::kMemory for one that lives with this
  // object). A file that cannot be used leaves the store unusable.
  explicit NotificationStore(const std::string& path);
  ~NotificationStore();
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  bool Usable() const { return impl_ != nullptr; }
  bool PutChannel(const Channel& channel);
  bool HasChannel(const std::string& id);
  // The new row's id (ids are never reused), or -1 on failure.
  int32_t Add(const Row& row);
  Found Get(int32_t id, Row& out);
  bool Remove(int32_t id);
  bool MarkShown(int32_t id);
  // Every row by id; false when the store could not be read.
  bool All(std::vector<Row>& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

}  // namespace engine
