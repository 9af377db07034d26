// The null backend's voices on a clock of our own: ids that go stale, loops,
// and the clips it refuses.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "tests/audio/tone.h"

using audio_test::Tone;
using engine::AudioBackend;
using engine::kNoVoice;
using engine::VoiceSettings;

namespace {

// Time stands still until a test assigns now_, since the backend's clock reads that field through
// this. now_ is declared before backend_ so that it is initialised first and outlives the backend.
class NullBackendTest : public ::testing::Test {
 protected:
  double now_ = 0;
  std::unique_ptr<AudioBackend> backend_ = AudioBackend::CreateNull([this] { return now_; });
};

TEST_F(NullBackendTest, StoppedVoiceStaysStaleWhenItsSlotIsReused) {
  engine::VoiceId first = backend_->Play(Tone(1), {});
  backend_->Stop(first);
  engine::VoiceId second = backend_->Play(Tone(1), {});
  EXPECT_NE(first, second);
  EXPECT_FALSE(backend_->IsPlaying(first));
  backend_->Stop(first);
  // At pitch 4 a one-second tone lasts 0.25 s. Had the stale id reached the second voice, that
  // voice would be over by the check at 0.9 s.
  backend_->Configure(first, {.volume = 1, .pitch = 4, .loop = false});
  EXPECT_TRUE(backend_->IsPlaying(second)) << "the stale id reached the new voice";
  now_ = 0.9;
  EXPECT_TRUE(backend_->IsPlaying(second));
}

TEST_F(NullBackendTest, LoopWrapsAndEndsWithThePassWhenTurnedOff) {
  engine::VoiceId v = backend_->Play(Tone(1), {.volume = 1, .pitch = 1, .loop = true});
  now_ = 2.5;
  EXPECT_TRUE(backend_->IsPlaying(v));
  // At 2.5 s the voice is halfway through its third pass. With looping off it must play on to 3.0
  // s, which the checks at 2.95 and 3.05 bracket.
  backend_->Configure(v, {.volume = 1, .pitch = 1, .loop = false});
  now_ = 2.95;
  EXPECT_TRUE(backend_->IsPlaying(v));
  now_ = 3.05;
  EXPECT_FALSE(backend_->IsPlaying(v));
  EXPECT_EQ(backend_->PlayingVoices(), 0u);
}

TEST_F(NullBackendTest, PitchZeroHoldsTheVoice) {
  // At pitch 0 the position never advances, so even 100 s of clock time cannot end a one-second
  // clip.
  engine::VoiceId v = backend_->Play(Tone(1), {.volume = 1, .pitch = 0, .loop = false});
  now_ = 100;
  EXPECT_TRUE(backend_->IsPlaying(v));
  backend_->Configure(v, {.volume = 1, .pitch = -2, .loop = false});  // clamped to 0
  now_ = 200;
  EXPECT_TRUE(backend_->IsPlaying(v));
}

TEST_F(NullBackendTest, NoVoiceForAMissingOrEmptyClip) {
  EXPECT_EQ(backend_->Play(nullptr, {}), kNoVoice);
  EXPECT_EQ(backend_->Play(engine::AudioClip::FromInt16("empty", 1, 44100, {}), {}), kNoVoice);
  // kNoVoice can be handed back to the backend like any other id and simply counts as not playing,
  // so a caller need not test what Play returned.
  EXPECT_FALSE(backend_->IsPlaying(kNoVoice));
  EXPECT_EQ(backend_->PlayingVoices(), 0u);
}

}  // namespace
