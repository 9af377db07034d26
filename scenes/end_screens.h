// The two end screens of the GamePlay scene, each built hidden: an object
// carrying its behaviour, under `parent` (enabling it opens the screen), and
// the screen's own canvas, a root drawn over the in-game strip, which the
// behaviour shows only while the screen is open.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace scenes {

// The LevelComplete object: stars with their bursts and chimes, the coin
// rows, the five buttons and the two theme-claim popups.
engine::Object* BuildLevelCompleteScreen(engine::Object* parent);
// The LevelFail object: the balance, the offer of three balls for a video
// and the failed panel.
engine::Object* BuildLevelFailScreen(engine::Object* parent);
// Draws every sprite the two screens use into the sprite cache and returns
// them (see WarmGamePlay).
std::vector<engine::SpritePtr> WarmEndScreens();

}  // namespace scenes
