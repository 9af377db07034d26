// The level-complete screen end to end: the stars shown and their timing,
// the coins paid once per opening, and where each button leads.
#include <cmath>

#include "data/menu_manager_data.h"
#include "data/theme_selection_data.h"
#include "end_screen_fixture.h"
#include "engine/core/fields_json.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/ui/toast_clearance.h"

using namespace engine;

namespace {

using LevelCompleteTest = EndScreenFixture;

// `inspect` once left the star climb out.
TEST_F(LevelCompleteTest, InspectShowsTheStarClimb) {
  Open(Cans(6));
  engine::FieldWriter w;
  Complete().Describe(w);
  const engine::FieldJson& fields = w.Written().value;
  ASSERT_TRUE(fields.contains("starclimb")) << fields.dump();
  EXPECT_EQ(fields["starclimb"].size(), 2u) << fields.dump();
}

TEST_F(LevelCompleteTest, TwoStarsPopInWithTheirBurstsAndPayTheLevel) {
  Open(Cans(6));
  LevelManager::Coins(1000);
  FinishLevel(/*released=*/7);  // one ball beyond the pieces: 2 stars
  LevelComplete& s = Complete();
  EXPECT_TRUE(s.mcam->ActiveSelf());
  EXPECT_FALSE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(TextOf(s.lvlcoins), "6X 10 =60");
  EXPECT_EQ(TextOf(s.bonuscoins), "100");
  EXPECT_EQ(LevelManager::Coins(), 1160);
  EXPECT_EQ(TextOf(s.totalcoins), "1160");

  EXPECT_TRUE(s.star1->ActiveSelf());
  EXPECT_TRUE(s.star2->ActiveSelf());
  EXPECT_FALSE(s.star3->ActiveSelf());
  // Put at scale 0 on x and y at once, z untouched, then popping in.
  Vec3 scale = s.star2->GetTransform().LocalScale();
  EXPECT_EQ(scale.x, 0);
  EXPECT_EQ(scale.y, 0);
  EXPECT_EQ(scale.z, 1);
  Seconds(0.45f);
  EXPECT_EQ(Burst(s.mcam), 0);
  Seconds(0.1f);
  EXPECT_EQ(Burst(s.mcam), 1) << "the first star's burst comes at 0.5 s";
  Seconds(0.4f);
  EXPECT_EQ(Burst(s.mcam), 1);
  Seconds(0.1f);
  EXPECT_EQ(Burst(s.mcam), 2) << "the second at 1.0 s";
  Seconds(1.5f);  // 2.55 s: both stars at rest, no third burst
  EXPECT_EQ(Burst(s.mcam), 2);
  EXPECT_NEAR(s.star1->GetTransform().LocalScale().x, 1, 1e-4f);
  EXPECT_NEAR(s.star2->GetTransform().LocalScale().y, 1, 1e-4f);
  Seconds(1.55f);  // 4.1 s: each copy went 3 s after its burst
  EXPECT_EQ(Burst(s.mcam), 0);
  EXPECT_EQ(LevelManager::Coins(), 1160) << "the coins are paid once per opening";
}

TEST_F(LevelCompleteTest, BurstParticlesAreTheCanvasesNotTheCameras) {
  Open(Cans(1));
  FinishLevel(1);
  Seconds(0.55f);
  Frames(1);  // the particles are there after the simulation step
  Object* burst = nullptr;
  for (int i = 0; i < Complete().mcam->ChildCount(); ++i)
    if (Complete().mcam->GetChild(i)->Name() == "StarBurst") burst = Complete().mcam->GetChild(i);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetComponent<ParticleEmitter>()->LiveCount(), LevelComplete::kBurstParticles);
  EXPECT_EQ(burst->Layer(), kUiLayer);
  EXPECT_FALSE(Camera::Main()->DrawsLayer(kUiLayer));
  // The burst starts where the star stands on the canvas.
  Vec3 star = Complete().star1->GetTransform().Position();
  Vec3 at = burst->GetTransform().Position();
  EXPECT_NEAR(at.x, star.x, 1e-3f);
  EXPECT_NEAR(at.y, star.y, 1e-3f);
}

