// What a player hears, measured in the mix that OpenAL Soft's wave writer
// records: the music's and the shots' peaks against the art direction's
// levels (about -18 and -6 dBFS) with nothing clipped, and each shatter heard
// from its own side. The game runs paced to the wall clock, since the writer
// mixes in real time; OpenAL reads its set-up once per process, and ctest
// runs each case in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/app.h"
#include "data/registry.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/testing/script_runner.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// The game with its sound going to a WAV file, stepped one frame per 1/60 s
// of wall time.
class HeardGame {
 public:
  // `nodes`: a level of our own as theme 0's first (empty: the shipped one).
  explicit HeardGame(const std::string& nodes = "") {
    Log::SetEcho(false);
    dir_ = fs::temp_directory_path() / ("skarnel-mix-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "levels" / "theme0");
    app::Options o;
    o.headless = true;
    o.wave = (dir_ / "mix.wav").string();
    o.dataDir = dir_.string();
    if (!nodes.empty()) {
      std::ofstream(dir_ / "levels" / "theme0" / "level01.json")
          << R"({"version": 1, "theme": 0, "level": 0, "nodes": )" << nodes << "}";
      o.levelsDir = (dir_ / "levels").string();
    }
    game_ = std::make_unique<app::App>(o);
    opened_ = WallClock::now();
    GlobalRegistry::Set("LevelManager.currenttheme", "0");
    GlobalRegistry::Set("LevelManager.currentlevelid", "0");
    game_->Runtime().LoadSceneNow("GamePlay");
    runner_ =
        std::make_unique<ScriptRunner>(game_->Runtime(), nullptr, nullptr, ScriptRunner::Hooks{});
    Paced(1);
  }
  ~HeardGame() { fs::remove_all(dir_); }

  void Paced(int frames) {
    for (int i = 0; i < frames; ++i) {
      WallClock::time_point next = WallClock::now() + std::chrono::microseconds(16667);
      runner_->Frames(1);
      std::this_thread::sleep_until(next);
    }
  }
  double Now() const { return std::chrono::duration<double>(WallClock::now() - opened_).count(); }
  LevelManager& Manager() { return *LevelManager::instance.Get(); }

  // A whole shot at a world point, paced; returns the seconds of the release
  // and of the hit (the hit's is the last frame waited for when none came).
  std::pair<double, double> ShootAt(Vec3 world) {
    Vec3 eye = Camera::Main()->GetTransform().Position();
    Object* aimer = game_->Runtime().Find("Aimer");
    Vec2 aim = aim::AimThrough(world, eye, aimer->GetTransform().Position().z);
    int before = Manager().hitsdone;
    runner_->Press({640, 360});
    Paced(1);
    Vec3 from = aimer->GetTransform().Position();
    runner_->Move({640 + (aim.x - from.x) * aim::kPixelsPerUnit,
                   360 - (aim.y - from.y) * aim::kPixelsPerUnit});
    Paced(100);  // the marker settles and the pouch is drawn
    runner_->Release();
    Paced(1);
    double release = Now();
    for (int i = 0; i < 120 && Manager().hitsdone == before; ++i) Paced(1);
    return {release, Now()};
  }

  // Closes the app and its device, which completes the file, and reads it.
  ClipPtr Mix() {
    runner_.reset();
    game_.reset();
    return ReadWav((dir_ / "mix.wav").string());
  }

 private:
  fs::path dir_;
  std::unique_ptr<app::App> game_;
  std::unique_ptr<ScriptRunner> runner_;
  WallClock::time_point opened_;
};

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Peak of one channel (or of both, channel -1) between two times.
double PeakDb(const AudioClip& mix, double from, double to, int channel = -1) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * mix.SampleRate());
  size_t b = std::min(mix.FrameCount(), static_cast<size_t>(to * mix.SampleRate()));
  double peak = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < mix.Channels(); ++c)
      if (channel < 0 || c == channel)
        peak = std::max(peak, static_cast<double>(std::fabs(mix.Sample(i, c))));
  return Db(peak);
}

double Rms(const AudioClip& mix, double from, double to, int channel) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * mix.SampleRate());
  size_t b = std::min(mix.FrameCount(), static_cast<size_t>(to * mix.SampleRate()));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += mix.Sample(i, channel) * mix.Sample(i, channel);
  return std::sqrt(sum / static_cast<double>(b > a ? b - a : 1));
}

// The writer mixes in blocks of a few tens of milliseconds.
constexpr double kSlack = 0.08;

// Seconds into the mix of the first sound at or after `from`.
double Onset(const AudioClip& mix, double from, float level = 0.01f) {
  for (size_t i = static_cast<size_t>(std::max(0.0, from) * mix.SampleRate()); i < mix.FrameCount();
       ++i)
    for (int c = 0; c < mix.Channels(); ++c)
      if (std::fabs(mix.Sample(i, c)) > level) return static_cast<double>(i) / mix.SampleRate();
  return mix.Length();
}

