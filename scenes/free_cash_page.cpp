/*
 * Assembles the wheel page as a tree of interface objects and wires it to one FreeCash component
 * on the page. BuildFreeCashPage adds that component first; the board, panel and popup builders
 * then store in its fields the labels, buttons and objects it drives. Control comes back through
 * the buttons, whose callbacks hold a raw pointer to the component, so it has to live as long as
 * they do. Nothing here runs per frame: spinning and paying belong to FreeCash, counting to
 * CoinCounter.
 */
#include "scenes/free_cash_page.h"

#include <cmath>
#include <string>

#include "content/fonts/fonts.h"
#include "content/sounds/sounds.h"
#include "content/sprites/sprites.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/coin_counter.h"
#include "menus/free_cash.h"
#include "menus/my_tweener.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;
using sprites::Hue;
using sprites::Icon;

namespace sounds = content::sounds;
namespace fonts = content::fonts;

namespace scenes {

namespace {

// The board, in reference pixels: its size, where it stands on the page and
// how far out from the hub the prize labels sit. The bottle's mouth stops
// short of the labels' inner edge, so that the bottle at rest never hides
// the prize it points at.
constexpr float kBoard = 560;
// Centre of the board. With the side panel centred at x 330 and 440 wide, the board covers x -480
// to 80 and the panel 110 to 550, which leaves a gap of 30; moving or widening either one eats
// into it.
constexpr Vec2 kBoardAt{-200, -36};
constexpr float kLabelRadius = 192;
constexpr float kBottleLength = 210;

// What each sector's label says, counter-clockwise from three o'clock, as
// the wheel pays them.
constexpr const char* kPrizeTexts[] = {"10", "0", "10", "1000", "10", "500"};

Text* Outlined(Object* parent, const std::string& name, const std::string& text, float size,
               const UIRect::Layout& layout) {
  return Label(parent, name, text, size, kWhite, layout, true);
}

// Pops `target` in with a little overshoot each time `shown` is enabled.
void PopInOnShow(Object* shown, Object* target) {
  // The tweener sits on the object being enabled but scales another, so a popup's backdrop keeps
  // its size while its panel grows from 0.4 to full size in 0.45 s.
  auto* tweener = shown->AddComponent<MyTweener>();
  tweener->animate.push_back({.tweentype = TweenType::ScaleFrom,
                              .runtime = 0.45f,
                              .easemethod = Ease::OutBack,
                              .targetvalue = {0.4f, 0.4f, 1},
                              .CurrentObject = target});
}

Object* BuildBoard(Object* page, FreeCash* wheel) {
  Object* board = Node("Wheel", page, {.position = kBoardAt, .size = {kBoard, kBoard}});
  // This group holds the disc as child 0 and the labels as children 1 to 6 in sector order.
  // FreeCash gets the whole group as wtxts, so check how it reads the children before adding or
  // reordering one.
  Object* prizes = Node("Prizes", board, UIRect::Stretch());
  Picture(prizes, "Disc", sprites::WheelDisc(6), UIRect::Stretch());
  for (int i = 0; i < 6; ++i) {
    // Sectors are 60 degrees wide, so their middles lie at 30, 90 and so on up to 330 degrees.
    // Label 0 lands at about (166, 96), upper right, and label 3, the 1000, at about (-166, -96),
    // lower left.
    float a = (30.0f + 60.0f * static_cast<float>(i)) * kDeg2Rad;
    Vec2 at{std::cos(a) * kLabelRadius, std::sin(a) * kLabelRadius};
    Object* label =
        Node("Prize" + std::to_string(i + 1), prizes, {.position = at, .size = {110, 52}});
    // These indices pick the 1000 and the 500 out of kPrizeTexts; reordering the prizes means
    // changing them too.
    bool big = i == 3 || i == 5;
    Text* amount = Outlined(label, "Amount", kPrizeTexts[i], big ? 36.0f : 38.0f,
                            {.position = {0, 0}, .size = {110, 52}});
    // The two big prizes shine gold.
    if (big) amount->color = kGold;
  }
  wheel->wtxts = prizes;

  // The width follows from the picture's aspect, so a change of length keeps the bottle in
  // proportion.
  float width = kBottleLength * sprites::kWheelBottleAspect;
  // With no position given, the bottle's pivot rests on the hub of the board, and turning the
  // object swings the neck round it.
  Object* bottle =
      Node("Bottle", board, {.pivot = sprites::kWheelBottlePivot, .size = {width, kBottleLength}});
  Picture(bottle, "Glass", sprites::WheelBottle(), UIRect::Stretch());
  // The mouth of the neck: where it points decides the prize.
  Object* neck = Node("Neck", bottle,
                      {.anchorMin = sprites::kWheelBottleTip,
                       .anchorMax = sprites::kWheelBottleTip,
                       .size = {8, 8}});
  wheel->bottle = bottle;
  // Being a child of the bottle, the neck moves with its rotation, so FreeCash can read the
  // mouth's position without working out the angle.
  wheel->bottledp = neck;
  return board;
}

Object* BuildSidePanel(Object* page, FreeCash* wheel) {
  Object* panel = Node("Panel", page, {.position = {330, -36}, .size = {440, 548}});
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));

