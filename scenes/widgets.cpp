/*
 * Builds the shared interface pieces as small object trees, with Node at the bottom: the other
 * builders create their objects through it, then add images, buttons and text. Larger pieces are
 * composed from smaller ones, as WordButton is from FaceButton, Label and Picture. Builders return
 * the object or component a caller goes on to work with, and leave click handlers unbound. The
 * entrance functions create no objects; they append steps to a MyTweener list held by the host, so
 * Entrance is called first and its result passed to PopIn or Unfold.
 */
#include "scenes/widgets.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/coin_counter.h"
#include "menus/my_tweener.h"
#include "menus/refusal.h"

using namespace engine;
namespace sprites = content::sprites;

namespace scenes::ui {

namespace {

// The face of a rounded button is the upper part of its sprite, above its
// side: its middle sits this far above the button's.
constexpr float kFaceLift = 4;

}  // namespace

// The UIRect is added here, which is why later code such as AddRefusal can fetch it from a button
// without checking for null.
Object* Node(const std::string& name, Object* parent, const UIRect::Layout& layout) {
  Object* o = RT().CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float size,
            Color color, const UIRect::Layout& layout, bool outlined) {
  Object* o = Node(name, parent, layout);
  auto* t = o->AddComponent<Text>(text, size, color);
  if (outlined) {
    t->outline.enabled = true;
    t->outline.color = {0.18f, 0.10f, 0.05f, 1};
    // The outline thickens with the type: a 44-unit page title gets 3, a 60-unit heading gets 5.
    // Without `outlined`, neither the outline nor the shadow is touched.
    t->outline.width = size >= 60 ? 5 : 3;
    t->shadow.enabled = true;
  }
  return t;
}

Image* Picture(Object* parent, const std::string& name, SpritePtr sprite,
               const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  auto* image = o->AddComponent<Image>(std::move(sprite));
  image->raycastTarget = false;
  return image;
}

Button* IconButton(Object* parent, const std::string& name, sprites::Hue hue, SpritePtr icon,
                   const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::RoundButton(hue));
  auto* b = o->AddComponent<Button>();
  b->pressedSprite = sprites::RoundButton(hue, true);
  // The round face's centre sits a little above the sprite's middle, over
  // its lip; the icon sits on the face.
  float w = layout.size.x;
  // Both the icon's size and its lift come from the width alone, so `layout.size.x` must be a real
  // width and not the inset of a stretched layout. At 92 wide the icon is about 53 units square
  // and sits 3.7 above the middle.
  Picture(o, "Icon", std::move(icon), {.position = {0, w * 0.04f}, .size = {w * 0.58f, w * 0.58f}});
  return b;
}

Button* GameIconButton(Object* parent, const std::string& name, sprites::SiblingGame game,
                       const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::GameIcon(game));
  auto* b = o->AddComponent<Button>();
  // No pressed sprite is set for an app icon, so this sink is the press feedback it is given here.
  b->sink = 6;
  return b;
}

Button* SiblingGameButton(Object* parent, const std::string& name, sprites::SiblingGame game,
                          const UIRect::Layout& layout) {
  Button* b = GameIconButton(parent, name, game, layout);
  const float w = layout.size.x;
  // The name hangs from the icon's bottom edge: anchored there by its own top, 2 units down. Its
  // box is 30 units wider than the icon on either side, so a 100-unit icon gets 160 units for the
  // name. Any value other than Plovane is labelled "Drusset", so a further game needs its own case
  // here.
  Label(b->GetObject(), "Name", game == sprites::SiblingGame::Plovane ? "Plovane" : "Drusset", 22,
        kWhite,
        {.anchorMin = {0.5f, 0},
         .anchorMax = {0.5f, 0},
         .pivot = {0.5f, 1},
         .position = {0, -2},
         .size = {w + 60, 28}},
        true);
  return b;
}

