// Theme and level selection as a player meets them: locks and stars from the
// store, buying a theme at its price, and choosing a level to play.
#include <sstream>
#include <string>

#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "data/menu_manager_data.h"
#include "data/theme_selection_data.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fakes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// Drives the menu by clicks and script lines, then reads the result back from the scene objects
// and from the static store classes. The tests that need stars, locks or coins write them first
// and call OpenThemes afterwards, so the pages come up on the prepared values.
class Selection : public MenuFixture {
 protected:
  void OpenThemes() {
    OpenMenu();
    Seconds(2);
    Click("handler:OnPlayClick");
  }
  // A missing object gives "(none)", so a wrong path fails as a readable text mismatch instead of
  // a null dereference. An object that exists must carry a text component. The class is written
  // engine::Text because this method hides the plain name.
  std::string Text(const std::string& path) {
    Object* o = Find(path);
    return o ? o->GetComponent<engine::Text>()->GetText() : "(none)";
  }
  // RunLine answers with an error text, empty on success. ASSERT_EQ leaves only this helper, so
  // after a refused line the calling test is marked failed but still goes on.
  void Run(const std::string& line) {
    std::ostringstream out;
    ASSERT_EQ(Runner().RunLine(line, out), "") << line;
  }
  // The path must exist and carry an Image; nothing is checked here.
  float Fill(const std::string& path) { return Find(path)->GetComponent<Image>()->fillAmount; }
  // What a level icon shows: its number, stars as "*" (earned) and "."
  // (not), and "L" when it is locked and takes no click.
  std::string Icon(int theme, int level) {
    // Both indices count from zero while the caption counts from one: Icon(0, 3) reads "4 ...".
    Object* icon = Find("MenuUI/LevelSelection/Theme" + std::to_string(theme) + "/Board/Levels")
                       ->GetChild(level);
    // The order of an icon's children matters: 0 is the number, 1 to 3 the stars, 4 the lock.
    std::string s = icon->GetChild(0)->GetComponent<engine::Text>()->GetText() + " ";
    for (int k = 1; k <= 3; ++k)
      s += icon->GetChild(k)->GetComponent<Image>()->sprite->name == "star" ? '*' : '.';
    // The lock picture and the button's state must agree. This is an EXPECT, so the string is
    // still returned and compared when they don't.
    bool locked = icon->GetChild(4)->ActiveSelf();
    EXPECT_EQ(locked, !icon->GetComponent<Button>()->interactable) << s;
    return s + (locked ? " L" : "");
  }
};

TEST_F(Selection, AFreshInstallShowsBothThemesLockedWithEmptyBars) {
  OpenThemes();
  for (const char* tile : {"Theme1", "Theme2"}) {
    std::string base = std::string("MenuUI/ThemeSelection/") + tile + "/Choose";
    EXPECT_EQ(Text(base + "/StarBar/StarText"), "Available stars-0/ 40");
    EXPECT_EQ(Fill(base + "/StarBar/Fill"), 0);
    EXPECT_FALSE(Find(base)->GetComponent<Button>()->interactable);
    EXPECT_TRUE(Shown(base + "/Lock"));
  }
  // TryClick returns the reason for a refusal, so a non-empty answer is the wanted result here.
  EXPECT_NE(TryClick("handler:OnThemeClick(1)"), "") << "a locked theme took the click";
}

