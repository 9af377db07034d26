/*
 * Steps each enabled emitter by dt, in the order they were enabled.
 */
#include "engine/render/particle_system.h"

#include "engine/render/particle_emitter.h"

namespace engine {

void ParticleSystem::PostUpdate(float dt) {
  for (ParticleEmitter* e : ParticleEmitter::All()) e->Simulate(dt);
}

}  // namespace engine
