// The data folder in a page: the page's file system at /save, which the page
// (app/web/page.js) mounts on the browser's IndexedDB and fills before main
// runs. The single-copy lock is the page's too: a Web Lock taken before the
// game starts, so a second tab is turned away before it opens the save.
#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "engine/prefs/data_dir.h"

namespace engine {

namespace fs = std::filesystem;

std::string DefaultDataDir(const std::string& folder) { return "/save/" + folder; }

bool EnsureDir(const std::string& path, std::string* error) {
  // Private browsing, storage turned off for the site, a broken database:
  // what is written would be gone with the tab.
  const bool kept =
      EM_ASM_INT({ return Module.pageState && Module.pageState.storage == 'ok' ? 1 : 0; });
  std::error_code ec;
  if (kept) fs::create_directories(path, ec);
  if (kept && !ec && fs::is_directory(path, ec)) return true;
  if (error) {
    *error = kept ? "cannot create the data folder '" + path + "': " + ec.message()
                  : std::string("the browser keeps no storage for this page");
  }
  return false;
}

DataDirLock::~DataDirLock() = default;

bool DataDirLock::Take(const std::string&, const std::string&, const std::string&, std::string*) {
  return true;
}

}  // namespace engine
