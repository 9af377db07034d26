/*
 * Works out where the user's data goes, creates that folder and holds it against a second process.
 * DefaultDataDir only builds a path, so EnsureDir has to run before Take: in a missing folder both
 * opens fail, and Take returns true with nothing locked.
 */
#include "engine/prefs/data_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string DefaultDataDir(const std::string& folder) {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty value fails the slash test too; /data with folder game gives /data/game.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / folder).string();
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  // No home at all (a bare service account): fall back to the working folder.
  std::error_code ec;
  fs::path base = home && home[0] ? fs::path(home) : fs::current_path(ec);
  return (base / ".local" / "share" / folder).string();
}

bool EnsureDir(const std::string& path, std::string* error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!ec && fs::is_directory(path, ec)) return true;
  if (error) {
    *error = "cannot create the data folder '" + path +
             "': " + (ec ? ec.message() : std::string("a file of that name is in the way"));
  }
  return false;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::Take(const std::string& dir, const std::string& lockFile,
                       const std::string& program, std::string* error) {
  const std::string path = (fs::path(dir) / lockFile).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file this user cannot write may still be readable, and flock works on a read-only
  // descriptor.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    if (error) {
      *error = "another copy of " + program + " is using the data folder '" + dir +
               "'; close it first, or give this one its own --data-dir";
    }
    return false;
  }
  // The earlier lock goes only once the new one is held, so a refused Take leaves it in place.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace engine
