// Builds the GamePlay scene; registered by the app under "GamePlay".
#pragma once

#include <string>

namespace scenes {

// The layer of the sling and its pouch: drawn by the sling's own camera over
// the main picture, never by the main camera.
constexpr int kSlingLayer = 8;
// The layer of the aim marker: drawn last, through the main camera's eye,
// so that the pouch and its ball never cover it.
constexpr int kAimLayer = 9;

// With `watchLevels`, the level in play is rebuilt on the frame after its
// file changes (see level_watcher.h).
void BuildGamePlayScene(const std::string& levelsDir, bool watchLevels = false);

// Makes ahead, into the content's per-process caches, what the scene builds
// for every level and the scenery of `theme` (none when out of range): the
// interface's sprites and font, the sling, its sounds. It builds no object,
// reads no file and touches no runtime or log, so a window's start can run it
// on another thread while the window and its GL context are created; no scene
// may be built until it has returned.
void WarmGamePlay(int theme);

}  // namespace scenes
