#include "app/scenes.h"

#include "content/scenes/gameplay_scene.h"
#include "data/level_manager_data.h"

namespace app {

void RegisterScenes(engine::Runtime& runtime, const std::string& levelsDir) {
  runtime.RegisterScene("GamePlay", [levelsDir] { content::BuildGamePlayScene(levelsDir); });
}

const char* FirstScene() { return "GamePlay"; }

void WarmFirstScene() { content::WarmGamePlay(LevelManagerData::currenttheme); }

}  // namespace app
