#include "scenes/menu_scene.h"

#include <functional>
#include <vector>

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
#include "menus/menu_music.h"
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
  Object* musicObject = RT().CreateObject("MenuMusic");
  auto* music = musicObject->AddComponent<MenuMusic>();
  music->source = musicObject->AddComponent<AudioSource>();
  music->music = sounds::MenuLoop();
  // The pages' entrance tweens start from where their pieces are laid out.
  UIRect::PlaceAll(canvas);
}

void WarmMenu(const engine::StopToken& stop) {
  // A picture takes a few milliseconds and the whole menu about a tenth of a
  // second: a run that quits while they are painted ahead (a player closing
  // the window on the start-up screen) waits for one picture, not all.
  std::vector<std::function<SpritePtr()>> pictures = {[] { return sprites::SplashBackdrop(); },
                                                      [] { return sprites::Emblem(); }};
  for (int t = 0; t < kThemeCount; ++t)
    pictures.emplace_back([t] { return sprites::ThemePicture(t); });
  for (sprites::SiblingGame g : {sprites::SiblingGame::Plovane, sprites::SiblingGame::Drusset})
    pictures.emplace_back([g] { return sprites::GameIcon(g); });
  using sprites::Hue;
  for (Hue h : {Hue::Green, Hue::Blue, Hue::Orange, Hue::Red, Hue::Purple, Hue::Yellow}) {
    pictures.emplace_back([h] { return sprites::Button(h); });
    pictures.emplace_back([h] { return sprites::Button(h, true); });
    pictures.emplace_back([h] { return sprites::RoundButton(h); });
    pictures.emplace_back([h] { return sprites::RoundButton(h, true); });
  }
  for (sprites::PanelStyle p : {sprites::PanelStyle::Cream, sprites::PanelStyle::Sky,
                                sprites::PanelStyle::Night, sprites::PanelStyle::Strip})
    pictures.emplace_back([p] { return sprites::Panel(p); });
  for (sprites::Icon i :
       {sprites::Icon::Next, sprites::Icon::SoundOn, sprites::Icon::SoundOff, sprites::Icon::Share,
        sprites::Icon::Shop, sprites::Icon::Wheel, sprites::Icon::Back, sprites::Icon::Video})
    pictures.emplace_back([i] { return sprites::IconSprite(i); });
  pictures.insert(
      pictures.end(),
      {[] { return sprites::Star(true); }, [] { return sprites::Star(false); },
       [] { return sprites::Coin(); }, [] { return sprites::LockBadge(); },
       [] { return sprites::BarTrack(); }, [] { return sprites::BarFill(Hue::Yellow); },
       [] { return sprites::Badge(Hue::Yellow); }, [] { return sprites::Badge(Hue::Red); }});
  for (auto* page : {&FreeCashPagePictures, &WcBonusPopupPictures})
    for (auto& picture : (*page)()) pictures.push_back(std::move(picture));

  fonts::ComfortaaBold();
  if (stop.stop_requested()) return;
  sounds::Click();
  for (const auto& picture : pictures) {
    if (stop.stop_requested()) return;
    picture();
  }
}

}  // namespace scenes
