// The page builders of the menu scene, one per page, each making its page
// object under the canvas with its behaviour and every field wired. Each
// returns the page object.
#pragma once

#include "engine/core/object.h"

namespace scenes::menu_pages {

engine::Object* MainMenu(engine::Object* canvas);
engine::Object* ThemeSelectionPage(engine::Object* canvas);
engine::Object* LevelSelectionPage(engine::Object* canvas);
engine::Object* ShopPage(engine::Object* canvas);
engine::Object* ExitDialog(engine::Object* canvas);

}  // namespace scenes::menu_pages
