// Deferred clips: known at once, made once when first read or on Prepare's
// thread, a failed maker reported to every reader; the null backend plays
// one on its length without making it, and OpenAL hears it once it is made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"

using engine::AudioClip;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kFrames = 4410;  // 0.1 s at 44.1 kHz

// A maker that counts its calls, can be held back, and notes its thread.
struct Maker {
  std::atomic<int> calls{0};
  std::atomic<bool> hold{false};
  std::thread::id thread;
  std::vector<int16_t> Make(size_t samples) {
    ++calls;
    thread = std::this_thread::get_id();
    while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<int16_t> s(samples);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 100) * 300 - 15000);
    return s;
  }
};

engine::ClipPtr DeferredOf(Maker& m, size_t frames = kFrames, size_t made = kFrames) {
  return AudioClip::Deferred("song", 1, 44100, frames, [&m, made] { return m.Make(made); });
}

TEST(DeferredClip, IsKnownAtOnceAndMadeOnceWhenFirstRead) {
  Maker m;
  engine::ClipPtr clip = DeferredOf(m);
  EXPECT_EQ(clip->Name(), "song");
  EXPECT_EQ(clip->FrameCount(), kFrames);
  EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
  EXPECT_EQ(clip->SampleFormat(), AudioClip::Format::Int16);
  EXPECT_FALSE(clip->Ready());
  EXPECT_EQ(m.calls, 0) << "made before anything read it";

  EXPECT_EQ(clip->Int16Samples().size(), kFrames);
  EXPECT_TRUE(clip->Ready());
  EXPECT_FLOAT_EQ(clip->Sample(1), (300 - 15000) / 32768.0f);
  clip->Prepare();  // already made: nothing to do
  EXPECT_EQ(clip->Int16Samples().size(), kFrames);
  EXPECT_EQ(m.calls, 1);
}

TEST(DeferredClip, PrepareMakesItOnAnotherThreadAndAReaderWaitsForThat) {
  Maker m;
  m.hold = true;
  engine::ClipPtr clip = DeferredOf(m);
  clip->Prepare();
  clip->Prepare();
  while (m.calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(clip->Ready()) << "ready while its maker is still held";
  std::thread release([&m] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    m.hold = false;
  });
  EXPECT_EQ(clip->Int16Samples().size(), kFrames) << "the reader did not wait for the samples";
  release.join();
  EXPECT_TRUE(clip->Ready());
  EXPECT_EQ(m.calls, 1) << "made twice";
  EXPECT_NE(m.thread, std::this_thread::get_id());
}

TEST(DeferredClip, ClipDroppedWhileBeingMadeWaitsForItsThread) {
  Maker m;
  m.hold = true;
  engine::ClipPtr clip = DeferredOf(m);
  clip->Prepare();
  std::thread release([&m] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m.hold = false;
  });
  clip.reset();  // must not free what the thread writes into
  release.join();
  EXPECT_EQ(m.calls, 1);
}

TEST(DeferredClip, AFailedMakerFailsEveryReadWithTheClipsName) {
  struct Case {
    const char* what;
    std::function<std::vector<int16_t>()> make;
    const char* says;
  };
  const Case cases[] = {
      {"too few samples", [] { return std::vector<int16_t>(kFrames - 1); }, "made 4409 samples, not the 4410"},
      {"a throwing maker", []() -> std::vector<int16_t> { throw std::runtime_error("out of notes"); },
       "out of notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    engine::ClipPtr clip = AudioClip::Deferred("song", 1, 44100, kFrames, [&] {
      ++calls;
      return c.make();
    });
    clip->Prepare();
    for (int read = 0; read < 2; ++read) {
      try {
        clip->Int16Samples();
        ADD_FAILURE() << "read " << read << " did not fail";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      }
    }
    EXPECT_TRUE(clip->Ready()) << "a failed clip must not keep a player waiting";
    EXPECT_EQ(calls, 1) << "the maker ran again after failing";
  }
}

TEST(DeferredClip, RejectsShapesItCannotPlay) {
  auto make = [] { return std::vector<int16_t>(); };
  EXPECT_THROW(AudioClip::Deferred("a", 3, 44100, 10, make), std::invalid_argument);
  EXPECT_THROW(AudioClip::Deferred("a", 1, 0, 10, make), std::invalid_argument);
  EXPECT_THROW(AudioClip::Deferred("a", 1, 44100, 10, nullptr), std::invalid_argument);
}

TEST(DeferredClip, NullBackendPlaysItOnItsLengthWithoutMakingIt) {
  double now = 0;
  auto backend = engine::AudioBackend::CreateNull([&now] { return now; });
  Maker m;
  engine::ClipPtr clip = DeferredOf(m);
  engine::VoiceId v = backend->Play(clip, {});
  now = 0.09;
  EXPECT_TRUE(backend->IsPlaying(v));
  now = 0.11;
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_EQ(m.calls, 0);
}

// The voice counts as playing while its clip is made and is heard from the
// clip's start once the samples are there; a voice stopped meanwhile never
// sounds. Returns the exit status for the child process below.
int PlayDeferredThroughOpenAL(const std::string& path) {
  Maker heard;
  Maker stopped;
  heard.hold = true;
  stopped.hold = true;
  engine::ClipPtr loud = AudioClip::Deferred("loud", 1, 44100, 22050, [&heard] { return heard.Make(22050); });
  engine::ClipPtr quiet = DeferredOf(stopped);
  double releasedAt = 0;
  bool waited = false;
  bool playing = false;
  {
    auto backend = engine::AudioBackend::OpenWaveFile(path);
    auto start = Clock::now();
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    engine::VoiceId a = backend->Play(loud, {});
    engine::VoiceId b = backend->Play(quiet, {});
    backend->Stop(b);
    stopped.hold = false;
    for (int i = 0; i < 20; ++i) {
      backend->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    waited = backend->IsPlaying(a);
    releasedAt = since();
    heard.hold = false;
    while (since() < releasedAt + 0.3) {
      backend->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    playing = backend->IsPlaying(a);
  }  // closing the device finishes the file
  engine::ClipPtr mix = engine::ReadWav(path);
  std::filesystem::remove(path);
  double onset = -1;
  for (size_t i = 0; i < mix->FrameCount() && onset < 0; ++i)
    if (std::abs(mix->Sample(i, 0)) > 0.05) onset = static_cast<double>(i) / mix->SampleRate();
  std::fprintf(stderr, "waited %d playing %d onset %.3f released %.3f\n", waited, playing, onset, releasedAt);
  // The writer mixes in blocks of a few tens of milliseconds.
  bool heardOnTime = onset > releasedAt - 0.08 && onset < releasedAt + 0.15;
  return waited && playing && heardOnTime ? 0 : 1;
}

// OpenAL reads its configuration once per process, so this runs in a child.
TEST(DeferredClipDeathTest, OpenALPlaysItOnceItIsMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string path = (std::filesystem::temp_directory_path() /
                      ("skarnel-deferred-" + std::to_string(getpid()) + ".wav"))
                         .string();
  EXPECT_EXIT(std::exit(PlayDeferredThroughOpenAL(path)), ::testing::ExitedWithCode(0),
              "waited 1 playing 1");
}

}  // namespace
