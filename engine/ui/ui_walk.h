// The interface in draw order: every live canvas, bottom first, and under
// each its objects depth first in sibling order. Drawing and hit-testing
// both walk it, so what is seen on top is what takes the click.
#pragma once

#include <functional>

#include "engine/ui/ui_geometry.h"

namespace engine {

class Object;
class UIRect;
class Button;
class Canvas;

struct UiNode {
  Object* object = nullptr;
  UIRect* rect = nullptr;  // nullptr: the object lays nothing out
  Canvas* canvas = nullptr;
  Affine2 toCanvas;          // the object's own space to canvas space
  Button* button = nullptr;  // the nearest enabled button on it or above it
  bool greyed = false;       // inside a non-interactable button
  // Reference pixels to move the object down by while its button is held.
  float sink = 0;
  bool ownImageSwapped = false;  // the held button's own image shows its pressed sprite
};

// Calls visit for every active object under every live canvas, in order.
// `held` is the button being held down, if any.
void WalkInterface(const Button* held, const std::function<void(const UiNode&)>& visit);

}  // namespace engine
