// The menu's ways out of the game: sharing from the main menu, and the
// sibling games' store pages from theme selection and the exit dialog. They
// go through the ads coordinator of the start-up object, as in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fakes.h"
#include "menu_fixture.h"
#include "services/ads_manager.h"

namespace {

class MenuLinks : public MenuFixture {
 protected:
  // The start-up scene first, so that its surviving object (the ads
  // coordinator) is there when the menu is built.
  void OpenMenuAfterStartup() {
    Game().Runtime().LoadSceneNow("Startup");
    Frames(1);
    ASSERT_TRUE(AdsManager::Instance);
    OpenMenu();
    Game().RecordedAnalytics()->TakeEvents();
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : Game().RecordedAnalytics()->TakeEvents()) names.push_back(e.name);
    return names;
  }
};

TEST_F(MenuLinks, ShareFromTheMainMenuPutsTheTextOnTheClipboard) {
  OpenMenuAfterStartup();
  Seconds(2);  // the entrance animation is over
  Click("handler:OnShareClick");
  EXPECT_EQ(Game().RecordedOs()->activities.size(), 1u) << "one share sheet";
  EXPECT_NE(Game().RecordedOs()->clipboard, "") << "nothing was shared";
}

struct SiblingCase {
  int page;  // where the button is
  const char* handler;
  const char* event;
  const char* package;
};

TEST_F(MenuLinks, SiblingGameButtonsOpenTheirStorePageAndCountTheClick) {
  const SiblingCase cases[] = {
      {1, "plovane", "PlovaneGameClicked", "com.skarnel.plovane"},
      {1, "drusset", "DrussetGameClicked", "com.skarnel.drusset"},
      {5, "OnPlovaneClick", "PlovaneGameClicked", "com.skarnel.plovane"},
      {5, "OnDrussetClick", "DrussetGameClicked", "com.skarnel.drusset"},
  };
  OpenMenuAfterStartup();
  for (const SiblingCase& c : cases) {
    SCOPED_TRACE(c.handler);
    if (c.page == 5) {
      Manager().ExitPage(true);
    } else {
      Manager().OpenPage(c.page);
    }
    Seconds(1);  // the page's entrance is over
    Game().RecordedOs()->urls.clear();
    EventNames();
    Click(std::string("handler:") + c.handler);
    ASSERT_EQ(Game().RecordedOs()->urls.size(), 1u);
    const std::string& url = Game().RecordedOs()->urls[0];
    EXPECT_NE(url.find(c.package), std::string::npos) << url;
    EXPECT_EQ(EventNames(), std::vector<std::string>{c.event});
    if (c.page == 5) {
      EXPECT_TRUE(Manager().ExitStatus()) << "the dialog stays open";
      Manager().ExitPage(false);
    }
  }
}

}  // namespace
