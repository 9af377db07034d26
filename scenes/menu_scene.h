// Builds the "Menu" scene: the page switcher with its six pages in page
// order (main menu, theme selection, level selection, shop, lucky wheel, exit
// dialog) over the start-up screen's backdrop, and the click sound.
#pragma once

namespace scenes {

void BuildMenuScene();
// Draws the scene's pictures and loads its font into their per-process
// caches; safe on another thread while no scene is built.
void WarmMenu();

}  // namespace scenes
