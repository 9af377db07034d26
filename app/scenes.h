// The game's scenes by name, and the one the game starts in.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace app {

void RegisterScenes(engine::Runtime& runtime, const std::string& levelsDir);
// The start-up scene (its ads coordinator loads "Menu") once those exist;
// until then the game opens straight into play.
const char* FirstScene();
// Makes ahead what the first scene builds from content (see
// content::WarmGamePlay): safe on another thread while no scene is built.
void WarmFirstScene();

}  // namespace app
