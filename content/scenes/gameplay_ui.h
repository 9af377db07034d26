// The interface of the GamePlay scene: the in-game strip with its labels and
// home button, and the objects of the level-complete and level-fail screens,
// which start hidden (enabling an end screen's object opens it).
#pragma once

#include "engine/core/object.h"

class LevelManager;
namespace engine {
class Text;
class Button;
}  // namespace engine

namespace content {

struct GameplayUi {
  engine::Object* ingamestrip = nullptr;
  engine::Text* ballleft = nullptr;
  engine::Text* levelno = nullptr;
  engine::Button* home = nullptr;
  engine::Object* levelcomplete = nullptr;
  engine::Object* levelfail = nullptr;
};

GameplayUi BuildGameplayUi();
void BindHomeButton(const GameplayUi& ui, LevelManager* manager);

}  // namespace content
