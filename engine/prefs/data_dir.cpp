#include "engine/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "skarnel").string();
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  // No home at all (a bare service account): fall back to the working folder.
  std::error_code ec;
  fs::path base = home && home[0] ? fs::path(home) : fs::current_path(ec);
  return (base / ".local" / "share" / "skarnel").string();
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

}  // namespace engine
