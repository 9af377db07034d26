// The lucky wheel played as a player would: chances bought and spent, the
// spin's length and prize, the stop, and the page shown again mid-spin.
#include "menus/free_cash.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/free_cash_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_walk.h"
#include "menus/coin_counter.h"
#include "menus/menu_manager.h"
#include "menus/refusal.h"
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
  // A press and a release on the middle of a button, as a player taps it,
  // greyed or not.
  void Tap(const Button* b) {
    Vec2 c = b->GetObject()->GetComponent<UIRect>()->RectInReference().Center();
    Run("press " + std::to_string(c.x) + " " + std::to_string(c.y));
    Frames(1);
    Run("release");
    Frames(1);
  }
  // What the refusal on a button says now; "" when it says nothing.
  std::string Refused(const Button* b) {
    const Refusal* r = b->GetObject()->GetComponent<Refusal>();
    if (!r || !r->tip->ActiveInHierarchy()) return "";
    return r->tiptext->GetText();
  }
  bool ClickSounds() { return MenuManager::instance->audsrc->IsPlaying(); }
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
  // Greyed, and a tap on it says why without a sound.
  EXPECT_FALSE(W().buycoinebtn->interactable);
  Tap(W().buycoinebtn.Get());
  EXPECT_EQ(Coins(), 499);
  EXPECT_EQ(Chances(), 0);
  EXPECT_EQ(Refused(W().buycoinebtn.Get()), "Needs 500 coins: you have 499");
  EXPECT_FALSE(ClickSounds());

  SetCoins(500);
  ReShow();
  EXPECT_EQ(Refused(W().buycoinebtn.Get()), "") << "the tip outlived the page";
  Click("OnBuyChanceClick");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(ChanceText(), "Chance:1");
  // The balance counts down to what is left.
  int shown = std::stoi(CoinText());
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 500);
  Frames(static_cast<int>(CoinCounter::kCountSeconds * 60));
  EXPECT_EQ(CoinText(), "0");
  // It keeps its look until the page is shown again or a spin ends...
  EXPECT_TRUE(W().buycoinebtn->interactable);
  // ...and a click on it with nothing left buys nothing, shakes and says so.
  MenuManager::instance->audsrc->Stop();
  Click("OnBuyChanceClick");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(Refused(W().buycoinebtn.Get()), "Needs 500 coins: you have 0");
  EXPECT_TRUE(W().buycoinebtn->GetObject()->GetComponent<Refusal>()->Shaking());
  EXPECT_FALSE(ClickSounds());
  Frames(static_cast<int>(Refusal::kTipSeconds * 60) + 1);
  EXPECT_EQ(Refused(W().buycoinebtn.Get()), "");
  ReShow();
  EXPECT_FALSE(W().buycoinebtn->interactable);
}

