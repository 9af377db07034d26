// The game's scenes by name, and the one the game starts in.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace app {

void RegisterScenes(engine::Runtime& runtime, const std::string& levelsDir);
// The start-up scene, "Startup": a light first frame while the next scene's
// content is made, then it leads on by itself.
const char* FirstScene();
// Makes ahead what the start-up scene and the scene after it build from
// content (see content::WarmGamePlay): safe on another thread while no scene
// is built.
void WarmFirstScene();

}  // namespace app
