// A real shot heard through OpenAL Soft's wave writer: the mix written to a
// file has the sling's sound after the release and the glass after the hit,
// and nothing at all with the master volume at 0. OpenAL reads its set-up
// once per process, and ctest runs each case in a process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/app.h"
#include "app/shot.h"
#include "data/registry.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "gameplay/level_manager.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

struct Heard {
  ClipPtr mix;
  double release = 0, hit = 0;  // seconds since the device opened
};

// Plays the middle jar of "Three on a table" in real time (the wave writer mixes
// on the wall clock) with the music off, so only the effects are heard.
Heard PlayOneShot(float masterVolume) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / ("skarnel-sound-" + std::to_string(getpid()));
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
    AudioListener::SetVolume(masterVolume);
    GlobalRegistry::Set("LevelManager.currenttheme", "0");
    GlobalRegistry::Set("LevelManager.currentlevelid", "2");
    game.Runtime().LoadSceneNow("GamePlay");
    ScriptRunner runner(game.Runtime(), nullptr, nullptr, {});
    auto paced = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        WallClock::time_point next = WallClock::now() + std::chrono::microseconds(16667);
        runner.Frames(1);
        std::this_thread::sleep_until(next);
      }
    };
    paced(1);
    LevelManager* m = LevelManager::instance.Get();
    m->asrc_ingame->Stop();
    runner.Press({640, 360});
    paced(1);
    Vec3 from = runner.GetRuntime().Find("Aimer")->GetTransform().Position();
    // 100 pixels per world unit; "Three on a table"'s middle jar is at about
    // aim (0, 1.98) for the game's camera.
    runner.Move({640 + (0 - from.x) * 100, 360 - (1.98f - from.y) * 100});
    paced(100);  // the marker settles and the pouch is drawn
    runner.Release();
    paced(1);
    heard.release = std::chrono::duration<double>(WallClock::now() - opened).count();
    for (int i = 0; i < 120 && m->hitsdone == 0; ++i) paced(1);
    heard.hit = std::chrono::duration<double>(WallClock::now() - opened).count();
    EXPECT_EQ(m->hitsdone, 1) << "the shot missed";
    paced(45);
  }  // the app and its device close: the file is complete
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

TEST(Sound, SlingAfterTheReleaseAndGlassAfterTheHit) {
  Heard h = PlayOneShot(1.0f);
  ASSERT_TRUE(h.mix);
  ASSERT_GT(h.mix->Length(), h.hit + 0.3);
  float before = Rms(*h.mix, 0.2, h.release - 0.3);
  float sling = Rms(*h.mix, h.release - 0.05, h.release + 0.2);
  float glass = Rms(*h.mix, h.hit, h.hit + 0.3);
  EXPECT_LT(before, 0.002f) << "sound before the shot";
  EXPECT_GT(sling, 0.01f) << "no sling sound after the release";
  EXPECT_GT(glass, 0.01f) << "no glass after the hit";
}

TEST(Sound, NothingWithTheMasterVolumeAtZero) {
  Heard h = PlayOneShot(0.0f);
  ASSERT_TRUE(h.mix);
  EXPECT_LT(Rms(*h.mix, 0, h.mix->Length()), 1e-4f);
}

}  // namespace
