// Builds the "Menu" scene: the page switcher with its six pages in page
// order (main menu, theme selection, level selection, shop, lucky wheel, exit
// dialog) over the start-up screen's backdrop, and the click sound.
#pragma once
#include "engine/core/std_compat.h"

namespace scenes {

void BuildMenuScene();
// Draws the scene's pictures and loads its font into their per-process
// caches; safe on another thread while no scene is built. Stopped, it ends
// after the picture it is painting: every picture in the caches is whole.
void WarmMenu(const engine::StopToken& stop = {});

}  // namespace scenes
