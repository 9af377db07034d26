// What our music loops are written with: a song's tempo and length, lines of
// notes and chords written as text, and the instruments that play them into
// a score (score.h), which a player then synthesizes as the song plays.
#pragma once

#include <string>
#include <vector>

#include "content/sounds/score.h"

namespace content::sounds::music {

struct Song {
  double bpm;
  int bars;
  double Beat() const { return 60.0 / bpm; }  // seconds
  double Seconds() const { return bars * 4 * Beat(); }
  size_t Frames() const { return synth::Track::Frames(Seconds()); }
};

struct Note {
  double beat;   // from the start of the song
  double beats;  // length
  int midi;
};

// Notes as "E5:1 G5:.5 r:.5 | ..." (name and octave, or r for a rest, then
// the length in beats; '|' marks a bar line and must fall on a whole 4/4
// bar). Throws std::invalid_argument naming the bad token.
std::vector<Note> ParseNotes(const std::string& text);
// One chord a bar: "C G Am F#m Bb". Returns the root's pitch class (0 = C)
// and whether it is minor.
struct Chord {
  int root;
  bool minor;
};
std::vector<Chord> ParseChords(const std::string& text);
// The triad of `c` voiced closest to `centre` (a MIDI note), low to high.
std::vector<int> Voicing(const Chord& c, int centre);

// Instruments. `amp` is the level of one note; `rng` humanises a little.
void PluckLead(synth::Score& t, const Song& s, const std::vector<Note>& notes, double amp,
               synth::Rng& rng);
void MalletLead(synth::Score& t, const Song& s, const std::vector<Note>& notes, double amp,
                synth::Rng& rng);
void Mallet(synth::Score& t, double at, double freq, double amp, synth::Rng& rng);
void Bass(synth::Score& t, double at, double seconds, int midi, double amp);
void Strum(synth::Score& t, double at, double seconds, const std::vector<int>& notes, double amp,
           synth::Rng& rng);
void Pad(synth::Score& t, double at, double seconds, const std::vector<int>& notes, double amp);

void Kick(synth::Score& t, double at, double amp);
void Hat(synth::Score& t, double at, double amp, bool open, synth::Rng& rng);
void Snare(synth::Score& t, double at, double amp, synth::Rng& rng);
void Rim(synth::Score& t, double at, double amp);
void Shaker(synth::Score& t, double at, double amp, synth::Rng& rng);

}  // namespace content::sounds::music
