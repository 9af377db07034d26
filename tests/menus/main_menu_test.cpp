// The main menu: its entrance animation and pulse each time it shows, and
// the sound toggle that lasts as long as the process.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "menu_fixture.h"
#include "menus/menu.h"

using namespace engine;

namespace {

class MainMenu : public MenuFixture {
 protected:
  Menu& Page() { return *Find("MenuUI/Menu")->GetComponent<Menu>(); }
  Vec3 Scale(int anim) { return Page().anims[anim].GetObject()->GetTransform().LocalScale(); }
};

TEST_F(MainMenu, PopsInPieceByPieceAndThenPulsesThePlayButton) {
  OpenMenu();
  // One frame in: the play button grows from nothing, the title flies out
  // of it, and the rest wait flat for their turn.
  EXPECT_LT(Scale(1).x, 0.3f);
  EXPECT_LT(Scale(0).x, 0.3f);
  Vec3 title = Page().anims[0].GetObject()->GetTransform().Position();
  Vec3 play = Page().anims[1].GetObject()->GetTransform().Position();
  EXPECT_LT(title.y - play.y, 200) << "the title starts at the play button";
  EXPECT_EQ(Scale(2).x, 0);
  EXPECT_EQ(Scale(3).y, 0);
  EXPECT_EQ(Scale(4).x, 0);
  EXPECT_EQ(Scale(4).y, 1) << "the ribbon unfolds sideways only";
  EXPECT_EQ(Scale(5).x, 0);
  Seconds(1.2f);
  EXPECT_GT(Scale(2).x, 0) << "the wheel button is due at 1.1 s";
  EXPECT_EQ(Scale(3).x, 0) << "the shop button waits for 1.3 s";
  Seconds(1.0f);  // 2.2 s: the pulse has begun
  EXPECT_NEAR(Scale(0).x, 1, 1e-3f);
  float low = 1;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    low = std::min(low, Scale(1).x);
  }
  EXPECT_NEAR(low, 0.75f, 0.02f);
  EXPECT_EQ(Scale(5).x, 1) << "the corner bar, last in, has settled";
  EXPECT_NEAR(Scale(1).y, Scale(1).x, 1e-5f);
}

TEST_F(MainMenu, ShowingItAgainStartsTheWholeAnimationOver) {
  OpenMenu();
  Seconds(3);
  Click("handler:OnStoreClick");
  Click("MenuUI/Shop/BackButton");
  EXPECT_EQ(Scale(2).x, 0);
  EXPECT_LT(Scale(1).x, 0.3f);
  Seconds(2.5f);
  EXPECT_GT(Tween::RunningCount(Page().anims[1].GetObject()), 0u) << "no pulse after the replay";
}

// Left halfway through an entrance, a page comes back to its rest pose:
// the logo over the tagline, the theme cards at full size, the exit
// dialog's panel whole, however quickly the player moved on.
TEST_F(MainMenu, APageLeftMidEntranceEntersFromItsRestNextTime) {
  OpenMenu();
  Seconds(3);
  Object* logo = Page().anims[0].GetObject();
  const Vec3 logoRest = logo->GetTransform().Position();
  Click("handler:OnPlayClick");
  Seconds(3);
  Object* card = Find("MenuUI/ThemeSelection/Theme1");
  const Vec3 cardRest = card->GetTransform().LocalScale();
  Click("MenuUI/ThemeSelection/BackButton");
  // Play again 0.3 s into the menu's entrance, and back 0.1 s into the
  // theme page's, twice over.
  for (int i = 0; i < 2; ++i) {
    Seconds(0.3f);
    Manager().OpenPage(1);
    Seconds(0.1f);
    Manager().OpenPage(0);
  }
  Seconds(3);
  EXPECT_LT(Distance(logo->GetTransform().Position(), logoRest), 0.01f) << "the logo is off";
  Manager().OpenPage(1);
  Seconds(3);
  EXPECT_EQ(card->GetTransform().LocalScale(), cardRest) << "a card is short of full size";
  // Three quick back keys over the page: the dialog opens, closes, opens.
  Object* panel = Find("MenuUI/Exit/Panel");
  for (int i = 0; i < 3; ++i) {
    Manager().ExitPage(!Manager().ExitStatus());
    Frames(3);
  }
  Seconds(1);
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(1, 1, 1)) << "the exit dialog is short";
}

TEST_F(MainMenu, TheSoundToggleMutesEverythingUntilTheProcessEnds) {
  OpenMenu();
  // The menus have music of their own, which the toggle mutes with the rest.
  auto* music = Find("MenuMusic")->GetComponent<AudioSource>();
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->clip->Name(), "MenuLoop");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->IsPlaying());
  Seconds(2.5f);
  Image* icon = Page().audiorend.Get();
  EXPECT_EQ(icon->sprite, Page().audio_on);
  Click("handler:OnAudioClick");
  EXPECT_FALSE(Menu::audon);
  EXPECT_EQ(AudioListener::Volume(), 0);
  EXPECT_EQ(icon->sprite, Page().audio_off);
  EXPECT_FALSE(Manager().audsrc->IsPlaying()) << "the sound button plays no click";

  // A level and back: still muted, and the button says so.
  MenuManager::currentid = 0;
  Game().Runtime().LoadSceneNow("GamePlay");
  Frames(2);
  EXPECT_EQ(AudioListener::Volume(), 0);
  OpenMenu();
  EXPECT_EQ(Page().audiorend->sprite, Page().audio_off);
  EXPECT_EQ(AudioListener::Volume(), 0);
  Seconds(2.5f);
  EXPECT_TRUE(Find("MenuMusic")->GetComponent<AudioSource>()->IsPlaying())
      << "muted, not stopped: it plays on when the sound comes back";
  Click("handler:OnAudioClick");
  EXPECT_TRUE(Menu::audon);
  EXPECT_EQ(AudioListener::Volume(), 1);
  EXPECT_EQ(Page().audiorend->sprite, Page().audio_on);
}

TEST_F(MainMenu, ComingBackOntoThemeSelectionRunsNoAnimation) {
  MenuManager::currentid = 1;
  OpenMenu();
  Menu& page = Page();
  EXPECT_FALSE(page.IsActiveAndEnabled());
  EXPECT_EQ(Scale(2).x, 1) << "the main menu's animation ran while it was hidden";
}

}  // namespace
