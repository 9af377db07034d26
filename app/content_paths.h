// Where this run's read-only files are: the content folder (levels, the
// font) and the build's settings file. Found at run time, in this order:
// SKARNEL_CONTENT, the installed data folder beside the program
// (<prefix>/games/skarnel finds <prefix>/share/games/skarnel), the source
// tree for a binary still in its build tree. Nothing here is ever written.
#pragma once

#include <string>

#include "app/cli.h"
#include "engine/platform/install_folder.h"

namespace app {

// The content folder of this process, looked for once.
const engine::InstallFolder& ContentFolder();
// Its path; "" when none was found (ContentError() says where it looked).
std::string ContentDir();
// "" when the content folder was found and holds what the game needs;
// otherwise one line: every place looked, or the missing file's path.
std::string ContentError();
// The levels folder of a run: --levels DIR, or the content folder's.
std::string LevelsDir(const Options& options);
// The interface font inside the content folder.
std::string FontFile(const std::string& contentDir);
// Checks the content folder (ContentError) and points the font at its copy;
// false with `error` set when the run cannot start.
bool UseContentFolder(std::string& error);

// The settings file of a run: --settings FILE, else SKARNEL_SETTINGS, else
// the one beside the installed data (settings.json) or, for a build-tree
// binary, config/settings.json of the source tree.
std::string SettingsPath(const std::string& fromCommandLine);
// Whether the run names its settings file (--settings or SKARNEL_SETTINGS).
bool SettingsNamed(const std::string& fromCommandLine);

// What --version prints: the version, then the content folder in use and
// where it came from.
std::string VersionText();

}  // namespace app
