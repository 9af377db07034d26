// Long clips stream through OpenAL from a ring of a few buffers instead of
// being uploaded whole: what OpenAL's loopback device records must be the clip
// sample for sample, across the loop point too; a clip that does not loop
// ends and its voice goes stale; stop, pause and a held-up frame behave as
// they do for whole clips (generated_stream_test.cpp has the clips made as
// they play).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/openal_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "tests/audio/tone.h"
#include "tests/audio/wave_session.h"

namespace {

using namespace audio_test::wave;

// 0.8 s: longer than the ring (4 x 8192 frames), so it streams once the
// backend streams clips this short; a loop of it wraps inside the ring.
constexpr size_t kLong = 35280;

// The same noise in both channels as floats: the mix's channel 0 is then the
// clip's at some gain, however OpenAL pans a stereo source.
ClipPtr StereoFloatNoise(size_t frames) {
  std::vector<float> s;
  for (float v : NoiseSamples(frames)) s.insert(s.end(), {v, v});
  return AudioClip::FromFloat("stereo noise", 2, kRate, std::move(s));
}

void LoopRunsOnAcrossItsLoopPoint() {
  ClipPtr clip = Noise(kLong);
  Session s(0.5);
  engine::VoiceId id = s.al->Play(clip, kLoop);
  s.Until(0.1);
  auto u = s.al->Usage();
  Expect(u.streams == 1 && u.wholeClips == 0, "the long clip does not stream");
  Expect(u.bytes <= kRingBytes,
         "OpenAL holds " + std::to_string(u.bytes) + " bytes, more than the ring");
  s.Until(1.8);
  Expect(s.al->IsPlaying(id), "the looping voice stopped");
  s.al->Stop(id);
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  size_t matched = Matching(*mix, onset, *clip, 0);
  Expect(matched > 2 * kLong + kRate / 20, "the mix follows the clip for only " + Seconds(matched) +
                                               " (two passes are " + Seconds(2 * kLong) + ")");
}

// Stereo float here, mono 16-bit in the other cases: both ways of reading
// frames out of a clip. 1.2 s, so it is still playing well after the first
// ring has run out.
void OnceEndsAndItsVoiceGoesStale() {
  const size_t frames = 52920;
  ClipPtr clip = StereoFloatNoise(frames);
  Session s(0.5);
  engine::VoiceId id = s.al->Play(clip, kOnce);
  s.Until(0.95);
  Expect(s.al->IsPlaying(id), "ended when the first ring ran out");
  s.Until(1.4);
  Expect(!s.al->IsPlaying(id), "still playing after its end");
  Expect(s.al->PlayingVoices() == 0, "a voice is counted after the clip ended");
  auto u = s.al->Usage();
  Expect(u.streams == 0 && u.bytes == 0, "the ended stream still holds its buffers");
  engine::VoiceId next = s.al->Play(audio_test::Tone(0.5), VoiceSettings{0, 1, false});
  Expect(next != id, "the stale id was given out again");
  s.al->Stop(id);
  Expect(s.al->IsPlaying(next), "stopping the stale id stopped the new voice");
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  size_t matched = Matching(*mix, onset, *clip, 0);
  Expect(matched == frames,
         "the mix follows the clip for " + Seconds(matched) + ", not its " + Seconds(frames));
  double after = static_cast<double>(onset + frames) / kRate;
  Expect(Peak(*mix, after, after + 0.5) < 1e-4, "sound after the clip's end");
}

void PauseHoldsItAndStopFreesItsBuffers() {
  ClipPtr clip = Noise(kLong);
  Session s(0.5);
  engine::VoiceId id = s.al->Play(clip, kLoop);
  s.Until(0.3);
  s.al->SetPaused(true);
  double pausedAt = s.Since();
  s.Until(0.7);  // refills go on meanwhile and must not start it
  Expect(s.al->IsPlaying(id), "a paused voice counts as not playing");
  double resumedAt = s.Since();
  s.al->SetPaused(false);
  s.Until(1.0);
  s.al->Stop(id);
  double stoppedAt = s.Since();
  Expect(!s.al->IsPlaying(id) && s.al->PlayingVoices() == 0, "the stopped voice plays on");
  auto u = s.al->Usage();
  Expect(u.streams == 0 && u.bytes == 0, "the stopped stream still holds its buffers");
  s.Until(1.2);
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  size_t before = Matching(*mix, onset, *clip, 0);
  Expect(Peak(*mix, pausedAt + kSlack, resumedAt - kSlack) < 1e-4, "sound while paused");
  size_t resumed = Onset(*mix, onset + before + kRate / 20);
  size_t after = Matching(*mix, resumed, *clip, before);
  Expect(after > kRate / 5, "after the pause the mix goes on from the clip's " + Seconds(before) +
                                " for only " + Seconds(after));
  Expect(Peak(*mix, stoppedAt + kSlack, 1.2) < 1e-4, "sound after the stop");
}

void ShortClipsAreUploadedWhole() {
  ClipPtr tone = audio_test::Tone(0.2);
  ClipPtr song = Noise(size_t{6} * kRate);  // over the game's 5 s
  Session s(engine::OpenALBackend::kStreamLongerThanSeconds);
  engine::VoiceId a = s.al->Play(tone, kOnce);
  engine::VoiceId b = s.al->Play(tone, kOnce);
  auto u = s.al->Usage();
  Expect(u.wholeClips == 1 && u.streams == 0,
         "the short clip is not one whole buffer shared by two voices");
  Expect(u.bytes == tone->FrameCount() * sizeof(int16_t),
         "the short clip's buffer holds " + std::to_string(u.bytes) + " bytes");
  engine::VoiceId c = s.al->Play(song, kOnce);
  u = s.al->Usage();
  Expect(u.wholeClips == 1 && u.streams == 1, "a 6 s clip does not stream");
  Expect(u.bytes == tone->FrameCount() * sizeof(int16_t) + kRingBytes,
         "OpenAL holds " + std::to_string(u.bytes) + " bytes");
  Expect(s.al->IsPlaying(a) && s.al->IsPlaying(b) && s.al->IsPlaying(c), "a voice did not start");
}

void HeldUpFrameRestartsTheStreamOnce() {
  ClipPtr clip = Noise(kLong);
  Session s(0.5);
  engine::Log::TakeCaptured();
  engine::VoiceId id = s.al->Play(clip, kLoop);
  s.Until(0.15);
  s.Hold(0.9);  // longer than the ring
  double heldUntil = s.Since();
  Expect(s.al->IsPlaying(id), "the voice was lost when its source ran dry");
  s.Until(heldUntil + 0.35);
  int lines = 0;
  for (const std::string& line : engine::Log::TakeCaptured())
    if (line.find("ran out of queued sound") != std::string::npos) ++lines;
  Expect(lines == 1, "the source running dry was logged " + std::to_string(lines) + " times");
  s.al->Stop(id);
  ClipPtr mix = s.Mix();
  Expect(Peak(*mix, heldUntil + kSlack, heldUntil + 0.3) > 0.1, "no sound after the restart");
}

void LoopTurnedOffLateEndsWithThePass() {
  ClipPtr clip = Noise(kLong);
  Session s(0.5);
  engine::VoiceId id = s.al->Play(clip, kLoop);
  // 0.45 s into the 0.8 s pass, the ring holds the start of the next one.
  s.For(0.45);
  s.al->Configure(id, kOnce);
  Expect(s.UntilEnded(id, 10), "played on past the end of the pass");
  s.For(0.45);
  ClipPtr mix = s.Mix();
  size_t onset = Onset(*mix);
  // It ends with the first pass, the one playing when the loop went off.
  size_t heard = SoundEnd(*mix) - onset;
  size_t end = onset + kLong;
  Expect(std::max(end, onset + heard) - std::min(end, onset + heard) < kRate / 50,
         "the sound ends " + Seconds(onset + heard) + " in, not at the end of a pass");
  Expect(Matching(*mix, onset, *clip, 0) > kRate / 2, "the pass was cut short");
  double endSeconds = static_cast<double>(end) / kRate;
  Expect(Peak(*mix, endSeconds + 0.02, endSeconds + 0.4) < 1e-4, "the next pass was heard");
}

class ClipStream : public ::testing::TestWithParam<Case> {};

TEST_P(ClipStream, BehavesAsAWholeClipWould) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipStream,
    ::testing::Values(Case{"LoopRunsOnAcrossItsLoopPoint", LoopRunsOnAcrossItsLoopPoint},
                      Case{"OnceEndsAndItsVoiceGoesStale", OnceEndsAndItsVoiceGoesStale},
                      Case{"PauseHoldsItAndStopFreesItsBuffers",
                           PauseHoldsItAndStopFreesItsBuffers},
                      Case{"ShortClipsAreUploadedWhole", ShortClipsAreUploadedWhole},
                      Case{"HeldUpFrameRestartsTheStreamOnce", HeldUpFrameRestartsTheStreamOnce},
                      Case{"LoopTurnedOffLateEndsWithThePass", LoopTurnedOffLateEndsWithThePass}),
    CaseName);

}  // namespace
