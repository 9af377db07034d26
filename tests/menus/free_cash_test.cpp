// The lucky wheel played as a player would: chances bought and spent, the
// spin's length and prize, the stop, and the page shown again mid-spin.
#include "menus/free_cash.h"

#include <cmath>

#include "data/free_cash_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"
#include "services/ads_manager.h"
#include "wheel_fixture.h"

using namespace engine;

namespace {

class Wheel : public WheelFixture {
 protected:
  void SetUp() override { OpenWheel(); }
  // The menu scene, opening on the wheel's page.
  void OpenWheel() {
    BeforeLoad = [] { MenuManagerData::currentid = menu_page::kFreeCash; };
    Boot("Menu");
  }
  FreeCash& W() { return *FreeCash::instance.Get(); }
  static int32_t Chances() { return Prefs::GetInt("SSCh", 0); }
  static void SetChances(int32_t c) { Prefs::SetInt("SSCh", c); }
  std::string ChanceText() { return W().choicedisp->GetText(); }
  std::string CoinText() { return W().coinsavailable->GetText(); }
  // Shows the page again, as leaving it and coming back does.
  void ReShow() {
    W().GetObject()->SetActive(false);
    W().GetObject()->SetActive(true);
  }
  // Frames until the spin stops (at most `limit`), counting them.
  int FramesToStop(int limit = 2000) {
    int n = 0;
    while (W().startspin && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  // Puts the bottle so that its neck points at `degrees` (0 along +x,
  // counter-clockwise).
  void PointAt(float degrees) {
    Transform& t = W().bottle->GetTransform();
    t.SetLocalRotation(Quat::AxisAngle({0, 0, 1}, degrees - 90));
  }
  float NeckAngle() { return W().Angle(W().bottledp->GetTransform().Position()); }
};

// The page shows the stored count and balance every time it opens.
TEST_F(Wheel, ShowsChancesAndBalanceEachTimeItOpens) {
  EXPECT_EQ(ChanceText(), "Chance:0");
  EXPECT_EQ(CoinText(), "0");
  EXPECT_FALSE(W().buycoinebtn->interactable);
  SetChances(3);
  SetCoins(500);
  ReShow();
  EXPECT_EQ(ChanceText(), "Chance:3");
  EXPECT_EQ(CoinText(), "500");
  EXPECT_TRUE(W().buycoinebtn->interactable);
}

TEST_F(Wheel, BuysAChanceAtExactlyItsPriceAndRefusesOneCoinShort) {
  SetCoins(499);
  ReShow();
  // Not interactable, so a click cannot land on it; the handler refuses too.
  W().OnBuyChanceClick();
  EXPECT_EQ(Coins(), 499);
  EXPECT_EQ(Chances(), 0);

  SetCoins(500);
  ReShow();
  Click("OnBuyChanceClick");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(ChanceText(), "Chance:1");
  EXPECT_EQ(CoinText(), "0");
  // It keeps its look until the page is shown again or a spin ends...
  EXPECT_TRUE(W().buycoinebtn->interactable);
  // ...and a click on it with nothing left buys nothing.
  Click("OnBuyChanceClick");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Chances(), 1);
  ReShow();
  EXPECT_FALSE(W().buycoinebtn->interactable);
}

TEST_F(Wheel, WithNoChanceTheSpinButtonDoesNothing) {
  Click("OnSpinClick");
  EXPECT_FALSE(W().startspin);
  EXPECT_FALSE(W().onspin);
  EXPECT_EQ(W().rotspeed, 0);
  EXPECT_EQ(Chances(), 0);
  EXPECT_FALSE(W().asrc->IsPlaying());
}

// From a known start speed the spin lasts a fixed number of frames and
// turns a fixed way, whatever the frame's length.
TEST_F(Wheel, SpinLengthFollowsItsStartSpeed) {
  struct Case {
    float start;
    int frames;
    float degrees;
  };
  for (Case c : {Case{-10, 1058, 1990}, Case{-15, 1138, 2990}, Case{-20, 1196, 3990}}) {
    PointAt(90);
    W().startspin = W().onspin = true;
    W().rotspeed = c.start;
    float turned = 0, last = NeckAngle();
    int frames = 0;
    while (W().startspin && frames < 2000) {
      Frames(1);
      ++frames;
      float now = NeckAngle();
      float step = std::remainder(last - now, 360.0f);  // clockwise is positive
      turned += step;
      last = now;
    }
    EXPECT_EQ(frames, c.frames) << "from " << c.start;
    EXPECT_NEAR(turned, c.degrees, 1.0f) << "from " << c.start;
    EXPECT_EQ(W().rotspeed, 0);
    EXPECT_FALSE(W().onspin);
  }
}

// The spin of a fixed seed: its start speed comes from the engine's random
// source, and where it stops pays the sector of the resting angle.
TEST_F(Wheel, ASeededSpinStopsOnItsFrameAndPaysItsSector) {
  SetChances(1);
  ReShow();
  Random::Seed(2024);
  Click("OnSpinClick");
  // The click's own frame already turned the bottle once and slowed it.
  float speed = W().rotspeed;
  EXPECT_GT(speed, -20.0f);
  EXPECT_LT(speed, -10.0f * 0.995f);
  int total = 1;
  while (!(speed >= -0.05f && speed <= 0.05f)) {
    speed = speed + speed * -0.005f;
    ++total;
  }
  EXPECT_EQ(Chances(), 0);
  EXPECT_EQ(ChanceText(), "Chance:0");
  EXPECT_TRUE(W().asrc->IsPlaying());
  EXPECT_EQ(W().asrc->clip, W().rotclip);
  EXPECT_TRUE(W().asrc->loop);
  // The ratchet plays at its own pitch while the bottle is fast and slides
  // down with it below a degree a frame.
  int frames = 1, slowFrames = 0;
  while (W().startspin && frames < 2000) {
    EXPECT_FLOAT_EQ(W().asrc->pitch, std::min(std::fabs(W().rotspeed), 1.0f));
    slowFrames += W().asrc->pitch < 1;
    Frames(1);
    ++frames;
  }
  EXPECT_GT(slowFrames, 500);
  EXPECT_EQ(frames, total);
  // Seed 2024 comes to rest after 1,120 frames just past 240 degrees, in
  // the fifth sector.
  EXPECT_EQ(frames, 1120);

  float a = NeckAngle();
  int32_t prize = a < 60 ? 10 : a < 120 ? 0 : a < 180 ? 10 : a < 240 ? 1000 : a < 300 ? 10 : 500;
  EXPECT_EQ(Coins(), prize) << "resting at " << a << " degrees";
  EXPECT_EQ(CoinText(), std::to_string(prize));
  EXPECT_EQ(prize, 10);
  EXPECT_FALSE(W().luckpopup->ActiveSelf());
  EXPECT_FALSE(W().buycoinebtn->interactable) << "10 coins buy no chance";
  EXPECT_FALSE(W().asrc->IsPlaying());
  EXPECT_EQ(W().asrc->pitch, 1);
}

// Where the neck rests decides the prize; the prize's label punches and
// the top prize shows the luck popup.
TEST_F(Wheel, TheRestingAngleDecidesThePrize) {
  struct Case {
    float angle;
    int sector;
    int32_t coins;
  };
  const Case cases[] = {{0.5f, 1, 10},  {359.5f, 6, 500}, {90, 2, 0}, {150, 3, 10},
                        {210, 4, 1000}, {270, 5, 10},     {61, 2, 0}, {239.5f, 4, 1000}};
  for (const Case& c : cases) {
    SetCoins(7);
    // A speed that stops after one frame, turning the neck onto the angle.
    PointAt(c.angle + 0.0501f);
    W().startspin = W().onspin = true;
    W().rotspeed = -0.0501f;
    Frames(1);
    ASSERT_FALSE(W().startspin) << c.angle;
    EXPECT_NEAR(NeckAngle(), c.angle, 0.01f);
    EXPECT_EQ(Coins(), 7 + c.coins) << c.angle;
    Frames(20);
    Object* label = W().wtxts->GetChild(c.sector);
    EXPECT_NE(label->GetTransform().LocalScale().x, 1.0f) << "label " << c.sector << " still";
    EXPECT_EQ(W().luckpopup->ActiveSelf(), c.sector == 4) << c.angle;
    if (c.sector == 4) {
      Click("OnContinueBumberClick");
      EXPECT_FALSE(W().luckpopup->ActiveSelf());
    }
    Frames(120);  // the punch settles
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.0f);
  }
}

TEST_F(Wheel, ASpinPressedWhileSpinningIsIgnored) {
  SetChances(2);
  ReShow();
  Click("OnSpinClick");
  Frames(100);
  float before = W().rotspeed;
  Click("OnSpinClick");
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(ChanceText(), "Chance:1");
  // The same spin slowing on: two more frames of decay, no new speed.
  EXPECT_FLOAT_EQ(W().rotspeed, before * 0.995f * 0.995f);
  FramesToStop();
  EXPECT_EQ(Chances(), 1);
}

// Leaving the page mid-spin holds the bottle where it is; coming back, it
// turns on and the spin button answers again.
TEST_F(Wheel, APageShownAgainMidSpinTurnsOnAndPaysOnce) {
  SetChances(2);
  ReShow();
  Click("OnSpinClick");
  Frames(50);
  W().GetObject()->SetActive(false);
  float held = W().rotspeed;
  Frames(200);
  EXPECT_EQ(W().rotspeed, held);
  W().GetObject()->SetActive(true);
  EXPECT_TRUE(W().startspin);
  EXPECT_FALSE(W().onspin);
  Click("OnSpinClick");
  EXPECT_EQ(Chances(), 0);
  EXPECT_TRUE(W().onspin);
  FramesToStop();
  int32_t paid = Coins();
  Frames(60);
  EXPECT_EQ(Coins(), paid);
}

// The prize stored with the chance when a spin starts is the one its stop
// pays, from any start speed and any starting angle; the stop clears it.
TEST_F(Wheel, TheSpinsRecordHoldsThePrizeItsStopPays) {
  SetChances(40);
  ReShow();
  for (int seed = 0; seed < 12; ++seed) {
    Random::Seed(static_cast<unsigned long long>(seed) * 7919);
    const int32_t before = Coins();
    Click("OnSpinClick");
    ASSERT_TRUE(Prefs::HasKey("SpinPrize"));
    const int32_t promised = Prefs::GetInt("SpinPrize", -1);
    FramesToStop();
    EXPECT_EQ(Coins() - before, promised) << "seed " << seed << ", resting at " << NeckAngle();
    EXPECT_FALSE(Prefs::HasKey("SpinPrize"));
  }
}

// A spin whose wheel goes away before its stop (the menu left for a level)
// pays its prize as the wheel goes, once. A record left behind, as a kill
// mid-spin leaves it, is paid once too, by whichever comes first: the wheel
// going or the next start.
TEST_F(Wheel, ASpinCutShortIsPaidOnce) {
  SetChances(1);
  ReShow();
  Random::Seed(2024);
  Click("OnSpinClick");  // stops in the fifth sector: 10 coins
  Frames(100);
  Game().Runtime().LoadSceneNow("GamePlay");
  Frames(1);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Chances(), 0);
  EXPECT_FALSE(Prefs::HasKey("SpinPrize"));

