// The root of an interface tree. Everything under a Canvas object that has a
// UIRect is laid out in its space and drawn with it; canvases with a higher
// sortOrder draw on top, and equal ones in the order they were enabled.
//
// All canvases fill the one window. The canvas scale keeps the whole
// 1280 x 720 reference design visible (see CanvasMapping), so on a wider
// window the canvas is wider than 1280 reference pixels, on a taller one
// taller than 720, and anchored elements follow the edges.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(int order) : sortOrder(order) {}
  const char* ClassName() const override { return "Canvas"; }

  int sortOrder = 0;

  // The window every canvas fills; the UI system sets it each frame from the
  // platform's screen size.
  static void SetWindowSize(Vec2 pixels);
  static const CanvasMapping& Mapping();

  // Live canvases (enabled, on active objects), bottom first.
  static std::vector<Canvas*> InDrawOrder();

  // From world space to this canvas's space. The canvas object's own
  // transform places nothing: UI world positions are canvas positions.
  Affine2 WorldToCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;
};

}  // namespace engine