TEST_F(LevelCompleteTest, PanelsSlideAndPopInOnTheirDelays) {
  Open(Cans(2));
  FinishLevel(2);
  LevelComplete& s = Complete();
  // The from-values are in place at once: the slides at x -500 and 500 of
  // their parents, the pops with no width.
  EXPECT_NEAR(s.anims[0]->GetTransform().LocalPosition().x, -500, 1e-3f);
  EXPECT_NEAR(s.anims[1]->GetTransform().LocalPosition().x, 500, 1e-3f);
  for (size_t i = 2; i < s.anims.size(); ++i)
    EXPECT_EQ(s.anims[i]->GetTransform().LocalScale().x, 0) << i;
  Seconds(1.45f);
  EXPECT_NEAR(s.anims[0]->GetTransform().LocalPosition().x, -500, 1e-3f) << "moved before 1.5 s";
  Seconds(2.5f);
  Vec3 settled0 = s.anims[0]->GetTransform().LocalPosition();
  for (const ObjectRef& a : s.anims) EXPECT_NEAR(a->GetTransform().LocalScale().x, 1, 1e-4f);
  // Replayed and finished again, every panel comes back to the same rest,
  // also after a replay while the buttons were still popping in.
  Click("handler:OnReplayClick");
  FinishLevel(2);
  Seconds(2.3f);  // replay has popped in, next and the rest are on their way
  Click("handler:OnReplayClick");
  FinishLevel(2);
  Seconds(4.0f);
  EXPECT_NEAR(s.anims[0]->GetTransform().LocalPosition().x, settled0.x, 1e-3f);
  EXPECT_NEAR(s.anims[5]->GetTransform().LocalScale().x, 1, 1e-4f);
}

// The screen's timings as the player sees them, counted in the game's steps
// of 1/60 s from the step it opened: each piece still where it starts (no
// width, or 500 off to its side) at the step its delay ends, and on its way
// at the next.
TEST_F(LevelCompleteTest, EachPieceComesInOnItsStep) {
  const std::vector<Entrance> table = {
      {"star 1", 0.5f},     {"star 2", 1.0f},  {"star 3", 1.5f},    {"pieces card", 1.5f},
      {"coins card", 1.5f}, {"balance", 1.7f}, {"home", 1.9f},      {"replay", 2.1f},
      {"next", 2.3f},       {"share", 2.5f},   {"more games", 2.7f}};
  Open(Cans(2));
  FinishLevel(2);  // three stars
  LevelComplete& s = Complete();
  const ObjectRef stars[] = {s.star1, s.star2, s.star3};
  ExpectEachComesInOnItsStep(table, 200, [&](size_t piece) {
    if (piece < 3) return std::fabs(stars[piece]->GetTransform().LocalScale().x) < 1e-4f;
    return PanelPieceAtStart(s.anims[piece - 3]->GetTransform(), piece - 3);
  });
}

// A toast on the complete screen and on a claim popup covers no button.
TEST_F(LevelCompleteTest, AToastCoversNoButton) {
  Open(Cans(2));
  for (int i = 0; i < 14; ++i) LevelSelectionData::SetStarsVal(0, i, 3);
  FinishLevel(2);
  Seconds(4);
  UiSystem::Current()->ShowToast("Copied to the clipboard: paste it to share");
  Frames(1);
  EXPECT_EQ(toast_test::ButtonUnderToast(), "") << "on the complete screen";
  UiSystem::Current()->Toasts().Clear();
  Click("handler:OnNextClick");
  ASSERT_TRUE(Complete().theme2unlock->ActiveInHierarchy());
  UiSystem::Current()->ShowToast("Copied to the clipboard: paste it to share");
  Frames(1);
  EXPECT_EQ(toast_test::ButtonUnderToast(), "") << "on the claim popup";
}