  Prefs::SetInt("SpinPrize", 500);
  OpenWheel();
  EXPECT_EQ(Coins(), 510);
  EXPECT_EQ(CoinText(), "510");
  EXPECT_FALSE(Prefs::HasKey("SpinPrize"));
  OpenWheel();
  EXPECT_EQ(Coins(), 510);
}

TEST_F(Wheel, AWatchedVideoPaysTwoChancesAndLeavesTheBalance) {
  SetCoins(120);
  SetChances(1);
  ReShow();
  bool before = W().buycoinebtn->interactable;
  W().GetChanceOnVideoSuccess();
  EXPECT_EQ(Chances(), 3);
  EXPECT_EQ(ChanceText(), "Chance:3");
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(W().buycoinebtn->interactable, before);
}

TEST_F(Wheel, ChancesSurviveARestart) {
  SetCoins(1000);
  ReShow();
  Click("OnBuyChanceClick");
  Click("OnBuyChanceClick");
  OpenWheel();
  EXPECT_EQ(ChanceText(), "Chance:2");
  EXPECT_EQ(CoinText(), "0");
}

}  // namespace

// As in the game: the start-up object's services are there, the video
// button asks for a video, and one watched to the end pays two chances in
// the frame after its reward.
TEST_F(Wheel, TheVideoButtonPaysTwoChancesOnceTheVideoIsWatched) {
  BeforeLoad = [this] {
    Game().Runtime().LoadSceneNow("Startup");
    Frames(1);
    MenuManagerData::currentid = menu_page::kFreeCash;
  };
  Boot("Menu");
  ASSERT_TRUE(AdsManager::Instance);
  SetChances(0);
  ReShow();
  Click("OnWatchVideoGetChanceClick");
  ASSERT_TRUE(Game().RecordedAds()->showing) << "no video was shown";
  ASSERT_EQ(Game().RecordedAds()->WatchToEnd(), "");
  EXPECT_EQ(Chances(), 0) << "paid inside the service's report";
  Frames(1);
  EXPECT_EQ(Chances(), 2);
  Frames(5);
  EXPECT_EQ(Chances(), 2) << "paid once";
}
