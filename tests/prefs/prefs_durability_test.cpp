// A write the store has acknowledged is on disk: a child process writes a
// stream of values, reports each finished write over a pipe and is killed
// with SIGKILL at an arbitrary moment; every reported write must read back.
// A synced write is in the database file itself, not only in its log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

using engine::PrefsStore;

namespace {

std::string Key(int32_t i) { return "n" + std::to_string(i); }

// Never returns: writes from `first` on until killed.
[[noreturn]] void WriteForever(const std::string& path, int32_t first, int ackFd) {
  engine::Log::SetEcho(false);
  PrefsStore store(path);
  for (int32_t i = first;; ++i) {
    store.SetInt(Key(i), i);
    store.SetInt("latest", i);
    store.SetString("text", "value " + std::to_string(i));
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

// Runs one child from `first`, kills it after at least `acks` reports and
// returns the last value it reported.
int32_t WriteUntilKilled(const std::string& path, int32_t first, int acks, std::mt19937& rng) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    WriteForever(path, first, fds[1]);
  }
  close(fds[1]);
  int32_t last = first - 1;
  int32_t v;
  for (int seen = 0; seen < acks && read(fds[0], &v, sizeof v) == sizeof v; ++seen) last = v;
  // Land the kill at a different point of a write each round.
  std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
  kill(pid, SIGKILL);
  // Reports already in the pipe were acknowledged before the kill.
  while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  return last;
}

TEST(PrefsDurability, EveryAcknowledgedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::mt19937 rng(42);
  int32_t next = 1;
  // Several rounds on one file: later rounds start from a store that was
  // itself left by a kill, with its log not yet folded in.
  for (int round = 0; round < 3; ++round) {
    const int32_t acked = WriteUntilKilled(path, next, 60, rng);
    ASSERT_GE(acked, next) << "the child reported nothing";

    PrefsStore store(path);
    int missing = 0;
    for (int32_t i = 1; i <= acked; ++i) missing += store.GetInt(Key(i), -1) != i;
    EXPECT_EQ(missing, 0) << "round " << round << ": acknowledged writes lost";
    // The write in progress at the kill is either whole or absent.
    const int32_t latest = store.GetInt("latest", -1);
    EXPECT_TRUE(latest == acked || latest == acked + 1) << latest << " vs " << acked;
    const std::string text = store.GetString("text");
    EXPECT_TRUE(text == "value " + std::to_string(acked) ||
                text == "value " + std::to_string(acked + 1))
        << text;
    next = latest + 1;
  }
}

// A write refused by the file system (here: the file-size limit, standing in
// for a full disk) is logged; the call returns and the store keeps working.
// A full disk (here a file-size limit) after the start: the write is told
// once with the path, read back from memory as play goes on, and written
// when the disk takes it again; the file never holds half of a deed.
TEST(PrefsDurability, AFailedWriteIsKeptInMemoryAndWrittenWhenTheDiskTakesIt) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  pid_t pid = fork();
  if (pid == 0) {
    engine::Log::SetEcho(false);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    PrefsStore store(path);
    store.SetInt("SSCoins", 700);
    rlimit limit{rlim_t{256} * 1024, rlim_t{256} * 1024 * 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    {
      PrefsStore::Transaction deed(store);
      store.SetInt("SSCoins", 200);
      store.SetString("big", std::string(size_t{1024} * 1024, 'x'));
    }
    std::string told = store.TakeWriteFailure();
    if (told.find("cannot save to '" + path + "'") == std::string::npos) _exit(11);
    // SQLite's own reason, read after the statement ran, not before.
    if (told.find("not an error") != std::string::npos) _exit(14);
    if (store.GetInt("SSCoins") != 200 || !store.HasKey("big") || !store.Unsaved()) _exit(12);
    store.SetInt("SSCh", 3);  // fails too, and is not told again
    if (!store.TakeWriteFailure().empty()) _exit(15);
    {
      PrefsStore reader(path);
      if (reader.GetInt("SSCoins") != 700 || reader.HasKey("big") || reader.HasKey("SSCh"))
        _exit(13);
    }
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    if (!store.RetryUnsaved() || store.Unsaved()) _exit(16);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died: status " << status;
  ASSERT_EQ(WEXITSTATUS(status), 0)
      << "11: not told with the path, 12: the values were not kept in memory, 13: half a deed "
         "in the file, 14: no reason given, 15: told twice, 16: not written once it could be";

  PrefsStore store(path);
  EXPECT_EQ(store.GetInt("SSCoins"), 200);
  EXPECT_EQ(store.GetInt("SSCh"), 3);
  // The big value is past what the store hands out, so the file is asked.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT length(value) FROM prefs WHERE key = 'big'", -1, &q, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 1024 * 1024);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

// The file alone, as a power cut would leave it if its log were lost: a
// copy of prefs.db without its -wal beside it.
int32_t ReadFromTheFileAlone(const TempDir& dir, const std::string& key) {
  const std::string copy = dir.File("copy.db");
  std::filesystem::copy_file(dir.File("prefs.db"), copy,
                             std::filesystem::copy_options::overwrite_existing);
  PrefsStore alone(copy);
  return alone.GetInt(key, -1);
}

TEST(PrefsDurability, ASyncPutsEveryWriteIntoTheFileItself) {
  TempDir dir;
  PrefsStore store(dir.File("prefs.db"));
  ASSERT_TRUE(store.Persistent());
  store.SetInt("SSCoins", 1);
  store.SetInt("SSCoins", 2);
  ASSERT_TRUE(store.Sync());
  EXPECT_EQ(ReadFromTheFileAlone(dir, "SSCoins"), 2);
  // And again after more writes: the log starts over and is folded in again.
  store.SetInt("SSCoins", 3);
  ASSERT_TRUE(store.Sync());
  EXPECT_EQ(ReadFromTheFileAlone(dir, "SSCoins"), 3);
  // A store in memory has nothing to sync and says it is done.
  PrefsStore memory(PrefsStore::kMemory);
  EXPECT_TRUE(memory.Sync());
}

// The store's own thread folds the log in while the game writes: syncs on
// another thread, as many as can be had, lose none of a stream of writes.
TEST(PrefsDurability, WritesDuringSyncsAreKept) {
  TempDir dir;
  PrefsStore store(dir.File("prefs.db"));
  std::atomic<bool> done{false};
  std::thread syncer([&] {
    while (!done) store.Sync();
  });
  constexpr int32_t kWrites = 400;
  for (int32_t i = 1; i <= kWrites; ++i) store.SetInt(Key(i), i);
  done = true;
  syncer.join();
  int missing = 0;
  for (int32_t i = 1; i <= kWrites; ++i) missing += store.GetInt(Key(i), -1) != i;
  EXPECT_EQ(missing, 0);
  ASSERT_TRUE(store.Sync());
  EXPECT_EQ(ReadFromTheFileAlone(dir, Key(kWrites)), kWrites);
}

}  // namespace
