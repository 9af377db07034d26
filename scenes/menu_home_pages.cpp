// The main menu, the shop and the exit dialog.
#include "content/sprites/sprites.h"
#include "engine/platform/services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/exit.h"
#include "menus/menu.h"
#include "menus/my_tweener.h"
#include "menus/shop.h"
#include "scenes/menu_pages.h"
#include "scenes/wc_bonus_popup.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;

namespace scenes::menu_pages {

namespace {

// A big round button with a caption on a small plate beneath it.
Button* CaptionedButton(Object* parent, const std::string& name, sprites::Hue hue,
                        sprites::Icon icon, const std::string& caption, Vec2 at, float size) {
  // Builds the round button first and hangs the plate on it, so the caption moves and scales with
  // the button, and the icon is already in place when the plate is added.
  Button* b = IconButton(parent, name, hue, sprites::IconSprite(icon),
                         {.position = at, .size = {size, size}});
  // Anchored to the button's bottom edge with its centre 14 below it, the 46 high plate covers the
  // lowest 9 of the button and reaches 37 beneath it. For a button of 140 it is 200 wide.
  Object* plate = Node("Caption", b->GetObject(),
                       {.anchorMin = {0.5f, 0},
                        .anchorMax = {0.5f, 0},
                        .position = {0, -14},
                        .size = {size + 60, 46}});
  // Not a raycast target, so the part of the plate lying over the button does not catch the
  // pointer.
  plate->AddComponent<Image>(sprites::Button(sprites::Hue::Purple))->raycastTarget = false;
  Label(plate, "Text", caption, 24, kWhite, UIRect::Stretch(0, 8, 0, 0), true);
  return b;
}

}  // namespace

// Builds the menu page and hands its moving parts to the Menu component on it. The numbers in the
// comments below are indices into anims, not the order of building: the ribbon is built second but
// is number 4.
Object* MainMenu(Object* canvas) {
  Object* page = Node("Menu", canvas, UIRect::Stretch());
  auto* menu = page->AddComponent<Menu>();
  // The builder function itself is handed over, not called: no popup is made along with the page.
  menu->wcbonusref = BuildWcBonusPopup;

  // 0: the emblem and the game's name, flying out of the play button.
  Object* logo = Node("Logo", page, {.position = {0, 250}, .size = {160, 160}});
  Image* logoImage = logo->AddComponent<Image>(sprites::Emblem());
  // A child of the emblem, so name and emblem fly out as one. Its place on the page is 250 - 118 =
  // 132 above the middle.
  Text* title =
      Label(logo, "Title", "Skarnel", 92, kGold, {.position = {0, -118}, .size = {700, 110}}, true);
  title->outline.color = {0.36f, 0.16f, 0.05f, 1};
  title->outline.width = 6;

  // 4: the ribbon beneath the name unfolds sideways.
  Object* ribbon = Node("Tagline", page, {.position = {0, 32}, .size = {440, 60}});
  Image* ribbonImage = ribbon->AddComponent<Image>(sprites::Button(sprites::Hue::Red));
  Label(ribbon, "Text", "Aim. Shoot. Smash!", 28, kWhite, UIRect::Stretch(0, 10, 0, 0), true);

  // 1: the play button, which grows first and then keeps pulsing.
  Button* play =
      IconButton(page, "PlayButton", sprites::Hue::Green, sprites::IconSprite(sprites::Icon::Next),
                 {.position = {0, -150}, .size = {200, 200}});
  // The handler holds a bare pointer to the Menu component, which sits on the page the button
  // belongs to. The other buttons of these pages are bound to their page's component in the same
  // way.
  play->Bind("OnPlayClick", "", [menu] { menu->OnPlayClick(); });

  // 2 and 3: the lucky wheel and the shop on either side.
  Button* wheel = CaptionedButton(page, "FreeCashButton", sprites::Hue::Yellow,
                                  sprites::Icon::Wheel, "Lucky Wheel", {-330, -130}, 140);
  wheel->Bind("OnFreeCashClick", "", [menu] { menu->OnFreeCashClick(); });
  Button* shop = CaptionedButton(page, "ShopButton", sprites::Hue::Blue, sprites::Icon::Shop,
                                 "Shop", {330, -130}, 140);
  shop->Bind("OnStoreClick", "", [menu] { menu->OnStoreClick(); });

  // 5: the corner bar with the sound toggle and share, unfolding last.
  Object* bar = Node("SettingsBar", page,
                     {.anchorMin = {0, 0},
                      .anchorMax = {0, 0},
                      .pivot = {0, 0},
                      .position = {20, 18},
                      .size = {224, 108}});
  // The bar is 224 wide and its buttons are placed from its middle: 84 wide at -54 and 54, they
  // leave 24 between them and 16 at either end.
  Image* barImage = bar->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Strip));
  Button* sound = IconButton(bar, "AudioButton", sprites::Hue::Orange,
                             sprites::IconSprite(sprites::Icon::SoundOn),
                             {.position = {-54, 2}, .size = {84, 84}});
  sound->Bind("OnAudioClick", "", [menu] { menu->OnAudioClick(); });
  Button* share =
      IconButton(bar, "ShareButton", sprites::Hue::Blue, sprites::IconSprite(sprites::Icon::Share),
                 {.position = {54, 2}, .size = {84, 84}});
  share->Bind("OnShareClick", "", [menu] { menu->OnShareClick(); });

  CoinPlate(page);
  // The menu gets both icons and the image that shows one of them, so it can switch the picture
  // without building the button again. The button is built with SoundOn, and no sound setting is
  // read here.
  menu->audio_on = sprites::IconSprite(sprites::Icon::SoundOn);
  menu->audio_off = sprites::IconSprite(sprites::Icon::SoundOff);
  // Relies on the icon being the first child of what IconButton returns. A child placed before it
  // would make the menu change the wrong image, or find no image at all.
  menu->audiorend = sound->GetObject()->GetChild(0)->GetComponent<Image>();
  // The menu animates by position in this list, so the order must stay in step with the numbers
  // above: emblem 0, play 1, wheel 2, shop 3, ribbon 4, bar 5.
  menu->anims = {logoImage,
                 play->GetObject()->GetComponent<Image>(),
                 wheel->GetObject()->GetComponent<Image>(),
                 shop->GetObject()->GetComponent<Image>(),
                 ribbonImage,
                 barImage};
  return page;
}

