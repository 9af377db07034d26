// The start-up scene, the first the game shows: the backdrop, the emblem and
// the title, and a bar that fills while the next scene's content is made.
// After its second it leads on to the next scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace content {

class StartupScreen : public engine::Behaviour {
 public:
  SK_CLASS(StartupScreen)
  // How long the screen shows before `nextScene` is loaded, in game seconds.
  static constexpr float kShowSeconds = 1.0f;

  std::string nextScene;
  engine::Ref<engine::Image> bar;  // its fill follows the time shown

  void Start() override;
  void Update() override;
  void LoadNext();
  void Describe(engine::FieldWriter& w) const override;

 private:
  double startedAt_ = 0;
};

// Builds the scene; `nextScene` is the scene it leads on to.
void BuildStartupScene(const std::string& nextScene);
// Draws the scene's pictures, loads its font and makes the title's glyphs,
// into their per-process caches; safe on another thread while no scene is
// built.
void WarmStartup();

}  // namespace content
