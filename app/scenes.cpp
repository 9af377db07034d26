/*
 * Registers the builders of the three scenes by name; each lambda holds copies of its settings, so
 * it can run after RegisterScenes has returned.
 */
#include "app/scenes.h"

#include "scenes/gameplay_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/startup_scene.h"

namespace app {

void RegisterScenes(engine::RuntimeHost& runtime, const std::string& levelsDir,
                    const std::string& afterStartup, bool watchLevels,
                    std::function<void(const std::string& scene)> beforeLaterScene) {
  std::string next = afterStartup.empty() ? "Menu" : afterStartup;
  // Calling an empty std::function throws, so the default {} is tested here once for both later
  // scenes.
  auto before = [beforeLaterScene = std::move(beforeLaterScene)](const std::string& scene) {
    if (beforeLaterScene) beforeLaterScene(scene);
  };
  runtime.RegisterScene("Startup", [next] { scenes::BuildStartupScene(next); });
  runtime.RegisterScene("Menu", [before] {
    // Stays ahead of the build: WarmNextScene's work must not overlap a later scene's building.
    before("Menu");
    scenes::BuildMenuScene();
  });
  runtime.RegisterScene("GamePlay", [before, levelsDir, watchLevels] {
    before("GamePlay");
    scenes::BuildGamePlayScene(levelsDir, watchLevels);
  });
}

const char* FirstScene() { return "Startup"; }

void WarmFirstScene() { scenes::WarmStartup(); }

void WarmNextScene(const engine::StopToken& stop) { scenes::WarmMenu(stop); }

}  // namespace app
