// The welcome-bonus popup's template: a gift panel over a dimmed menu, the
// 500 coins it pays, its claim button and the coins that fly out of it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace scenes {

// Builds one popup under `parent` (stretched over it) or, with no parent,
// on a canvas of its own above the menu's; returns the popup's root, which
// carries WcBonus and the audio source of its coin sound. Fits
// engine::Prefab, so the main menu keeps it as its template.
engine::Object* BuildWcBonusPopup(engine::Object* parent);
// The popup's pictures, each a call that paints it into its per-process
// cache (one at a time, so that painting them ahead can stop between two).
std::vector<std::function<engine::SpritePtr()>> WcBonusPopupPictures();

}  // namespace scenes