  Object* balance = Node("Balance", panel, {.position = {0, 200}, .size = {300, 80}});
  Picture(balance, "Plate", sprites::Button(Hue::Purple), UIRect::Stretch());
  Picture(balance, "Coin", sprites::Coin(), {.position = {-104, 4}, .size = {62, 62}});
  wheel->coinsavailable =
      Outlined(balance, "Coins", "0", 40, {.position = {24, 4}, .size = {200, 64}});
  // Prizes and purchases count on the figure, up or down.
  balance->AddComponent<CoinCounter>()->label = wheel->coinsavailable;

  // "Chance:0", like the balance's "0" above, is a starting text; FreeCash holds both labels so
  // that it can write the real figures.
  wheel->choicedisp =
      Label(panel, "Chances", "Chance:0", 40, kInk, {.position = {0, 118}, .size = {380, 60}});

  Button* spin =
      FaceButton(panel, "SpinButton", Hue::Green, {.position = {0, 22}, .size = {330, 104}});
  spin->Bind("OnSpinClick", "", [wheel] { wheel->OnSpinClick(); });
  Outlined(spin->GetObject(), "Label", "SPIN", 56, {.position = {0, 4}, .size = {300, 80}});
  // Greyed with no chance left, a press still says why.
  spin->onRefused = [wheel] { wheel->OnSpinClick(); };
  AddRefusal(spin, 70);
  wheel->spinbtn = spin;

  Button* buy =
      FaceButton(panel, "BuyButton", Hue::Orange, {.position = {0, -100}, .size = {350, 96}});
  buy->Bind("OnBuyChanceClick", "", [wheel] { wheel->OnBuyChanceClick(); });
  Outlined(buy->GetObject(), "Label", "+1 Chance", 32, {.position = {0, 18}, .size = {320, 44}});
  Picture(buy->GetObject(), "Coin", sprites::Coin(), {.position = {-40, -20}, .size = {36, 36}});
  // The price is printed from the constant FreeCash declares, so the label changes with it.
  Outlined(buy->GetObject(), "Price", std::to_string(FreeCash::kChancePrice), 30,
           {.position = {22, -19}, .size = {90, 40}});
  // The same handler runs for accepted and refused presses, so whether the player can pay has to
  // be decided inside it, not by the button's state.
  buy->onRefused = [wheel] { wheel->OnBuyChanceClick(); };
  AddRefusal(buy, 66);
  wheel->buycoinebtn = buy;

  // Unlike the two buttons above, this one gets no refusal callback and is not stored in a field
  // of FreeCash.
  Button* video =
      FaceButton(panel, "VideoButton", Hue::Blue, {.position = {0, -210}, .size = {350, 96}});
  video->Bind("OnWatchVideoGetChanceClick", "", [wheel] { wheel->OnWatchVideoGetChanceClick(); });
  Picture(video->GetObject(), "Icon", sprites::IconSprite(Icon::Video),
          {.position = {-122, 4}, .size = {60, 60}});
  Outlined(video->GetObject(), "Label", "+2 Chances", 32,
           {.position = {28, 18}, .size = {250, 44}});
  Outlined(video->GetObject(), "Caption", "watch a video", 24,
           {.position = {28, -20}, .size = {250, 36}});
  return panel;
}