TEST_F(Wheel, WithNoChanceTheSpinButtonIsGreyAndSaysWhy) {
  Button* spin = W().spinbtn.Get();
  EXPECT_FALSE(spin->interactable);
  Vec3 rest = spin->GetTransform().LocalPosition();
  Tap(spin);
  EXPECT_FALSE(W().startspin);
  EXPECT_FALSE(W().onspin);
  EXPECT_EQ(W().rotspeed, 0);
  EXPECT_EQ(Chances(), 0);
  EXPECT_FALSE(W().asrc->IsPlaying());
  EXPECT_FALSE(ClickSounds());
  EXPECT_EQ(Refused(spin), "Needs 1 chance: you have 0");
  EXPECT_NE(spin->GetTransform().LocalPosition().x, rest.x) << "no shake";
  // The tip reads in full colour beside the greyed button.
  bool tipGreyed = true;
  WalkInterface(nullptr, [&](const UiNode& n) {
    if (n.object == spin->GetObject()->GetComponent<Refusal>()->tip.Get()) tipGreyed = n.greyed;
  });
  EXPECT_FALSE(tipGreyed);
  Frames(60);
  EXPECT_EQ(spin->GetTransform().LocalPosition(), rest) << "the shake did not settle";
  // A chance from a video lights it up, and the tip, no longer true, goes.
  Tap(spin);
  ASSERT_NE(Refused(spin), "");
  W().GetChanceOnVideoSuccess();
  EXPECT_TRUE(spin->interactable);
  Frames(1);
  EXPECT_EQ(Refused(spin), "");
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
  Frames(static_cast<int>(CoinCounter::kCountSeconds * 60));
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

// What the player reads off the board, taken from where things are drawn:
// the sector (0 to 5, counter-clockwise from three o'clock, as the disc is
// painted) that the bottle's mouth is drawn over, and the number written in
// that sector.
struct BoardReading {
  float tipDegrees = -1;
  int sector = -1;
  int32_t written = -1;
};

float Span(Vec2 v) { return std::hypot(v.x, v.y); }

BoardReading ReadBoard(const FreeCash& w) {
  Vec2 hub{}, tip{};
  std::vector<std::pair<float, std::string>> labels;  // drawn angle, text
  const Object* prizes = w.wtxts.Get();
  WalkInterface(nullptr, [&](const UiNode& n) {
    auto angleOf = [&](Vec2 p) {
      float a = std::atan2(p.y - hub.y, p.x - hub.x) * 57.29578f;
      return a < 0 ? a + 360 : a;
    };
    if (n.object->Name() == "Disc") hub = n.toCanvas.Apply({0, 0});
    if (n.object == w.bottledp.Get()) tip = n.toCanvas.Apply({0, 0});
    if (n.object->Parent() && n.object->Parent()->Parent() == prizes)
      if (const Text* t = n.object->GetComponent<Text>())
        labels.push_back({angleOf(n.toCanvas.Apply({0, 0})), t->GetText()});
  });
  BoardReading r;
  r.tipDegrees = std::atan2(tip.y - hub.y, tip.x - hub.x) * 57.29578f;
  if (r.tipDegrees < 0) r.tipDegrees += 360;
  r.sector = static_cast<int>(r.tipDegrees / 60) % 6;
  for (const auto& [angle, text] : labels)
    if (static_cast<int>(angle / 60) % 6 == r.sector) r.written = std::stoi(text);
  return r;
}

// Spun from many seeds, each spin pays the number written in the sector the
// bottle's mouth is drawn over when it stops.
TEST_F(Wheel, EverySpinPaysTheSectorTheBottlePointsAt) {
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    SetCoins(0);
    SetChances(1);
    ReShow();
    Random::Seed(seed);
    Click("OnSpinClick");
    FramesToStop();
    ASSERT_FALSE(W().startspin);
    BoardReading board = ReadBoard(W());
    EXPECT_EQ(Coins(), board.written) << "the mouth rests at " << board.tipDegrees << " degrees";
    EXPECT_NEAR(board.tipDegrees, NeckAngle(), 0.01f) << "drawn and read angles differ";
    seen.insert(board.sector);
    if (W().luckpopup->ActiveSelf()) Click("OnContinueBumberClick");
  }
  EXPECT_EQ(seen.size(), 6u) << "the seeds did not reach every sector";
}

// The bottle at rest hides no prize: its mouth stops short of every label,
// whichever sector it points into.
TEST_F(Wheel, TheBottleAtRestHidesNoLabel) {
  const Object* prizes = W().wtxts.Get();
  Frames(1);
  for (float degrees : {30.0f, 90.0f, 150.0f, 210.0f, 270.0f, 330.0f}) {
    PointAt(degrees);
    Vec2 hub{}, tip{};
    float nearest = 1e9f;
    WalkInterface(nullptr, [&](const UiNode& n) {
      if (n.object->Name() == "Disc") hub = n.toCanvas.Apply({0, 0});
      if (n.object == W().bottledp.Get()) tip = n.toCanvas.Apply({0, 0});
    });
    // The box of each prize's written number, as wide and tall as its text.
    WalkInterface(nullptr, [&](const UiNode& n) {
      const Text* t = n.object->GetComponent<Text>();
      if (!t || !n.object->Parent() || n.object->Parent()->Parent() != prizes) return;
      Vec2 at = n.toCanvas.Apply({0, 0}) - hub;
      float off = std::remainder(std::atan2(at.y, at.x) * 57.29578f - degrees, 360.0f);
      if (std::fabs(off) > 30) return;  // another sector's prize
      Vec2 half = t->PreferredSize() * 0.5f;
      for (Vec2 c : {half, half * -1.0f, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}})
        nearest = std::min(nearest, Span(n.toCanvas.Apply(c) - hub));
    });
    EXPECT_LT(Span(tip - hub) + 8, nearest) << "pointing at " << degrees;
  }
}

