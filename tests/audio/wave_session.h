// Playing clips through OpenAL's wave writer in tests and reading back what
// it recorded: the session, the noise a mix lines up with at one lag only,
// and the measures of a mix. Each case runs in a child process of its own
// (OpenAL reads its configuration once per process), reporting its faults
// on stderr.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/openal_backend.h"
#include "engine/audio/wav_file.h"
#include "tests/audio/tone.h"

namespace audio_test::wave {

using Clock = std::chrono::steady_clock;
using engine::AudioClip;
using engine::ClipPtr;
using engine::VoiceSettings;

inline constexpr int kRate = 44100;
inline constexpr size_t kRingBytes = size_t{4} * 8192 * sizeof(int16_t);
inline const VoiceSettings kLoop{1, 1, true};
inline const VoiceSettings kOnce{1, 1, false};

using audio_test::NoiseSamples;

inline ClipPtr Noise(size_t frames) {
  std::vector<int16_t> s;
  for (float v : NoiseSamples(frames)) s.push_back(static_cast<int16_t>(v * 32767));
  return AudioClip::FromInt16("noise", 1, kRate, std::move(s));
}

// Faults found in the child, written to its stderr for the parent to show.
class Verdict {
 public:
  void Expect(bool held, const std::string& what) {
    if (held) return;
    std::fprintf(stderr, "fault: %s\n", what.c_str());
    ++faults_;
  }
  int Exit() {
    std::fprintf(stderr, faults_ == 0 ? "all held\n" : "%d faults\n", faults_);
    return faults_ == 0 ? 0 : 1;
  }

 private:
  int faults_ = 0;
};

// One case of a suite whose cases each run in a child process: its name (for
// gtest) and the function that plays it and returns the Verdict's Exit().
struct Case {
  const char* name;
  int (*run)();
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// OpenAL's wave writer, the time since it opened, and the backend's update
// made every 5 ms as frames would make it.
class Session {
 public:
  explicit Session(double streamLongerThan)
      : path_((std::filesystem::temp_directory_path() /
               ("skarnel-stream-" + std::to_string(getpid()) + ".wav"))
                  .string()),
        backend_(engine::AudioBackend::OpenWaveFile(path_)),
        start_(Clock::now()) {
    al = dynamic_cast<engine::OpenALBackend*>(backend_.get());
    if (!al) {
      std::fprintf(stderr, "fault: OpenAL's wave writer did not open\n");
      std::exit(2);
    }
    al->StreamClipsLongerThan(streamLongerThan);
  }
  ~Session() {
    backend_.reset();
    std::filesystem::remove(path_);
  }

  engine::OpenALBackend* al = nullptr;

  double Since() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  // Plays on until `t` seconds since the start.
  void Until(double t) {
    while (Since() < t) {
      al->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Plays on until the mixer itself has mixed `seconds` more, whatever the
  // wall clock says: on a loaded machine the writer lags behind it. A silent
  // voice of that length is the mixer's clock; false if it never ended.
  bool UntilMixed(double seconds) {
    auto frames = static_cast<size_t>(seconds * kRate);
    ClipPtr marker = AudioClip::FromInt16("marker", 1, kRate, std::vector<int16_t>(frames, 0));
    return UntilEnded(al->Play(marker, VoiceSettings{1, 1, false}), seconds + 10);
  }
  // Plays on until the voice has ended, or `timeout` seconds of wall clock.
  bool UntilEnded(engine::VoiceId voice, double timeout) {
    const double until = Since() + timeout;
    while (al->IsPlaying(voice)) {
      if (Since() > until) return false;
      al->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    al->Update();
    return true;
  }
  // A frame held up for `seconds`: no update meanwhile.
  void Hold(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  // Closes the device, which finishes the file, and reads it back.
  ClipPtr Mix() {
    backend_.reset();
    al = nullptr;
    return engine::ReadWav(path_);
  }

 private:
  std::string path_;
  std::unique_ptr<engine::AudioBackend> backend_;
  Clock::time_point start_;
};

// The first frame of channel 0 louder than `level` at or after `from`.
inline size_t Onset(const AudioClip& mix, size_t from = 0, double level = 0.05) {
  for (size_t i = from; i < mix.FrameCount(); ++i)
    if (std::abs(mix.Sample(i, 0)) > level) return i;
  return mix.FrameCount();
}

// How many frames of the mix from `at` are the clip from frame `clipAt` on,
// wrapping at its end, at the gain the mix plays it with.
inline size_t Matching(const AudioClip& mix, size_t at, const AudioClip& clip, size_t clipAt) {
  const size_t n = clip.FrameCount();
  if (at >= mix.FrameCount()) return 0;
  const double gain = mix.Sample(at, 0) / clip.Sample(clipAt % n);
  size_t k = 0;
  while (at + k < mix.FrameCount() &&
         std::abs(mix.Sample(at + k, 0) - gain * clip.Sample((clipAt + k) % n)) < 2e-3)
    ++k;
  return k;
}

inline double Peak(const AudioClip& mix, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * kRate);
  size_t b = std::min(mix.FrameCount(), static_cast<size_t>(std::max(0.0, to) * kRate));
  double peak = 0;
  for (size_t i = a; i < b; ++i)
    peak = std::max(peak, static_cast<double>(std::abs(mix.Sample(i, 0))));
  return peak;
}

// One past the last frame of channel 0 louder than `level`.
inline size_t SoundEnd(const AudioClip& mix, double level = 0.05) {
  for (size_t i = mix.FrameCount(); i > 0; --i)
    if (std::abs(mix.Sample(i - 1, 0)) > level) return i;
  return 0;
}

inline std::string Seconds(size_t frames) {
  return std::to_string(static_cast<double>(frames) / kRate) + " s";
}

// The writer mixes in blocks of a few tens of milliseconds, so what we do
// lands in the file up to a block from our clock's reading.
inline constexpr double kSlack = 0.08;

}  // namespace audio_test::wave
