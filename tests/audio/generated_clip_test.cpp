// Generated clips: known at once, holding no samples, a new generator for
// every reading from the start, whose stream runs on past the clip's length
// (the passes a looping voice hears); the null backend plays one on its
// length without making a generator.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "tests/audio/tone.h"

using audio_test::GeneratedNoise;
using engine::AudioClip;

namespace {

constexpr size_t kFrames = 4410;  // 0.1 s at 44.1 kHz

// The first `frames` frames of the noise, `channels` copies of each.
std::vector<int16_t> Expected(size_t frames, int channels) {
  std::vector<int16_t> s;
  for (float v : audio_test::NoiseSamples(frames))
    for (int c = 0; c < channels; ++c) s.push_back(audio_test::ToInt16(v));
  return s;
}

std::string ThrownBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "nothing";
}

TEST(GeneratedClip, IsKnownAtOnceAndHoldsNoSamples) {
  std::atomic<int> made{0};
  engine::ClipPtr clip = GeneratedNoise(kFrames, &made);
  EXPECT_TRUE(clip->IsGenerated());
  EXPECT_EQ(clip->Name(), "generated noise");
  EXPECT_EQ(clip->FrameCount(), kFrames);
  EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
  EXPECT_EQ(clip->SampleFormat(), AudioClip::Format::Int16);
  EXPECT_NE(ThrownBy([&] { clip->Int16Samples(); }).find("'generated noise' is generated"),
            std::string::npos);
  EXPECT_NE(ThrownBy([&] { clip->Sample(0); }).find("generated"), std::string::npos);
  EXPECT_EQ(made, 0) << "a generator was made before anything played or rendered it";
  EXPECT_FALSE(audio_test::Tone(0.1)->IsGenerated());
  EXPECT_NE(ThrownBy([] { audio_test::Tone(0.1)->NewGenerator(); }).find("'tone' is not generated"),
            std::string::npos);
}

TEST(GeneratedClip, RenderReadsANewGeneratorsStreamOnPastThePass) {
  struct Case {
    int channels;
    size_t first, count;
  };
  // From the start, across the end of the first pass, and well into the
  // third: the stream never starts over by itself.
  const Case cases[] = {
      {1, 0, 10}, {1, kFrames - 3, 6}, {1, 2 * kFrames + 5000, 100}, {2, kFrames - 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("channels " + std::to_string(c.channels) + " from " + std::to_string(c.first));
    std::atomic<int> made{0};
    engine::ClipPtr clip = GeneratedNoise(kFrames, &made, c.channels);
    std::vector<int16_t> all = Expected(c.first + c.count, c.channels);
    std::vector<int16_t> want(all.begin() + static_cast<std::ptrdiff_t>(c.first * c.channels),
                              all.end());
    EXPECT_EQ(clip->Render(c.first, c.count), want);
    EXPECT_EQ(clip->Render(c.first, c.count), want) << "a second render did not start from frame 0";
    EXPECT_EQ(made, 2);
  }
}

TEST(GeneratedClip, RejectsShapesItCannotPlayAndFactoriesThatGiveNothing) {
  auto make = [] { return std::make_unique<audio_test::NoiseGenerator>(1); };
  EXPECT_THROW(AudioClip::Generated("a", 3, 44100, 10, make), std::invalid_argument);
  EXPECT_THROW(AudioClip::Generated("a", 1, 0, 10, make), std::invalid_argument);
  EXPECT_THROW(AudioClip::Generated("a", 1, 44100, 0, make), std::invalid_argument);
  EXPECT_THROW(AudioClip::Generated("a", 1, 44100, 10, nullptr), std::invalid_argument);
  engine::ClipPtr empty = AudioClip::Generated(
      "hollow", 1, 44100, 10, [] { return std::unique_ptr<engine::ClipGenerator>(); });
  EXPECT_NE(ThrownBy([&] { empty->Render(0, 1); }).find("'hollow': its factory gave no generator"),
            std::string::npos);
}

TEST(GeneratedClip, NullBackendPlaysItOnItsLengthWithoutAGenerator) {
  double now = 0;
  auto backend = engine::AudioBackend::CreateNull([&now] { return now; });
  std::atomic<int> made{0};
  engine::ClipPtr clip = GeneratedNoise(kFrames, &made);
  engine::VoiceId once = backend->Play(clip, {});
  engine::VoiceId looped = backend->Play(clip, {.volume = 1, .pitch = 1, .loop = true});
  now = 0.09;
  EXPECT_TRUE(backend->IsPlaying(once));
  now = 0.11;
  EXPECT_FALSE(backend->IsPlaying(once));
  now = 5;
  EXPECT_TRUE(backend->IsPlaying(looped));
  EXPECT_EQ(made, 0);
}

}  // namespace
