#include "app/scenes.h"

#include "content/scenes/gameplay_scene.h"

namespace app {

void RegisterScenes(engine::Runtime& runtime, const std::string& contentDir) {
  runtime.RegisterScene("GamePlay", [contentDir] { content::BuildGamePlayScene(contentDir); });
}

const char* FirstScene() { return "GamePlay"; }

}  // namespace app
