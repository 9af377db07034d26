// The short effects: the sling, the click and the wheel.
#include "content/sounds/clip_cache.h"
#include "content/sounds/sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {

using namespace synth;

namespace {

engine::ClipPtr MakeSlingTwang() {
  Track t(0.55);
  Rng rng = Rng::FromState(0x511a6);
  // The snap of the band leaving the pouch: bright and very short.
  AddNoise(t, 0, {0.5, 0.0025, 0.012}, Biquad::HighPass(2500), rng);
  // The band itself, dropping in pitch as it goes slack; tanh gives the
  // rubbery buzz.
  Pluck band{.freq = 230,
             .amp = 0.9,
             .t60 = 0.45,
             .brightness = 0.7,
             .length = 0.38,
             .release = 0.1,
             .freqEnd = 82,
             .glide = 0.075,
             .drive = 1.7};
  AddPluck(t, 0.001, band, rng);
  // Its body an octave down, darker.
  Pluck body{.freq = 115,
             .amp = 0.45,
             .t60 = 0.35,
             .brightness = 0.3,
             .length = 0.3,
             .release = 0.1,
             .freqEnd = 45,
             .glide = 0.09};
  AddPluck(t, 0.002, body, rng);
  // The air it pushes.
  AddNoise(t, 0.004, {0.12, 0.05, 0.2, 0.01}, Biquad::BandPass(900, 0.7), rng);
  FadeOut(t, 0.06);
  return ToClip("SlingTwang", t, -6);
}

engine::ClipPtr MakeClick() {
  Track t(0.05);
  Rng rng = Rng::FromState(0xc11c);
  // Soft: a damped tap of filtered noise with a little tone, no sharp top.
  AddNoise(t, 0, {1.0, 0.004, 0.035, 0.0008}, Biquad::BandPass(2000, 1.1), Biquad::LowPass(5000),
           rng);
  AddPartial(t, 0, {.freq = 1450, .amp = 0.35, .tau = 0.006, .attack = 0.0008});
  AddPartial(t, 0, {.freq = 760, .amp = 0.25, .tau = 0.01, .attack = 0.001});
  FadeOut(t, 0.01);
  return ToClip("Click", t, -6);
}

engine::ClipPtr MakeWheelTick() {
  // One tick and the quiet after it; looped, the clip is the ratchet.
  Track t(0.075);
  Rng rng = Rng::FromState(0x71c4);
  AddNoise(t, 0.002, {0.5, 0.0015, 0.012, 0.0003}, Biquad::BandPass(4200, 2), rng);
  AddPartial(t, 0.002, {.freq = 3100, .amp = 1.0, .tau = 0.004, .attack = 0.0003});
  AddPartial(t, 0.002, {.freq = 1350, .amp = 0.55, .tau = 0.0065, .attack = 0.0004});
  AddPartial(t, 0.002, {.freq = 5300, .amp = 0.35, .tau = 0.002, .attack = 0.0002});
  FadeOut(t, 0.008);
  return ToClip("WheelTick", t, -6);
}

engine::ClipPtr MakeWheelStop() {
  Track t(0.3);
  Rng rng = Rng::FromState(0x5709);
  // The pawl drops into its notch: a clack with some body, a small rebound,
  // and a short ring that says "done".
  AddNoise(t, 0, {1.0, 0.003, 0.02, 0.0003}, Biquad::BandPass(2600, 1.4), rng);
  AddPartial(t, 0, {.freq = 2250, .amp = 0.9, .tau = 0.012, .attack = 0.0003});
  AddPartial(t, 0, {.freq = 3650, .amp = 0.45, .tau = 0.006, .attack = 0.0003});
  AddPartial(t, 0, {.freq = 940, .amp = 0.7, .tau = 0.03, .attack = 0.0005});
  AddPartial(t, 0, {.freq = 170, .amp = 0.6, .tau = 0.04, .attack = 0.001});
  AddNoise(t, 0.024, {0.3, 0.002, 0.012, 0.0003}, Biquad::BandPass(3000, 1.4), rng);
  AddPartial(t, 0.024, {.freq = 2250, .amp = 0.3, .tau = 0.008, .attack = 0.0003});
  AddPartial(t, 0.004, {.freq = 1760, .amp = 0.18, .tau = 0.08, .attack = 0.002});
  FadeOut(t, 0.03);
  return ToClip("WheelStop", t, -6);
}

}  // namespace

engine::ClipPtr SlingTwang() { return Cached<MakeSlingTwang>(); }

engine::ClipPtr Click() { return Cached<MakeClick>(); }

engine::ClipPtr WheelTick() { return Cached<MakeWheelTick>(); }

engine::ClipPtr WheelStop() { return Cached<MakeWheelStop>(); }

}  // namespace content::sounds