Button* FaceButton(Object* parent, const std::string& name, sprites::Hue hue,
                   const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::Button(hue));
  auto* b = o->AddComponent<Button>();
  b->pressedSprite = sprites::Button(hue, true);
  return b;
}

Button* WordButton(Object* parent, const std::string& name, sprites::Hue hue,
                   const std::string& text, float textSize, const UIRect::Layout& layout,
                   SpritePtr icon) {
  Button* b = FaceButton(parent, name, hue, layout);
  Object* o = b->GetObject();
  // The label first fills the button less 16 units each way, raised onto the face; without an icon
  // it stays like that.
  Text* label = Label(
      o, "Label", text, textSize, kWhite,
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, kFaceLift}, .size = {-16, -16}},
      true);
  if (icon) {
    // Icon and label side by side, the pair centred on the face.
    float height = layout.size.y;
    // Glyph and gap scale with the button's height, so `layout.size.y` must be a true height.
    // Example: height 100 and text 136 wide give glyph 52, gap 12 and a total of 200, so the pair
    // starts at -100, with the icon centred at -74 and the label at 32.
    float glyph = height * 0.52f, gap = height * 0.12f;
    float textWidth = label->PreferredSize().x;
    float start = -(glyph + gap + textWidth) * 0.5f;
    Picture(o, "Icon", std::move(icon),
            {.position = {start + glyph * 0.5f, kFaceLift}, .size = {glyph, glyph}});
    // Only the label's position changes; its anchors and size remain those of the full face, so
    // the shift moves the whole text box sideways.
    label->GetObject()->GetComponent<UIRect>()->SetAnchoredPosition(
        {start + glyph + gap + textWidth * 0.5f, kFaceLift});
  }
  return b;
}

Object* TitledPanel(Object* parent, const std::string& name, const std::string& title,
                    sprites::Hue ribbon, const UIRect::Layout& layout) {
  // The panel is returned, not its banner, so that callers hang their content on the panel itself.
  Object* panel = Node(name, parent, layout);
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  Object* banner = Node(
      "Banner", panel,
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -6}, .size = {440, 88}});
  banner->AddComponent<Image>(sprites::Button(ribbon));
  Label(banner, "Title", title, 40, kWhite, UIRect::Stretch(0, 10, 0, 0), true);
  return panel;
}

Object* PageTitle(Object* page, const std::string& title, sprites::Hue hue) {
  // Anchor and pivot are both at the top, so the banner starts 18 units below the page's edge and
  // ends at 110; a change of height would extend it downwards only.
  Object* banner = Node("PageTitle", page,
                        {.anchorMin = {0.5f, 1},
                         .anchorMax = {0.5f, 1},
                         .pivot = {0.5f, 1},
                         .position = {0, -18},
                         .size = {480, 92}});
  banner->AddComponent<Image>(sprites::Button(hue));
  Label(banner, "Title", title, 44, kWhite, UIRect::Stretch(0, 12, 0, 0), true);
  return banner;
}

Object* Ribbon(Object* parent, const std::string& name, sprites::Hue hue, const std::string& title,
               Vec2 position, Vec2 size) {
  // The title follows the ribbon's height: at 100 high the text is 42 units, raised by 14. From
  // about 143 high the text passes 60 and takes Label's thicker outline.
  Object* o = Node(name, parent, {.position = position, .size = size});
  o->AddComponent<Image>(sprites::Ribbon(hue))->raycastTarget = false;
  // The band is the ribbon's upper two thirds; the tails hang below it.
  Label(o, "Title", title, size.y * 0.42f, kWhite,
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, size.y * 0.14f}, .size = {0, 0}},
        true);
  return o;
}

Button* BackButton(Object* page) {
  return IconButton(page, "BackButton", sprites::Hue::Orange,
                    sprites::IconSprite(sprites::Icon::Back),
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .position = {24, -18},
                     .size = {92, 92}});
}

