// A seedable source of uniform random floats.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform in the closed range [min, max].
  static float Range(float min, float max);
  // Uniform integer in [min, max), as phone engines' integer Range does.
  static int RangeInt(int min, int max);
};

}  // namespace engine
