// Keeps the gameplay picture whole in any window shape. The cameras' lenses
// are set for a 16:9 window, where every piece, carrier and the sling is in
// view; a narrower window (a phone held upright, 9:21) would cut the sides
// off. So the lens widens until the picture is as wide as at 16:9, and a
// wider window (21:9) keeps its height and shows more to the sides. Only the
// lens changes: the main camera's place is where every shot's ray starts.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Camera;
}

class ViewFit : public engine::Behaviour {
 public:
  SK_CLASS(ViewFit)

  // The window shape the lenses were chosen for.
  static constexpr float kReferenceAspect = 16.0f / 9.0f;

  // Set in the scene: each camera and its field of view at 16:9 (vertical,
  // degrees).
  struct Lens {
    engine::Ref<engine::Camera> camera;
    float fieldOfView = 60;
  };
  std::vector<Lens> lenses;

  // The vertical field of view that shows at `aspect` (width over height)
  // at least what `fieldOfView` shows at 16:9.
  static float FitFieldOfView(float fieldOfView, float aspect);

  void Awake() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};
