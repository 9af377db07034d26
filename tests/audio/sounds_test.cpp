// The game's synthesized sounds: levels, determinism and the character each
// one must have (falling sling, rising stars, glass that differs every hit,
// music that loops without a seam).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "content/sounds/sounds.h"
#include "content/sounds/uncached.h"
#include "tests/audio/signal.h"

namespace cs = content::sounds;
using audio_test::PeakDb;
using audio_test::Rms;
using audio_test::Samples;
using audio_test::StrongestHz;

namespace {

struct ClipCase {
  const char* name;
  std::function<engine::ClipPtr()> cached;
  std::function<engine::ClipPtr()> fresh;
  double peakDb;
  double toleranceDb;
  double maxSeconds;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

const ClipCase kClips[] = {
    {"SlingTwang", cs::SlingTwang, cs::uncached::SlingTwang, -6, 2, 1},
    {"Click", cs::Click, cs::uncached::Click, -6, 2, 0.15},
    {"Coin", cs::Coin, cs::uncached::Coin, -6, 2, 0.8},
    {"WheelTick", cs::WheelTick, cs::uncached::WheelTick, -6, 2, 0.15},
    {"WheelStop", cs::WheelStop, cs::uncached::WheelStop, -6, 2, 0.6},
    {"StarChime1", [] { return cs::StarChime(1); }, [] { return cs::uncached::StarChime(1); }, -6, 2, 1.5},
    {"StarChime2", [] { return cs::StarChime(2); }, [] { return cs::uncached::StarChime(2); }, -6, 2, 1.5},
    {"StarChime3", [] { return cs::StarChime(3); }, [] { return cs::uncached::StarChime(3); }, -6, 2, 1.5},
    {"GlassShatter0", [] { return cs::GlassShatter(0); }, [] { return cs::uncached::GlassShatter(0); }, -6, 2, 0.6},
    {"GlassShatter7", [] { return cs::GlassShatter(7); }, [] { return cs::uncached::GlassShatter(7); }, -6, 2, 0.6},
    {"MusicLoop1", cs::MusicLoop1, cs::uncached::MusicLoop1, -18, 3, 60},
    {"MusicLoop2", cs::MusicLoop2, cs::uncached::MusicLoop2, -18, 3, 60},
};

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, IsMono44kAudibleWithinItsLevelAndNeverClips) {
  const ClipCase& c = GetParam();
  engine::ClipPtr clip = c.cached();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), c.name);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 44100);
  EXPECT_GT(clip->Length(), 0.02);
  EXPECT_LE(clip->Length(), c.maxSeconds);
  std::vector<double> s = Samples(*clip);
  EXPECT_NEAR(PeakDb(s), c.peakDb, c.toleranceDb);
  EXPECT_GT(Rms(s, 44100, 0, clip->Length()), 1e-3) << "too quiet to be heard";
  size_t railed = 0;
  for (int16_t v : clip->Int16Samples()) railed += (v >= 32767 || v <= -32767);
  EXPECT_EQ(railed, 0u) << "samples at full scale: clipped";
}

TEST_P(EveryClip, ComesOutTheSameEveryTime) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(c.cached(), c.cached()) << "made again instead of shared";
  EXPECT_TRUE(c.fresh()->Int16Samples() == c.cached()->Int16Samples());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlassShatter, NoTwoVariantsSoundAlikeAndEachDiesWithinHalfASecond) {
  std::vector<std::vector<double>> v;
  for (int i = 0; i < 6; ++i) v.push_back(Samples(*cs::GlassShatter(i)));
  for (size_t i = 0; i < v.size(); ++i) {
    for (size_t j = i + 1; j < v.size(); ++j) {
      size_t n = std::min(v[i].size(), v[j].size());
      double dot = 0, a = 0, b = 0;
      for (size_t k = 0; k < n; ++k) {
        dot += v[i][k] * v[j][k];
        a += v[i][k] * v[i][k];
        b += v[j][k] * v[j][k];
      }
      EXPECT_LT(std::abs(dot) / std::sqrt(a * b), 0.5) << "variants " << i << " and " << j;
    }
    double crack = Rms(v[i], 44100, 0, 0.05);
    EXPECT_LT(Rms(v[i], 44100, 0.45, 0.6), crack / 30) << "variant " << i << " still rings at 0.45 s";
    EXPECT_GT(Rms(v[i], 44100, 0.1, 0.3), crack / 100) << "variant " << i << " has no tinkles after the crack";
  }
}

