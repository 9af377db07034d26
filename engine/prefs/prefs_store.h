// The preferences store: 32-bit integers and strings by key in one SQLite
// file. Every write is committed before the call returns, so whatever a write
// stored survives the process being killed the instant after. The disk sync
// that makes it survive a power cut as well happens on a thread of the
// store's own a moment later (a fraction of a second), never in the call.
//
// The store never takes the game down: a file that is not a database or is
// damaged is moved aside (prefs.db.corrupt-<time>) with a log line and a fresh
// store starts. A healthy save that cannot be written (a read-only file,
// folder or mount) is read and played with in memory, and Warning() says
// that progress will not be kept; if no file can be used at all, values live
// in memory for the session, with the same warning. Failed writes (disk
// full) are logged and the game goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One stored value, as the script runner and tests list them.
struct PrefsValue {
  bool isInt = false;
  int32_t intValue = 0;  // when isInt
  std::string text;      // when !isInt
};

class PrefsStore {
 public:
  // Pass kMemory for a store that lives and dies with this object.
  static constexpr const char* kMemory = ":memory:";

  explicit PrefsStore(const std::string& path);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Reads return the default when the key is absent or holds the other type.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // A write replaces the key's value and type.
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Syncs every write so far into the file itself now, on this thread (the
  // store's own thread does it shortly after each burst of writes). False
  // when the disk refused; the writes stay committed in the log.
  bool Sync();

  // Every key with its value, sorted by key.
  std::vector<std::pair<std::string, PrefsValue>> Entries() const;

  // The path asked for, and whether values actually reach it (false for
  // kMemory, and after falling back to memory because no file was usable).
  const std::string& Path() const { return path_; }
  bool Persistent() const { return persistent_; }
  // Why progress will not be kept, for the player; "" when it will (and for
  // a store asked to live in memory).
  const std::string& Warning() const { return warning_; }

 private:
  struct Impl;
  std::string path_;
  bool persistent_ = false;
  std::string warning_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
