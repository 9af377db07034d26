// The level-fail screen end to end: it opens on the offer with the balance,
// three balls for a video put the level back in play where it stood, a
// decline brings the failed panel in, and retry and home lead where they
// should.
#include <cmath>
#include <iterator>
#include <vector>

#include "data/menu_manager_data.h"
#include "end_screen_fixture.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/testing/fakes.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "gameplay/sling_controller.h"
#include "services/ads_manager.h"
#include "tests/ui/toast_clearance.h"

using namespace engine;

namespace {

class LevelFailTest : public EndScreenFixture {
 protected:
  // Every ball left shot into the sky, then the 4 s to the check.
  void RunOutOfBalls() {
    while (SlingController::ballcount > 0) Shoot(2.5f, 4.0f);
    for (int i = 0; i < 300 && !Failed().GetObject()->ActiveSelf(); ++i) Frames(1);
    ASSERT_TRUE(Failed().GetObject()->ActiveSelf()) << "the fail screen did not open";
  }
  // Two cans on a table, and the aim that hits the left one.
  static constexpr const char* kTwoCans =
      R"([{"type": "platform", "position": [0, 0.9, 9], "size": [3, 0.9, 0.8]},
          {"type": "piece", "kind": "can", "position": [-0.6, 0.9, 9]},
          {"type": "piece", "kind": "can", "position": [0.6, 0.9, 9]}])";
  static constexpr Vec3 kLeftCan{-0.6f, 1.15f, 9};
  static constexpr Vec3 kRightCan{0.6f, 1.15f, 9};
  void HitCan(Vec3 can) {
    int before = Manager().hitsdone;
    Vec2 aim = AimAt(can);
    Shoot(aim.x, aim.y);
    for (int i = 0; i < 120 && Manager().hitsdone == before; ++i) Frames(1);
    ASSERT_EQ(Manager().hitsdone, before + 1) << "the shot missed the can";
  }
};

TEST_F(LevelFailTest, OpensOnTheOfferWithTheBalance) {
  Open(kOnePiece);
  LevelManager::Coins(750);
  RunOutOfBalls();
  LevelFail& s = Failed();
  EXPECT_EQ(LevelFail::instance.Get(), &s);
  EXPECT_TRUE(s.refcam->ActiveSelf());
  EXPECT_FALSE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(s.totcoins->GetText(), "750");
  EXPECT_TRUE(s.GetBalls->ActiveSelf());
  EXPECT_FALSE(s.Fail->ActiveSelf());
  EXPECT_TRUE(LevelManager::onpause);
  EXPECT_EQ(LevelManager::Coins(), 750) << "nothing here spends or pays coins";
}

TEST_F(LevelFailTest, ExtraBallsContinueTheLevelWithThePiecesThatAreDownStayingDown) {
  Open(kTwoCans);
  HitCan(kLeftCan);
  RunOutOfBalls();
  ASSERT_EQ(Manager().hitsdone, 1);
  // What the ads coordinator does in the frame after a video paid out.
  Failed().OnGetExtraBallsSuccess();
  EXPECT_EQ(SlingController::ballcount, 3);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:3");
  EXPECT_FALSE(LevelManager::onpause);
  EXPECT_FALSE(Failed().GetObject()->ActiveSelf());
  EXPECT_FALSE(Failed().refcam->ActiveSelf());
  EXPECT_TRUE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(Manager().hitsdone, 1) << "the level goes on where it stood";
  // The sling aims again, and the one can left completes the level.
  HitCan(kRightCan);
  EXPECT_TRUE(Manager().lvlcomplete);
  FinishLevel(Manager().hitcount + 3);
  EXPECT_EQ(Complete().lvlcoins->GetText(), "2X 10 =20");
}

TEST_F(LevelFailTest, FailingAgainOpensOnTheOfferAgain) {
  Open(kOnePiece);
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Failed().OnGetExtraBallsSuccess();  // a video watched after all
  ASSERT_EQ(SlingController::ballcount, 3);
  RunOutOfBalls();
  EXPECT_TRUE(Failed().GetBalls->ActiveSelf());
  EXPECT_FALSE(Failed().Fail->ActiveSelf());
  Failed().OnGetExtraBallsSuccess();
  EXPECT_EQ(SlingController::ballcount, 3);
}

TEST_F(LevelFailTest, ARewardWithTheScreenClosedGrantsNothing) {
  Open(kOnePiece);
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Seconds(2.0f);
  Click("handler:OnRetryClick");
  ASSERT_EQ(SlingController::ballcount, 4);
  Failed().OnGetExtraBallsSuccess();
  EXPECT_EQ(SlingController::ballcount, 4);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:4");
}

