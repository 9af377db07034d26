// The start-up scene, the first the game shows: the backdrop, the emblem and
// the title, and a bar that fills while the next scene's content is made.
// Beside it stands the services' object (AdsManager and RMediationManager),
// which survives every load and leads on to "Menu" after a second.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace scenes {

class StartupScreen : public engine::Behaviour {
 public:
  SK_CLASS(StartupScreen)
  // How long the screen shows before the menu loads, in game seconds.
  static constexpr float kShowSeconds = 1.0f;

  engine::Ref<engine::Image> bar;  // its fill follows the time shown

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Describe(engine::FieldWriter& w) const override;

 private:
  double startedAt_ = 0;
};

// Builds the scene; it leads on to `next` ("Menu", or the level a designer
// asked for).
void BuildStartupScene(const std::string& next = "Menu");
// Draws the scene's pictures, loads its font and makes the title's glyphs,
// into their per-process caches; safe on another thread while no scene is
// built.
void WarmStartup();

}  // namespace scenes
