// Bells: the star chimes and the coin.
#include <stdexcept>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {

using namespace synth;

namespace {

// A small struck bell: a strong fundamental, its octave, and inharmonic
// upper modes that die off fast, which is what makes it sound struck.
void AddBell(Track& t, double at, double freq, double amp, double ring, double cut = 0) {
  struct Mode {
    double ratio, amp, tau;
  };
  const Mode modes[] = {{1.0, 1.0, 1.0},    {2.0, 0.45, 0.6},   {2.76, 0.3, 0.35},
                        {4.07, 0.18, 0.22}, {5.40, 0.14, 0.15}, {8.93, 0.07, 0.08}};
  for (const Mode& m : modes)
    AddPartial(t, at,
               {.freq = freq * m.ratio,
                .amp = amp * m.amp,
                .tau = ring * m.tau,
                .attack = 0.0015,
                .cut = cut});
}

void CheckStep(int step) {
  if (step < 1 || step > 3)
    throw std::out_of_range("StarChime: step " + std::to_string(step) + " is not a star (1 to 3)");
}

engine::ClipPtr MakeStarChime(int step) {
  // One rising chime per star: a grace note, then the star's note ringing;
  // the three stars climb through a major chord.
  const double notes[][2] = {{84, 88}, {88, 91}, {91, 96}};  // C6 E6, E6 G6, G6 C7
  const double* n = notes[step - 1];
  Track t(1.1);
  AddBell(t, 0, MidiToHz(n[0]), 0.45, 0.12);
  AddBell(t, 0.055, MidiToHz(n[1]), 1.0, 0.38);
  // A shimmer an octave above, slightly detuned, for sparkle.
  AddPartial(t, 0.055,
             {.freq = MidiToHz(n[1] + 12) * 1.003, .amp = 0.12, .tau = 0.25, .attack = 0.004});
  AddRoom(t, 0.5);
  FadeOut(t, 0.1);
  return ToClip("StarChime" + std::to_string(step), t, -6);
}

engine::ClipPtr MakeCoin() {
  Track t(0.45);
  // B5 then E6, the first cut short by the second.
  AddBell(t, 0, MidiToHz(83), 0.8, 0.18, 0.07);
  AddBell(t, 0.075, MidiToHz(88), 1.0, 0.16);
  FadeOut(t, 0.06);
  return ToClip("Coin", t, -6);
}

}  // namespace

engine::ClipPtr StarChime(int step) {
  CheckStep(step);
  return Cached<MakeStarChime>(step);
}

engine::ClipPtr Coin() { return Cached<MakeCoin>(); }

}  // namespace content::sounds