// The retry button's icon stands before its word, the pair centred on the
// face, and a press on the icon is a press on the button: it retries.
TEST_F(LevelFailTest, TheRetryIconStandsBeforeItsWordAndAPressOnItRetries) {
  Open(kOnePiece);
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Seconds(2.0f);  // the buttons have popped in
  Object* retry = Find("LevelFailUI/Fail/RetryButton");
  Object* icon = Find("LevelFailUI/Fail/RetryButton/Icon");
  Object* word = Find("LevelFailUI/Fail/RetryButton/Label");
  ASSERT_TRUE(retry && icon && word);
  Rect2 face = retry->GetComponent<UIRect>()->RectInReference();
  Rect2 glyph = icon->GetComponent<UIRect>()->RectInReference();
  // The word's letters, centred in the label's rectangle.
  float letters = word->GetComponent<Text>()->PreferredSize().x;
  float wordMid = word->GetComponent<UIRect>()->RectInReference().Center().x;
  EXPECT_LT(glyph.max.x, wordMid - letters / 2) << "the icon lies over the word";
  EXPECT_NEAR((glyph.min.x + wordMid + letters / 2) / 2, face.Center().x, 1.5f)
      << "icon and word are not centred on the face";
  EXPECT_GT(glyph.min.x, face.min.x);
  EXPECT_GT(glyph.min.y, face.min.y);
  EXPECT_LT(glyph.max.y, face.max.y);

  Runner().Press(icon->GetComponent<UIRect>()->RectInWindow().Center());
  Frames(1);
  Runner().Release();
  Frames(2);
  EXPECT_EQ(SlingController::ballcount, 4) << "the press on the icon did not retry";
  EXPECT_FALSE(Failed().GetObject()->ActiveSelf());
}

TEST_F(LevelFailTest, DecliningBringsTheFailedPanelIn) {
  Open(kOnePiece);
  RunOutOfBalls();
  LevelFail& s = Failed();
  Click("handler:OnNoBallsClick");
  EXPECT_FALSE(s.GetBalls->ActiveSelf());
  EXPECT_TRUE(s.Fail->ActiveSelf());
  // At once: the slides stand 500 off to their sides and the pops have no
  // width; 2.0 s after the click everything is at rest.
  EXPECT_NEAR(s.anims[0]->GetTransform().LocalPosition().x, -500, 1e-3f);
  EXPECT_NEAR(s.anims[1]->GetTransform().LocalPosition().x, 500, 1e-3f);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(s.anims[i]->GetTransform().LocalScale().x, 0);
  Seconds(2.0f);
  EXPECT_NEAR(s.anims[0]->GetTransform().LocalPosition().x, 0, 1e-3f);
  EXPECT_NEAR(s.anims[1]->GetTransform().LocalPosition().x, 0, 1e-3f);
  for (const ObjectRef& a : s.anims) EXPECT_NEAR(a->GetTransform().LocalScale().x, 1, 1e-4f);
}

// The failed panel's timings as the player sees them, counted in the game's
// steps of 1/60 s from the step of the decline: each part still where it
// starts at the step its delay ends, and on its way at the next.
TEST_F(LevelFailTest, EachPartOfTheFailedPanelComesInOnItsStep) {
  const std::vector<Entrance> table = {
      {"ribbon", 0.25f}, {"card", 0.5f}, {"retry", 0.65f}, {"home", 0.85f}, {"more games", 1.0f}};
  Open(kOnePiece);
  RunOutOfBalls();
  LevelFail& s = Failed();
  Click("handler:OnNoBallsClick");
  ExpectEachComesInOnItsStep(table, 90, [&](size_t entry) {
    return PanelPieceAtStart(s.anims[entry]->GetTransform(), entry);
  });
}

// A toast during play, on the offer and on the failed panel covers no
// button.
TEST_F(LevelFailTest, AToastCoversNoButton) {
  Open(kOnePiece);
  auto toastClear = [&](const char* where) {
    UiSystem::Current()->ShowToast("Try Again After some time!");
    Frames(1);
    EXPECT_EQ(toast_test::ButtonUnderToast(), "") << where;
    UiSystem::Current()->Toasts().Clear();
  };
  Frames(30);
  toastClear("in play");
  RunOutOfBalls();
  Seconds(1);
  toastClear("on the offer");
  Click("handler:OnNoBallsClick");
  Seconds(2);
  toastClear("on the failed panel");
}

TEST_F(LevelFailTest, RetryRebuildsTheLevelWithAFullCount) {
  Open(kTwoCans);
  HitCan(kLeftCan);
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Seconds(0.9f);  // retry has popped in, home and more games are on their way
  Click("handler:OnRetryClick");
  EXPECT_FALSE(Failed().GetObject()->ActiveSelf());
  EXPECT_TRUE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(Manager().hitsdone, 0);
  EXPECT_EQ(SlingController::ballcount, 5);
  EXPECT_FALSE(LevelManager::onpause);
  // Failed and declined again, the panel comes in to the same places.
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Seconds(2.0f);
  for (const ObjectRef& a : Failed().anims) EXPECT_NEAR(a->GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(LevelFailTest, HomeOpensTheMainMenu) {
  Open(kOnePiece);
  RunOutOfBalls();
  Click("handler:OnNoBallsClick");
  Seconds(2.0f);
  MenuManagerData::currentid = 3;
  Click("handler:OnHomeClick");
  EXPECT_EQ(MenuManagerData::currentid, 0);
  Frames(1);
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "Menu");
}

}  // namespace

