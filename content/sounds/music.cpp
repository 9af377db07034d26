/*
 * Turns songs written as text into timed sounds in a Score. ParseNotes and ParseChords both read
 * pitch names through PitchClass, and Voicing turns a chord into MIDI notes near a centre. The
 * lead functions convert beats to seconds with Song::Beat, while the other instruments take
 * seconds directly. Instruments given an rng share the caller's generator, so adding or reordering
 * calls can change how later notes come out.
 */
#include "content/sounds/music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace content::sounds::music {

using namespace synth;

namespace {

// Reads a letter and an optional # or b, and leaves `at` just past them, where the caller looks
// for an octave or an 'm'. Only capital A to G pass; an empty token throws too.
int PitchClass(const std::string& token, size_t& at) {
  static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = at < token.size() ? token[at] : '\0';
  if (letter < 'A' || letter > 'G')
    throw std::invalid_argument("music: '" + token + "' does not start with a note name");
  int pc = kLetters[letter - 'A'];
  ++at;
  if (at < token.size() && token[at] == '#') {
    ++pc;
    ++at;
  } else if (at < token.size() && token[at] == 'b') {
    --pc;
    ++at;
  }
  // Adding 12 first keeps a flat C from going negative: 0 - 1 + 12 = 11.
  return (pc + 12) % 12;
}

}  // namespace

std::vector<Note> ParseNotes(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    if (token == "|") {
      double bar = beat / 4;
      // Lengths add up as doubles, so the bar check allows a tiny rounding error.
      if (std::abs(bar - std::round(bar)) > 1e-6)
        throw std::invalid_argument("music: a bar line falls at beat " + std::to_string(beat) +
                                    ", inside a bar");
      continue;
    }
    size_t colon = token.find(':');
    if (colon == std::string::npos)
      throw std::invalid_argument("music: '" + token + "' has no ':length'");
    double beats = std::stod(token.substr(colon + 1));
    if (beats <= 0) throw std::invalid_argument("music: '" + token + "' has no positive length");
    std::string name = token.substr(0, colon);
    if (name != "r") {
      size_t at = 0;
      int pc = PitchClass(name, at);
      if (at >= name.size()) throw std::invalid_argument("music: '" + token + "' has no octave");
      int octave = std::stoi(name.substr(at));
      // C4 is MIDI 60, so E5 gives 12 * 6 + 4 = 76.
      notes.push_back({beat, beats, 12 * (octave + 1) + pc});
    }
    // Rests advance the time too; they just add no note.
    beat += beats;
  }
  return notes;
}

std::vector<Chord> ParseChords(const std::string& text) {
  std::vector<Chord> chords;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    size_t at = 0;
    int root = PitchClass(token, at);
    bool minor = at < token.size() && token[at] == 'm';
    // The whole token must be used up, so a chord such as "C7" is refused instead of being read as
    // C.
    if (at + (minor ? 1 : 0) != token.size())
      throw std::invalid_argument("music: chord '" + token + "' is not a major or minor triad");
    chords.push_back({root, minor});
  }
  return chords;
}

