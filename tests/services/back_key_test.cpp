// The start-up object leads on to "Menu" once, a second after it starts, and
// survives the load; the back key toggles the menu's exit dialog, leaves the
// gameplay scene for the main menu page whatever is shown there, and does
// nothing in the start-up scene.
#include <gtest/gtest.h>

#include "data/menu_manager_data.h"
#include "menus/menu_manager.h"
#include "services/ads_manager.h"
#include "services_fixture.h"

namespace {

class BackKey : public ServicesFixture {
 protected:
  void SetUp() override { Boot(); }
  MenuManager* Menu() { return MenuManager::instance.Get(); }
};

TEST_F(BackKey, TheStartUpLeadsOnToTheMenuOnceAfterASecond) {
  // Frame 1 started the coordinator at 1/60 s; the menu is due at 1/60 + 1.
  Frames(59);
  EXPECT_EQ(RT().ActiveSceneName(), "Startup");
  Frames(1);
  EXPECT_EQ(RT().ActiveSceneName(), "Menu");
  EXPECT_NEAR(RT().Time().time, 1.0 + 1 / 60.0, 1e-6);
  MenuManager* first = Menu();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(RT().Find("Services"), nullptr) << "the services' object went with the start-up";
  EXPECT_EQ(RT().Find("StartupUI"), nullptr);
  Frames(180);
  EXPECT_EQ(Menu(), first) << "the menu was loaded again";
}

TEST_F(BackKey, DoesNothingInTheStartUpScene) {
  Back();
  EXPECT_EQ(RT().ActiveSceneName(), "Startup");
  Frames(30);
  EXPECT_EQ(RT().ActiveSceneName(), "Startup");
}

TEST_F(BackKey, TogglesTheExitDialogInTheMenu) {
  Frames(61);
  ASSERT_EQ(RT().ActiveSceneName(), "Menu");
  ASSERT_FALSE(Menu()->ExitStatus());
  Back();
  EXPECT_TRUE(Menu()->ExitStatus());
  Back();
  EXPECT_FALSE(Menu()->ExitStatus());
  EXPECT_EQ(RT().ActiveSceneName(), "Menu");
}

TEST_F(BackKey, LeavesPlayForTheMainMenuPageWhateverIsShown) {
  for (bool failShown : {false, true}) {
    SCOPED_TRACE(failShown);
    MenuManagerData::currentid = 2;
    RT().LoadSceneNow("GamePlay");
    Frames(2);
    EXPECT_EQ(Coordinator().menuBack.Subscribers(), 0u) << "the menu's switcher still listens";
    if (failShown) RT().Find("GameUI/LevelFail")->SetActive(true);
    Back();
    EXPECT_EQ(RT().ActiveSceneName(), "Menu");
    EXPECT_EQ(MenuManagerData::currentid, 0);
    Frames(1);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Coordinator().menuBack.Subscribers(), 1u);
    EXPECT_FALSE(Menu()->ExitStatus());
    EXPECT_TRUE(Menu()->menupages[0]->ActiveSelf()) << "the menu opened on another page";
  }
}

}  // namespace