// A tap anywhere on a card, ribbon and picture alike, chooses its theme;
// held, the card sinks. The same for a level icon, on its number or stars.
TEST_F(Selection, TheWholeCardAndTheWholeIconTakeTheTap) {
  struct Spot {
    const char* path;  // what the player taps
    Vec2 at;           // where on it, as a fraction of its rectangle from the top left
  };
  // The last two spots sit close to opposite corners of the card, clear of its middle. On a card
  // 300 by 400 they fall at (18, 388) and (285, 16) from the top left.
  const Spot onCard[] = {{"Theme0/Name", {0.5f, 0.5f}},    {"Theme0/Name/Text", {0.2f, 0.5f}},
                         {"Theme0/Picture", {0.5f, 0.5f}}, {"Theme0/Levels", {0.5f, 0.5f}},
                         {"Theme0", {0.06f, 0.97f}},       {"Theme0", {0.95f, 0.04f}}};
  for (const Spot& spot : onCard) {
    SCOPED_TRACE(spot.path);
    // This static outlives a pass, and the previous pass ended on the level page, so it is put
    // back before the menu is opened again.
    MenuManagerData::currentid = 0;
    OpenThemes();
    Rect2 r = Find(std::string("MenuUI/ThemeSelection/") + spot.path)
                  ->GetComponent<UIRect>()
                  ->RectInReference();
    Vec2 p = r.min + Vec2{r.Size().x * spot.at.x, r.Size().y * spot.at.y};
    Run("press " + std::to_string(p.x) + " " + std::to_string(p.y));
    Frames(1);
    // Read between press and release, because the button counts as pressed only while it is held.
    Button* held = UiSystem::Current()->PressedButton();
    ASSERT_NE(held, nullptr) << "no button under the tap";
    // Handler and argument are joined to check both at once: "OnThemeClick" and "0".
    EXPECT_EQ(held->handler + held->arg, "OnThemeClick0");
    // Even when the tap lands on a child such as the picture, the part that sinks must be the
    // whole card.
    EXPECT_EQ(held->face.Get(), Find("MenuUI/ThemeSelection/Theme0")) << "the card does not sink";
    Run("release");
    Frames(1);
    EXPECT_EQ(PagesShown(), "001000");
  }
  // A level icon, on its number, a star and a corner.
  for (const char* part : {"Number", "Star1", "Star3", ""}) {
    SCOPED_TRACE(part);
    MenuManagerData::currentid = 0;
    OpenThemes();
    Click("handler:OnThemeClick(0)");
    std::string icon = "MenuUI/LevelSelection/Theme0/Board/Levels/Level1";
    Rect2 r = Find(*part ? icon + "/" + part : icon)->GetComponent<UIRect>()->RectInReference();
    // The empty part stands for the icon itself. Its tap goes 4 units inside the corner, since the
    // centre could land on one of the children instead.
    Vec2 p = *part ? r.Center() : r.min + Vec2{4, 4};
    Run("press " + std::to_string(p.x) + " " + std::to_string(p.y));
    Frames(1);
    Run("release");
    Frames(1);
    EXPECT_EQ(Game().Runtime().ActiveSceneName(), "GamePlay");
  }
}

TEST_F(Selection, StarsOfTheThemeBeforeFillTheBarButNeverOpenIt) {
  // 13 levels of three stars in theme 0: 39. Theme 1's 45 stars do not help
  // theme 1 itself, only theme 2.
  LevelSelectionData::SetStarsVal(0, 0, 0);
  // 13 levels of 3 stars stop at 39, one short of the 40 needed, while the 15 levels below give
  // 45.
  for (int i = 0; i < 13; ++i) LevelSelectionData::SetStarsVal(0, i, 3);
  for (int i = 0; i < 15; ++i) LevelSelectionData::SetStarsVal(1, i, 3);
  OpenThemes();
  const std::string t1 = "MenuUI/ThemeSelection/Theme1/Choose",
                    t2 = "MenuUI/ThemeSelection/Theme2/Choose";
  // Theme 1's bar counts theme 0's stars, so it shows 39 and a fill of 0.975. Theme 2's bar counts
  // theme 1's, and its text is not capped at 40.
  EXPECT_EQ(Text(t1 + "/StarBar/StarText"), "Available stars-39/ 40");
  EXPECT_FLOAT_EQ(Fill(t1 + "/StarBar/Fill"), 39.0f / 40);
  EXPECT_EQ(Text(t2 + "/StarBar/StarText"), "Available stars-45/ 40");
  EXPECT_FALSE(Find(t2)->GetComponent<Button>()->interactable) << "reaching 40 is not a claim";
}

