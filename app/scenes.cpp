#include "app/scenes.h"

#include "gameplay/level_fail.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/startup_scene.h"

namespace app {

namespace {
// What the ads coordinator pays into and whose exit dialog the back key
// toggles: the screens above it, which only the app sees all of. Each goes
// through its class's registered instance, which may be gone.
scenes::ServiceLinks ServiceLinks() {
  scenes::ServiceLinks links;
  links.OnGetExtraBallsSuccess = [] {
    if (LevelFail* fail = LevelFail::instance.Get()) fail->OnGetExtraBallsSuccess();
  };
  links.GetChanceOnVideoSuccess = [] {
    if (FreeCash* wheel = FreeCash::instance.Get()) wheel->GetChanceOnVideoSuccess();
  };
  links.ExitStatus = [] {
    MenuManager* menu = MenuManager::instance.Get();
    return menu && menu->ExitStatus();
  };
  links.ExitPage = [](bool isopen) {
    if (MenuManager* menu = MenuManager::instance.Get()) menu->ExitPage(isopen);
  };
  return links;
}
}  // namespace

void RegisterScenes(engine::RuntimeHost& runtime, const std::string& levelsDir,
                    const std::string& afterStartup, bool watchLevels,
                    std::function<void(const std::string& scene)> beforeLaterScene) {
  std::string next = afterStartup.empty() ? "Menu" : afterStartup;
  auto before = [beforeLaterScene = std::move(beforeLaterScene)](const std::string& scene) {
    if (beforeLaterScene) beforeLaterScene(scene);
  };
  runtime.RegisterScene("Startup", [next] { scenes::BuildStartupScene(ServiceLinks(), next); });
  runtime.RegisterScene("Menu", [before] {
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

void WarmNextScene() { scenes::WarmMenu(); }

}  // namespace app
