// The game's scenes by name, and the one the game starts in.
#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime_host.h"
#include "engine/core/std_compat.h"

namespace app {

// `afterStartup` names the scene the start-up screen leads to instead of the
// usual one ("" keeps it); with `watchLevels` the GamePlay scene rebuilds its
// level when the level's file changes (a designer's loop).
// `beforeLaterScene` runs, given the scene's name, before any scene after the
// start-up one is built (the app waits there for the content made ahead on
// another thread).
void RegisterScenes(engine::RuntimeHost& runtime, const std::string& levelsDir,
                    const std::string& afterStartup = "", bool watchLevels = false,
                    std::function<void(const std::string& scene)> beforeLaterScene = {});
// The start-up scene, "Startup": a light first frame while the next scene's
// content is made, then it leads on by itself.
const char* FirstScene();
// Makes ahead what the start-up scene builds from content: safe on another
// thread while no scene is built.
void WarmFirstScene();
// Makes ahead what the menu after it builds: safe on another thread while
// the start-up scene is built and shown (the sprite cache is shared), not
// while a later scene is built. Stopped, it ends after the picture at hand.
void WarmNextScene(const engine::StopToken& stop);

}  // namespace app
