// Small clips for tests: a sine of a given length, and noise with every
// sample at least 0.2 loud, held or generated as it plays.
#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

inline engine::ClipPtr Tone(double seconds, double hz = 440, double amp = 0.5,
                            std::string name = "tone") {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(
        amp * 32767 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / 44100));
  return engine::AudioClip::FromInt16(std::move(name), 1, 44100, std::move(s));
}

// Noise whose every value is 0.2 to 0.6 loud: a mix lines up with it at one
// lag only, so any gap, repeat or skip shows, and its onset is exact.
class NoiseSequence {
 public:
  float Next() {
    x_ = x_ * 1664525u + 1013904223u;
    double magnitude = 0.2 + 0.4 * static_cast<double>(x_ >> 8 & 0xffff) / 65535.0;
    return static_cast<float>((x_ >> 31 ? 1 : -1) * magnitude);
  }

 private:
  uint32_t x_ = 12345;
};

inline std::vector<float> NoiseSamples(size_t frames) {
  NoiseSequence n;
  std::vector<float> s(frames);
  for (auto& v : s) v = n.Next();
  return s;
}

inline int16_t ToInt16(float v) { return static_cast<int16_t>(v * 32767); }

// The noise from frame 0 on, endlessly: each pass of a generated clip of it
// carries on where the last one stopped instead of starting over. Every
// channel of a frame has the same value.
class NoiseGenerator final : public engine::ClipGenerator {
 public:
  explicit NoiseGenerator(int channels) : channels_(static_cast<size_t>(channels)) {}
  void Render(std::span<int16_t> out) override {
    for (size_t i = 0; i < out.size(); i += channels_) {
      int16_t v = ToInt16(noise_.Next());
      for (size_t c = 0; c < channels_; ++c) out[i + c] = v;
    }
  }

 private:
  size_t channels_;
  NoiseSequence noise_;
};

// A generated clip of that noise; `made` counts the generators made.
inline engine::ClipPtr GeneratedNoise(size_t frames, std::atomic<int>* made = nullptr,
                                      int channels = 1) {
  return engine::AudioClip::Generated("generated noise", channels, 44100, frames, [made, channels] {
    if (made) ++*made;
    return std::make_unique<NoiseGenerator>(channels);
  });
}

}  // namespace audio_test
