// The application's master volume: the gain of the one listener, applied to
// every sound of every scene.
#pragma once

namespace engine {

class AudioListener {
 public:
  // Clamped to [0, 1]; 1 at start-up.
  static void SetVolume(float volume);
  static float Volume();
};

}  // namespace engine
