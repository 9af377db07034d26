// Where the user's data lives: the preferences store, the analytics log and
// the debug log.
#pragma once

#include <string>

namespace engine {

// $XDG_DATA_HOME/skarnel when XDG_DATA_HOME is an absolute path, otherwise
// ~/.local/share/skarnel (home from $HOME, else the user database).
std::string DefaultDataDir();

// Creates `path` and its missing parents. On failure returns false and, when
// `error` is given, says which folder and why.
bool EnsureDir(const std::string& path, std::string* error = nullptr);

}  // namespace engine
