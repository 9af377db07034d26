// A player's first minutes from a fresh save: theme selection, level
// selection, the first level played through with its recorded solution, home
// again, and its stars on the level's icon.
#include "app/app.h"
#include "content/levels/level_loader.h"
#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "engine/ui/image.h"
#include "gameplay/level_manager.h"
#include "levelkit/level_run.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

TEST_F(MenuFixture, FromAFreshSaveToTheFirstLevelsStarsOnItsIcon) {
  auto level = content::LoadLevelFile(content::ThemeFolder(app::ContentDir() + "/levels", 0) /
                                      "level01.json");
  ASSERT_TRUE(level.Ok()) << level.Error().Message();
  ASSERT_FALSE(level.Value().solution.empty());

  engine::Prefs::DeleteKey("WCBonus");  // a fresh installation
  OpenMenu();
  Seconds(2.2f);
  // The welcome bonus greets the new player once.
  ASSERT_TRUE(Shown("MenuUI/Menu/WcBonus"));
  Click("handler:OnClaimClick");
  EXPECT_EQ(LevelManagerData::Coins(), 500);
  Seconds(2.2f);
  EXPECT_FALSE(Shown("MenuUI/Menu/WcBonus"));
  Click("handler:OnPlayClick");
  Click("handler:OnThemeClick(0)");
  Seconds(0.5f);
  Click("handler:OnGameIconClick(0)");
  ASSERT_EQ(Game().Runtime().ActiveSceneName(), "GamePlay");
  Frames(1);
  LevelManager* manager = LevelManager::instance.Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(levelkit::PlayRecorded(Runner(), level.Value().solution).error, "");
  for (int i = 0; i < 180 && !manager->lvlcomplete; ++i) Frames(1);
  ASSERT_TRUE(manager->lvlcomplete) << "the recorded solution did not clear the level";
  const int stars = LevelSelectionData::GetStarsVal(0, 0);
  EXPECT_GE(stars, 1);

  // Home from the level-complete screen, once it has come up and settled.
  for (int i = 0; i < 6 * 60 && !Shown("GameUI/LevelComplete"); ++i) Frames(1);
  ASSERT_TRUE(Shown("GameUI/LevelComplete"));
  Seconds(3);
  Click("handler:OnHomeClick");
  ASSERT_EQ(Game().Runtime().ActiveSceneName(), "Menu");
  Frames(1);
  EXPECT_EQ(PagesShown(), "100000");
  Seconds(2.2f);
  Click("handler:OnPlayClick");
  Click("handler:OnThemeClick(0)");
  Object* icons = Find("MenuUI/LevelSelection/Theme0/Board/Levels");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(icons->GetChild(0)->GetChild(k)->GetComponent<Image>()->sprite->name,
              k <= stars ? "star" : "star_empty")
        << "star " << k;
  EXPECT_FALSE(icons->GetChild(1)->GetChild(4)->ActiveSelf()) << "level 2 did not open";
  EXPECT_TRUE(icons->GetChild(2)->GetChild(4)->ActiveSelf());
}

}  // namespace
