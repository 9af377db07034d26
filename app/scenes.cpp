#include "app/scenes.h"

#include <string_view>

#include "data/level_manager_data.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/startup_scene.h"

namespace app {

namespace {
// Where the start-up screen leads. The menus will take this place; until
// they exist the game goes straight into play.
constexpr const char* kAfterStartup = "GamePlay";
}  // namespace

void RegisterScenes(engine::Runtime& runtime, const std::string& levelsDir,
                    const std::string& afterStartup, bool watchLevels) {
  std::string next = afterStartup.empty() ? kAfterStartup : afterStartup;
  runtime.RegisterScene("Startup", [next] { content::BuildStartupScene(next); });
  runtime.RegisterScene("Menu", [] { content::BuildMenuScene(); });
  runtime.RegisterScene("GamePlay", [levelsDir, watchLevels] {
    content::BuildGamePlayScene(levelsDir, watchLevels);
  });
}

const char* FirstScene() { return "Startup"; }

void WarmFirstScene() {
  // The start-up screen first: its frame is the first on screen. The scene
  // after it is made in the same go, while its second runs.
  content::WarmStartup();
  if (std::string_view(kAfterStartup) == "Menu") {
    content::WarmMenu();
  } else {
    content::WarmGamePlay(LevelManagerData::currenttheme);
  }
}

}  // namespace app
