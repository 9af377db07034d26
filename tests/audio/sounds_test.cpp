// The game's synthesized sounds: levels, determinism and the character each
// one must have (falling sling, rising stars, glass that differs every hit,
// music made as it plays that loops without a seam, whatever the blocks it
// is made in).
#include "content/sounds/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "tests/audio/signal.h"

namespace cs = content::sounds;
using audio_test::PeakDb;
using audio_test::Rms;
using audio_test::Samples;
using audio_test::StrongestHz;

namespace {

// One row per clip: the name it must report, how to get it, the peak it must hit and the longest
// it may last.
struct ClipCase {
  const char* name;
  // Called several times per test: two calls must hand out the same clip, and cs::Afresh takes the
  // function itself rather than a clip.
  std::function<engine::ClipPtr()> cached;
  double peakDb;
  double toleranceDb;
  double maxSeconds;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// The name is compared with the clip's own and also becomes the test's suffix, so it must be
// unique and made of letters and digits. A peak of -6 dB give or take 2 accepts -8 to -4 dB, an
// amplitude of about 0.40 to 0.63.
const ClipCase kClips[] = {
    {"SlingTwang", cs::SlingTwang, -6, 2, 1},
    {"Click", cs::Click, -6, 2, 0.15},
    {"Coin", cs::Coin, -6, 2, 0.8},
    {"WheelTick", cs::WheelTick, -6, 2, 0.15},
    {"WheelStop", cs::WheelStop, -6, 2, 0.6},
    {"StarChime1", [] { return cs::StarChime(1); }, -6, 2, 1.5},
    {"StarChime2", [] { return cs::StarChime(2); }, -6, 2, 1.5},
    {"StarChime3", [] { return cs::StarChime(3); }, -6, 2, 1.5},
    {"GlassShatter0", [] { return cs::GlassShatter(0); }, -6, 2, 0.6},
    {"GlassShatter7", [] { return cs::GlassShatter(7); }, -6, 2, 0.6},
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
  // The peak alone would pass a clip that is silent but for one loud sample; the RMS over its
  // whole length does not.
  EXPECT_GT(Rms(s, 44100, 0, clip->Length()), 1e-3) << "too quiet to be heard";
  size_t railed = 0;
  // Both rails count, -32768 as well as -32767, since a limiter may stop at either.
  for (int16_t v : clip->Int16Samples()) railed += (v >= 32767 || v <= -32767);
  EXPECT_EQ(railed, 0u) << "samples at full scale: clipped";
}

TEST_P(EveryClip, ComesOutTheSameEveryTime) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(c.cached(), c.cached()) << "made again instead of shared";
  engine::ClipPtr fresh = cs::Afresh(c.cached);
  // Without this the next check could compare a clip with itself and prove nothing about
  // determinism.
  EXPECT_NE(fresh, c.cached()) << "not made afresh: the cache answered";
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of samples.
  EXPECT_TRUE(fresh->Int16Samples() == c.cached()->Int16Samples());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, ::testing::ValuesIn(kClips),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GlassShatter, NoTwoVariantsSoundAlikeAndEachDiesWithinHalfASecond) {
  std::vector<std::vector<double>> v;
  v.reserve(6);
  for (int i = 0; i < 6; ++i) v.push_back(Samples(*cs::GlassShatter(i)));
  for (size_t i = 0; i < v.size(); ++i) {
    for (size_t j = i + 1; j < v.size(); ++j) {
      // Variants may differ in length, so only the stretch both have is compared.
      size_t n = std::min(v[i].size(), v[j].size());
      double dot = 0, a = 0, b = 0;
      for (size_t k = 0; k < n; ++k) {
        dot += v[i][k] * v[j][k];
        a += v[i][k] * v[i][k];
        b += v[j][k] * v[j][k];
      }
      // Normalized correlation: 1 for the same wave at any gain, near 0 for unrelated ones.
      // Dividing by both energies catches a mere louder copy, and abs catches an inverted one.
      EXPECT_LT(std::abs(dot) / std::sqrt(a * b), 0.5) << "variants " << i << " and " << j;
    }
    // The first 50 ms set the yardstick, so the two limits below hold whatever the clip's level.
    double crack = Rms(v[i], 44100, 0, 0.05);
    // Rms clamps its window to the clip and gives 0 for an empty one, so a variant shorter than
    // 0.45 s passes here.
    EXPECT_LT(Rms(v[i], 44100, 0.45, 0.6), crack / 30)
        << "variant " << i << " still rings at 0.45 s";
    EXPECT_GT(Rms(v[i], 44100, 0.1, 0.3), crack / 100)
        << "variant " << i << " has no tinkles after the crack";
  }
}

TEST(StarChime, EachStarRingsHigherAndOnlyThreeExist) {
  // Starting from 0 lets the first star pass at whatever pitch is found; only the later ones are
  // held to a rise.
  double previous = 0;
  for (int step = 1; step <= 3; ++step) {
    std::vector<double> s = Samples(*cs::StarChime(step));
    double hz = StrongestHz(s, 44100, 0.1, 0.5, 800, 4000, 4);
    // The 5% margin is well above the 4 Hz search step: after a star at 1000 Hz the next must
    // exceed 1050 Hz.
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
  // A ratio, not a fixed pitch: if the late window reads 100 Hz, the early one must read over 140
  // Hz.
  EXPECT_GT(early, late * 1.4) << early << " Hz then " << late << " Hz";
}

TEST(Coin, IsTwoNotesTheSecondHigher) {
  std::vector<double> s = Samples(*cs::Coin());
  // The windows end at 0.07 s and start again at 0.09 s, leaving the change of notes out of both
  // measurements.
  double first = StrongestHz(s, 44100, 0.0, 0.07, 600, 2000, 4);
  double second = StrongestHz(s, 44100, 0.09, 0.3, 600, 2000, 4);
  EXPECT_GT(second, first * 1.2) << first << " Hz then " << second << " Hz";
}

TEST(WheelTick, IsOneBriefTickThatLoopsWithoutAClick) {
  engine::ClipPtr tick = cs::WheelTick();
  std::vector<double> s = Samples(*tick);
  double len = tick->Length();
  EXPECT_GT(Rms(s, 44100, 0, 0.03), 50 * Rms(s, 44100, len * 0.6, len))
      << "the tick should be short";
  // With both ends under 0.01, the jump from the last sample back to the first stays under 0.02
  // when the clip repeats.
  EXPECT_LT(std::abs(s.front()), 0.01);
  EXPECT_LT(std::abs(s.back()), 0.01);
}

struct LoopCase {
  const char* name;
  std::function<engine::ClipPtr()> cached;
  double peakDb;  // of the pass that repeats
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Three passes of a loop as a looping voice hears them, made once per loop.
const std::vector<int16_t>& ThreePasses(const LoopCase& c) {
  // Keyed by name, so two loops must not share one. A std::map never moves its values, so
  // references returned earlier stay valid as other loops are added.
  static std::map<std::string, std::vector<int16_t>> made;
  std::vector<int16_t>& pcm = made[c.name];
  if (pcm.empty()) pcm = c.cached()->Render(0, 3 * c.cached()->FrameCount());
  return pcm;
}

// Copies count samples; from + count must not pass the end of v.
std::vector<int16_t> Slice(const std::vector<int16_t>& v, size_t from, size_t count) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from),
          v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The first frame where the two differ, or their length.
size_t FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  size_t n = std::min(a.size(), b.size()), i = 0;
  while (i < n && a[i] == b[i]) ++i;
  // When one is a prefix of the other this is the shorter length, so a result equal to the
  // expected count means that many frames match.
  return i;
}

class MusicLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MusicLoop, IsAGeneratedMonoLoopAtItsLevelThatNeverClips) {
  const LoopCase& c = GetParam();
  engine::ClipPtr clip = c.cached();
  EXPECT_EQ(clip, c.cached()) << "made again instead of shared";
  EXPECT_TRUE(clip->IsGenerated()) << "the song is held whole";
  EXPECT_EQ(clip->Name(), c.name);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 44100);
  EXPECT_GE(clip->Length(), 30);
  EXPECT_LE(clip->Length(), 60);
  const size_t f = clip->FrameCount();
  const std::vector<int16_t>& pcm = ThreePasses(c);
  // The gain is a constant found once from a render of the song: the pass
  // that repeats must still peak there.
  std::vector<double> again = Samples(Slice(pcm, f, f));
  EXPECT_NEAR(PeakDb(again), c.peakDb, 1);
  size_t railed = 0;
  for (int16_t v : pcm) railed += (v >= 32767 || v <= -32767);
  EXPECT_EQ(railed, 0u) << "samples at full scale: clipped";
  // No gap anywhere: every second of the first two passes carries music.
  std::vector<double> s = Samples(Slice(pcm, 0, 2 * f));
  // Windows step by whole seconds and ignore the loop point, so one can straddle it: with a 30.5 s
  // song, the window from 30 to 31 s covers the end of one pass and the start of the next.
  for (double t = 0; t + 1 <= 2 * clip->Length(); t += 1)
    EXPECT_GT(Rms(s, 44100, t, t + 1), 0.004) << "near silence at " << t << " s";
}

