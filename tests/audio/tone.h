// Small clips for tests: a sine of a given length.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

inline engine::ClipPtr Tone(double seconds, double hz = 440, double amp = 0.5, std::string name = "tone") {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(amp * 32767 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / 44100));
  return engine::AudioClip::FromInt16(std::move(name), 1, 44100, std::move(s));
}

}  // namespace audio_test