// What the screen's layout promises: the sunburst inside the screen, the
// claim button astride its panel's bottom edge, and the more-games button
// showing the name of the game it opens.
TEST_F(LevelCompleteTest, TheLayoutReadsAsItShould) {
  Open(Cans(2));
  FinishLevel(2);
  Seconds(4);
  auto rect = [&](const std::string& path) {
    return Find(path)->GetComponent<UIRect>()->RectInReference();
  };
  Rect2 burst = rect("LevelCompleteUI/Sunburst");
  EXPECT_GE(burst.min.y, 0) << "the sunburst is cut by the top of the screen";
  EXPECT_GE(burst.min.x, 0);
  EXPECT_LE(burst.max.x, 1280);
  Object* more = Find("LevelCompleteUI/MoreGamesButton");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->GetComponent<Button>()->handler, "OnMoreGamesClick");
  EXPECT_EQ(Find("LevelCompleteUI/MoreGamesButton/Name")->GetComponent<Text>()->GetText(),
            "Plovane");
  Complete().theme2unlock->SetActive(true);
  Frames(1);
  Rect2 panel = rect("LevelCompleteUI/theme2unlock/Panel");
  Rect2 claim = rect("LevelCompleteUI/theme2unlock/Panel/ClaimButton");
  EXPECT_NEAR(claim.Center().y, panel.max.y, 1) << "the claim button is off its panel's edge";
}

TEST_F(LevelCompleteTest, ReplayRebuildsTheLevelAndPaysTheBestStarsAgain) {
  Open(Cans(3));
  LevelSelectionData::SetStarsVal(0, 0, 3);
  FinishLevel(/*released=*/12);  // a weak play: the stored 3 stars stay
  EXPECT_EQ(TextOf(Complete().bonuscoins), "150");
  EXPECT_TRUE(Complete().star3->ActiveSelf());
  EXPECT_EQ(LevelManager::Coins(), 30 + 150);
  Seconds(3.7f);  // the buttons have popped in
  Click("handler:OnReplayClick");
  EXPECT_FALSE(Complete().GetObject()->ActiveSelf());
  EXPECT_FALSE(Complete().mcam->ActiveSelf());
  EXPECT_TRUE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(Manager().hitsdone, 0);
  EXPECT_EQ(SlingController::ballcount, 6);
  EXPECT_EQ(LevelManager::currentlevelid, 0);
  FinishLevel(3);
  EXPECT_EQ(LevelManager::Coins(), 2 * (30 + 150));
}

TEST_F(LevelCompleteTest, NextBuildsTheFollowingLevel) {
  Open(Cans(2), /*theme=*/1, /*level=*/1);
  LevelManager::currentlevelid = 0;
  Manager().LoadLevel();
  FinishLevel(2);
  Seconds(3.7f);
  Click("handler:OnNextClick");
  EXPECT_EQ(LevelManager::currentlevelid, 1);
  EXPECT_EQ(Manager().levelno->GetText(), "Level-2");
  EXPECT_FALSE(Complete().GetObject()->ActiveSelf());
  EXPECT_TRUE(Manager().ingamestrip->ActiveSelf());
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "GamePlay");
}

struct Lead {
  const char* name;
  int theme, level;  // the level just finished
  const char* button;
  int page;  // currentid the menu opens on
};

class LeadsToTheMenu : public EndScreenFixture, public testing::WithParamInterface<Lead> {};

TEST_P(LeadsToTheMenu, OnItsPage) {
  const Lead& c = GetParam();
  Open(Cans(1), c.theme, c.level);
  if (c.theme == 1) ThemeSelectionData::Setthemeunlocked(2);
  MenuManagerData::currentid = 7;
  FinishLevel(1);
  Seconds(3.7f);
  Click(c.button);
  EXPECT_EQ(MenuManagerData::currentid, c.page);
  Frames(1);
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeadsToTheMenu,
    testing::Values(Lead{"HomeFromAnyLevel", 0, 3, "handler:OnHomeClick", 0},
                    Lead{"NextAfterTheLastOfTheme0", 0, 19, "handler:OnNextClick", 1},
                    Lead{"NextAfterTheLastOfTheme1", 1, 14, "handler:OnNextClick", 1},
                    Lead{"NextAfterTheLastOfTheme2", 2, 14, "handler:OnNextClick", 1}),
    [](const auto& test) { return std::string(test.param.name); });

struct Claim {
  const char* name;
  int theme;   // of the level just finished
  int stars0;  // stars in theme 0
  int stars1;  // stars in theme 1
  bool unlocked1, unlocked2;
  const char* popup;  // shown by next; nullptr: the next level is built
};

