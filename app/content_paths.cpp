#include "app/content_paths.h"

#include <cstdlib>
#include <filesystem>

#include "content/fonts/fonts.h"

namespace app {

namespace {

engine::InstallFolderSearch Search(const std::string& envVar, const std::string& sourceDir) {
  engine::InstallFolderSearch search;
  search.envVar = envVar;
  search.name = "skarnel";
  search.buildTree = SKARNEL_BUILD_DIR;
  search.sourceDir = sourceDir;
  return search;
}

}  // namespace

const engine::InstallFolder& ContentFolder() {
  static const engine::InstallFolder found =
      engine::FindInstallFolder(Search("SKARNEL_CONTENT", SKARNEL_CONTENT_DIR));
  return found;
}

std::string ContentDir() { return ContentFolder().path; }

std::string LevelsDir(const Options& options) {
  return options.levelsDir.empty() ? ContentDir() + "/levels" : options.levelsDir;
}

std::string FontFile(const std::string& contentDir) {
  return contentDir + "/fonts/Comfortaa-Bold.ttf";
}

std::string ContentError() {
  const engine::InstallFolder& found = ContentFolder();
  if (found.path.empty()) return engine::NotFoundMessage("content folder", found);
  // The levels are checked file by file as they load, and say which file is
  // wrong; the font would only fail deep inside the first text drawn.
  std::error_code ec;
  const std::string font = FontFile(found.path);
  if (!std::filesystem::is_regular_file(font, ec))
    return font + ": missing (the interface font, from the content folder " + found.path + ")";
  return "";
}

bool UseContentFolder(std::string& error) {
  error = ContentError();
  if (!error.empty()) return false;
  content::fonts::UseFontFile(FontFile(ContentDir()));
  return true;
}

std::string SettingsPath(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  if (const char* env = std::getenv("SKARNEL_SETTINGS"); env && *env) return env;
  // The settings go with the program, not with a content folder the user
  // points at: the same search without the environment's folder.
  const engine::InstallFolder build = engine::FindInstallFolder(Search("", SKARNEL_CONFIG_DIR));
  if (!build.path.empty()) return build.path + "/settings.json";
  // Nowhere: the built-in settings, and the log names the file an install
  // would have, never one of the working folder's.
  const std::filesystem::path prefix =
      std::filesystem::path(engine::ExecutablePath()).parent_path().parent_path();
  return (prefix / "share" / "games" / "skarnel" / "settings.json").string();
}

bool SettingsNamed(const std::string& fromCommandLine) {
  const char* env = std::getenv("SKARNEL_SETTINGS");
  return !fromCommandLine.empty() || (env && *env);
}

std::string VersionText() {
  const engine::InstallFolder& found = ContentFolder();
  std::string text = "skarnel " SKARNEL_VERSION "\n";
  if (found.path.empty())
    text += "content: none (" + engine::NotFoundMessage("content folder", found) + ")\n";
  else
    text += "content: " + found.path + " (" + engine::OriginName(found.origin) + ")\n";
  return text;
}

}  // namespace app
