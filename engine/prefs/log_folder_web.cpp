// The store's files in a page live in memory (the page's file system, its
// data folder mounted on the browser's IndexedDB). What a commit wrote is
// copied to IndexedDB right after it, by the page (shell.js: the copy runs
// once the commit's frame has returned, and again when the page is hidden).
// There is no log to fold: the journal is SQLite's rollback journal.
#include <emscripten.h>

#include "engine/prefs/log_folder.h"

namespace engine::prefs_detail {

const char* const kJournalMode = "DELETE";

LogFolder::LogFolder(sqlite3* writer, const std::string&) : writer_(writer) {
  sqlite3_commit_hook(
      writer_, [](void*) -> int { return OnCommit(nullptr, nullptr, nullptr, 0); }, nullptr);
}

LogFolder::~LogFolder() {
  sqlite3_commit_hook(writer_, nullptr, nullptr);
  FoldNow();
}

int LogFolder::OnCommit(void*, sqlite3*, const char*, int) {
  // The commit is not done until this returns 0: the copy is asked for, and
  // runs after it.
  EM_ASM({
    if (Module.saveSoon) Module.saveSoon();
  });
  return 0;
}

bool LogFolder::FoldNow() {
  EM_ASM({
    if (Module.saveSoon) Module.saveSoon();
  });
  return true;
}

void LogFolder::Run() {}

}  // namespace engine::prefs_detail