// Shown over the page after the top prize, until its button is pressed.
Object* BuildLuckPopup(Object* page, FreeCash* wheel) {
  // The dimmed backdrop is the popup's root, so one SetActive on it shows or hides backdrop and
  // panel together.
  Object* popup = Dim(page, "LuckPopup", 0.6f);
  Object* panel = TitledPanel(popup, "Panel", "Jackpot!", Hue::Yellow,
                              {.position = {0, -10}, .size = {560, 420}});
  Picture(panel, "Star", sprites::Star(true), {.position = {-150, 40}, .size = {90, 90}});
  Picture(panel, "Coin", sprites::Coin(), {.position = {-60, 30}, .size = {110, 110}});
  // Fixed text, which has to agree with the 1000 in kPrizeTexts.
  Outlined(panel, "Win", "+1000", 64, {.position = {90, 30}, .size = {230, 90}})->color = kGold;
  Label(panel, "Message", "Lucky you!", 32, kInk, {.position = {0, -52}, .size = {460, 50}});
  WordButton(panel, "ContinueButton", Hue::Green, "Continue", 40,
             {.position = {0, -140}, .size = {300, 92}})
      ->Bind("OnContinueBumberClick", "", [wheel] { wheel->OnContinueBumberClick(); });
  PopInOnShow(popup, panel);
  popup->SetActive(false);
  wheel->luckpopup = popup;
  return popup;
}

}  // namespace

// Kept by hand in step with the builders above, down to the arguments, as in WheelDisc(6). A
// picture left out is painted while the page is being built instead.
std::vector<std::function<SpritePtr()>> FreeCashPagePictures() {
  return {[] { return sprites::WheelDisc(6); },
          [] { return sprites::WheelBottle(); },
          [] { return sprites::Coin(); },
          [] { return sprites::Star(true); },
          [] { return sprites::Panel(sprites::PanelStyle::Cream); },
          [] { return sprites::Button(Hue::Purple); },
          [] { return sprites::Button(Hue::Green); },
          [] { return sprites::Button(Hue::Green, true); },
          [] { return sprites::Button(Hue::Orange); },
          [] { return sprites::Button(Hue::Orange, true); },
          [] { return sprites::Button(Hue::Blue); },
          [] { return sprites::Button(Hue::Blue, true); },
          [] { return sprites::Button(Hue::Yellow); },
          [] { return sprites::RoundButton(Hue::Orange); },
          [] { return sprites::RoundButton(Hue::Orange, true); },
          [] { return sprites::IconSprite(Icon::Video); },
          [] { return sprites::IconSprite(Icon::Back); }};
}

Object* BuildFreeCashPage(Object* page) {
  // Set before the first label is built. A default font already chosen, for instance by the
  // gameplay interface, is kept.
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  // A page that comes with its own rect keeps that layout.
  if (!page->GetComponent<UIRect>()) page->AddComponent<UIRect>(UIRect::Stretch());
  // The component has to exist before the builders run, since they write its fields and their
  // callbacks capture this pointer.
  auto* wheel = page->AddComponent<FreeCash>();
  wheel->asrc = page->AddComponent<AudioSource>();
  wheel->rotclip = sounds::WheelTick();
  // Despite its name, clickclip holds the sound of the wheel stopping.
  wheel->clickclip = sounds::WheelStop();

  PageTitle(page, "Lucky Wheel", Hue::Yellow);
  BackButton(page)->Bind("OnBackClick", "", [wheel] { wheel->OnBackClick(); });
  BuildBoard(page, wheel);
  BuildSidePanel(page, wheel);
  // Built last, because the popup has to cover the title, the board and the panel.
  BuildLuckPopup(page, wheel);
  return page;
}

}  // namespace scenes
