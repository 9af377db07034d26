// What a player hears, measured in the mix that OpenAL Soft's loopback
// device records: the music's and the shots' peaks against the art
// direction's levels (about -18 and -6 dBFS) with nothing clipped, and each
// shatter heard from its own side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/level_choice.h"
#include "engine/audio/audio_source.h"
#include "gameplay/level_manager.h"
#include "tests/e2e/wave_fixture.h"

using namespace engine;
using namespace heard;
namespace fs = std::filesystem;

namespace {

// The game heard, in theme 0's first level: the shipped one, or with
// `nodes` a level of our own in its place.
class HeardLevel : public HeardGame {
 public:
  explicit HeardLevel(const std::string& nodes = "")
      : HeardGame([&nodes](app::Options& o) {
          if (nodes.empty()) return;
          fs::path levels = fs::path(o.dataDir) / "levels";
          fs::create_directories(levels / "theme0");
          std::ofstream(levels / "theme0" / "level01.json")
              << R"({"version": 1, "theme": 0, "level": 0, "nodes": )" << nodes << "}";
          o.levelsDir = levels.string();
        }) {
    EXPECT_EQ(ChooseLevel({0, 0}), "");
    Runtime().LoadSceneNow("GamePlay");
    Step(1);
  }
  LevelManager& Manager() { return *LevelManager::instance.Get(); }
};

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Peak of one channel (or of both, channel -1) between two times.
double PeakDb(const AudioClip& mix, double from, double to, int channel = -1) {
  auto [a, b] = Frames(mix, from, to);
  double peak = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < mix.Channels(); ++c)
      if (channel < 0 || c == channel)
        peak = std::max(peak, static_cast<double>(std::fabs(mix.Sample(i, c))));
  return Db(peak);
}

TEST(Mix, MusicNearMinus18AndShotsNearMinus6WithNothingClipped) {
  HeardLevel game;
  // Eight seconds of the first theme's music alone, then a shot at the middle
  // jar of the first level with the music stopped.
  game.Step(8 * 60);
  double musicEnd = game.Now();
  game.Manager().asrc_ingame->Stop();
  game.Step(20);
  auto [release, hit] = game.ShootAt({0, 1.2f, 9});
  EXPECT_EQ(game.Manager().hitsdone, 1) << "the shot missed";
  game.Step(40);
  ClipPtr mix = game.Mix();
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->Channels(), 2);

  double music = PeakDb(*mix, 1.0, musicEnd - 0.02);
  double sling = PeakDb(*mix, release - 0.1, std::min(hit, release + 0.3));
  // The hit is read after the frame it fell in: the glass is looked for
  // from a little before it.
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
  HeardLevel game(R"([{"type": "platform", "position": [-3, 0.9, 9], "size": [1, 0.9, 0.8]},
                     {"type": "platform", "position": [3, 0.9, 9], "size": [1, 0.9, 0.8]},
                     {"type": "piece", "kind": "can", "position": [-3, 0.9, 9]},
                     {"type": "piece", "kind": "can", "position": [3, 0.9, 9]}])");
  game.Manager().asrc_ingame->Stop();
  game.Step(20);
  auto [releaseLeft, left] = game.ShootAt({-3, 1.15f, 9});
  ASSERT_EQ(game.Manager().hitsdone, 1) << "the shot at the left can missed";
  game.Step(60);
  auto [releaseRight, right] = game.ShootAt({3, 1.15f, 9});
  ASSERT_EQ(game.Manager().hitsdone, 2) << "the shot at the right can missed";
  game.Step(60);
  ClipPtr mix = game.Mix();
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->Channels(), 2);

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
