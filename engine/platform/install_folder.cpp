#include "engine/platform/install_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Whether `path` lies inside `folder`, both with links and dots resolved:
// a build tree reached through a symlink is still the build tree.
bool Inside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fEnd == f.end() && pAt != p.end();
}

}  // namespace

std::string ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

InstallFolder FindInstallFolder(const InstallFolderSearch& search) {
  InstallFolder found;
  // Named by the user: that one or none, never another one quietly.
  if (!search.envVar.empty()) {
    if (const char* env = std::getenv(search.envVar.c_str()); env && *env) {
      found.looked.push_back(std::string(env) + " (" + search.envVar + ", no such folder)");
      if (IsFolder(env)) {
        found.origin = InstallFolder::Origin::Environment;
        found.path = env;
      }
      return found;
    }
  }
  const std::string exe = search.exePath.empty() ? ExecutablePath() : search.exePath;
  if (!exe.empty()) {
    // <prefix>/games/<name> -> <prefix>/share/games/<name>
    const fs::path prefix = fs::path(exe).parent_path().parent_path();
    const std::string installed = (prefix / "share" / "games" / search.name).string();
    if (IsFolder(installed)) {
      found.origin = InstallFolder::Origin::Installed;
      found.path = installed;
      return found;
    }
    found.looked.push_back(installed + " (beside the program, no such folder)");
  } else {
    found.looked.push_back("beside the program (its path cannot be read)");
  }
  // The source tree only serves a binary still in its build tree: an
  // installed copy must not run on the sources it happened to be built from.
  if (!search.sourceDir.empty()) {
    if (!Inside(exe, search.buildTree)) {
      found.looked.push_back(search.sourceDir + " (only for a program inside " + search.buildTree +
                             ")");
    } else if (IsFolder(search.sourceDir)) {
      found.origin = InstallFolder::Origin::SourceTree;
      found.path = search.sourceDir;
      return found;
    } else {
      found.looked.push_back(search.sourceDir + " (source tree, no such folder)");
    }
  }
  return found;
}

std::string NotFoundMessage(const std::string& what, const InstallFolder& found) {
  std::string line = "no " + what + " found; looked in ";
  for (size_t i = 0; i < found.looked.size(); ++i) {
    if (i > 0) line += i + 1 == found.looked.size() ? " and " : ", ";
    line += found.looked[i];
  }
  return line;
}

const char* OriginName(InstallFolder::Origin origin) {
  switch (origin) {
    case InstallFolder::Origin::Environment:
      return "from the environment";
    case InstallFolder::Origin::Installed:
      return "installed";
    case InstallFolder::Origin::SourceTree:
      return "source tree";
    case InstallFolder::Origin::None:
      break;
  }
  return "none";
}

}  // namespace engine
