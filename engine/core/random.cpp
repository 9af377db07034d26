#include "engine/core/random.h"

#include <cmath>

namespace engine {

static std::mt19937_64& Engine() {
  static std::mt19937_64 rng(0x5ca7e1u);
  return rng;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits over 2^24 - 1 steps reach both ends of the range.
  uint64_t bits = Engine()() >> 40;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

int Random::RangeInt(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

}  // namespace engine
