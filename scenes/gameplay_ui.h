// The interface of the GamePlay scene: the in-game strip with its labels and
// home button, and the objects of the level-complete and level-fail screens
// (scenes/end_screens.h), which start hidden (enabling an end screen's
// object opens it).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

class LevelManager;
namespace engine {
class Text;
class Button;
}  // namespace engine

namespace scenes {

struct GameplayUi {
  engine::Object* ingamestrip = nullptr;
  engine::Text* ballleft = nullptr;
  engine::Text* levelno = nullptr;
  engine::Button* home = nullptr;
  engine::Object* levelcomplete = nullptr;
  engine::Object* levelfail = nullptr;
};

GameplayUi BuildGameplayUi();
// Draws every sprite BuildGameplayUi puts on the interface, and loads its
// font, into their per-process caches; returns the sprites (see WarmGamePlay).
std::vector<engine::SpritePtr> WarmGameplayUi();
void BindHomeButton(const GameplayUi& ui, LevelManager* manager);

}  // namespace scenes
