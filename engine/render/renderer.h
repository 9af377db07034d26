// A drawing back end. The GL renderer puts the frame on screen; the null
// renderer (headless runs) takes the same lists and only counts what a GPU
// would be asked to draw.
#pragma once

#include <string>

#include "engine/render/scene_draw_list.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // ui may be null (no interface this frame).
  virtual void Render(const SceneDrawList& scene, const UiDrawList* ui) = 0;
  // Figures of the last Render().
  virtual const RenderStats& Stats() const = 0;
  // The frame the last Render() drew, rows top to bottom; empty when this
  // renderer shows no picture.
  virtual Bitmap CaptureFrame() const { return {}; }
  // Writes that frame as a PNG; returns "" or what went wrong.
  virtual std::string SaveScreenshot(const std::string& /*path*/) const {
    return "screenshots need a window";
  }
};

class NullRenderer : public Renderer {
 public:
  void Render(const SceneDrawList& scene, const UiDrawList* ui) override {
    stats_ = scene.PlannedStats(ui);
  }
  const RenderStats& Stats() const override { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace engine
