// Breaking glass: a bright crack, then a spray of small pieces tinkling,
// each hit drawn from its own seed so no two sound the same.
#include <cmath>

#include "content/sounds/clip_cache.h"
#include "content/sounds/sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {

using namespace synth;

namespace {

// A shard rings at a few inharmonic modes; small ones ring high and short.
void AddTinkle(Track& t, double at, double amp, double pitch, Rng& rng) {
  double base = rng.RangeDouble(2600, 6800) * pitch;
  double ratios[] = {1.0, rng.RangeDouble(1.45, 1.9), rng.RangeDouble(2.3, 3.1),
                     rng.RangeDouble(3.6, 4.9)};
  double tau = rng.RangeDouble(0.012, 0.04);
  for (int i = 0; i < 4; ++i) {
    double a = amp * (i == 0 ? 1.0 : rng.RangeDouble(0.25, 0.7) / i);
    AddPartial(t, at,
               {.freq = base * ratios[i],
                .amp = a,
                .tau = tau / (1 + 0.6 * i),
                .attack = 0.0003,
                .phase = rng.RangeDouble(0, 2 * kPi)});
  }
  // The touch of the shard on the floor.
  AddNoise(t, at, {amp * 0.3, 0.0008, 0.004, 0.0001}, Biquad::HighPass(5000), rng);
}

engine::ClipPtr MakeGlassShatter(int variant) {
  Rng rng = Rng::FromState(
      0x61a55ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(variant)) * 0x9e3779b97f4a7c15ull));
  double pitch = rng.RangeDouble(0.86, 1.16);
  Track t(0.52);

  // The crack: a hard broadband burst, a few high modes of the whole
  // bottle, and a little low body.
  AddNoise(t, 0, {1.0, 0.005, 0.035, 0.0002}, Biquad::HighPass(1500 * pitch), rng);
  AddNoise(t, 0, {0.35, 0.012, 0.05, 0.0003}, Biquad::BandPass(3200 * pitch, 0.9), rng);
  int modes = rng.RangeInt(5, 9);
  for (int i = 0; i < modes; ++i)
    AddPartial(t, rng.RangeDouble(0, 0.003),
               {.freq = rng.RangeDouble(2200, 7500) * pitch,
                .amp = rng.RangeDouble(0.15, 0.35),
                .tau = rng.RangeDouble(0.01, 0.035),
                .attack = 0.0002,
                .phase = rng.RangeDouble(0, 2 * kPi)});
  AddPartial(
      t, 0,
      {.freq = rng.RangeDouble(150, 230) * pitch, .amp = 0.25, .tau = 0.025, .attack = 0.001});

  // The spray: most pieces land early, fewer and softer later.
  int pieces = rng.RangeInt(14, 27);
  for (int i = 0; i < pieces; ++i) {
    double u = rng.UnitDouble();
    double at = 0.015 + 0.38 * std::pow(u, 1.6);
    double amp = rng.RangeDouble(0.12, 0.42) * std::exp(-at / 0.16);
    AddTinkle(t, at, amp, pitch, rng);
  }
  FadeOut(t, 0.08);
  return ToClip("GlassShatter" + std::to_string(variant), t, -6);
}

}  // namespace

engine::ClipPtr GlassShatter(int variant) { return Cached<MakeGlassShatter>(variant); }

}  // namespace content::sounds
