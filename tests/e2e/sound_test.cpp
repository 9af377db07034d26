// A real shot heard through OpenAL Soft's loopback device: the mix written
// to a file has the sling's sound after the release and the glass after the
// hit, and nothing at all with the master volume at 0.
#include <gtest/gtest.h>

#include <tuple>

#include "data/level_choice.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "gameplay/level_manager.h"
#include "tests/e2e/wave_fixture.h"

using namespace engine;
using namespace heard;

namespace {

struct Heard {
  ClipPtr mix;
  double release = 0, hit = 0;  // seconds since the device opened
};

// Plays the middle jar of "Three on a table" with the music off, so only the
// effects are heard.
Heard PlayOneShot(float masterVolume) {
  HeardGame game;
  AudioListener::SetVolume(masterVolume);
  EXPECT_EQ(ChooseLevel({0, 2}), "");
  game.Runtime().LoadSceneNow("GamePlay");
  game.Step(1);
  LevelManager* m = LevelManager::instance.Get();
  m->asrc_ingame->Stop();
  Heard heard;
  // "Three on a table"'s middle jar is at about aim (0, 1.98) for the
  // game's camera.
  std::tie(heard.release, heard.hit) = game.ShootAim({0, 1.98f});
  EXPECT_EQ(m->hitsdone, 1) << "the shot missed";
  game.Step(45);
  heard.mix = game.Mix();
  AudioListener::SetVolume(1);  // the process's next game hears again
  return heard;
}

TEST(Sound, SlingAfterTheReleaseAndGlassAfterTheHit) {
  Heard h = PlayOneShot(1.0f);
  ASSERT_TRUE(h.mix);
  ASSERT_GT(h.mix->Length(), h.hit + 0.3);
  double before = Rms(*h.mix, 0.2, h.release - 0.3);
  double sling = Rms(*h.mix, h.release - 0.05, h.release + 0.2);
  double glass = Rms(*h.mix, h.hit, h.hit + 0.3);
  EXPECT_LT(before, 0.002f) << "sound before the shot";
  EXPECT_GT(sling, 0.01f) << "no sling sound after the release";
  EXPECT_GT(glass, 0.01f) << "no glass after the hit";
}

TEST(Sound, NothingWithTheMasterVolumeAtZero) {
  Heard h = PlayOneShot(0.0f);
  ASSERT_TRUE(h.mix);
  EXPECT_LT(Rms(*h.mix, 0, h.mix->Length()), 1e-4f);
}

}  // namespace
