/*
 * Makes the small pieces that menu pages are assembled from, each as an object with a UIRect and
 * its drawing component. The simple makers feed the larger ones: a button is a node with a face, a
 * Button and a child picture or label, and a title is a node with a face and a label. No click is
 * bound here; the caller binds it on the returned button. The last functions only queue tweens on
 * a MyTweener, which has to be fetched for the host first.
 */
#include "scenes/menu_widgets.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/my_tweener.h"

using namespace engine;
namespace sprites = content::sprites;

namespace content::menu_ui {

Object* Node(const std::string& name, Object* parent, const UIRect::Layout& layout) {
  Object* o = RT().CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

// Outlined text gets a brown edge and a shadow. The edge is 5 wide from size 60 up and 3 below, so
// a page title at 44 gets 3.
Text* Label(Object* parent, const std::string& name, const std::string& text, float size,
            Color color, const UIRect::Layout& layout, bool outlined) {
  Object* o = Node(name, parent, layout);
  auto* t = o->AddComponent<Text>(text, size, color);
  if (outlined) {
    t->outline.enabled = true;
    t->outline.color = {0.18f, 0.10f, 0.05f, 1};
    t->outline.width = size >= 60 ? 5 : 3;
    t->shadow.enabled = true;
  }
  return t;
}

// Leaves raycastTarget as the image has it, so a picture laid over something clickable needs it
// turned off by the caller, as IconButton does.
Image* Picture(Object* parent, const std::string& name, SpritePtr sprite,
               const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  return o->AddComponent<Image>(std::move(sprite));
}

// The icon is sized from the layout's width, so the layout needs a real, square size; a stretched
// one would not give the drawn width. At 92 the icon is about 53 across and raised by about 3.7.
Button* IconButton(Object* parent, const std::string& name, sprites::Hue hue, sprites::Icon icon,
                   const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::RoundButton(hue));
  auto* b = o->AddComponent<Button>();
  b->pressedSprite = sprites::RoundButton(hue, true);
  // The round face's centre sits a little above the sprite's middle, over
  // its lip; the icon sits on the face.
  float w = layout.size.x;
  Picture(o, "Icon", sprites::IconSprite(icon),
          {.position = {0, w * 0.04f}, .size = {w * 0.58f, w * 0.58f}})
      ->raycastTarget = false;
  return b;
}

// There is a single picture and no pressed face; the press is shown through the sink value
// instead.
Button* GameIconButton(Object* parent, const std::string& name, sprites::SiblingGame game,
                       const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::GameIcon(game));
  auto* b = o->AddComponent<Button>();
  b->sink = 6;
  return b;
}

// The label is the first child, which code that adjusts it afterwards can count on. Its insets of
// 12 below and 4 above put its centre 4 over the button's middle.
Button* WordButton(Object* parent, const std::string& name, sprites::Hue hue,
                   const std::string& text, float textSize, const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  o->AddComponent<Image>(sprites::Button(hue));
  auto* b = o->AddComponent<Button>();
  b->pressedSprite = sprites::Button(hue, true);
  // The face is the upper part of the sprite, above its side.
  Label(o, "Label", text, textSize, kWhite, UIRect::Stretch(8, 12, 8, 4), true);
  return b;
}

// The banner hangs on the panel's top edge: 88 high and centred 6 below the edge, it reaches 38
// above and 50 into the panel. Content placed in the panel should stay clear of that upper strip.
Object* TitledPanel(Object* parent, const std::string& name, const std::string& title,
                    sprites::Hue ribbon, const UIRect::Layout& layout) {
  Object* panel = Node(name, parent, layout);
  panel->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  Object* banner = Node(
      "Banner", panel,
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -6}, .size = {440, 88}});
  banner->AddComponent<Image>(sprites::Button(ribbon));
  Label(banner, "Title", title, 40, kWhite, UIRect::Stretch(0, 10, 0, 0), true);
  return panel;
}

// Returns the banner so that the caller can hand it to Unfold. With its pivot on the top edge, the
// offset of -18 is the gap to the top of the page.
Object* PageTitle(Object* page, const std::string& title, sprites::Hue hue) {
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

// Pinned to the page's top left corner by anchor and pivot alike, so it keeps its margins of 24
// and 18 at any screen shape.
Button* BackButton(Object* page) {
  return IconButton(page, "BackButton", sprites::Hue::Orange, sprites::Icon::Back,
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .position = {24, -18},
                     .size = {92, 92}});
}

// With no sprite the image is a plain colour. It still takes raycasts, unlike a mere tint, so
// clicks do not pass to what it covers.
Object* Dim(Object* parent, const std::string& name, float alpha) {
  Object* dim = Node(name, parent, UIRect::Stretch());
  dim->AddComponent<Image>(nullptr, Color{0.05f, 0.04f, 0.10f, alpha});
  return dim;
}

// Returns the host's tweener or adds one, so repeated calls give the same list and never a second
// component.
MyTweener* Entrance(Object* host) {
  if (auto* list = host->GetComponent<MyTweener>()) return list;
  return host->AddComponent<MyTweener>();
}

// The target value is the scale to start from: the piece grows from 0.6 to its own size, and
// OutBack carries it slightly past before it settles.
void PopIn(MyTweener* list, Object* what, float delay) {
  list->animate.push_back({.tweentype = TweenType::ScaleFrom,
                           .runtime = 0.45f,
                           .delaytime = delay,
                           .easemethod = Ease::OutBack,
                           .targetvalue = {0.6f, 0.6f, 1},
                           .CurrentObject = what,
                           .islocal = true});
}

// Only the width starts small, at a tenth, while the height stays whole, so a banner opens
// sideways from its pivot.
void Unfold(MyTweener* list, Object* what, float delay) {
  list->animate.push_back({.tweentype = TweenType::ScaleFrom,
                           .runtime = 0.5f,
                           .delaytime = delay,
                           .easemethod = Ease::OutBack,
                           .targetvalue = {0.1f, 1, 1},
                           .CurrentObject = what,
                           .islocal = true});
}

}  // namespace content::menu_ui
