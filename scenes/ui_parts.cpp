/*
 * Builds the end screens' interface pieces, each a node with a UIRect and the components that draw
 * it. Buttons come back without a click handler, for the caller to bind. Sizes inside a button or
 * a ribbon are fractions of its own size, so one maker serves several scales.
 */
#include "scenes/ui_parts.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

using namespace engine;

namespace content::ui {

namespace {
constexpr Color kOutline{0.18f, 0.10f, 0.05f, 1};
}  // namespace

Object* Node(const std::string& name, Object* parent, const UIRect::Layout& layout) {
  Object* o = RT().CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

// The outline is 3 wide whatever the text size.
Text* Label(Object* parent, const std::string& name, const std::string& text, float size,
            Color color, const UIRect::Layout& layout, bool outlined) {
  Object* o = Node(name, parent, layout);
  auto* t = o->AddComponent<Text>(text, size, color);
  if (outlined) {
    t->outline.enabled = true;
    t->outline.color = kOutline;
    t->outline.width = 3;
    t->shadow.enabled = true;
  }
  return t;
}

// Pictures take no raycasts, so an icon never catches the click meant for the button under it.
Image* Picture(Object* parent, const std::string& name, SpritePtr sprite,
               const UIRect::Layout& layout) {
  Object* o = Node(name, parent, layout);
  auto* image = o->AddComponent<Image>(std::move(sprite));
  image->raycastTarget = false;
  return image;
}

// At size 100 the icon is 58 across and raised by 4, onto the face above the lip.
Button* RoundButton(Object* parent, const std::string& name, sprites::Hue hue, SpritePtr icon,
                    Vec2 position, float size) {
  Object* o = Node(name, parent, {.position = position, .size = {size, size}});
  o->AddComponent<Image>(sprites::RoundButton(hue));
  auto* button = o->AddComponent<Button>();
  button->pressedSprite = sprites::RoundButton(hue, true);
  float glyph = size * 0.58f;
  Picture(o, "Icon", std::move(icon), {.position = {0, size * 0.04f}, .size = {glyph, glyph}});
  return button;
}

// Without an icon the label stays centred on the face. With one, the label is made first because
// its measured width decides where both go.
Button* WideButton(Object* parent, const std::string& name, sprites::Hue hue,
                   const std::string& text, SpritePtr icon, Vec2 position, Vec2 size,
                   float fontSize) {
  Object* o = Node(name, parent, {.position = position, .size = size});
  o->AddComponent<Image>(sprites::Button(hue));
  auto* button = o->AddComponent<Button>();
  button->pressedSprite = sprites::Button(hue, true);
  // The face sits above the button's lip: its middle is a little high.
  float lift = size.y * 0.06f;
  // Zero size with full anchors makes the label as large as the button, so moving its position
  // moves the text's centre.
  Text* label = Label(
      o, "Label", text, fontSize, kWhite,
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, lift}, .size = {0, 0}}, true);
  if (icon) {
    // Icon and label side by side, the pair centred.
    float glyph = size.y * 0.52f, gap = size.y * 0.12f;
    // For a button 100 high with text 130 wide, the icon is 52 and the gap 12, 194 together, so
    // the pair starts at -97. The icon's centre falls at -71 and the label's at 32, which ends the
    // text at 97.
    float textWidth = label->PreferredSize().x;
    float start = -(glyph + gap + textWidth) * 0.5f;
    Picture(o, "Icon", std::move(icon),
            {.position = {start + glyph * 0.5f, lift}, .size = {glyph, glyph}});
    label->GetObject()->GetComponent<UIRect>()->SetAnchoredPosition(
        {start + glyph + gap + textWidth * 0.5f, lift});
  }
  return button;
}

// At a height of 100 the title is 42 in size and raised by 14, to lie on the band and not on the
// tails. The ribbon itself lets clicks through.
Object* Ribbon(Object* parent, const std::string& name, sprites::Hue hue, const std::string& title,
               Vec2 position, Vec2 size) {
  Object* o = Node(name, parent, {.position = position, .size = size});
  o->AddComponent<Image>(sprites::Ribbon(hue))->raycastTarget = false;
  // The band is the ribbon's upper two thirds; the tails hang below it.
  Label(o, "Title", title, size.y * 0.42f, kWhite,
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, size.y * 0.14f}, .size = {0, 0}},
        true);
  return o;
}

// Unlike Picture and Ribbon, this leaves raycastTarget on, and that is what holds the clicks back.
// Make it before the pieces that should lie over it.
Object* Backdrop(Object* parent, float alpha) {
  Object* o = Node("Backdrop", parent, UIRect::Stretch());
  o->AddComponent<Image>(nullptr, Color{0.04f, 0.03f, 0.10f, alpha});
  return o;
}

}  // namespace content::ui