// One purchase attempt: the balance before the click and whether the theme should open.
struct BuyCase {
  int theme;
  int coins;
  bool bought;
};

class Buying : public Selection, public testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, TakesExactlyThePriceOrNothing) {
  const BuyCase& c = GetParam();
  LevelManagerData::Coins(c.coins);
  OpenThemes();
  // Empties the log, so the count of refusals below covers this click alone.
  Log::TakeCaptured();
  Manager().audsrc->Stop();  // the click that opened the page
  Click("handler:OnThemeBuywithCoinsClick(" + std::to_string(c.theme) + ")");
  // The table tries each price exactly and one coin short, plus one surplus: 12345 - 10000 leaves
  // 2345.
  const int price = c.theme == 1 ? 5000 : 10000;
  EXPECT_EQ(LevelManagerData::Coins(), c.bought ? c.coins - price : c.coins);
  EXPECT_EQ(ThemeSelectionData::IsThemeLocked(c.theme), !c.bought);
  // 3 - theme turns 1 into 2 and 2 into 1, which names the other theme that can be bought.
  EXPECT_TRUE(ThemeSelectionData::IsThemeLocked(3 - c.theme)) << "the other theme opened too";
  std::string tile = "MenuUI/ThemeSelection/Theme" + std::to_string(c.theme) + "/Choose";
  EXPECT_EQ(Find(tile)->GetComponent<Button>()->interactable, c.bought);
  EXPECT_EQ(Shown(tile + "/Lock"), !c.bought);
  EXPECT_EQ(Manager().audsrc->IsPlaying(), c.bought) << "the click sounds only for a purchase";
  auto log = Log::TakeCaptured();
  EXPECT_EQ(std::count(log.begin(), log.end(), "not enough coins"), c.bought ? 0 : 1);
  // A refusal says the price against the balance; the corner's balance
  // counts down to what a purchase leaves.
  Object* tip = Find(tile + "/BuyButtonRefusal");
  EXPECT_EQ(tip->ActiveInHierarchy(), !c.bought);
  if (!c.bought) {
    EXPECT_EQ(Text(tile + "/BuyButtonRefusal/Text"),
              "Needs " + std::to_string(price) + " coins: you have " + std::to_string(c.coins));
  }
  const std::string plate = "MenuUI/ThemeSelection/CoinPlate/Coins";
  if (c.bought) {
    // Checked straight after the click, while the plate is still counting. With 12345 coins it
    // must not read 2345 yet, though the store already does.
    EXPECT_NE(Text(plate), std::to_string(c.coins - price)) << "no count";
  }
  Seconds(1);
  // After a second the plate matches the store in both outcomes; for a refusal that is the
  // untouched balance.
  EXPECT_EQ(Text(plate), std::to_string(LevelManagerData::Coins()));
  if (!c.bought) return;
  // Open at once: the theme is chosen with the next click.
  Click("handler:OnThemeClick(" + std::to_string(c.theme) + ")");
  EXPECT_EQ(LevelSelectionData::selectedtheme, c.theme);
  EXPECT_EQ(PagesShown(), "001000");
}

INSTANTIATE_TEST_SUITE_P(Table, Buying,
                         testing::Values(BuyCase{1, 5000, true}, BuyCase{1, 4999, false},
                                         BuyCase{2, 10000, true}, BuyCase{2, 9999, false},
                                         BuyCase{2, 12345, true}),
                         [](const auto& test) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores, so a case is named like theme1_4999.
                           return "theme" + std::to_string(test.param.theme) + "_" +
                                  std::to_string(test.param.coins);
                         });

