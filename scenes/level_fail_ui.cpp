// The level-fail screen: the coin balance in the top right corner, and two
// panels that are never shown together. The offer: three balls and a
// button to watch a video for them, with a quieter "No, thanks" below. The
// failed panel: its ribbon slides in from the left and its card from the
// right (anims 0 and 1), then retry, home and more games pop in (2 to 4).
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "gameplay/level_fail.h"
#include "scenes/end_screens.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;

namespace scenes {

namespace {

// The balance: a dark pill with the coin overlapping its left end.
Text* Balance(Object* canvas) {
  // Anchor and pivot are both the top right corner, so the position is the gap to the canvas's
  // edges, 36 across and 34 down, whatever the canvas's width.
  Object* pill = Node("Balance", canvas,
                      {.anchorMin = {1, 1},
                       .anchorMax = {1, 1},
                       .pivot = {1, 1},
                       .position = {-36, -34},
                       .size = {250, 70}});
  pill->AddComponent<Image>(sprites::Row(), Color{0.16f, 0.18f, 0.32f, 0.92f})->raycastTarget =
      false;
  // Centred 4 right of the pill's left end and 84 wide, the coin covers -38 to 46 along the pill
  // and stands taller than its 70.
  Picture(pill, "Coin", sprites::Coin(),
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {4, 2}, .size = {84, 84}});
  // The anchors span the pill, so the width is the pill's plus the negative size: 250 - 64 = 186.
  // Shifted by 20, the text runs from 52 to 238, clear of the coin's end at 46.
  Text* coins = Label(
      pill, "totcoins", "", 40, kWhite,
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {20, 0}, .size = {-64, 0}}, true);
  // Right-aligned, so a longer balance grows to the left, towards the coin, and its last digit
  // stays in place.
  coins->alignment = TextAnchor::MiddleRight;
  return coins;
}

// Builds the offer in a group that fills the canvas, so switching the group off hides the ribbon,
// panel and both buttons at once. The group is left active, unlike the one from Failed; what keeps
// it unseen at first is the canvas being switched off.
Object* Offer(Object* canvas, LevelFail* screen) {
  Object* offer = Node("GetBalls", canvas, UIRect::Stretch());
  Object* panel = Node("Panel", offer, {.position = {0, -4}, .size = {600, 420}});
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  // The panel's top edge is at -4 + 210 = 206, so the ribbon is centred on it. Move or resize the
  // panel and this height must follow.
  Ribbon(offer, "Ribbon", sprites::Hue::Red, "Out of Balls!", {0, 206}, {560, 112});

  // Three balls on a glow, with the "+3" badge.
  Picture(panel, "Glow", sprites::Sunburst(), {.position = {0, 74}, .size = {300, 250}})->color = {
      1, 1, 1, 0.8f};
  // The raised middle ball comes last so that it is drawn over the other two: at 96 wide it
  // overlaps each of them by 26.
  const Vec2 kBallAt[] = {{-70, 62}, {70, 62}, {0, 86}};
  for (int i = 0; i < 3; ++i)
    Picture(panel, "Ball" + std::to_string(i + 1), sprites::Ball(),
            {.position = kBallAt[i], .size = {96, 96}});
  Object* badge = Node("Badge", panel, {.position = {118, 118}, .size = {86, 86}});
  badge->AddComponent<Image>(sprites::Badge(sprites::Hue::Green))->raycastTarget = false;
  Label(badge, "Plus", "+3", 36, kWhite, {.position = {0, 4}, .size = {86, 60}}, true);

  Text* message = Label(panel, "Message", "Watch a video and get\n3 more balls!", 31, kInk,
                        {.position = {0, -40}, .size = {540, 90}});
  message->lineSpacing = 1.1f;
  Button* watch = WordButton(panel, "WatchButton", sprites::Hue::Green, "+3 Balls", 42,
                             {.position = {0, -138}, .size = {330, 108}},
                             sprites::IconSprite(sprites::Icon::Video));
  // The handlers keep a bare pointer to the screen, so the LevelFail component must live as long
  // as the buttons can be clicked.
  watch->Bind("OnWatchVideoBallsClick", "", [screen] { screen->OnWatchVideoBallsClick(); });
  // A child of the group, not of the panel: its top edge at -237 lies 23 below the panel's bottom
  // edge at -214.
  Button* decline = WordButton(offer, "NoThanksButton", sprites::Hue::Grey, "No, thanks", 30,
                               {.position = {0, -276}, .size = {250, 78}});
  decline->Bind("OnNoBallsClick", "", [screen] { screen->OnNoBallsClick(); });
  return offer;
}

