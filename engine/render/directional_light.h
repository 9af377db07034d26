// The sun of a scene: light travels along the object's forward axis. It also
// carries the hemisphere ambient (sky colour from above, ground colour from
// below) and the soft shadow settings. The first enabled light is used.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  const char* ClassName() const override { return "DirectionalLight"; }

  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;
  Color ambientSky{0.55f, 0.65f, 0.80f, 1};
  Color ambientGround{0.35f, 0.32f, 0.28f, 1};
  bool shadows = true;
  float shadowStrength = 0.65f;  // 0: no darkening, 1: direct light fully blocked
  float shadowDistance = 40;     // shadows are drawn this far from the camera

  Vec3 Direction() const;  // unit, the way the light travels
  static DirectionalLight* Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