// The clock starts once the app is built, but the writer started when the
// device opened, somewhere in the build: how much earlier the mix has each
// moment than our clock says, found from the sling's twang after a second
// of silence (the first sound at or after a release). Within the writer's
// slack our clock is taken as it is.
double Lead(const AudioClip& mix, double release) {
  double lead = release - Onset(mix, release - 1.0);
  return lead > kSlack ? lead : 0;
}

TEST(Mix, MusicNearMinus18AndShotsNearMinus6WithNothingClipped) {
  HeardGame game;
  // Eight seconds of the first theme's music alone, then a shot at the middle
  // jar of the first level with the music stopped.
  game.Paced(8 * 60);
  double musicEnd = game.Now();
  game.Manager().asrc_ingame->Stop();
  game.Paced(20);
  auto [release, hit] = game.ShootAt({0, 1.2f, 9});
  EXPECT_EQ(game.Manager().hitsdone, 1) << "the shot missed";
  game.Paced(40);
  ClipPtr mix = game.Mix();
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->Channels(), 2);

  double lead = Lead(*mix, release);
  release -= lead;
  hit -= lead;
  musicEnd -= lead;
  double music = PeakDb(*mix, 1.0, musicEnd - kSlack);
  double sling = PeakDb(*mix, release - 0.1, std::min(hit, release + 0.3));
  // The hit is read after the frame it fell in, and frames run late under
  // load: the glass is looked for from a little before it.
  double glass = PeakDb(*mix, std::max(release + 0.2, hit - 0.25), hit + 0.5);
  double all = PeakDb(*mix, 0, mix->Length());
  std::printf("music peak %.1f dBFS, sling %.1f dBFS, glass %.1f dBFS, whole mix %.1f dBFS\n",
              music, sling, glass, all);
  EXPECT_NEAR(music, -18, 2.0);
  EXPECT_NEAR(sling, -6, 2.0);
  EXPECT_NEAR(glass, -6, 2.0);
  EXPECT_LT(all, -0.1) << "the mix clips";
}

TEST(Stereo, EachShatterIsHeardFromItsSideAndTheSlingFromTheMiddle) {
  HeardGame game(R"([{"type": "platform", "position": [-3, 0.9, 9], "size": [1, 0.9, 0.8]},
                     {"type": "platform", "position": [3, 0.9, 9], "size": [1, 0.9, 0.8]},
                     {"type": "piece", "kind": "can", "position": [-3, 0.9, 9]},
                     {"type": "piece", "kind": "can", "position": [3, 0.9, 9]}])");
  game.Manager().asrc_ingame->Stop();
  game.Paced(20);
  auto [releaseLeft, left] = game.ShootAt({-3, 1.15f, 9});
  ASSERT_EQ(game.Manager().hitsdone, 1) << "the shot at the left can missed";
  game.Paced(60);
  auto [releaseRight, right] = game.ShootAt({3, 1.15f, 9});
  ASSERT_EQ(game.Manager().hitsdone, 2) << "the shot at the right can missed";
  game.Paced(60);
  ClipPtr mix = game.Mix();
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->Channels(), 2);

  double lead = Lead(*mix, releaseLeft);
  for (double* t : {&releaseLeft, &left, &releaseRight, &right}) *t -= lead;
  // Left over right, in dB, of a stretch of the mix.
  auto balance = [&](double from, double to) {
    return Db(Rms(*mix, from, to, 0)) - Db(Rms(*mix, from, to, 1));
  };
  double slingBalance = balance(releaseLeft - 0.05, releaseLeft + 0.2);
  double leftBalance = balance(std::max(releaseLeft + 0.2, left - 0.25), left + 0.4);
  double rightBalance = balance(std::max(releaseRight + 0.2, right - 0.25), right + 0.4);
  double leftPeak = PeakDb(*mix, std::max(releaseLeft + 0.2, left - 0.25), left + 0.5);
  double rightPeak = PeakDb(*mix, std::max(releaseRight + 0.2, right - 0.25), right + 0.5);
  std::printf(
      "left minus right: sling %.1f dB, left can %.1f dB, right can %.1f dB; "
      "peaks: left can %.1f dBFS, right can %.1f dBFS\n",
      slingBalance, leftBalance, rightBalance, leftPeak, rightPeak);
  // Off to a side, a shatter is no louder than in the middle.
  EXPECT_NEAR(leftPeak, -6, 2.0);
  EXPECT_NEAR(rightPeak, -6, 2.0);
  EXPECT_NEAR(slingBalance, 0, 1.0) << "the sling is not in the middle";
  EXPECT_GT(leftBalance, 6) << "the left can's shatter is not heard from the left";
  EXPECT_LT(rightBalance, -6) << "the right can's shatter is not heard from the right";
}

}  // namespace