Object* Dim(Object* parent, const std::string& name, float alpha) {
  Object* dim = Node(name, parent, UIRect::Stretch());
  // There is no sprite, only a colour. Unlike Picture, this leaves `raycastTarget` alone, since
  // the dim has to catch clicks.
  dim->AddComponent<Image>(nullptr, Color{0.05f, 0.04f, 0.10f, alpha});
  return dim;
}

Object* CoinPlate(Object* page) {
  Object* plate = Node("CoinPlate", page,
                       {.anchorMin = {1, 1},
                        .anchorMax = {1, 1},
                        .pivot = {1, 1},
                        .position = {-24, -24},
                        .size = {250, 76}});
  plate->AddComponent<Image>(sprites::Button(sprites::Hue::Purple))->raycastTarget = false;
  // On a plate reaching 125 units either side of its middle, the coin spans -115 to -57 and the
  // figure's box -59 to 111. Widening one means moving the other.
  Picture(plate, "Coin", sprites::Coin(), {.position = {-86, 4}, .size = {58, 58}});
  Text* figure =
      Label(plate, "Coins", "0", 36, kWhite, {.position = {26, 4}, .size = {170, 60}}, true);
  // `label` is assigned once AddComponent has returned, so CoinCounter cannot rely on it while it
  // is being added.
  plate->AddComponent<CoinCounter>()->label = figure;
  return plate;
}

Refusal* AddRefusal(Button* button, float above) {
  Object* o = button->GetObject();
  // Beside the button rather than on it: a greyed button greys all it
  // carries, and the tip must read in full colour.
  const UIRect* rect = o->GetComponent<UIRect>();
  // The tip copies the button's anchors and position once, at this call. Place the button first:
  // moving it afterwards leaves the tip behind. With the button at y = -100 and `above` = 80, the
  // tip is at -20.
  Object* tip = Node(o->Name() + "Refusal", o->Parent(),
                     {.anchorMin = rect->anchorMin,
                      .anchorMax = rect->anchorMax,
                      .position = rect->AnchoredPosition() + Vec2{0, above},
                      .size = {380, 48}});
  tip->AddComponent<Image>(sprites::Button(sprites::Hue::Red))->raycastTarget = false;
  Text* words = Label(tip, "Text", "", 20, kWhite, UIRect::Stretch(8, 8, 8, 4), true);
  tip->SetActive(false);
  // The component goes on the button, not on the tip, so the object that is hidden and shown is
  // not the one carrying it.
  auto* refusal = o->AddComponent<Refusal>();
  refusal->tip = tip;
  refusal->tiptext = words;
  return refusal;
}

MyTweener* Entrance(Object* host) {
  // An existing list is reused, so several calls for one host add to the same entrance.
  if (auto* list = host->GetComponent<MyTweener>()) return list;
  return host->AddComponent<MyTweener>();
}

// With ScaleFrom, `targetvalue` is the scale the step starts from, not the one it ends at. A delay
// of 0.2 ends the step at 0.65 s. Nothing checks for duplicates: a second call for the same object
// adds a second step.
void PopIn(MyTweener* list, Object* what, float delay) {
  list->animate.push_back({.tweentype = TweenType::ScaleFrom,
                           .runtime = 0.45f,
                           .delaytime = delay,
                           .easemethod = Ease::OutBack,
                           .targetvalue = {0.6f, 0.6f, 1},
                           .CurrentObject = what,
                           .islocal = true});
}

// Only x starts small, so the height stays full while the width opens. It runs 0.05 s longer than
// PopIn, which matters when the two are timed to finish together.
void Unfold(MyTweener* list, Object* what, float delay) {
  list->animate.push_back({.tweentype = TweenType::ScaleFrom,
                           .runtime = 0.5f,
                           .delaytime = delay,
                           .easemethod = Ease::OutBack,
                           .targetvalue = {0.1f, 1, 1},
                           .CurrentObject = what,
                           .islocal = true});
}

}  // namespace scenes::ui
