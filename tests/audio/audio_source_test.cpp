// Audio sources on the null backend: the timing game logic sees (how long a
// clip plays at a pitch, loops, restarts, one-shots) and stopping with the
// object.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime_host.h"
#include "tests/audio/tone.h"

using audio_test::Tone;
using engine::AudioSource;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    rt_.AddSystem(&audio_);
    speaker_ = rt_.CreateObject("speaker");
    src_ = speaker_->AddComponent<AudioSource>();
    // Drops what was logged before the test body, so that Logged() finds only lines the test
    // caused.
    engine::Log::TakeCaptured();
  }
  // Game time in frames of 1/20 s, so that ends fall between frames.
  void Run(double seconds) {
    // Rounded, not cut: a product such as 2.3 * 20 may come out just under 46 and would lose a
    // frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 20)); i < n; ++i) rt_.Frame(0.05f);
  }
  // Counts on the backend, so it includes one-shots and other sources' voices, which
  // src_->IsPlaying() doesn't tell of.
  size_t Voices() { return audio_.Backend().PlayingVoices(); }
  // Takes the captured lines away as it looks, so a second call sees only what was logged since
  // the first.
  bool Logged(const std::string& part) {
    auto lines = engine::Log::TakeCaptured();
    return std::any_of(lines.begin(), lines.end(),
                       [&](auto& l) { return l.find(part) != std::string::npos; });
  }

  engine::RuntimeHost rt_;
  engine::AudioSystem audio_{engine::AudioBackend::CreateNull()};
  engine::Object* speaker_;
  AudioSource* src_;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOverItsPitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  // At pitch 2 the one-second clip lasts 0.5 s: still playing at 0.4 s, over at 0.55 s. Each case
  // begins with the source silent because the one before ran to its end.
  for (Case c : {Case{1, 1.0}, Case{2, 0.5}, Case{0.5, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    src_->clip = Tone(1.0);
    src_->pitch = c.pitch;
    EXPECT_FALSE(src_->IsPlaying());
    src_->Play();
    Run(c.seconds - 0.1);
    EXPECT_TRUE(src_->IsPlaying());
    Run(0.15);
    EXPECT_FALSE(src_->IsPlaying());
  }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingStretchesWhatIsLeft) {
  src_->clip = Tone(1.0);
  src_->Play();
  Run(0.5);
  src_->pitch = 0.5f;  // the last half second of the clip now takes a second
  // The end moves from 1.0 s to 1.5 s, so the checks stand on either side of it, at 1.4 s and 1.6
  // s.
  Run(0.9);
  EXPECT_TRUE(src_->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(src_->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStoppedAndCanBeTurnedOff) {
  src_->clip = Tone(1.0);
  src_->loop = true;
  src_->Play();
  Run(3.5);
  EXPECT_TRUE(src_->IsPlaying());
  src_->Stop();
  EXPECT_FALSE(src_->IsPlaying());
  EXPECT_EQ(Voices(), 0u);

  src_->Play();
  // Inside the third pass, which runs from 2 s to 3 s; the checks below fall at 2.9 s and 3.1 s.
  Run(2.3);
  src_->loop = false;  // ends with the current pass, at 3 s
  Run(0.6);
  EXPECT_TRUE(src_->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(src_->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  src_->clip = Tone(1.0);
  src_->Play();
  Run(0.8);
  src_->Play();
  // Now 1.7 s after the first play, which would have ended at 1.0 s; the restart at 0.8 s moves
  // the end to 1.8 s.
  Run(0.9);
  EXPECT_TRUE(src_->IsPlaying());
  EXPECT_EQ(Voices(), 1u) << "the first play must be cut off";
  Run(0.2);
  EXPECT_FALSE(src_->IsPlaying());
}

TEST_F(AudioSourceTest, ClipSetWhilePlayingTakesOverAtTheNextPlay) {
  src_->clip = Tone(1.0, 440, 0.5, "short");
  src_->Play();
  Run(0.5);
  src_->clip = Tone(3.0, 440, 0.5, "long");
  // At 1.1 s the voice started with the short clip is over, though the source already holds the
  // three-second one.
  Run(0.6);
  EXPECT_FALSE(src_->IsPlaying()) << "the short clip should have ended at 1 s";
  src_->Play();
  Run(2.9);
  EXPECT_TRUE(src_->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(src_->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithTheSource) {
  src_->clip = Tone(1.0);
  src_->Play();
  src_->PlayOneShot(Tone(0.5), 0.5f);
  src_->PlayOneShot(Tone(0.5), 0.5f);
  EXPECT_EQ(Voices(), 3u) << "one-shots cut neither the clip nor each other";
  // Past the half second of both one-shots, so the one voice left is the clip's.
  Run(0.6);
  EXPECT_EQ(Voices(), 1u);
  EXPECT_TRUE(src_->IsPlaying());

  src_->Stop();
  EXPECT_FALSE(src_->IsPlaying());
  // Played on a stopped source, the one-shot is a voice that IsPlaying() leaves out, yet the next
  // Stop() must silence it too.
  src_->PlayOneShot(Tone(0.5));
  EXPECT_FALSE(src_->IsPlaying()) << "a one-shot is not the source's clip";
  EXPECT_EQ(Voices(), 1u);
  src_->Stop();
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectGoesAway) {
  struct Case {
    const char* what;
    std::function<void(engine::RuntimeHost&, engine::Object* parent, engine::Object* obj,
                       AudioSource* s)>
        act;
  };
  const Case cases[] = {
      {"object disabled", [](auto&, auto*, engine::Object* o, auto*) { o->SetActive(false); }},
      {"parent disabled", [](auto&, engine::Object* p, auto*, auto*) { p->SetActive(false); }},
      {"source disabled", [](auto&, auto*, auto*, AudioSource* s) { s->SetEnabled(false); }},
      {"object destroyed",
       [](engine::RuntimeHost& rt, auto*, engine::Object* o, auto*) {
         // Destroy() needs a frame to take effect, unlike DestroyImmediate() below. The frame is
         // far shorter than the one-second tones, so they can't have run out by themselves.
         rt.Destroy(o);
         rt.Frame(0.01f);
       }},
      {"parent destroyed now",
       [](engine::RuntimeHost& rt, engine::Object* p, auto*, auto*) { rt.DestroyImmediate(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object* parent = rt_.CreateObject("room");
    // Reads as null once the parent is destroyed, which lets the cleanup below skip the case that
    // already removed it.
    engine::ObjectRef room(parent);
    engine::Object* obj = rt_.CreateObject("radio", parent);
    auto* s = obj->AddComponent<AudioSource>();
    s->clip = Tone(1.0);
    // A looping clip and a one-shot together, so that each case has to stop both kinds of voice.
    s->loop = true;
    s->Play();
    s->PlayOneShot(Tone(1.0));
    ASSERT_EQ(Voices(), 2u);
    c.act(rt_, parent, obj, s);
    EXPECT_EQ(Voices(), 0u);
    if (engine::Object* left = room.Get()) rt_.DestroyImmediate(left);
  }
}

TEST_F(AudioSourceTest, ReenabledSourceStaysQuietAndAPlayWhileDisabledIsLogged) {
  src_->clip = Tone(1.0);
  src_->Play();
  speaker_->SetActive(false);
  // Neither the play cut off by the disabling nor this refused one may start when the object is
  // enabled again.
  src_->Play();
  EXPECT_TRUE(Logged("disabled audio source of 'speaker'"));
  speaker_->SetActive(true);
  EXPECT_FALSE(src_->IsPlaying());
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedAndPlaysNothing) {
  src_->Play();
  EXPECT_TRUE(Logged("'speaker' has no clip"));
  src_->PlayOneShot(nullptr);
  EXPECT_TRUE(Logged("was given no clip"));
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, PausedApplicationHoldsTheClipWhereItIs) {
  src_->clip = Tone(1.0);
  src_->Play();
  Run(0.5);
  rt_.SetPaused(true);
  // Much longer than the half second left of the clip. Only the 0.5 s before and the 0.4 s after
  // count, which makes 0.9 s at the first check and 1.1 s at the second.
  Run(5);
  rt_.SetPaused(false);
  Run(0.4);
  EXPECT_TRUE(src_->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(src_->IsPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAnAudioSystemThatWentAwayReadAsStopped) {
  src_->clip = Tone(1.0);
  {
    // The newer system is the current one while it lives, so this play goes to it and not to
    // audio_. It is destroyed with the voice still sounding, which leaves the source holding a
    // voice whose system is gone.
    engine::AudioSystem other(engine::AudioBackend::CreateNull());
    src_->Play();
    EXPECT_TRUE(src_->IsPlaying());
  }
  EXPECT_FALSE(src_->IsPlaying());
  src_->Stop();  // harmless
  src_->Play();
  // Voices() asks audio_, so a count of one shows which system took the play.
  EXPECT_EQ(Voices(), 1u) << "back on the system that is current again";
}

TEST(AudioSourceWithoutSystem, KeepsTheSameTimingOnGameTime) {
  engine::RuntimeHost rt;
  auto* src = rt.CreateObject("speaker")->AddComponent<AudioSource>();
  src->clip = Tone(0.5);
  src->Play();
  // With no audio system the frames alone move the clip on: 8 frames make 0.4 s of its 0.5 s, and
  // 3 more make 0.55 s.
  for (int i = 0; i < 8; ++i) rt.Frame(0.05f);
  EXPECT_TRUE(src->IsPlaying());
  for (int i = 0; i < 3; ++i) rt.Frame(0.05f);
  EXPECT_FALSE(src->IsPlaying());
}

}  // namespace
