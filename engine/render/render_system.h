// The drawing stage of the frame: gathers the live render components into a
// SceneDrawList and hands it, with the interface's quads, to a renderer.
// Add it after the interface system so its quads are ready when it runs.
#pragma once

#include <functional>

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_draw_list.h"

namespace engine {

class RenderSystem : public System {
 public:
  // sizeFn gives the picture's size in pixels each frame (the window's
  // drawable size, or a fixed size headless).
  RenderSystem(Renderer& renderer, std::function<Vec2()> sizeFn)
      : renderer_(renderer), sizeFn_(std::move(sizeFn)) {}

  void SetUiDrawList(const UiDrawList* ui) { ui_ = ui; }
  void Render() override {
    scene_.Build(sizeFn_());
    renderer_.Render(scene_, ui_);
  }
  const SceneDrawList& LastScene() const { return scene_; }
  const RenderStats& Stats() const { return renderer_.Stats(); }

 private:
  Renderer& renderer_;
  std::function<Vec2()> sizeFn_;
  const UiDrawList* ui_ = nullptr;
  SceneDrawList scene_;
};

}  // namespace engine
