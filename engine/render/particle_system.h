// Advances every live particle emitter once per frame, after the behaviours
// and tweens have moved things, with the game's frame time.
#pragma once

#include "engine/core/runtime.h"

namespace engine {

class ParticleSystem : public System {
 public:
  void PostUpdate(float dt) override;
};

}  // namespace engine