TEST_P(MusicLoop, BlockSizesChangeNoSample) {
  const LoopCase& c = GetParam();
  engine::ClipPtr clip = cs::Afresh(c.cached);
  const size_t f = clip->FrameCount();
  const std::vector<int16_t>& want = ThreePasses(c);
  // frames is how much is compared. The tiny blocks stop after half a second, which is already
  // 22050 calls at one frame each; the others run two seconds past the loop point.
  struct Case {
    const char* blocks;
    std::vector<size_t> sizes;
    size_t frames;
  };
  const Case cases[] = {
      {"1 frame", {1}, 22050},
      {"7 frames", {7}, 22050},
      {"4096 frames", {4096}, f + size_t{2} * 44100},
      {"1, 7 and 4096 frames in turn, across the loop point", {1, 7, 4096}, f + size_t{2} * 44100},
  };
  for (const Case& k : cases) {
    // A generator only moves forward, so each case needs a new one to start from frame 0.
    std::unique_ptr<engine::ClipGenerator> g = clip->NewGenerator();
    std::vector<int16_t> got(k.frames);
    for (size_t done = 0, i = 0; done < got.size(); ++i) {
      // Sizes are taken in rotation, and the last block is cut to what is left so the buffer is
      // filled exactly.
      size_t n = std::min(k.sizes[i % k.sizes.size()], got.size() - done);
      g->Render(std::span<int16_t>(got.data() + done, n));
      done += n;
    }
    EXPECT_EQ(FirstDifference(got, Slice(want, 0, k.frames)), k.frames)
        << "in blocks of " << k.blocks;
  }
}

