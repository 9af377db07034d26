// Generated clips through OpenAL's loopback device: they stream whatever their
// length, from a generator of the voice's own. Looping, the passes carry on
// from one another (the noise runs on instead of starting over); once, the
// voice ends after exactly the clip's frames, and playing it again starts a
// new generator from frame 0. Looping turned off late ends with the pass,
// from the frames the ring keeps, and turned on again plays on.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/audio/tone.h"
#include "tests/audio/wave_session.h"

namespace {

using namespace audio_test::wave;
using audio_test::GeneratedNoise;

// 0.3 s, shorter than the ring: a whole pass and the next are queued at once.
constexpr size_t kPass = 13230;

void LoopPlaysItsStreamOnAcrossThePass() {
  std::atomic<int> made{0};
  ClipPtr clip = GeneratedNoise(kPass, &made);
  ClipPtr stream = Noise(4 * kPass);
  Session s(engine::OpenALBackend::kStreamLongerThanSeconds);
  engine::VoiceId id = s.al->Play(clip, kLoop);
  s.Until(0.1);
  auto u = s.al->Usage();
  Expect(u.streams == 1 && u.wholeClips == 0, "the generated clip does not stream");
  Expect(u.bytes <= kRingBytes,
         "OpenAL holds " + std::to_string(u.bytes) + " bytes, more than the ring");
  s.Until(0.9);
  Expect(s.al->IsPlaying(id), "the looping voice stopped");
  s.al->Stop(id);
  ClipPtr mix = s.Mix();
  size_t matched = Matching(*mix, Onset(*mix), *stream, 0);
  Expect(matched > 2 * kPass + kRate / 20, "the mix follows the generator for only " +
                                               Seconds(matched) + " (two passes are " +
                                               Seconds(2 * kPass) + ")");
  Expect(made == 1, std::to_string(made) + " generators for one voice");
}

void OnceEndsAfterItsFramesAndPlaysAgainFromTheStart() {
  std::atomic<int> made{0};
  ClipPtr clip = GeneratedNoise(kPass, &made);
  ClipPtr stream = Noise(2 * kPass);
  Session s(engine::OpenALBackend::kStreamLongerThanSeconds);
  engine::VoiceId first = s.al->Play(clip, kOnce);
  s.Until(0.2);
  Expect(s.al->IsPlaying(first), "ended before its frames were played");
  s.Until(0.55);
  Expect(!s.al->IsPlaying(first), "still playing after its end");
  auto u = s.al->Usage();
  Expect(u.streams == 0 && u.bytes == 0, "the ended stream still holds its buffers");
  const double again = s.Since();
  engine::VoiceId second = s.al->Play(clip, kOnce);
  s.Until(again + 0.2);
  s.al->Stop(second);
  s.Until(again + 0.3);
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  size_t matched = Matching(*mix, onset, *stream, 0);
  Expect(matched == kPass,
         "the mix follows the generator for " + Seconds(matched) + ", not " + Seconds(kPass));
  double end = static_cast<double>(onset + kPass) / kRate;
  Expect(Peak(*mix, end, again - kSlack) < 1e-4, "sound after the clip's end");
  size_t replay = Onset(*mix, onset + kPass + kRate / 20);
  Expect(Matching(*mix, replay, *stream, 0) > kRate / 10,
         "played again, it does not start from its first frame");
  Expect(made == 2, std::to_string(made) + " generators for two plays");
}

// The generator has made the next pass already when looping goes off.
void LoopTurnedOffLate(bool onAgain) {
  ClipPtr clip = GeneratedNoise(kPass);
  ClipPtr stream = Noise(4 * kPass);
  Session s(engine::OpenALBackend::kStreamLongerThanSeconds);
  engine::VoiceId id = s.al->Play(clip, kLoop);
  s.For(0.15);
  s.al->Configure(id, kOnce);
  if (onAgain) {
    s.For(0.05);
    s.al->Configure(id, kLoop);
    s.For(0.5);
    Expect(s.al->IsPlaying(id), "turned on again, it ended");
  } else {
    Expect(s.UntilEnded(id, 10), "played on past the pass");
    s.For(0.35);
  }
  s.al->Stop(id);
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  Expect(Matching(*mix, onset, *stream, 0) > kRate / 10, "the pass was cut short");
  double end = static_cast<double>(onset + kPass) / kRate;
  if (!onAgain) {
    Expect(Peak(*mix, end + 0.02, end + 0.3) < 1e-4, "the next pass was heard");
    return;
  }
  // A tenth of a second into the next pass the mix is the generator's stream
  // past the first pass (the restart may have moved it a few milliseconds).
  size_t at = onset + kPass + kRate / 10;
  bool found = false;
  for (size_t g = kPass; g < kPass + kRate / 4 && !found; ++g)
    found = Matching(*mix, at, *stream, g) > kRate / 10;
  Expect(found, "the next pass is not the generator's stream running on");
  Expect(Peak(*mix, end - 0.02, end + 0.02) > 0.1, "a gap at the end of the pass");
}

class GeneratedStream : public ::testing::TestWithParam<Case> {};

TEST_P(GeneratedStream, PlaysTheGeneratorsStream) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedStream,
    ::testing::Values(Case{"LoopPlaysItsStreamOnAcrossThePass", LoopPlaysItsStreamOnAcrossThePass},
                      Case{"OnceEndsAfterItsFramesAndPlaysAgainFromTheStart",
                           OnceEndsAfterItsFramesAndPlaysAgainFromTheStart},
                      Case{"LoopTurnedOffLateEndsWithThePass", [] { LoopTurnedOffLate(false); }},
                      Case{"LoopTurnedOffAndOnAgainPlaysOn", [] { LoopTurnedOffLate(true); }}),
    CaseName);

}  // namespace
