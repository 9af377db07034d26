// Sound through the real OpenAL Soft into a WAV file. On the loopback
// device, frame by frame of game time: a clip played through an audio source
// is in the file exactly where it played, and nothing once the master volume
// is 0. Through the wave writer, which mixes on the wall clock for a
// window's --wave run: the file fills as time passes and holds the clip.
// OpenAL reads its configuration once per process, at its first use, so the
// wave writer's cases run in child processes of their own.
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
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime_host.h"

namespace {

constexpr float kFrame = 1.0f / 60;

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

// Frames of the game for `seconds` of game time.
void Spend(engine::RuntimeHost& rt, double seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) rt.Frame(kFrame);
}

TEST(LoopbackBackend, ClipIsInTheFileWhereItPlayedAndMutedIsSilent) {
  std::string path = TempWav("mix");
  engine::ClipPtr coin = content::sounds::Coin();
  double playAt = 0, endAt = 0, mutedAt = 0, closedAt = 0;
  {
    engine::RuntimeHost rt;
    engine::AudioSystem audio(engine::AudioBackend::OpenLoopback(path));
    ASSERT_STREQ(audio.Backend().Name(), "openal-loopback");
    rt.AddSystem(&audio);
    auto* src = rt.CreateObject("speaker")->AddComponent<engine::AudioSource>();

    Spend(rt, 0.15);
    src->clip = coin;
    playAt = rt.Time().time;
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    Spend(rt, coin->Length() + 0.1);
    EXPECT_FALSE(src->IsPlaying()) << "OpenAL should have finished the clip";
    endAt = rt.Time().time;
    Spend(rt, 0.25);

    engine::AudioListener::SetVolume(0);
    mutedAt = rt.Time().time;
    src->Play();
    src->PlayOneShot(coin);
    Spend(rt, 0.3);
    EXPECT_TRUE(src->IsPlaying()) << "a muted source still plays, unheard";
    closedAt = rt.Time().time;
  }  // closing the device finishes the file
  engine::AudioListener::SetVolume(1);

  engine::ClipPtr mix = engine::ReadWav(path);
  std::filesystem::remove(path);
  ASSERT_EQ(mix->SampleRate(), 44100);
  ASSERT_EQ(mix->Channels(), 2);
  EXPECT_EQ(mix->FrameCount(), static_cast<size_t>(std::lround(closedAt * 44100)))
      << "the file does not hold exactly the game time that passed";
  // Played between frames, a clip sounds from the clock's reading then.
  double onset = -1;
  for (size_t i = 0; i < mix->FrameCount() && onset < 0; ++i)
    if (std::abs(mix->Sample(i, 0)) > 0.01) onset = static_cast<double>(i) / mix->SampleRate();
  EXPECT_NEAR(onset, playAt, 0.005) << "the coin should start where it was played";
  EXPECT_GT(Peak(*mix, playAt, playAt + coin->Length()), 0.1) << "the coin is missing from the mix";
  EXPECT_LT(Peak(*mix, endAt, mutedAt), 1e-4) << "sound after the clip ended";
  EXPECT_LT(Peak(*mix, mutedAt, mix->Length()), 1e-5) << "sound at master volume 0";
}

TEST(LoopbackBackend, UnwritableFileFallsBackToSilenceWithOneClearLine) {
  engine::Log::TakeCaptured();
  auto backend = engine::AudioBackend::OpenLoopback("/nonexistent-folder/mix.wav");
  EXPECT_STREQ(backend->Name(), "null");
  auto lines = engine::Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot write /nonexistent-folder/mix.wav"), std::string::npos)
      << lines[0];
}

// In a child process, so OpenAL starts fresh there with the writer's config.
TEST(WaveBackendDeathTest, FileFillsOnTheWallClockWithTheClip) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = TempWav("wave");
  EXPECT_EXIT(
      {
        // The writer's config once went to a name anyone could guess,
        // through whatever symlink was planted there: the file it points at
        // stays as it was.
        const std::string decoy = TempWav("decoy") + ".txt";
        std::ofstream(decoy) << "keep me";
        const auto guessed = std::filesystem::temp_directory_path() /
                             ("skarnel-alsoft-" + std::to_string(getpid()) + ".conf");
        std::filesystem::remove(guessed);
        std::filesystem::create_symlink(decoy, guessed);
        auto backend = engine::AudioBackend::OpenWaveFile(path);
        std::ifstream kept(decoy);
        bool decoyKept = std::string(std::istreambuf_iterator<char>(kept), {}) == "keep me";
        std::filesystem::remove(guessed);
        std::filesystem::remove(decoy);
        if (!decoyKept || std::string(backend->Name()) != "openal-wave") std::exit(1);
        engine::ClipPtr coin = content::sounds::Coin();
        backend->Play(coin, engine::VoiceSettings{});
        // The writer mixes on its own thread as the wall clock goes: wait
        // for it to have written the coin's length and a little more, for
        // as long as a loaded machine takes.
        const auto want = static_cast<std::uintmax_t>(44 + (coin->Length() + 0.1) * 44100 * 8);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::filesystem::file_size(path) < want &&
               std::chrono::steady_clock::now() < until) {
          backend->Update();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        backend.reset();
        engine::ClipPtr mix = engine::ReadWav(path);
        std::filesystem::remove(path);
        std::exit(Peak(*mix, 0, mix->Length()) > 0.1 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove(path);
}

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
  EXPECT_THROW(engine::AudioBackend::OpenLoopback(""), std::invalid_argument);
  EXPECT_THROW(engine::AudioBackend::OpenWaveFile(""), std::invalid_argument);
  EXPECT_THROW(engine::AudioBackend::OpenWaveFile("/tmp/$HOME.wav"), std::invalid_argument);
}

}  // namespace
