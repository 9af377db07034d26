// Measuring clips in tests: levels, windows and the strongest frequency.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

// 16-bit samples as floats in [-1, 1], as Sample reads them.
inline std::vector<double> Samples(const std::vector<int16_t>& pcm) {
  std::vector<double> out(pcm.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
  return out;
}

// Channel 0 of a clip as floats in [-1, 1]; of a generated mono clip, its
// first pass from a new generator.
inline std::vector<double> Samples(const engine::AudioClip& c) {
  if (c.IsGenerated() && c.Channels() == 1) return Samples(c.Render(0, c.FrameCount()));
  std::vector<double> out(c.FrameCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = c.Sample(i, 0);
  return out;
}

inline double PeakDb(const std::vector<double>& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  return 20 * std::log10(std::max(peak, 1e-12));
}

// RMS of [from, to) in seconds.
inline double Rms(const std::vector<double>& s, int rate, double from, double to) {
  size_t a = std::min(s.size(), static_cast<size_t>(std::max(0.0, from) * rate));
  size_t b = std::min(s.size(), static_cast<size_t>(std::max(0.0, to) * rate));
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

// The frequency in [lo, hi] Hz (in steps of `step`) with the most energy in
// the window [from, to) seconds.
inline double StrongestHz(const std::vector<double>& s, int rate, double from, double to, double lo,
                          double hi, double step) {
  size_t a = static_cast<size_t>(from * rate),
         b = std::min(s.size(), static_cast<size_t>(to * rate));
  std::vector<double> windowed(s.begin() + static_cast<std::ptrdiff_t>(a),
                               s.begin() + static_cast<std::ptrdiff_t>(b));
  // A Hann window keeps neighbouring partials from leaking in.
  for (size_t i = 0; i < windowed.size(); ++i)
    windowed[i] *= 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * static_cast<double>(i) /
                                        static_cast<double>(windowed.size()));
  double best = lo, bestPower = -1;
  for (double f = lo; f <= hi; f += step) {
    // Goertzel: the power at one frequency.
    double coeff = 2 * std::cos(2 * 3.14159265358979 * f / rate), s1 = 0, s2 = 0;
    for (double x : windowed) {
      double s0 = x + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    if (power > bestPower) {
      bestPower = power;
      best = f;
    }
  }
  return best;
}

// Sample value such that `fraction` of |steps| between neighbours are below it.
inline double StepQuantile(const std::vector<double>& s, double fraction) {
  std::vector<double> steps;
  steps.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  size_t k = static_cast<size_t>(fraction * static_cast<double>(steps.size() - 1));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
  return steps[k];
}

}  // namespace audio_test
