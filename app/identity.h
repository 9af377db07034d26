// The game's names where the desktop and the disk show them. The engine
// names nothing of the game: the app hands it these.
#pragma once

namespace app {

// The window's title, the notifications' sender, what messages call it.
inline constexpr const char* kGameName = "Skarnel";
// The command, as the terminal's messages start with it.
inline constexpr const char* kCommandName = "skarnel";
// The user's data folder, under $XDG_DATA_HOME or ~/.local/share.
inline constexpr const char* kDataFolderName = "skarnel";
// The lock file in that folder, held while a copy of the game runs.
inline constexpr const char* kLockFileName = "skarnel.lock";

}  // namespace app
