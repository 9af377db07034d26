// Where the user's data lives: the preferences store, the analytics log and
// the debug log.
#pragma once

#include <string>

namespace engine {

// $XDG_DATA_HOME/<folder> when XDG_DATA_HOME is an absolute path,
// otherwise ~/.local/share/<folder> (home from $HOME, else the user
// database). The program names its folder.
std::string DefaultDataDir(const std::string& folder);

// Creates `path` and its missing parents. On failure returns false and, when
// `error` is given, says which folder and why.
bool EnsureDir(const std::string& path, std::string* error = nullptr);

// Holds the data folder for this process, through a lock on a file in it:
// two copies of a program on one save interleave their writes, and one
// loses some of its own. The lock goes with the process, however it ends.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Locks `lockFile` in `dir`. False, with `error` saying so (naming the
  // program as `program`), when another process holds the folder. A folder
  // where no lock file can be made or opened (read-only) is not locked:
  // nothing will be written there.
  bool Take(const std::string& dir, const std::string& lockFile, const std::string& program,
            std::string* error);

 private:
  [[maybe_unused]] int fd_ = -1;  // the browser's lock is the page's
};

}  // namespace engine
