// The one listener: the application's master volume, the gain applied to
// every sound of every scene, and where placed sounds are heard from.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class AudioListener {
 public:
  // Clamped to [0, 1]; 1 at start-up.
  static void SetVolume(float volume);
  static float Volume();

  // Where the listener stands and faces: an object (the camera, in a game),
  // or, with none or once it is gone, the world's origin facing +Z.
  static void Follow(ObjectRef object);
  // How much wider than the eye sees the stereo picture is: sideways offsets
  // are multiplied by this before they pan (1 at start-up). A scene whose
  // sounds all happen in a narrow cone ahead spreads them over the speakers.
  static void SetWidth(float width);
  // A world position in the listener's space (x right, y up, z ahead), the
  // width applied.
  static Vec3 ToListener(Vec3 world);
};

}  // namespace engine
