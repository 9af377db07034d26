// The lucky wheel's page of the menu: the board of six prize sectors with
// the bottle that spins over it, the balance and the chances, the spin, buy
// and video buttons, and the luck popup of the top prize.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace scenes {

// Fills `page` (the menu's page object "FreeCash", a rect over the whole
// canvas) with the wheel's interface and its FreeCash behaviour; returns
// the page.
engine::Object* BuildFreeCashPage(engine::Object* page);
// The page's pictures, each a call that paints it into its per-process cache
// (one at a time, so that painting them ahead can stop between two).
std::vector<std::function<engine::SpritePtr()>> FreeCashPagePictures();

}  // namespace scenes
