// The lucky wheel heard through OpenAL Soft's wave writer: a ratchet while
// the bottle turns, its ticks slowing with the bottle once it is down to
// less than a degree a frame, then one clear stop click and quiet.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/app.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/script_runner.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

struct Heard {
  ClipPtr mix;
  double spin = 0, slow = 0, stop = 0, end = 0;  // seconds since the device opened
};

// The wave writer mixes on the wall clock, so the frames are paced to it.
Heard SpinAndListen() {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / ("skarnel-wheel-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string wave = (dir / "mix.wav").string();
  Heard heard;
  {
    app::Options o;
    o.headless = true;
    o.wave = wave;
    o.dataDir = dir.string();
    app::App game(o);
    WallClock::time_point opened = WallClock::now();
    auto now = [&] { return std::chrono::duration<double>(WallClock::now() - opened).count(); };
    MenuManagerData::currentid = menu_page::kFreeCash;
    Prefs::SetInt("SSCh", 1);
    game.Runtime().LoadSceneNow("Menu");
    ScriptRunner runner(game.Runtime(), nullptr, nullptr, {});
    auto paced = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        WallClock::time_point next = WallClock::now() + std::chrono::microseconds(16667);
        runner.Frames(1);
        std::this_thread::sleep_until(next);
      }
    };
    paced(20);
    FreeCash* wheel = FreeCash::instance.Get();
    wheel->OnSpinClick();
    heard.spin = now();
    paced(60);
    // Skip ahead to the slow end of the spin: half a degree a frame.
    wheel->rotspeed = -0.5f;
    heard.slow = now();
    paced(90);
    // And to its last frame.
    wheel->rotspeed = -0.0501f;
    paced(1);
    heard.stop = now();
    EXPECT_FALSE(wheel->startspin);
    paced(50);
    heard.end = now();
  }
  heard.mix = ReadWav(wave);
  std::filesystem::remove_all(dir);
  return heard;
}

float Rms(const AudioClip& clip, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * clip.SampleRate());
  size_t b = std::min(clip.FrameCount(), static_cast<size_t>(to * clip.SampleRate()));
  double sum = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < clip.Channels(); ++c) sum += clip.Sample(i, c) * clip.Sample(i, c);
  size_t n = (b > a ? b - a : 1) * clip.Channels();
  return static_cast<float>(std::sqrt(sum / n));
}

// Ticks in a stretch: onsets of 5 ms windows whose level jumps well above
// the stretch's quiet, at least 30 ms apart.
int Ticks(const AudioClip& clip, double from, double to) {
  const double window = 0.005;
  std::vector<float> levels;
  for (double t = from; t + window <= to; t += window) levels.push_back(Rms(clip, t, t + window));
  if (levels.empty()) return 0;
  float loud = *std::max_element(levels.begin(), levels.end());
  int ticks = 0;
  double last = -1;
  for (size_t i = 1; i < levels.size(); ++i) {
    double t = from + static_cast<double>(i) * window;
    if (levels[i] > loud * 0.4f && levels[i - 1] <= loud * 0.4f && t - last > 0.03) {
      ++ticks;
      last = t;
    }
  }
  return ticks;
}

TEST(WheelSound, RatchetTicksFollowTheSpeedThenOneStopClick) {
  Heard h = SpinAndListen();
  ASSERT_TRUE(h.mix);
  ASSERT_GT(h.mix->Length(), h.end - 0.2);
  EXPECT_LT(Rms(*h.mix, 0.1, h.spin - 0.05), 0.002f) << "sound before the spin";
  EXPECT_GT(Rms(*h.mix, h.spin + 0.1, h.slow), 0.01f) << "no ratchet while spinning";
  // About 13 ticks a second at full pitch, half as many at half pitch.
  int fast = Ticks(*h.mix, h.spin + 0.1, h.spin + 0.9);
  int slow = Ticks(*h.mix, h.slow + 0.2, h.slow + 1.4);
  double fastRate = fast / 0.8, slowRate = slow / 1.2;
  EXPECT_NEAR(fastRate, 13, 3) << fast << " ticks in 0.8 s";
  EXPECT_NEAR(slowRate / fastRate, 0.5, 0.2) << slow << " ticks in 1.2 s";
  EXPECT_GT(Rms(*h.mix, h.stop - 0.05, h.stop + 0.2), 0.01f) << "no stop click";
  EXPECT_LT(Rms(*h.mix, h.stop + 0.45, h.end - 0.1), 0.002f) << "the ratchet goes on";
}

}  // namespace