// Each chord tone goes to its nearest octave, from 6 below the centre to 5 above. F major around
// 62 gives 65, 57 and 60, sorted to 57, 60, 65; Strum relies on that order to run from low to
// high.
std::vector<int> Voicing(const Chord& c, int centre) {
  std::vector<int> notes;
  for (int interval : {0, c.minor ? 3 : 4, 7}) {
    int pc = (c.root + interval) % 12;
    // The second % 12 keeps the distance in 0 to 11 even when centre is less than pc.
    int n = centre - ((centre - pc) % 12 + 12) % 12;  // at or below centre
    if (centre - n > 6) n += 12;
    notes.push_back(n);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

void PluckLead(Score& t, const Song& s, const std::vector<Note>& notes, double amp, Rng& rng) {
  for (const Note& n : notes) {
    // Ends each note 12 ms short of its written length to part it from the next, but never makes
    // it shorter than 80 ms.
    double length = std::max(0.08, n.beats * s.Beat() - 0.012);
    Pluck p{.freq = MidiToHz(n.midi),
            .amp = amp * rng.RangeDouble(0.88, 1.04),
            .t60 = 1.3,
            .brightness = 0.72,
            .length = length,
            .release = 0.06};
    // Notes start up to 6 ms late, never early, so the first one cannot fall before the song
    // begins.
    double at = n.beat * s.Beat() + rng.RangeDouble(0, 0.006);
    AddPluck(t, at, p, rng);
    // A round body under the pluck, as a harp's soundboard gives it.
    AddPartial(t, at,
               {.freq = p.freq, .amp = p.amp * 0.22, .tau = 0.3, .attack = 0.003, .cut = length});
  }
}

void Mallet(Score& t, double at, double freq, double amp, Rng& rng) {
  // Higher bars ring shorter: 0.34 at 440 Hz, about 0.26 at 880. The upper modes take a fraction
  // of this, so they fade first and leave the fundamental.
  double ring = 0.34 * std::pow(440.0 / freq, 0.4);
  AddPartial(t, at, {.freq = freq, .amp = amp, .tau = ring, .attack = 0.001});
  AddPartial(t, at, {.freq = freq * 3.93, .amp = amp * 0.26, .tau = ring * 0.2, .attack = 0.0008});
  AddPartial(t, at, {.freq = freq * 9.2, .amp = amp * 0.06, .tau = ring * 0.07, .attack = 0.0005});
  AddNoise(t, at, {amp * 0.08, 0.002, 0.01}, Biquad::LowPass(2500), rng);
}

// Only the start beat and pitch are used: mallet notes ring out by themselves, whatever length is
// written.
void MalletLead(Score& t, const Song& s, const std::vector<Note>& notes, double amp, Rng& rng) {
  for (const Note& n : notes)
    Mallet(t, n.beat * s.Beat() + rng.RangeDouble(0, 0.006), MidiToHz(n.midi),
           amp * rng.RangeDouble(0.88, 1.04), rng);
}

// The harmonics fade faster the higher they are, so the note starts bright and turns round; all
// three are cut at `seconds`.
void Bass(Score& t, double at, double seconds, int midi, double amp) {
  double f = MidiToHz(midi);
  AddPartial(t, at, {.freq = f, .amp = amp, .tau = 0.7, .attack = 0.005, .cut = seconds});
  AddPartial(t, at,
             {.freq = 2 * f, .amp = amp * 0.45, .tau = 0.3, .attack = 0.004, .cut = seconds});
  AddPartial(t, at,
             {.freq = 3 * f, .amp = amp * 0.18, .tau = 0.12, .attack = 0.003, .cut = seconds});
}

void Strum(Score& t, double at, double seconds, const std::vector<int>& notes, double amp,
           Rng& rng) {
  for (size_t i = 0; i < notes.size(); ++i) {
    Pluck p{.freq = MidiToHz(notes[i]),
            .amp = amp * rng.RangeDouble(0.85, 1.0),
            .t60 = 0.9,
            .brightness = 0.42,
            .length = seconds,
            .release = 0.05};
    // Strings start 11 ms apart in the order of `notes`, so a triad spreads over 22 ms.
    AddPluck(t, at + 0.011 * static_cast<double>(i), p, rng);
  }
}

void Pad(Score& t, double at, double seconds, const std::vector<int>& notes, double amp) {
  for (int n : notes) {
    double f = MidiToHz(n);
    AddPartial(t, at, {.freq = f, .amp = amp, .tau = 4, .attack = 0.25, .cut = seconds});
    // The slight detuning beats against the first partial, about 1.8 times a second at 440 Hz,
    // which keeps the held chord moving.
    AddPartial(
        t, at,
        {.freq = f * 1.004, .amp = amp * 0.5, .tau = 4, .attack = 0.3, .phase = 1, .cut = seconds});
    AddPartial(t, at,
               {.freq = f * 2.002, .amp = amp * 0.22, .tau = 3, .attack = 0.3, .cut = seconds});
  }
}

void Kick(Score& t, double at, double amp) { t.AddKick(at, amp); }

void Hat(Score& t, double at, double amp, bool open, Rng& rng) {
  double tau = open ? 0.08 : 0.016;
  AddNoise(t, at, {amp, tau, tau * 6}, Biquad::HighPass(7000), Biquad::BandPass(10000, 0.6), rng);
}

void Snare(Score& t, double at, double amp, Rng& rng) {
  AddNoise(t, at, {amp, 0.05, 0.22, 0.0006}, Biquad::BandPass(1900, 0.7), rng);
  AddPartial(t, at, {.freq = 190, .amp = amp * 0.5, .tau = 0.04, .attack = 0.001});
  AddPartial(t, at, {.freq = 330, .amp = amp * 0.25, .tau = 0.02, .attack = 0.001});
}

// Takes no rng, so rims at the same level sound alike and adding one leaves the other parts'
// random draws alone.
void Rim(Score& t, double at, double amp) {
  AddPartial(t, at, {.freq = 1750, .amp = amp, .tau = 0.018, .attack = 0.0004});
  AddPartial(t, at, {.freq = 2950, .amp = amp * 0.5, .tau = 0.008, .attack = 0.0004});
}

void Shaker(Score& t, double at, double amp, Rng& rng) {
  AddNoise(t, at, {amp, 0.025, 0.08, 0.008}, Biquad::BandPass(6500, 1.2), rng);
}

}  // namespace content::sounds::music
