// The lucky wheel's page of the menu: the board of six prize sectors with
// the bottle that spins over it, the balance and the chances, the spin, buy
// and video buttons, and the luck popup of the top prize.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace scenes {

// Fills `page` (the menu's page object "FreeCash", a rect over the whole
// canvas) with the wheel's interface and its FreeCash behaviour; returns
// the page.
engine::Object* BuildFreeCashPage(engine::Object* page);
// Draws the page's sprites into their per-process caches and returns them.
std::vector<engine::SpritePtr> WarmFreeCashPage();

}  // namespace scenes
