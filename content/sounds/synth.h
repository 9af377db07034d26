// The building blocks our sounds are made of: a seeded random source, a mono
// track for one-shots, damped partials, plucked strings, filters and noise
// (rendered by the voices of voices.h), and the final step to a 16-bit clip.
// Everything is deterministic: the same calls give the same samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

namespace content::sounds::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// The game's one generator; a sound draws its samples' numbers in doubles.
using engine::Rng;
// White noise in [-1, 1), one Next a sample.
inline double Noise(Rng& rng) { return rng.RangeDouble(-1, 1); }

// Mono samples at kRate, for a one-shot sound; what runs past its end is
// dropped. (A song is a score instead, made as it plays: score.h.)
class Track {
 public:
  explicit Track(double seconds);
  // How many frames a track of `seconds` holds.
  static size_t Frames(double seconds);
  size_t Size() const { return data_.size(); }
  std::vector<float>& Data() { return data_; }
  const std::vector<float>& Data() const { return data_; }
  void AddBlock(int64_t frame, const double* v, size_t count);
  // A buffer to build a block in before AddBlock; reused between calls.
  std::vector<double>& Scratch(size_t count);

 private:
  std::vector<float> data_;
  std::vector<double> scratch_;
};

inline int64_t FrameAt(double seconds) { return std::llround(seconds * kRate); }
double MidiToHz(double note);

// Raised-cosine ramp from 0 to 1 as x goes from 0 to 1.
double Ramp(double x);

// An exponentially decaying sine: amp * e^(-t/tau) * sin(2 pi f t + phase),
// faded in over `attack` seconds; `cut` > 0 fades it out over 20 ms there.
struct Partial {
  double freq;
  double amp;
  double tau;
  double attack = 0.002;
  double phase = 0;
  double cut = 0;
};
void AddPartial(Track& t, double start, const Partial& p);

// A Karplus-Strong string. The pitch can glide from `freq` to `freqEnd`
// (time constant `glide`); `t60` is how long the string takes to die 60 dB;
// `brightness` (0..1) sets how bright the pluck and how slowly the highs fade.
struct Pluck {
  double freq;
  double amp = 1;
  double t60 = 1.5;
  double brightness = 0.5;
  double length = 1;  // seconds until the string is damped
  double release = 0.04;
  double freqEnd = 0;  // 0: no glide
  double glide = 0.1;
  double drive = 0;  // > 0 bends the wave through tanh for a nasal buzz
};
void AddPluck(Track& t, double start, const Pluck& p, Rng& rng);

// RBJ biquads.
class Biquad {
 public:
  static Biquad LowPass(double freq, double q = 0.707);
  static Biquad HighPass(double freq, double q = 0.707);
  static Biquad BandPass(double freq, double q);
  double Process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Filtered white noise under an envelope that rises over `attack` and then
// decays with `tau`, lasting `length` seconds.
struct NoiseBurst {
  double amp;
  double tau;
  double length;
  double attack = 0.0005;
};
void AddNoise(Track& t, double start, const NoiseBurst& n, Biquad filter, Rng& rng);
// The same through two filters in series.
void AddNoise(Track& t, double start, const NoiseBurst& n, Biquad f1, Biquad f2, Rng& rng);

// A small room (Room in voices.h) mixed in at `wet`.
void AddRoom(Track& t, double wet, double size = 1.0);

// Fades the last `seconds` of a one-shot to silence.
void FadeOut(Track& t, double seconds);

// Scales the peak to `peakDb` dBFS and makes a clip of 16-bit mono samples.
// Throws std::logic_error naming the sound when it is silent.
engine::ClipPtr ToClip(std::string name, const Track& t, double peakDb);

}  // namespace content::sounds::synth
