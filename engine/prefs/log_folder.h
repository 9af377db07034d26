// Internal to engine_prefs: folds a store's write-ahead log into the
// database file on a thread of its own. A commit then only appends to the
// log (synchronous=NORMAL: whole and kept if the process is killed the
// instant after), and the disk syncs that make it survive a power cut too
// happen here, shortly after each burst of writes, never in the frame that
// wrote. Nothing outside engine/prefs includes this header.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::prefs_detail {

// The journal the store keeps its commits whole with: the write-ahead log on
// the desktop; in a page, whose files are in memory and copied to the
// browser's storage, SQLite's rollback journal, which needs no shared memory
// between the store's two connections.
extern const char* const kJournalMode;

// In a page (log_folder_web.cpp) this same class copies the files to the
// browser's storage after each commit rather than folding a log.
class LogFolder {
 public:
  // `writer` is the store's own connection, already in WAL mode: its commits
  // wake the thread, and its automatic checkpoints (which sync inside the
  // commit) are turned off. The folder opens a connection of its own to `path`.
  LogFolder(sqlite3* writer, const std::string& path);
  // Folds in what is left and stops the thread; before the writer closes.
  ~LogFolder();
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  // Folds the log in now, on the calling thread. False when SQLite could not
  // (the file cannot be written or synced); the log keeps the commits.
  bool FoldNow();

 private:
  static int OnCommit(void* self, sqlite3*, const char*, int pages);
  void Run();

  sqlite3* writer_;
  // A page has no thread and no log to fold (log_folder_web.cpp).
  [[maybe_unused]] sqlite3* db_ = nullptr;
  std::mutex foldMutex_;  // one checkpoint at a time on db_
  std::mutex mutex_;
  std::condition_variable wake_;
  [[maybe_unused]] bool pending_ = false;
  [[maybe_unused]] bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::prefs_detail
