// The game's scenes by name, and the one the game starts in.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace app {

// `afterStartup` names the scene the start-up screen leads to instead of the
// usual one ("" keeps it); with `watchLevels` the GamePlay scene rebuilds its
// level when the level's file changes (a designer's loop).
void RegisterScenes(engine::Runtime& runtime, const std::string& levelsDir,
                    const std::string& afterStartup = "", bool watchLevels = false);
// The start-up scene, "Startup": a light first frame while the next scene's
// content is made, then it leads on by itself.
const char* FirstScene();
// Makes ahead what the start-up scene and the scene after it build from
// content (see content::WarmGamePlay): safe on another thread while no scene
// is built.
void WarmFirstScene();

}  // namespace app