TEST_P(MusicLoop, EachPassRunsOnFromTheOneBefore) {
  const LoopCase& c = GetParam();
  const size_t f = c.cached()->FrameCount();
  const std::vector<int16_t>& pcm = ThreePasses(c);
  std::vector<int16_t> first = Slice(pcm, 0, f), second = Slice(pcm, f, f),
                       third = Slice(pcm, 2 * f, f);
  // The second pass starts as the first did plus what rings on from the
  // first one's end (the first starts from silence): different at first,
  // the same once those tails have died away.
  std::vector<double> tail(4410);
  // The subtraction is done in int, so samples of opposite sign cannot overflow: 30000 - (-30000)
  // gives 60000.
  for (size_t i = 0; i < tail.size(); ++i) tail[i] = (second[i] - first[i]) / 32768.0;
  EXPECT_GT(Rms(tail, 44100, 0, 0.1), 1e-3) << "nothing of the first pass rings on into the second";
  // Walks back from the end while the passes agree, leaving the frame from which they are
  // identical to the end.
  size_t same = f;
  while (same > 0 && first[same - 1] == second[same - 1]) --same;
  EXPECT_LT(same, 6 * 44100u) << "the passes still differ " << same / 44100.0 << " s in";
  // From then on every pass is the same.
  EXPECT_EQ(FirstDifference(second, third), f);
  // Across the loop point the wave moves as it does everywhere else: the
  // step, and the error of a straight-line guess from the last two samples.
  std::vector<double> s = Samples(Slice(pcm, f, f + 2));
  const size_t n = f;  // s[n] is the third pass's first sample
  EXPECT_LE(std::abs(s[n] - s[n - 1]), audio_test::StepQuantile(s, 0.99));
  std::vector<double> bends;
  // The guess continues the last two samples in a line: after 0.1 and 0.2 it expects 0.3, so 0.35
  // is a bend of 0.05. This catches a kink at the seam whose step is small enough to pass the
  // check above.
  for (size_t i = 2; i < s.size(); ++i) bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
  std::nth_element(bends.begin(),
                   bends.begin() + static_cast<std::ptrdiff_t>(bends.size() * 99 / 100),
                   bends.end());
  EXPECT_LE(std::abs(s[n] - 2 * s[n - 1] + s[n - 2]), bends[bends.size() * 99 / 100]);
}

// MenuLoop sits 6 dB below the other two, about half their amplitude; the level test allows each 1
// dB either way.
const LoopCase kLoops[] = {
    {"MusicLoop1", cs::MusicLoop1, -18},
    {"MusicLoop2", cs::MusicLoop2, -18},
    {"MenuLoop", cs::MenuLoop, -24},
};

INSTANTIATE_TEST_SUITE_P(Music, MusicLoop, ::testing::ValuesIn(kLoops),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