TEST(StarChime, EachStarRingsHigherAndOnlyThreeExist) {
  double previous = 0;
  for (int step = 1; step <= 3; ++step) {
    std::vector<double> s = Samples(*cs::StarChime(step));
    double hz = StrongestHz(s, 44100, 0.1, 0.5, 800, 4000, 4);
    EXPECT_GT(hz, previous * 1.05) << "star " << step;
    previous = hz;
  }
  EXPECT_THROW(cs::StarChime(0), std::out_of_range);
  EXPECT_THROW(cs::StarChime(4), std::out_of_range);
}

TEST(SlingTwang, PitchFallsAfterTheRelease) {
  std::vector<double> s = Samples(*cs::SlingTwang());
  double early = StrongestHz(s, 44100, 0.0, 0.05, 50, 400, 2);
  double late = StrongestHz(s, 44100, 0.2, 0.35, 50, 400, 2);
  EXPECT_GT(early, late * 1.4) << early << " Hz then " << late << " Hz";
}

TEST(Coin, IsTwoNotesTheSecondHigher) {
  std::vector<double> s = Samples(*cs::Coin());
  double first = StrongestHz(s, 44100, 0.0, 0.07, 600, 2000, 4);
  double second = StrongestHz(s, 44100, 0.09, 0.3, 600, 2000, 4);
  EXPECT_GT(second, first * 1.2) << first << " Hz then " << second << " Hz";
}

TEST(WheelTick, IsOneBriefTickThatLoopsWithoutAClick) {
  engine::ClipPtr tick = cs::WheelTick();
  std::vector<double> s = Samples(*tick);
  double len = tick->Length();
  EXPECT_GT(Rms(s, 44100, 0, 0.03), 50 * Rms(s, 44100, len * 0.6, len)) << "the tick should be short";
  EXPECT_LT(std::abs(s.front()), 0.01);
  EXPECT_LT(std::abs(s.back()), 0.01);
}

class MusicLoop : public ::testing::TestWithParam<ClipCase> {};

TEST_P(MusicLoop, PlaysThroughAndItsEndFlowsIntoItsStart) {
  engine::ClipPtr clip = GetParam().cached();
  EXPECT_GE(clip->Length(), 30);
  std::vector<double> s = Samples(*clip);
  // No gap anywhere: every second carries music.
  for (double t = 0; t + 1 <= clip->Length(); t += 1)
    EXPECT_GT(Rms(s, 44100, t, t + 1), 0.004) << "near silence at " << t << " s";
  // What rings at the end carries on at the start rather than stopping dead.
  double end = Rms(s, 44100, clip->Length() - 0.001, clip->Length());
  EXPECT_GT(Rms(s, 44100, 0, 0.001), end * 0.5) << "the end's tails are missing from the start";
  // Across the loop point the wave moves like it does everywhere else: the
  // step, and the error of a straight-line guess from the last two samples.
  size_t n = s.size();
  double jump = std::abs(s[0] - s[n - 1]);
  EXPECT_LE(jump, audio_test::StepQuantile(s, 0.99));
  std::vector<double> bends(n - 2);
  for (size_t i = 2; i < n; ++i) bends[i - 2] = s[i] - 2 * s[i - 1] + s[i - 2];
  double bend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
  std::vector<double> sorted(bends.size());
  for (size_t i = 0; i < bends.size(); ++i) sorted[i] = std::abs(bends[i]);
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() * 99 / 100), sorted.end());
  EXPECT_LE(bend, sorted[sorted.size() * 99 / 100]);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicLoop, ::testing::Values(kClips[10], kClips[11]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
