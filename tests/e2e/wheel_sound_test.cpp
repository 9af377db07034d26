// The lucky wheel heard through OpenAL Soft's loopback device: a ratchet while
// the bottle turns, its ticks slowing with the bottle once it is down to
// less than a degree a frame, then one clear stop click and quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "menus/free_cash.h"
#include "menus/menu_manager.h"
#include "tests/e2e/wave_fixture.h"

using namespace engine;
using namespace heard;

namespace {

struct Heard {
  ClipPtr mix;
  double spin = 0, slow = 0, stop = 0, end = 0;  // seconds since the device opened
};

Heard SpinAndListen() {
  HeardGame game;
  MenuManagerData::currentid = menu_page::kFreeCash;
  Prefs::SetInt("SSCh", 1);
  game.Runtime().LoadSceneNow("Menu");
  game.Step(1);
  // The wheel alone is listened to, without the menus' music.
  game.Runtime().Find("MenuMusic")->GetComponent<AudioSource>()->Stop();
  game.Step(19);
  Heard heard;
  FreeCash* wheel = FreeCash::instance.Get();
  wheel->OnSpinClick();
  heard.spin = game.Now();
  game.Step(60);
  // Skip ahead to the slow end of the spin: half a degree a frame.
  wheel->rotspeed = -0.5f;
  heard.slow = game.Now();
  game.Step(90);
  // And to its last frame.
  wheel->rotspeed = -0.0501f;
  game.Step(1);
  heard.stop = game.Now();
  EXPECT_FALSE(wheel->startspin);
  game.Step(50);
  heard.end = game.Now();
  heard.mix = game.Mix();
  return heard;
}

// Ticks in a stretch: onsets of 5 ms windows whose level jumps well above
// the stretch's quiet, at least 30 ms apart.
int Ticks(const AudioClip& clip, double from, double to) {
  const double window = 0.005;
  std::vector<double> levels;
  for (double t = from; t + window <= to; t += window) levels.push_back(Rms(clip, t, t + window));
  if (levels.empty()) return 0;
  double loud = *std::max_element(levels.begin(), levels.end());
  int ticks = 0;
  double last = -1;
  for (size_t i = 1; i < levels.size(); ++i) {
    double t = from + static_cast<double>(i) * window;
    if (levels[i] > loud * 0.4f && levels[i - 1] <= loud * 0.4f && t - last > 0.03) {
      ++ticks;
      last = t;
    }
  }
  return ticks;
}

TEST(WheelSound, RatchetTicksFollowTheSpeedThenOneStopClick) {
  Heard h = SpinAndListen();
  ASSERT_TRUE(h.mix);
  ASSERT_GT(h.mix->Length(), h.end - 0.2);
  EXPECT_LT(Rms(*h.mix, 0.1, h.spin - 0.05), 0.002f) << "sound before the spin";
  EXPECT_GT(Rms(*h.mix, h.spin + 0.1, h.slow), 0.01f) << "no ratchet while spinning";
  // About 13 ticks a second at full pitch, half as many at half pitch.
  int fast = Ticks(*h.mix, h.spin + 0.1, h.spin + 0.9);
  int slow = Ticks(*h.mix, h.slow + 0.2, h.slow + 1.4);
  double fastRate = fast / 0.8, slowRate = slow / 1.2;
  EXPECT_NEAR(fastRate, 13, 3) << fast << " ticks in 0.8 s";
  EXPECT_NEAR(slowRate / fastRate, 0.5, 0.2) << slow << " ticks in 1.2 s";
  EXPECT_GT(Rms(*h.mix, h.stop - 0.05, h.stop + 0.2), 0.01f) << "no stop click";
  EXPECT_LT(Rms(*h.mix, h.stop + 0.45, h.end - 0.1), 0.002f) << "the ratchet goes on";
}

}  // namespace
