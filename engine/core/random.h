// Random numbers: one generator for the whole game (meshes, sounds,
// particles, gameplay), whose numbers are the same on every standard library
// and platform: the maths of each draw is ours (the standard distributions
// differ between libraries, so they must not decide anything recorded or
// replayed). One convention for ranges: every Range is half-open, [lo, hi).
#pragma once

#include <cstdint>

namespace engine {

// splitmix64: small, fast, and good enough for placing shapes, humanising
// notes and scattering sparks.
class Rng {
 public:
  // Any seed will do: neighbouring seeds give unrelated sequences.
  explicit Rng(uint64_t seed = 0) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // A generator whose state is exactly `state`, unmixed: the sounds' seeds
  // were chosen by ear as states, and keep the sounds they were chosen for.
  static Rng FromState(uint64_t state) {
    Rng r;
    r.state_ = state;
    return r;
  }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1) in 24 bits, every float step of the range equally likely.
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // [0, 1) in 53 bits, for sample-level maths.
  double UnitDouble() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  double RangeDouble(double lo, double hi) { return lo + (hi - lo) * UnitDouble(); }
  // [lo, hi); lo when the range is empty.
  int RangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
  }
  // Moves on as `draws` calls of Next would: a user can take its numbers
  // later, from a copy made before the skip.
  void Skip(int64_t draws) { state_ += static_cast<uint64_t>(draws) * 0x9E3779B97F4A7C15ull; }

 private:
  uint64_t state_;
};

// The game's own stream (the pitch of a sound, say), seeded once at start
// (--seed makes a run repeatable). Content and effects keep streams of their
// own, so that they never shift the game's numbers.
class Random {
 public:
  static void Seed(uint64_t seed);
  // [min, max).
  static float Range(float min, float max);
  // [min, max); min when the range is empty.
  static int RangeInt(int min, int max);
};

}  // namespace engine
