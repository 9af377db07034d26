// The star chimes of the complete screen heard through OpenAL Soft's wave
// writer: nothing before the screen opens, then a chime as each of the
// three stars pops in, 0.5 s apart, each a step higher than the one before.
// OpenAL reads its set-up once per process, and ctest runs each case in a
// process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/app.h"
#include "data/level_selection_data.h"
#include "data/registry.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "gameplay/level_manager.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

float Rms(const AudioClip& clip, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * clip.SampleRate());
  size_t b = std::min(clip.FrameCount(), static_cast<size_t>(to * clip.SampleRate()));
  double sum = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < clip.Channels(); ++c) sum += clip.Sample(i, c) * clip.Sample(i, c);
  size_t n = (b > a ? b - a : 1) * clip.Channels();
  return static_cast<float>(std::sqrt(sum / n));
}

// Zero crossings per second of the first channel: for a bell's ringing
// note, twice its pitch near enough.
double Crossings(const AudioClip& clip, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * clip.SampleRate());
  size_t b = std::min(clip.FrameCount(), static_cast<size_t>(to * clip.SampleRate()));
  int n = 0;
  for (size_t i = a + 1; i < b; ++i) n += (clip.Sample(i - 1, 0) < 0) != (clip.Sample(i, 0) < 0);
  return n / (to - from);
}

TEST(StarSound, AChimeForEachStarEachAStepHigher) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / ("skarnel-stars-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string wave = (dir / "mix.wav").string();
  double opened = 0;
  {
    app::Options o;
    o.headless = true;
    o.wave = wave;
    o.dataDir = dir.string();
    app::App game(o);
    WallClock::time_point start = WallClock::now();
    GlobalRegistry::Set("LevelManager.currenttheme", "0");
    GlobalRegistry::Set("LevelManager.currentlevelid", "0");
    game.Runtime().LoadSceneNow("GamePlay");
    ScriptRunner runner(game.Runtime(), nullptr, nullptr, {});
    // The wave writer mixes on the wall clock: frames go at their own pace.
    auto paced = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        WallClock::time_point next = WallClock::now() + std::chrono::microseconds(16667);
        runner.Frames(1);
        std::this_thread::sleep_until(next);
      }
    };
    paced(1);
    LevelManager* m = LevelManager::instance.Get();
    m->asrc_ingame->Stop();  // the music off: only the screen is heard
    paced(40);
    LevelSelectionData::SetStarsVal(0, 0, 3);
    m->levelcomplete->SetActive(true);
    opened = std::chrono::duration<double>(WallClock::now() - start).count();
    paced(150);
  }  // the app and its device close: the file is complete
  ClipPtr mix = ReadWav(wave);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(mix);
  ASSERT_GT(mix->Length(), opened + 2.2);

  // The half second between the music's stop and the screen: silent.
  EXPECT_LT(Rms(*mix, opened - 0.35, opened - 0.02), 0.002f) << "sound before the screen opened";
  double pitch[3];
  for (int k = 1; k <= 3; ++k) {
    double at = opened + 0.5 * k;
    // Just before each star the last chime has faded a little; just after,
    // the new one rings out.
    EXPECT_GT(Rms(*mix, at + 0.03, at + 0.2), 0.01f) << "no chime for star " << k;
    pitch[k - 1] = Crossings(*mix, at + 0.1, at + 0.4);
  }
  EXPECT_GT(pitch[1], pitch[0] * 1.05) << "the second chime is not higher";
  EXPECT_GT(pitch[2], pitch[1] * 1.05) << "the third chime is not higher";
}

}  // namespace