TEST_F(Selection, ChoosingAThemeTellsAnalyticsAndShowsItsLevels) {
  ThemeSelectionData::Setthemeunlocked(2);
  OpenThemes();
  // Drops the events recorded while the pages opened, so the single event expected below can only
  // come from the click.
  Game().RecordedAnalytics()->TakeEvents();
  Log::TakeCaptured();
  Click("handler:OnThemeClick(2)");
  auto events = Game().RecordedAnalytics()->TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ThemeSelected");
  EXPECT_EQ(events[0].params, (EventParams{{"themeno", 2}}));
  auto log = Log::TakeCaptured();
  EXPECT_NE(std::find(log.begin(), log.end(), "sending event:Sent"), log.end());
  EXPECT_TRUE(Shown("MenuUI/LevelSelection/Theme2"));
  EXPECT_FALSE(Shown("MenuUI/LevelSelection/Theme0"));
  EXPECT_EQ(Find("MenuUI/LevelSelection/Theme2/Board/Levels")->ChildCount(), 15);
  EXPECT_EQ(Find("MenuUI/LevelSelection/Theme0/Board/Levels")->ChildCount(), 20);
}

TEST_F(Selection, LevelIconsShowTheStoredStarsAndLocks) {
  LevelSelectionData::SetStarsVal(0, 0, 2);
  LevelSelectionData::SetStarsVal(0, 1, 3);
  LevelSelectionData::SetStarsVal(0, 2, 1);
  // The value is the highest open level, counted from zero: index 3, shown as 4, is open and index
  // 4 is locked.
  LevelSelectionData::SetUnlockLvlinTheme(0, 3);
  OpenThemes();
  Click("handler:OnThemeClick(0)");
  EXPECT_EQ(Icon(0, 0), "1 **.");
  EXPECT_EQ(Icon(0, 1), "2 ***");
  EXPECT_EQ(Icon(0, 2), "3 *..");
  EXPECT_EQ(Icon(0, 3), "4 ...");  // open, never completed
  EXPECT_EQ(Icon(0, 4), "5 ... L");
  EXPECT_EQ(Icon(0, 19), "20 ... L");
  // The handler takes the zero-based index, so 4 is the icon that reads "5 ... L".
  EXPECT_NE(TryClick("handler:OnGameIconClick(4)"), "") << "a locked level took the click";
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "Menu");
}

TEST_F(Selection, AfterTheLastLevelEveryIconIsOpen) {
  // Theme 1 has levels 0 to 14, so 15 is one past the end and leaves none of them locked.
  LevelSelectionData::SetUnlockLvlinTheme(1, 15);
  ThemeSelectionData::Setthemeunlocked(1);
  OpenThemes();
  Click("handler:OnThemeClick(1)");
  // An open icon without stars ends in '.', a locked one in 'L', so the last character is enough.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Icon(1, i).back(), '.') << i;
}

TEST_F(Selection, ChoosingALevelStoresItAndLoadsGamePlay) {
  ThemeSelectionData::Setthemeunlocked(1);
  LevelSelectionData::SetUnlockLvlinTheme(1, 4);
  OpenThemes();
  Click("handler:OnThemeClick(1)");
  EXPECT_FALSE(Shown("MenuUI/LevelSelection/Loading"));
  Click("handler:OnGameIconClick(4)");
  // The click's frame ended with the load: the level is being built.
  EXPECT_EQ(Game().Runtime().ActiveSceneName(), "GamePlay");
  EXPECT_EQ(LevelManagerData::currenttheme, 1);
  EXPECT_EQ(LevelManagerData::currentlevelid, 4);
  Frames(1);
  // The level's manager is looked for only after one more frame, since the load has just ended the
  // click's frame.
  ASSERT_NE(LevelManagerData::instance.Get(), nullptr);
  // The label counts from one: stored level 4 is shown as 5.
  EXPECT_EQ(Find("GameUI/InGameStrip/LevelBadge/LevelNo")->GetComponent<engine::Text>()->GetText(),
            "Level-5");
}

}  // namespace
