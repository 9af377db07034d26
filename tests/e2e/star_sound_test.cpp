// The star chimes of the complete screen heard through OpenAL Soft's
// loopback device: nothing before the screen opens, then a chime as each of
// the three stars pops in, 0.5 s apart, each a step higher than the one
// before.
#include <gtest/gtest.h>

#include "data/level_choice.h"
#include "data/level_selection_data.h"
#include "engine/audio/audio_source.h"
#include "gameplay/level_manager.h"
#include "tests/e2e/wave_fixture.h"

using namespace engine;
using namespace heard;

namespace {

// Zero crossings per second of the first channel: for a bell's ringing
// note, twice its pitch near enough.
double Crossings(const AudioClip& clip, double from, double to) {
  auto [a, b] = Frames(clip, from, to);
  int n = 0;
  for (size_t i = a + 1; i < b; ++i) n += (clip.Sample(i - 1, 0) < 0) != (clip.Sample(i, 0) < 0);
  return n / (to - from);
}

TEST(StarSound, AChimeForEachStarEachAStepHigher) {
  HeardGame game;
  ASSERT_EQ(ChooseLevel({0, 0}), "");
  game.Runtime().LoadSceneNow("GamePlay");
  game.Step(1);
  LevelManager* m = LevelManager::instance.Get();
  m->asrc_ingame->Stop();  // the music off: only the screen is heard
  game.Step(40);
  LevelSelectionData::SetStarsVal(0, 0, 3);
  m->levelcomplete->SetActive(true);
  double opened = game.Now();
  game.Step(150);
  ClipPtr mix = game.Mix();
  ASSERT_TRUE(mix);
  ASSERT_GT(mix->Length(), opened + 2.2);

  // The half second between the music's stop and the screen: silent.
  EXPECT_LT(Rms(*mix, opened - 0.35, opened - 0.02), 0.002f) << "sound before the screen opened";
  double pitch[3];
  for (int k = 1; k <= 3; ++k) {
    double at = opened + 0.5 * k;
    // Just before each star the last chime has faded a little; just after,
    // the new one rings out.
    EXPECT_GT(Rms(*mix, at + 0.03, at + 0.2), 0.01f) << "no chime for star " << k;
    pitch[k - 1] = Crossings(*mix, at + 0.1, at + 0.4);
  }
  EXPECT_GT(pitch[1], pitch[0] * 1.05) << "the second chime is not higher";
  EXPECT_GT(pitch[2], pitch[1] * 1.05) << "the third chime is not higher";
}

}  // namespace
