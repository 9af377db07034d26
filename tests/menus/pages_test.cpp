// The page switcher: the page the scene opens on, page changes, the exit
// dialog laid over a page, and the click on every button that plays one.
#include "data/level_manager_data.h"
#include "engine/audio/audio_source.h"
#include "engine/testing/fakes.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "menu_fixture.h"
#include "tests/ui/toast_clearance.h"

using namespace engine;

namespace {

struct OpenCase {
  int currentid;
  const char* shown;
  int currentAfter;
};

class OpensOn : public MenuFixture, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpensOn, ThePageNamedByCurrentid) {
  const OpenCase& c = GetParam();
  MenuManager::currentid = c.currentid;
  OpenMenu();
  EXPECT_EQ(PagesShown(), c.shown);
  EXPECT_EQ(MenuManager::currentid, c.currentAfter);
  EXPECT_EQ(MenuManager::instance.Get(), &Manager());
}

INSTANTIATE_TEST_SUITE_P(Table, OpensOn,
                         testing::Values(OpenCase{0, "100000", 0}, OpenCase{1, "010000", 1},
                                         // Only a script can set this; the player must not be
                                         // left on an empty menu.
                                         OpenCase{9, "100000", 0}),
                         [](const auto& test) {
                           return "page" + std::to_string(test.param.currentid);
                         });

TEST_F(MenuFixture, ComingBackFromPlayHidesTheLevelPageTheMenuWasLeftOn) {
  OpenMenu();
  Seconds(2);
  Click("handler:OnPlayClick");
  Click("handler:OnThemeClick(0)");
  EXPECT_EQ(PagesShown(), "001000");
  // As the level-complete screen does after the last level of a theme.
  MenuManager::currentid = 1;
  Game().Runtime().LoadSceneNow("Menu");
  Frames(1);
  EXPECT_EQ(PagesShown(), "010000");
  Click("handler:OnThemeClick(0)");
  Click("MenuUI/LevelSelection/BackButton");
  EXPECT_EQ(PagesShown(), "010000");
}

TEST_F(MenuFixture, TheExitDialogLiesOverThePageAndClosesBackOntoIt) {
  OpenMenu();
  Seconds(2);  // the shop button has popped in
  Click("handler:OnStoreClick");
  ASSERT_EQ(PagesShown(), "000100");
  Manager().ExitPage(!Manager().ExitStatus());
  EXPECT_EQ(PagesShown(), "000101");
  EXPECT_TRUE(Manager().ExitStatus());
  // The dialog covers the shop: its buttons take no click.
  EXPECT_NE(TryClick("handler:OnFreeCashClick"), "");
  Click("handler:OnButtonClick(false)");
  EXPECT_EQ(PagesShown(), "000100");
  EXPECT_FALSE(Manager().ExitStatus());
  EXPECT_EQ(MenuManager::currentid, 3);
  Manager().ExitPage(!Manager().ExitStatus());
  EXPECT_EQ(PagesShown(), "000101");
  EXPECT_FALSE(Game().RecordedOs()->quitRequested);
}

TEST_F(MenuFixture, EveryPageLeadsBack) {
  OpenMenu();
  Seconds(2);
  struct Step {
    const char* click;
    const char* shown;
  };
  const Step steps[] = {
      {"handler:OnPlayClick", "010000"},
      {"handler:OnThemeClick(0)", "001000"},
      {"MenuUI/LevelSelection/BackButton", "010000"},
      {"MenuUI/ThemeSelection/BackButton", "100000"},
      {"handler:OnStoreClick", "000100"},
      {"MenuUI/Shop/BackButton", "100000"},
      {"handler:OnFreeCashClick", "000010"},
      {"MenuUI/FreeCash/BackButton", "100000"},
      // Both offers of the shop lead on to the wheel, and its back button
      // to the main menu, not back to the shop.
      {"handler:OnStoreClick", "000100"},
      {"MenuUI/Shop/Panel/WheelOffer/Button", "000010"},
      {"MenuUI/FreeCash/BackButton", "100000"},
      {"handler:OnStoreClick", "000100"},
      {"MenuUI/Shop/Panel/VideoOffer/Button", "000010"},
  };
  for (const Step& s : steps) {
    Click(s.click);
    EXPECT_EQ(PagesShown(), s.shown) << "after " << s.click;
    Seconds(2);  // the main menu's buttons pop in again each time it shows
  }
}

// The balance stands on every page where coins are spent or won.
TEST_F(MenuFixture, TheBalanceShowsOnTheMenuThemesShopAndWheel) {
  LevelManagerData::Coins(1234);
  OpenMenu();
  Seconds(2);
  auto figure = [&](const std::string& path) {
    Object* o = Find(path);
    return o && o->ActiveInHierarchy() ? o->GetComponent<Text>()->GetText() : "(not shown)";
  };
  EXPECT_EQ(figure("MenuUI/Menu/CoinPlate/Coins"), "1234");
  Click("handler:OnPlayClick");
  EXPECT_EQ(figure("MenuUI/ThemeSelection/CoinPlate/Coins"), "1234");
  Click("MenuUI/ThemeSelection/BackButton");
  Seconds(2);
  Click("handler:OnStoreClick");
  EXPECT_EQ(figure("MenuUI/Shop/CoinPlate/Coins"), "1234");
  Click("MenuUI/Shop/Panel/WheelOffer/Button");
  EXPECT_EQ(figure("MenuUI/FreeCash/Panel/Balance/Coins"), "1234");
}

// A toast on any page, the exit dialog over one included, covers no button.
TEST_F(MenuFixture, AToastOnAnyPageCoversNoButton) {
  OpenMenu();
  Seconds(2);
  struct Step {
    const char* click;  // "" for the page as it is; "back" for the back key
    const char* page;
  };
  const Step steps[] = {{"", "main menu"},
                        {"handler:OnPlayClick", "themes"},
                        {"handler:OnThemeClick(0)", "levels"},
                        {"MenuUI/LevelSelection/BackButton", "themes again"},
                        {"MenuUI/ThemeSelection/BackButton", "main menu again"},
                        {"handler:OnStoreClick", "shop"},
                        {"MenuUI/Shop/Panel/WheelOffer/Button", "wheel"},
                        {"back", "exit dialog"}};
  for (const Step& step : steps) {
    if (std::string(step.click) == "back") {
      Manager().ExitPage(!Manager().ExitStatus());
    } else if (*step.click) {
      Click(step.click);
    }
    Seconds(2.5f);  // settled, the page's entrance done
    UiSystem::Current()->ShowToast("Copied to the clipboard: paste it to share");
    Frames(1);
    EXPECT_EQ(toast_test::ButtonUnderToast(), "") << "on the " << step.page;
    UiSystem::Current()->Toasts().Clear();
  }
}

TEST_F(MenuFixture, EveryClickRestartsTheClickSound) {
  OpenMenu();
  Seconds(2);
  AudioSource* src = Manager().audsrc.Get();
  ASSERT_NE(src, nullptr);
  EXPECT_FALSE(src->IsPlaying());
  Click("handler:OnStoreClick");
  EXPECT_EQ(src->clip, Manager().soundfx[0]);
  EXPECT_TRUE(src->IsPlaying());
  Click("MenuUI/Shop/BackButton");
  EXPECT_TRUE(src->IsPlaying());
}

}  // namespace