// Builds the failed panel and writes its moving parts into the caller's array, which is the
// screen's own anims.
Object* Failed(Object* canvas, LevelFail* screen, std::array<ObjectRef, 5>& anims) {
  Object* fail = Node("Fail", canvas, UIRect::Stretch());
  Object* card = Node("Card", fail, {.position = {0, 0}, .size = {580, 360}});
  card->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  // The ribbon hangs from the group beside the card, not inside it, because the two slide in from
  // opposite sides; as the card's child it would be carried along with the card.
  Object* ribbon = Ribbon(fail, "Ribbon", sprites::Hue::Red, "Level Failed", {0, 178}, {560, 112});

  // No stars this time: three empty sockets, the middle one higher.
  const Vec2 kSocketAt[] = {{-120, 46}, {0, 66}, {120, 46}};
  for (int i = 0; i < 3; ++i) {
    // The middle socket is also the larger one, 128 against 104.
    float size = i == 1 ? 128.0f : 104.0f;
    Picture(card, "Socket" + std::to_string(i + 1), sprites::Star(false),
            {.position = kSocketAt[i], .size = {size, size}});
  }
  Text* message = Label(card, "Message", "Some pieces are still standing.\nGive it another go!", 30,
                        kInk, {.position = {0, -90}, .size = {540, 100}});
  message->lineSpacing = 1.15f;

  Button* retry = WordButton(fail, "RetryButton", sprites::Hue::Green, "Retry", 44,
                             {.position = {0, -262}, .size = {240, 108}},
                             sprites::IconSprite(sprites::Icon::Retry));
  Button* home =
      IconButton(fail, "HomeButton", sprites::Hue::Orange, sprites::IconSprite(sprites::Icon::Home),
                 {.position = {-200, -262}, .size = {104, 104}});
  // The first sibling game's store page: its own icon and name.
  Button* more = SiblingGameButton(fail, "MoreGamesButton", sprites::SiblingGame::Plovane,
                                   {.position = {200, -256}, .size = {96, 96}});
  retry->Bind("OnRetryClick", "", [screen] { screen->OnRetryClick(); });
  home->Bind("OnHomeClick", "", [screen] { screen->OnHomeClick(); });
  more->Bind("OnMGClick", "", [screen] { screen->OnMGClick(); });
  // The order is what the screen's animation goes by, so a new or moved entry changes which part
  // slides and which pops.
  anims = {ribbon, card, retry->GetObject(), home->GetObject(), more->GetObject()};
  // Off from the start, so that opening the canvas does not show this panel together with the
  // offer.
  fail->SetActive(false);
  return fail;
}

}  // namespace

// Builds the screen as two separate objects: a root under parent that carries the LevelFail
// component, and a canvas that holds what is drawn. The component is made first because the
// buttons' handlers need its pointer.
Object* BuildLevelFailScreen(Object* parent) {
  Runtime& rt = RT();
  Object* root = rt.CreateObject("LevelFail", parent);
  auto* screen = root->AddComponent<LevelFail>();

  // Created without a parent, so it does not follow the root's active state. The screen reaches it
  // through refcam, and both are switched off below, so each has to be switched on for itself.
  Object* canvas = rt.CreateObject("LevelFailUI");
  canvas->AddComponent<Canvas>(10);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  // Added before the balance and the panels so that it lies behind them.
  Dim(canvas, "Backdrop", 0.6f);

  screen->refcam = canvas;
  screen->totcoins = Balance(canvas);
  screen->GetBalls = Offer(canvas, screen);
  screen->Fail = Failed(canvas, screen, screen->anims);

  canvas->SetActive(false);
  root->SetActive(false);
  return root;
}

// Asks for the sprites of the end screens ahead of time and returns the 31 pointers: 14 single
// ones, 8 round buttons, 4 word buttons and 5 icons. A sprite newly used on one of those screens
// has to be added here too, or it is left out of the warm-up.
std::vector<SpritePtr> WarmEndScreens() {
  using sprites::Hue;
  std::vector<SpritePtr> drawn = {
      sprites::Sparkle(),
      sprites::Sunburst(),
      sprites::Ribbon(Hue::Green),
      sprites::Ribbon(Hue::Red),
      sprites::Ribbon(Hue::Yellow),
      sprites::Ball(),
      sprites::Row(),
      sprites::GameIcon(sprites::SiblingGame::Plovane),
      sprites::Star(true),
      sprites::Star(false),
      sprites::Coin(),
      sprites::Badge(Hue::Green),
      sprites::Panel(sprites::PanelStyle::Cream),
      sprites::Panel(sprites::PanelStyle::Sky),
  };
  // Each hue is asked for twice, without and with the second argument, since the two are separate
  // sprites; the same goes for the word buttons below.
  for (Hue h : {Hue::Orange, Hue::Blue, Hue::Purple, Hue::Yellow}) {
    drawn.push_back(sprites::RoundButton(h));
    drawn.push_back(sprites::RoundButton(h, true));
  }
  for (Hue h : {Hue::Green, Hue::Grey}) {
    drawn.push_back(sprites::Button(h));
    drawn.push_back(sprites::Button(h, true));
  }
  for (sprites::Icon i : {sprites::Icon::Home, sprites::Icon::Retry, sprites::Icon::Next,
                          sprites::Icon::Share, sprites::Icon::Video})
    drawn.push_back(sprites::IconSprite(i));
  return drawn;
}

}  // namespace scenes
