// The welcome-bonus popup: its claim pays once, the coins fly out of the
// button and fade, and the popup goes two seconds later.
#include "menus/wc_bonus.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "scenes/wc_bonus_popup.h"
#include "wheel_fixture.h"

using namespace engine;

namespace {

class WelcomeBonus : public WheelFixture {
 protected:
  void SetUp() override {
    BeforeLoad = [this] {
      Game().Runtime().RegisterScene("BonusPopup", [] {
        Object* canvas = RT().CreateObject("MenuUI");
        canvas->AddComponent<Canvas>(0);
        canvas->AddComponent<UIRect>(UIRect::Stretch());
        RT().Instantiate(scenes::BuildWcBonusPopup);
      });
    };
    Boot("BonusPopup");
    popup_ = Find("WcBonus");
    bonus_ = popup_ ? popup_->GetComponent<WcBonus>() : nullptr;
  }
  // A press and release at a point of the reference screen, a frame each.
  void Tap(Vec2 p) {
    Run("press " + std::to_string(p.x) + " " + std::to_string(p.y));
    Frames(1);
    Run("release");
    Frames(1);
  }
  static Vec2 Centre(Object* o) {
    Rect2 r = o->GetComponent<UIRect>()->RectInReference();
    return (r.min + r.max) * 0.5f;
  }
  Object* popup_ = nullptr;
  WcBonus* bonus_ = nullptr;
};

TEST_F(WelcomeBonus, ClaimPaysOnceAtOnceAndThePopupGoesTwoSecondsLater) {
  ASSERT_NE(bonus_, nullptr);
  SetCoins(40);
  ASSERT_FALSE(bonus_->coins.empty());
  for (const auto& coin : bonus_->coins) EXPECT_FALSE(coin.GetObject()->ActiveSelf());
  // A press on the dim reaches nothing beneath it and closes nothing.
  Tap({100, 100});
  Frames(240);
  EXPECT_NE(Find("WcBonus"), nullptr);
  EXPECT_EQ(Coins(), 40);

  Vec2 claim = Centre(bonus_->claim->GetObject());
  Tap(claim);
  // Paid at once, before any of the animation, and the button is dead.
  EXPECT_EQ(Coins(), 540);
  EXPECT_FALSE(bonus_->claim->interactable);
  Tap(claim);
  Tap(claim);
  EXPECT_EQ(Coins(), 540);

  // Two taps after the claim took 4 frames; the popup lasts 2 s from it.
  Frames(120 - 4 - 1);
  EXPECT_NE(Find("WcBonus"), nullptr);
  Frames(2);
  EXPECT_EQ(Find("WcBonus"), nullptr);
  EXPECT_EQ(Coins(), 540);
}

// The coins start on the claim button, fly to their places in half a
// second, stay opaque for a quarter of a second and fade out by 1.25 s.
TEST_F(WelcomeBonus, CoinsFlyOutOfTheButtonAndFadeTogether) {
  ASSERT_NE(bonus_, nullptr);
  Frames(30);  // the popup has popped in
  std::vector<Vec3> places;
  for (const auto& coin : bonus_->coins) {
    // A hidden coin's rect is placed when it is first asked about.
    coin.GetObject()->GetComponent<UIRect>()->RectInReference();
    places.push_back(coin.GetObject()->GetTransform().LocalPosition());
  }
  Vec3 button = bonus_->claim->GetObject()->GetTransform().LocalPosition();
  bonus_->OnClaimClick();
  for (const auto& coin : bonus_->coins) {
    EXPECT_TRUE(coin.GetObject()->ActiveSelf());
    Vec3 at = coin.GetObject()->GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, button.x, 0.01f);
    EXPECT_NEAR(at.y, button.y, 0.01f);
  }
  Frames(12);  // 0.2 s: on their way, still opaque
  for (size_t i = 0; i < places.size(); ++i) {
    Vec3 at = bonus_->coins[i].GetObject()->GetTransform().LocalPosition();
    EXPECT_GT(Distance(at, button), 1.0f);
    EXPECT_GT(Distance(at, places[i]), 1.0f);
    EXPECT_FLOAT_EQ(bonus_->coins[i]->color.a, 1.0f);
  }
  Frames(24);  // 0.6 s: in place and fading
  float alpha = bonus_->coins[0]->color.a;
  EXPECT_LT(alpha, 1.0f);
  EXPECT_GT(alpha, 0.0f);
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_LT(Distance(bonus_->coins[i].GetObject()->GetTransform().LocalPosition(), places[i]),
              0.01f);
    EXPECT_FLOAT_EQ(bonus_->coins[i]->color.a, alpha) << "coins fade as one";
  }
  Frames(42);  // 1.3 s
  for (const auto& coin : bonus_->coins) EXPECT_EQ(coin->color.a, 0.0f);
}

}  // namespace
