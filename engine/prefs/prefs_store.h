// The preferences store: 32-bit integers and strings by key in one SQLite
// file. Every write is committed before the call returns, so whatever a write
// stored survives the process being killed the instant after. The disk sync
// that makes it survive a power cut as well happens on a thread of the
// store's own a moment later (a fraction of a second), never in the call.
//
// Writes made inside a Transaction are committed together when the outermost
// scope ends: a deed the player sees as one (a purchase, a level won) is in
// the file whole or not at all, whatever kills the process in between.
//
// The store never takes the game down: a file that is not a database or is
// damaged is moved aside (prefs.db.corrupt-<time>) with a log line and a fresh
// store starts. A healthy save that cannot be written (a read-only file,
// folder or mount) is read and played with in memory, and Warning() says
// that progress will not be kept; if no file can be used at all, values live
// in memory for the session, with the same warning. A write that fails later
// (a full disk, an I/O error, the file taken away) is kept in memory, so that
// reads go on seeing it, and is written with the next commit that works;
// TakeWriteFailure() says once each time saving stops working.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

  // Joins the writes made while it lives into one commit; a scope inside
  // another joins the outer one, and the outermost commits when it ends.
  class Transaction {
   public:
    explicit Transaction(PrefsStore& store) : store_(store) { store_.Begin(); }
    ~Transaction() { store_.End(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PrefsStore& store_;
  };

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

  // Writes the file has not taken yet (a commit failed): they are read back
  // from memory until RetryUnsaved() or a later commit gets them in.
  bool Unsaved() const { return !unsaved_.empty() || clearAll_; }
  // True when nothing is left unsaved.
  bool RetryUnsaved();
  // Why saving stopped working, with the file's path, the first time a
  // commit fails after working (or after the start); "" otherwise. Each
  // failure is handed out once.
  std::string TakeWriteFailure() { return std::exchange(newFailure_, {}); }

  // The path asked for, and whether values actually reach it (false for
  // kMemory, and after falling back to memory because no file was usable).
  const std::string& Path() const { return path_; }
  bool Persistent() const { return persistent_; }
  // Why progress will not be kept, for the player; "" when it will (and for
  // a store asked to live in memory).
  const std::string& Warning() const { return warning_; }
  // What was wrong with a save that was moved aside, and where it went;
  // "" when none was.
  const std::string& MovedAside() const { return movedAside_; }

 private:
  struct Impl;
  std::string path_;
  bool persistent_ = false;
  std::string warning_;
  std::string movedAside_;
  std::unique_ptr<Impl> impl_;

  // What a write stored that the file does not hold yet: the writes of an
  // open transaction, and those of commits that failed. nullopt: deleted.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> unsaved_;
  bool clearAll_ = false;  // a DeleteAll the file does not hold yet
  int depth_ = 0;          // open Transaction scopes
  bool failing_ = false;   // the last commit failed
  std::string newFailure_;

  const std::optional<PrefsValue>* FindUnsaved(std::string_view key) const;
  void Put(std::string_view key, std::optional<PrefsValue> value);
  void Begin();
  void End();
  bool Commit();
  friend class NotificationStore;  // keeps the schedule on this connection
};

}  // namespace engine
