// A camera: perspective projection, the sky gradient drawn behind the scene
// and the distance fog that melts the scenery into it. Several cameras may be
// enabled at once (an end screen brings its own); they draw in `depth` order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct ScreenRay {
  Vec3 origin;     // on the near plane
  Vec3 direction;  // unit length
};

// What a camera does to the picture before it draws: paint the sky (which also
// clears depth), clear only depth (an overlay camera), or nothing.
enum class CameraClear { Sky, DepthOnly, Nothing };

class Camera : public Component {
 public:
  const char* ClassName() const override { return "Camera"; }

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 300;
  Color skyTop{0.36f, 0.62f, 0.95f, 1};
  Color skyBottom{0.80f, 0.91f, 1.0f, 1};
  bool fog = true;
  Color fogColor{0.80f, 0.91f, 1.0f, 1};
  float fogStart = 25;  // distance from the camera where fog begins
  float fogEnd = 120;   // distance where only fog is left
  int depth = 0;        // lower draws first
  CameraClear clear = CameraClear::Sky;
  // Bit n: draw objects on layer n. Every layer but the interface's, whose
  // objects live in canvas space and are drawn by their canvas.
  uint32_t cullingMask = ~(1u << kUiLayer);
  bool isMain = false;

  // The enabled camera marked isMain (the earliest enabled if several are);
  // without one, the enabled camera with the lowest depth; nullptr if none.
  static Camera* Main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& All();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen points are window pixels with the origin at the top left.
  ScreenRay ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
  // x and y in window pixels (origin top left); z is the distance in front of
  // the camera along its forward axis (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
  }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;
};

}  // namespace engine