// Builds the shop page: a titled panel with one card per entry of the offers table, then the coin
// plate and the back button directly on the page.
Object* ShopPage(Object* canvas) {
  Object* page = Node("Shop", canvas, UIRect::Stretch());
  auto* shop = page->AddComponent<Shop>();
  Object* panel = TitledPanel(page, "Panel", "Shop", sprites::Hue::Blue,
                              {.position = {0, -30}, .size = {760, 440}});
  // The panel alone is passed as the part that pops in; the coin plate and back button are not
  // inside it.
  PopIn(Entrance(page), panel);

  // The coins of the game come from the lucky wheel: the shop's offers lead
  // there.
  struct Offer {
    const char* name;
    const char* heading;
    const char* line;
    sprites::Icon icon;
    sprites::Hue hue;
    const char* button;
    float y;
  };
  // The last number is the card's height on the panel. Cards are 140 high and 160 apart, which
  // leaves a gap of 20; a third at the same step would be centred at -275, below the panel's
  // bottom edge at -220.
  const Offer offers[] = {
      {"WheelOffer", "Lucky Wheel", "Spin to win up to 1000 coins", sprites::Icon::Wheel,
       sprites::Hue::Yellow, "Spin", 45},
      {"VideoOffer", "Free Spins", "Watch a video for 2 spins", sprites::Icon::Video,
       sprites::Hue::Red, "Get", -115},
  };
  for (const Offer& offer : offers) {
    Object* card = Node(offer.name, panel, {.position = {0, offer.y}, .size = {660, 140}});
    card->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Sky));
    Object* badge = Node("Badge", card, {.position = {-240, 4}, .size = {100, 100}});
    badge->AddComponent<Image>(sprites::Badge(offer.hue))->raycastTarget = false;
    Picture(badge, "Icon", sprites::IconSprite(offer.icon), {.position = {0, 2}, .size = {64, 64}});
    // The text box runs from -180 to 140, between the badge, which ends at -190, and the button,
    // which starts at 155. A longer text has little room on either side.
    Text* heading = Label(card, "Heading", offer.heading, 34, kWhite,
                          {.position = {-20, 24}, .size = {320, 50}}, true);
    heading->alignment = TextAnchor::MiddleLeft;
    Text* line =
        Label(card, "Line", offer.line, 22, kWhite, {.position = {-20, -22}, .size = {320, 40}});
    line->alignment = TextAnchor::MiddleLeft;
    line->shadow.enabled = true;
    Button* go = WordButton(card, "Button", sprites::Hue::Green, offer.button, 32,
                            {.position = {230, 0}, .size = {150, 84}});
    // Both offers call the same method without an argument, so the shop is not told which card was
    // pressed.
    go->Bind("OnFreeCashClick", "", [shop] { shop->OnFreeCashClick(); });
  }
  CoinPlate(page);
  Button* back = BackButton(page);
  back->Bind("OnBackClick", "", [shop] { shop->OnBackClick(); });
  return page;
}