// A stop exactly on a line between two sectors pays the sector above the
// line, counter-clockwise, whose range starts there; one a hair below the
// x axis pays the sector below it, not nothing.
TEST_F(Wheel, AStopOnALinePaysTheSectorItOpens) {
  struct Case {
    float line;
    int32_t coins;
  };
  const Case cases[] = {{0, 10}, {60, 0}, {120, 10}, {180, 1000}, {240, 10}, {300, 500}};
  // Stops the bottle, unturned, where `degrees` puts it; true when its neck
  // then reads `want` exactly.
  // Stops the bottle, unturned, turned `turn` degrees from upright; true
  // when its neck then reads `want` exactly.
  auto stopAt = [&](float turn, float want) {
    SetCoins(0);
    W().bottle->GetTransform().SetLocalRotation(Quat::AxisAngle({0, 0, 1}, turn));
    W().startspin = W().onspin = true;
    W().rotspeed = 0;
    Frames(1);
    if (W().luckpopup->ActiveSelf()) W().OnContinueBumberClick();
    // On the x axis itself a float reads ever finer angles: there, the
    // first of them above it.
    return want == 0 ? NeckAngle() < 1e-4f : NeckAngle() == want;
  };
  int reached = 0;
  for (const Case& c : cases) {
    bool found = false;
    float up = c.line - 90, down = c.line - 90;
    for (int k = 0; k < 3000 && !found; ++k) {
      found = stopAt(up, c.line) || stopAt(down, c.line);
      up = std::nextafter(up, 1000.0f);
      down = std::nextafter(down, -1000.0f);
    }
    // Some lines no pose of the bottle reads exactly, the angle's last
    // digit stepping over them; no stop can land there either.
    if (!found) continue;
    ++reached;
    EXPECT_EQ(Coins(), c.coins) << "on the line at " << c.line;
  }
  EXPECT_GE(reached, 4) << "too few lines reached to tell";
  // Just below the x axis, closer than a float can tell from 360.
  bool below = false;
  float turn = -90;
  for (int k = 0; k < 200 && !below; ++k) {
    turn = std::nextafter(turn, -1000.0f);
    SetCoins(0);
    W().bottle->GetTransform().SetLocalRotation(Quat::AxisAngle({0, 0, 1}, turn));
    Vec3 p = W().bottledp->GetTransform().Position(), hub = W().bottle->GetTransform().Position();
    double exact = std::atan2(double{p.y} - hub.y, double{p.x} - hub.x);
    if (!(exact < 0 && exact > -2.5e-7)) continue;
    below = true;
    W().startspin = W().onspin = true;
    W().rotspeed = 0;
    Frames(1);
    EXPECT_EQ(Coins(), 500) << "a hair below the axis at " << exact << " radians";
  }
  EXPECT_TRUE(below) << "no pose a hair below the axis";
}

TEST_F(Wheel, ASpinPressedWhileSpinningIsIgnored) {
  SetChances(2);
  ReShow();
  Click("OnSpinClick");
  Frames(100);
  // Greyed while it turns, and a tap on it changes nothing and says nothing.
  EXPECT_FALSE(W().spinbtn->interactable);
  float before = W().rotspeed;
  Tap(W().spinbtn.Get());
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(ChanceText(), "Chance:1");
  EXPECT_EQ(Refused(W().spinbtn.Get()), "");
  // The same spin slowing on: two more frames of decay, no new speed.
  EXPECT_FLOAT_EQ(W().rotspeed, before * 0.995f * 0.995f);
  FramesToStop();
  EXPECT_EQ(Chances(), 1);
  EXPECT_TRUE(W().spinbtn->interactable) << "a chance is left";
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
