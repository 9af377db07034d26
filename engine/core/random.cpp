/*
 * Static draws share one generator, so the order of calls decides each number.
 */
#include "engine/core/random.h"

namespace engine {

static Rng& Stream() {
  static Rng rng(0x5ca7e1u);
  return rng;
}

// Replaces the whole state, so the same seed restarts the same sequence.
void Random::Seed(uint64_t seed) { Stream() = Rng(seed); }

float Random::Range(float min, float max) { return Stream().Range(min, max); }

int Random::RangeInt(int min, int max) { return Stream().RangeInt(min, max); }

}  // namespace engine