// The dimmed backdrop is itself the page: it carries the Exit component and is the parent of the
// panel, so showing or hiding it takes the whole dialog along.
Object* ExitDialog(Object* canvas) {
  Object* page = Dim(canvas, "Exit", 0.6f);
  auto* exit = page->AddComponent<Exit>();
  Object* panel = TitledPanel(page, "Panel", "Leaving?", sprites::Hue::Red,
                              {.position = {0, -10}, .size = {620, 440}});
  PopIn(Entrance(page), panel);
  // A browser tab cannot close itself: there the dialog offers the other
  // games and the way back, and no quit.
  const bool canQuit = !Services::os || Services::os->CanQuit();
  if (canQuit) {
    Label(panel, "Question", "Do you really want to quit?", 32, kInk,
          {.position = {0, 110}, .size = {540, 60}});
    Button* quit = WordButton(panel, "QuitButton", sprites::Hue::Red, "Quit", 36,
                              {.position = {-130, 20}, .size = {210, 92}});
    // The string repeats the argument the handler passes, so the two must be changed together; the
    // same holds for the stay button.
    quit->Bind("OnButtonClick", "true", [exit] { exit->OnButtonClick(true); });
  }
  // With a quit button at -130 this one stands at 130, leaving 50 between them; alone, it moves to
  // the middle.
  Button* stay = WordButton(panel, "StayButton", sprites::Hue::Green, "Stay", 36,
                            {.position = {canQuit ? 130.0f : 0.0f, 20}, .size = {210, 92}});
  stay->Bind("OnButtonClick", "false", [exit] { exit->OnButtonClick(false); });

  Label(panel, "MoreGames", "More games", 26, kInk, {.position = {0, -62}, .size = {300, 40}});
  // The row of games keeps its place whether or not the question and quit button were built above
  // it.
  SiblingGameButton(panel, "PlovaneButton", sprites::SiblingGame::Plovane,
                    {.position = {-70, -118}, .size = {88, 88}})
      ->Bind("OnPlovaneClick", "", [exit] { exit->OnPlovaneClick(); });
  SiblingGameButton(panel, "DrussetButton", sprites::SiblingGame::Drusset,
                    {.position = {70, -118}, .size = {88, 88}})
      ->Bind("OnDrussetClick", "", [exit] { exit->OnDrussetClick(); });
  return page;
}

}  // namespace scenes::menu_pages