class ClaimPopups : public EndScreenFixture, public testing::WithParamInterface<Claim> {};

void GiveStars(int theme, int stars) {
  for (int l = 0; stars > 0; ++l, stars -= 3)
    LevelSelectionData::SetStarsVal(theme, l, std::min(stars, 3));
}

TEST_P(ClaimPopups, ComeInOrderBeforeTheNextLevel) {
  const Claim& c = GetParam();
  Open(Cans(1), c.theme, 1);
  LevelManager::currentlevelid = 0;
  Manager().LoadLevel();
  GiveStars(0, c.stars0);
  GiveStars(1, c.stars1);
  if (c.unlocked1) ThemeSelectionData::Setthemeunlocked(1);
  if (c.unlocked2) ThemeSelectionData::Setthemeunlocked(2);
  FinishLevel(1);
  Seconds(3.7f);
  Click("handler:OnNextClick");
  EXPECT_EQ(LevelManager::currentlevelid, 1);
  LevelComplete& s = Complete();
  EXPECT_EQ(s.theme2unlock->ActiveSelf(), c.popup && std::string(c.popup) == "theme2unlock");
  EXPECT_EQ(s.theme3unlock->ActiveSelf(), c.popup && std::string(c.popup) == "theme3unlock");
  EXPECT_EQ(s.GetObject()->ActiveSelf(), c.popup != nullptr) << "a popup keeps the screen open";
  if (!c.popup) {
    EXPECT_EQ(Manager().levelno->GetText(), "Level-2");
    return;
  }
  EXPECT_EQ(Manager().levelno->GetText(), "Level-1") << "a popup builds no level";
  int id = std::string(c.popup) == "theme2unlock" ? 1 : 2;
  Click("handler:ClaimTheme(" + std::to_string(id) + ")");
  EXPECT_EQ(ThemeSelectionData::Getthemelocker(id), "unlk");
  EXPECT_EQ(MenuManagerData::currentid, 1);
  Frames(1);
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Table, ClaimPopups,
                         testing::Values(Claim{"Theme0At40", 0, 40, 0, false, false,
                                               "theme2unlock"},
                                         Claim{"Theme0At39", 0, 39, 0, false, false, nullptr},
                                         Claim{"Theme0At40Claimed", 0, 42, 0, true, false, nullptr},
                                         Claim{"Theme1At40", 1, 0, 40, true, false, "theme3unlock"},
                                         Claim{"BothReachedTheme2FirstEvenInTheme2", 2, 40, 40,
                                               false, true, "theme2unlock"},
                                         Claim{"BothClaimed", 1, 60, 45, true, true, nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelCompleteTest, OtherClaimIdsDoNothing) {
  Open(Cans(1));
  FinishLevel(1);
  for (int id : {0, 3, -1}) Complete().ClaimTheme(id);
  Frames(1);
  EXPECT_EQ(ThemeSelectionData::Getthemelocker(1), "lk");
  EXPECT_EQ(ThemeSelectionData::Getthemelocker(2), "lk");
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "GamePlay");
}

TEST_F(LevelCompleteTest, APlayedLevelShowsItsStarsAndPaysTenAPieceAndFiftyAStar) {
  Open(kOnePiece);
  Vec2 aim = AimAt(kPieceMiddle);
  Shoot(aim.x, aim.y);
  for (int i = 0; i < 120 && Manager().hitsdone == 0; ++i) Frames(1);
  ASSERT_EQ(Manager().hitsdone, 1) << "the shot missed";
  Seconds(4.0f);
  Frames(1);
  ASSERT_TRUE(Complete().GetObject()->ActiveSelf());
  Seconds(2.0f);
  EXPECT_TRUE(Complete().star3->ActiveSelf());
  EXPECT_EQ(TextOf(Complete().lvlcoins), "1X 10 =10");
  EXPECT_EQ(TextOf(Complete().bonuscoins), "150");
  EXPECT_EQ(LevelManager::Coins(), 160);
  EXPECT_EQ(TextOf(Complete().totalcoins), "160");
}

}  // namespace
