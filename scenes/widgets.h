// The pieces every screen of the interface is made of, in one look from the
// menus to the end screens: anchored nodes, outlined labels, pictures,
// chunky buttons with icons or words, framed panels under a ribbon, the dim
// behind a pop-up, and the entrance steps the pages play. Layouts are in
// reference pixels of the 1280 x 720 canvas (y up, origin at the parent's
// centre unless the layout anchors elsewhere).
#pragma once

#include <string>

#include "content/sprites/sprites.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

class MyTweener;
class Refusal;

namespace engine {
class Image;
class Button;
}  // namespace engine

namespace scenes::ui {

inline constexpr engine::Color kInk{0.24f, 0.16f, 0.10f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGold{1, 0.86f, 0.30f, 1};

engine::Object* Node(const std::string& name, engine::Object* parent,
                     const engine::UIRect::Layout& layout);
// White outlined text reads on any button or backdrop; ink on cream panels.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text,
                    float size, engine::Color color, const engine::UIRect::Layout& layout,
                    bool outlined = false);
// A picture is decoration: clicks go through it to the button or page
// beneath.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::SpritePtr sprite,
                       const engine::UIRect::Layout& layout);

// A round button with a white pictogram; keep it square. Its handler is
// bound by the caller, as for every button here.
engine::Button* IconButton(engine::Object* parent, const std::string& name,
                           content::sprites::Hue hue, engine::SpritePtr icon,
                           const engine::UIRect::Layout& layout);
// The app icon of one of the maker's other games as a button; it sinks
// when held.
engine::Button* GameIconButton(engine::Object* parent, const std::string& name,
                               content::sprites::SiblingGame game,
                               const engine::UIRect::Layout& layout);
// The app icon of one of the maker's other games with the game's name under
// it: what a press opens, said in its own picture and name.
engine::Button* SiblingGameButton(engine::Object* parent, const std::string& name,
                                  content::sprites::SiblingGame game,
                                  const engine::UIRect::Layout& layout);
// A rounded button, its face and its pressed face, with nothing on it: the
// caller puts on it what it says.
engine::Button* FaceButton(engine::Object* parent, const std::string& name,
                           content::sprites::Hue hue, const engine::UIRect::Layout& layout);
// A rounded button with a word or two on its face (its first child is the
// label), and an icon before them when one is given, the pair centred.
engine::Button* WordButton(engine::Object* parent, const std::string& name,
                           content::sprites::Hue hue, const std::string& text, float textSize,
                           const engine::UIRect::Layout& layout, engine::SpritePtr icon = nullptr);

// A cream panel with a ribbon across its top edge carrying the title.
engine::Object* TitledPanel(engine::Object* parent, const std::string& name,
                            const std::string& title, content::sprites::Hue ribbon,
                            const engine::UIRect::Layout& layout);
// A page's ribbon title at the top of the screen.
engine::Object* PageTitle(engine::Object* page, const std::string& title,
                          content::sprites::Hue hue);
// The ribbon banner, with its hanging tails, of an end screen's title.
engine::Object* Ribbon(engine::Object* parent, const std::string& name, content::sprites::Hue hue,
                       const std::string& title, engine::Vec2 position, engine::Vec2 size);
// The round back button in the top left corner of a page.
engine::Button* BackButton(engine::Object* page);
// A screen-wide dim that keeps clicks from what lies beneath.
engine::Object* Dim(engine::Object* parent, const std::string& name, float alpha = 0.55f);

// The coin balance in the top right corner of a page, on a plate with a
// coin, counting up or down when it changes.
engine::Object* CoinPlate(engine::Object* page);
// What `button` shows when it refuses: a shake, and a red tip `above` its
// middle with the price against what the player has.
Refusal* AddRefusal(engine::Button* button, float above);

// The entrance list of `host`, replayed each time it is shown (one per host).
MyTweener* Entrance(engine::Object* host);
// Steps of an entrance: `what` pops up from 60 % with a little overshoot, or
// unfolds sideways from a sliver, after `delay` seconds. Scales only, so a
// button under the pointer stays under it and any window size works.
void PopIn(MyTweener* list, engine::Object* what, float delay = 0);
void Unfold(MyTweener* list, engine::Object* what, float delay = 0);

}  // namespace scenes::ui
