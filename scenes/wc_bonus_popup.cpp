/*
 * Builds the welcome gift popup as an object tree and hands its claim button, coins and sound to a
 * WcBonus component, which takes over when the button is pressed. Creation order matters, as later
 * siblings draw over earlier ones: dim, panel, then the panel's contents with the coins last. The
 * picture list serves the menu's warm-up, so a picture added to the builder belongs there too.
 */
#include "scenes/wc_bonus_popup.h"

#include <cmath>
#include <string>

#include "content/fonts/fonts.h"
#include "content/sounds/sounds.h"
#include "content/sprites/sprites.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/my_tweener.h"
#include "menus/wc_bonus.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;
using sprites::Hue;

namespace sounds = content::sounds;
namespace fonts = content::fonts;

namespace scenes {

namespace {

// Above the menu's own canvas and its pages.
constexpr int kPopupSortOrder = 20;
// The coins that burst out of the claim button, on an arc over the panel.
constexpr int kCoinCount = 9;
constexpr Vec2 kArcCentre{0, 10};
constexpr float kArcRadius = 320;

}  // namespace

// Returns callables, not sprites, so nothing is painted until the caller runs an entry and it can
// stop between two.
std::vector<std::function<SpritePtr()>> WcBonusPopupPictures() {
  return {[] { return sprites::Panel(sprites::PanelStyle::Cream); },
          [] { return sprites::Button(Hue::Yellow); },
          [] { return sprites::Button(Hue::Green); },
          [] { return sprites::Button(Hue::Green, true); },
          [] { return sprites::Coin(); },
          [] { return sprites::Star(true); }};
}

Object* BuildWcBonusPopup(Object* parent) {
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  Object* root = nullptr;
  // Under a parent the popup stretches over it and relies on the canvas above; only a popup
  // standing alone gets its own canvas and the sort order.
  if (parent) {
    root = Node("WcBonus", parent, UIRect::Stretch());
  } else {
    root = RT().CreateObject("WcBonus");
    root->AddComponent<Canvas>(kPopupSortOrder);
    root->AddComponent<UIRect>(UIRect::Stretch());
  }
  auto* bonus = root->AddComponent<WcBonus>();
  root->AddComponent<AudioSource>();
  bonus->coinemit = sounds::Coin();

  // The dim takes every press: nothing but the claim closes the popup.
  Dim(root, "Dim", 0.6f);
  Object* panel = TitledPanel(root, "Panel", "Welcome!", Hue::Yellow,
                              {.position = {0, -10}, .size = {600, 440}});
  Label(panel, "Message", "A gift to start you off", 32, kInk,
        {.position = {0, 100}, .size = {520, 50}});
  Picture(panel, "Coin", sprites::Coin(), {.position = {-90, 10}, .size = {130, 130}});
  Label(panel, "Amount", std::to_string(WcBonus::kBonus), 76, kGold,
        {.position = {70, 10}, .size = {220, 110}}, true);

  Button* claim = WordButton(panel, "ClaimButton", Hue::Green, "Claim", 44,
                             {.position = {0, -130}, .size = {300, 96}});
  claim->Bind("OnClaimClick", "", [bonus] { bonus->OnClaimClick(); });
  bonus->claim = claim;

  // After the button, so they fly over it.
  for (int i = 0; i < kCoinCount; ++i) {
    // Runs from 0 to 1 across the coins; the divisor is the count less one, so there must be at
    // least two.
    float t = static_cast<float>(i) / static_cast<float>(kCoinCount - 1);
    float a = (168.0f - 156.0f * t) * kDeg2Rad;
    // The arc goes left to right and is flattened to 0.7 of its height: coin 0 at 168 degrees
    // lands near (-313, 57), coin 4 at 90 degrees on (0, 234), coin 8 at 12 degrees near (313,
    // 57).
    Vec2 at = kArcCentre + Vec2{std::cos(a) * kArcRadius, std::sin(a) * kArcRadius * 0.7f};
    Image* coin = Picture(panel, "FlyingCoin" + std::to_string(i + 1), sprites::Coin(),
                          {.position = at, .size = {64, 64}});
    coin->GetObject()->SetActive(false);
    bonus->coins.push_back(coin);
  }

  // Pops in with a little overshoot, as the game's panels do.
  auto* entrance = root->AddComponent<MyTweener>();
  // Only the panel scales, so the dim covers its full area from the start; the coins, being the
  // panel's children, scale with it.
  entrance->animate.push_back({.tweentype = TweenType::ScaleFrom,
                               .runtime = 0.45f,
                               .easemethod = Ease::OutBack,
                               .targetvalue = {0.4f, 0.4f, 1},
                               .CurrentObject = panel});
  return root;
}

}  // namespace scenes
