// Where a program's read-only data is, found at run time so that one binary
// works from its build tree, installed under any prefix, or unpacked under
// any root: a folder the user names in the environment, the data folder an
// install puts beside the program (<prefix>/games/NAME finds
// <prefix>/share/games/NAME), or the source tree for a binary that is still
// in the tree it was built in.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct InstallFolderSearch {
  std::string envVar;     // a folder named here wins, as given
  std::string name;       // the program's name: <prefix>/share/games/<name>
  std::string buildTree;  // a binary inside this folder is a build-tree binary...
  std::string sourceDir;  // ...and uses this folder
  std::string exePath;    // the running program (ExecutablePath() when empty)
};

struct InstallFolder {
  enum class Origin { None, Environment, Installed, SourceTree };
  Origin origin = Origin::None;
  std::string path;                 // "" when none was found
  std::vector<std::string> looked;  // every place tried, in order
};

InstallFolder FindInstallFolder(const InstallFolderSearch& search);

// One line for a search that found nothing: "no NAME found; looked in A, B
// and C", each place with why it did not count.
std::string NotFoundMessage(const std::string& what, const InstallFolder& found);

// How --version and the log name where a folder came from.
const char* OriginName(InstallFolder::Origin origin);

// The running program's own path (/proc/self/exe), "" when it cannot be read.
std::string ExecutablePath();

}  // namespace engine
