#include "engine/prefs/log_folder.h"

#include <chrono>

namespace engine::prefs_detail {

namespace {
// Writes come in bursts (a level won stores its stars, its unlock and the
// coins in one frame): one fold after the burst syncs them all at once.
constexpr auto kGather = std::chrono::milliseconds(200);
}  // namespace

const char* const kJournalMode = "WAL";

LogFolder::LogFolder(sqlite3* writer, const std::string& path) : writer_(writer) {
  // A connection that has read nothing does not know the file is in WAL
  // mode, and its checkpoints do nothing: one read opens the log.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    // Without a connection of its own the writer keeps its automatic
    // checkpoints: slower frames, the same save.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // Replaces the writer's automatic checkpoint, which this hook stands in for.
  sqlite3_wal_hook(writer_, &LogFolder::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
}

LogFolder::~LogFolder() {
  if (!db_) return;
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  FoldNow();
  sqlite3_close(db_);
}

int LogFolder::OnCommit(void* self, sqlite3*, const char*, int) {
  auto* folder = static_cast<LogFolder*>(self);
  {
    std::lock_guard<std::mutex> lock(folder->mutex_);
    folder->pending_ = true;
  }
  folder->wake_.notify_one();
  return SQLITE_OK;
}

bool LogFolder::FoldNow() {
  std::unique_lock<std::mutex> lock(foldMutex_, std::defer_lock);
  if (db_) lock.lock();
  // PASSIVE: never waits for the writer; what a commit in progress adds is
  // folded in by the next round, which that commit's hook asks for. A log
  // of -1 frames means the connection saw no log at all.
  int logFrames = 0;
  return sqlite3_wal_checkpoint_v2(db_ ? db_ : writer_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                   &logFrames, nullptr) == SQLITE_OK &&
         logFrames >= 0;
}

void LogFolder::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stop_; });
    if (stop_) return;
    // Gather the rest of the burst; a stop cuts the wait short.
    wake_.wait_for(lock, kGather, [this] { return stop_; });
    if (stop_) return;
    pending_ = false;
    lock.unlock();
    FoldNow();
    lock.lock();
  }
}

}  // namespace engine::prefs_detail
