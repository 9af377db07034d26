#include "scenes/menu_scene.h"

#include "content/fonts/fonts.h"
#include "content/sounds/sounds.h"
#include "content/sprites/sprites.h"
#include "data/themes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"
#include "scenes/free_cash_page.h"
#include "scenes/menu_pages.h"
#include "scenes/wc_bonus_popup.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using scenes::ui::Node;

namespace sounds = content::sounds;
namespace fonts = content::fonts;

namespace scenes {

void BuildMenuScene() {
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  Object* canvas = RT().CreateObject("MenuUI");
  canvas->AddComponent<Canvas>(0);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  auto* clicks = canvas->AddComponent<AudioSource>();
  // First among the scene's behaviours, so that it has hidden the pages and
  // opened the one to show before any page's own set-up runs.
  auto* manager = canvas->AddComponent<MenuManager>();

  // The start-up screen's noon sky and hills: the same game from its first
  // frame on.
  Node("Backdrop", canvas, UIRect::Stretch())->AddComponent<Image>(sprites::SplashBackdrop());

  Object* pages[menu_page::kCount] = {};
  pages[menu_page::kMain] = menu_pages::MainMenu(canvas);
  pages[menu_page::kThemeSelection] = menu_pages::ThemeSelectionPage(canvas);
  pages[menu_page::kLevelSelection] = menu_pages::LevelSelectionPage(canvas);
  pages[menu_page::kShop] = menu_pages::ShopPage(canvas);
  pages[menu_page::kFreeCash] = BuildFreeCashPage(Node("FreeCash", canvas, UIRect::Stretch()));
  pages[menu_page::kExit] = menu_pages::ExitDialog(canvas);
  for (Object* page : pages) {
    page->SetActive(false);
    manager->menupages.push_back(page);
  }
  manager->soundfx = {sounds::Click()};
  manager->audsrc = clicks;
  // The pages' entrance tweens start from where their pieces are laid out.
  UIRect::PlaceAll(canvas);
}

void WarmMenu() {
  fonts::ComfortaaBold();
  sounds::Click();
  sprites::SplashBackdrop();
  sprites::Emblem();
  for (int t = 0; t < kThemeCount; ++t) sprites::ThemePicture(t);
  for (sprites::SiblingGame g : {sprites::SiblingGame::Plovane, sprites::SiblingGame::Drusset})
    sprites::GameIcon(g);
  using sprites::Hue;
  for (Hue h : {Hue::Green, Hue::Blue, Hue::Orange, Hue::Red, Hue::Purple, Hue::Yellow}) {
    sprites::Button(h);
    sprites::Button(h, true);
    sprites::RoundButton(h);
    sprites::RoundButton(h, true);
  }
  for (sprites::PanelStyle p : {sprites::PanelStyle::Cream, sprites::PanelStyle::Sky,
                                sprites::PanelStyle::Night, sprites::PanelStyle::Strip})
    sprites::Panel(p);
  for (sprites::Icon i :
       {sprites::Icon::Next, sprites::Icon::SoundOn, sprites::Icon::SoundOff, sprites::Icon::Share,
        sprites::Icon::Shop, sprites::Icon::Wheel, sprites::Icon::Back, sprites::Icon::Video})
    sprites::IconSprite(i);
  sprites::Star(true);
  sprites::Star(false);
  sprites::Coin();
  sprites::LockBadge();
  sprites::BarTrack();
  sprites::BarFill(Hue::Yellow);
  sprites::Badge(Hue::Yellow);
  sprites::Badge(Hue::Red);
  WarmFreeCashPage();
  WarmWcBonusPopup();
}

}  // namespace scenes
