// The two end screens of the GamePlay scene, each built hidden: a logical
// object carrying its behaviour (enabling it opens the screen) and the
// screen's own canvas, drawn over the in-game strip, which the behaviour
// shows only while the screen is open.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace content {

// The LevelComplete object: stars with their bursts and chimes, the coin
// rows, the five buttons and the two theme-claim popups.
engine::Object* BuildLevelCompleteScreen();
// The LevelFail object: the balance, the offer of three balls for a video
// and the failed panel.
engine::Object* BuildLevelFailScreen();
// Draws every sprite the two screens use into the sprite cache and returns
// them (see WarmGamePlay).
std::vector<engine::SpritePtr> WarmEndScreens();

}  // namespace content
