// The part of a theme's scenery that belongs to one level: the props near
// the play space laid out for that level, and the turn of the sun. Built
// with the level, so it goes with the level's object and changes with it.
#pragma once

#include "engine/core/object.h"

namespace scenes {

// Adds a "Dressing" object under `level` with the level's props, and turns
// the scene's sun (the active light, from the theme's scenery) for it. A
// theme other than 0, 1 or 2 gets nothing.
void AddSceneryDressing(engine::Object* level, int theme, int levelNumber);

}  // namespace scenes
