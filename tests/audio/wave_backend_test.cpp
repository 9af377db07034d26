// Sound through the real OpenAL Soft, its wave writer recording the mix: a
// clip played through an audio source must be in the file where it played,
// and nothing once the master volume is 0. The writer runs in real time, so
// the test takes about a second. OpenAL reads its configuration once per
// process: this is the only test here that opens it in-process; the others
// run in a child process of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "content/sounds/sounds.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/object.h"
#include "engine/core/runtime_host.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string TempWav(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("skarnel-") + name + "-" + std::to_string(getpid()) + ".wav"))
      .string();
}

// The loudest sample of either channel in [from, to) seconds of the file.
double Peak(const engine::AudioClip& mix, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * mix.SampleRate());
  size_t b = std::min(mix.FrameCount(), static_cast<size_t>(std::max(0.0, to) * mix.SampleRate()));
  double peak = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < mix.Channels(); ++c)
      peak = std::max(peak, std::abs(static_cast<double>(mix.Sample(i, c))));
  return peak;
}

// Runs frames of the game for `seconds` of wall time.
void Spend(engine::RuntimeHost& rt, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    rt.Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(WaveBackend, ClipIsInTheFileWhereItPlayedAndMutedIsSilent) {
  std::string path = TempWav("mix");
  engine::ClipPtr coin = content::sounds::Coin();
  double playAt = 0, endAt = 0, mutedAt = 0;
  // The writer's config once went to a name anyone could guess, through
  // whatever symlink was planted there: the file it points at stays as it was.
  const std::string decoy = TempWav("decoy") + ".txt";
  std::ofstream(decoy) << "keep me";
  const auto guessed = std::filesystem::temp_directory_path() /
                       ("skarnel-alsoft-" + std::to_string(getpid()) + ".conf");
  std::filesystem::remove(guessed);
  std::filesystem::create_symlink(decoy, guessed);
  {
    engine::RuntimeHost rt;
    engine::AudioSystem audio(engine::AudioBackend::OpenWaveFile(path));
    std::ifstream kept(decoy);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    std::filesystem::remove(guessed);
    std::filesystem::remove(decoy);
    ASSERT_STREQ(audio.Backend().Name(), "openal-wave");
    rt.AddSystem(&audio);
    auto* src = rt.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    auto start = Clock::now();
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    Spend(rt, 0.15);
    src->clip = coin;
    playAt = since();
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    Spend(rt, coin->Length() + 0.1);
    EXPECT_FALSE(src->IsPlaying()) << "OpenAL should have finished the clip";
    endAt = since();
    Spend(rt, 0.25);

    engine::AudioListener::SetVolume(0);
    mutedAt = since();
    src->Play();
    src->PlayOneShot(coin);
    Spend(rt, 0.3);
    EXPECT_TRUE(src->IsPlaying()) << "a muted source still plays, unheard";
  }  // closing the device finishes the file
  engine::AudioListener::SetVolume(1);

  engine::ClipPtr mix = engine::ReadWav(path);
  std::filesystem::remove(path);
  ASSERT_EQ(mix->SampleRate(), 44100);
  ASSERT_GT(mix->Length(), mutedAt + 0.2) << "the writer recorded less than the time that passed";
  // The writer mixes in blocks of a few tens of milliseconds, so a sound can
  // land a block before or after our clock's reading: allow for that.
  const double slack = 0.08;
  double onset = -1;
  for (size_t i = 0; i < mix->FrameCount() && onset < 0; ++i)
    if (std::abs(mix->Sample(i, 0)) > 0.01) onset = static_cast<double>(i) / mix->SampleRate();
  EXPECT_NEAR(onset, playAt, slack) << "the coin should start where it was played";
  EXPECT_GT(Peak(*mix, playAt, playAt + coin->Length()), 0.1) << "the coin is missing from the mix";
  EXPECT_LT(Peak(*mix, endAt + slack, mutedAt - slack), 1e-4) << "sound after the clip ended";
  EXPECT_LT(Peak(*mix, mutedAt + slack, mix->Length()), 1e-5) << "sound at master volume 0";
}

// In a child process, so OpenAL starts fresh there.
TEST(WaveBackendDeathTest, UnwritableFileFallsBackToSilenceWithOneClearLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto backend = engine::AudioBackend::OpenWaveFile("/nonexistent-folder/mix.wav");
        std::exit(std::string(backend->Name()) == "null" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "audio: cannot open OpenAL's wave writer for /nonexistent-folder/mix.wav");
}

TEST(WaveBackendDeathTest, SecondWaveFileInOneProcessIsRefusedWithAReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string first = TempWav("first"), second = TempWav("second");
  EXPECT_EXIT(
      {
        auto a = engine::AudioBackend::OpenWaveFile(first);
        a.reset();
        auto b = engine::AudioBackend::OpenWaveFile(second);
        // The child names its files by its own pid: it clears them itself.
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        std::exit(std::string(b->Name()) == "null" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "already in use in this process");
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

TEST(WaveBackend, PathsOpenALCannotCarryAreRejected) {
  EXPECT_THROW(engine::AudioBackend::OpenWaveFile(""), std::invalid_argument);
  EXPECT_THROW(engine::AudioBackend::OpenWaveFile("/tmp/$HOME.wav"), std::invalid_argument);
}

}  // namespace
