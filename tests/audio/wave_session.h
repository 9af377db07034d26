// Playing clips through OpenAL's loopback device in tests and reading back
// what it recorded: the session, the noise a mix lines up with at one lag
// only, and the measures of a mix. The session's clock is its own: the
// device mixes exactly the time the session moves it on, so a case hears the
// same on a loaded machine as on an idle one, and takes milliseconds.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/openal_backend.h"
#include "engine/audio/wav_file.h"
#include "tests/audio/tone.h"

namespace audio_test::wave {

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

// A fault of the case, with what was found.
inline void Expect(bool held, const std::string& what) { EXPECT_TRUE(held) << what; }

// One case of a suite: its name (for gtest) and the function that plays it.
struct Case {
  const char* name;
  void (*run)();
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// OpenAL's loopback device on the session's clock, and the backend's update
// made every 5 ms of it, as frames would make it.
class Session {
 public:
  explicit Session(double streamLongerThan)
      : path_((std::filesystem::temp_directory_path() /
               ("skarnel-stream-" + std::to_string(getpid()) + ".wav"))
                  .string()),
        backend_(engine::AudioBackend::OpenLoopback(path_, [this] { return now_; })) {
    al = dynamic_cast<engine::OpenALBackend*>(backend_.get());
    if (!al) throw std::runtime_error("OpenAL's loopback device did not open");
    al->StreamClipsLongerThan(streamLongerThan);
  }
  ~Session() {
    backend_.reset();
    std::filesystem::remove(path_);
  }

  engine::OpenALBackend* al = nullptr;

  double Since() const { return now_; }
  // Plays on until `t` seconds since the start.
  void Until(double t) {
    while (now_ < t - 1e-9) Tick();
  }
  // Plays on for `seconds` more.
  void For(double seconds) { Until(now_ + seconds); }
  // Plays on until the voice has ended, or for `timeout` seconds.
  bool UntilEnded(engine::VoiceId voice, double timeout) {
    const double until = now_ + timeout;
    while (al->IsPlaying(voice)) {
      if (now_ > until) return false;
      Tick();
    }
    al->Update();
    return true;
  }
  // A frame held up for `seconds`: the device mixes them with no update.
  void Hold(double seconds) {
    now_ += seconds;
    al->Render();
  }
  // Closes the device, which finishes the file, and reads it back.
  ClipPtr Mix() {
    backend_.reset();
    al = nullptr;
    return engine::ReadWav(path_);
  }

 private:
  static constexpr double kTick = 0.005;
  void Tick() {
    al->Update();
    now_ += kTick;
    al->Render();
  }

  double now_ = 0;
  std::string path_;
  std::unique_ptr<engine::AudioBackend> backend_;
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

// What a case does lands in the file where the session's clock stood, but a
// voice's start and stop are read within the next update's 5 ms.
inline constexpr double kSlack = 0.01;

}  // namespace audio_test::wave