// With the services' object of the start-up scene, as in the game: the
// watch button asks the ad-mediation service for a video, and the video
// watched to the end pays three balls in the next frame.
class LevelFailVideoTest : public LevelFailTest {
 protected:
  void OpenWithServices(const std::string& nodes) {
    Open(nodes);
    Game().Runtime().LoadSceneNow("Startup");
    Frames(1);  // the services' object starts and survives the next load
    Game().Runtime().LoadSceneNow("GamePlay");
    Frames(1);
    ASSERT_TRUE(AdsManager::Instance);
  }
};

TEST_F(LevelFailVideoTest, AWatchedVideoGivesThreeBallsAndPlayGoesOn) {
  OpenWithServices(kTwoCans);
  HitCan(kLeftCan);
  RunOutOfBalls();
  Click("handler:OnWatchVideoBallsClick");
  EXPECT_EQ(AdsManager::rewardtype, AdsManager::kRewardBalls);
  ASSERT_TRUE(Game().RecordedAds()->showing) << "no video was shown";
  EXPECT_TRUE(Failed().GetBalls->ActiveSelf()) << "the screen stays while the video plays";
  ASSERT_EQ(Game().RecordedAds()->WatchToEnd(), "");
  EXPECT_EQ(SlingController::ballcount, 0) << "paid inside the service's report";
  Frames(1);
  EXPECT_EQ(SlingController::ballcount, 3);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:3");
  EXPECT_FALSE(Failed().GetObject()->ActiveSelf());
  EXPECT_EQ(Manager().hitsdone, 1);
  HitCan(kRightCan);
  EXPECT_TRUE(Manager().lvlcomplete);
}

// The screen hears the coordinator's payments only while it is open: a
// reward reported after it closed (the player retried) hands out nothing.
TEST_F(LevelFailVideoTest, ARewardAfterTheScreenClosedPaysNothing) {
  OpenWithServices(kOnePiece);
  AdsManager& ads = *AdsManager::Instance.Get();
  EXPECT_EQ(ads.rewardPaid.Subscribers(), 0u) << "heard before the screen opened";
  RunOutOfBalls();
  EXPECT_EQ(ads.rewardPaid.Subscribers(), 1u);
  Click("handler:OnWatchVideoBallsClick");
  ASSERT_EQ(Game().RecordedAds()->CloseEarly(), "");
  Click("handler:OnNoBallsClick");
  Seconds(2.0f);
  Click("handler:OnRetryClick");
  ASSERT_EQ(SlingController::ballcount, 4);
  EXPECT_EQ(ads.rewardPaid.Subscribers(), 0u);
  Game().RecordedAds()->rewardedVideoAdRewarded.Raise(engine::AdPlacement{});
  Frames(2);
  EXPECT_EQ(SlingController::ballcount, 4);
  EXPECT_EQ(Manager().ballleft->GetText(), "Balls:4");
}

TEST_F(LevelFailVideoTest, NoVideoShowsTheToastAndTheOfferStays) {
  OpenWithServices(kOnePiece);
  RunOutOfBalls();
  Game().RecordedAds()->available = false;
  Game().RecordedOs()->TakeToasts();
  Click("handler:OnWatchVideoBallsClick");
  Frames(2);
  EXPECT_EQ(Game().RecordedOs()->TakeToasts(),
            std::vector<std::string>{"Try Again After some time!"});
  EXPECT_EQ(AdsManager::rewardtype, AdsManager::kRewardBalls);
  EXPECT_TRUE(Failed().GetBalls->ActiveSelf());
  EXPECT_EQ(SlingController::ballcount, 0);
}

// The long toast stays 3.5 s: on screen at the step before, gone at that
// step, counted from the step of the click that brought it.
TEST_F(LevelFailVideoTest, TheLongToastStaysThreeAndAHalfSeconds) {
  OpenWithServices(kOnePiece);
  RunOutOfBalls();
  Game().RecordedAds()->available = false;
  Click("handler:OnWatchVideoBallsClick");
  ToastDisplay& toasts = UiSystem::Current()->Toasts();
  ASSERT_NE(toasts.Current(), nullptr);
  EXPECT_EQ(*toasts.Current(), "Try Again After some time!");
  const int steps = static_cast<int>(std::lround(3.5 * 60));
  Frames(steps - 1);
  EXPECT_NE(toasts.Current(), nullptr) << "gone before 3.5 s";
  Frames(1);
  EXPECT_EQ(toasts.Current(), nullptr) << "still shown at 3.5 s";
}
