// The building blocks the end screens are made of, in the look of the rest
// of the interface: anchored nodes, outlined labels, pictures, round icon
// buttons and wide labelled ones, each button with its pressed face.
#pragma once

#include <string>

#include "content/sprites/sprites.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

namespace content::ui {

inline constexpr engine::Color kInk{0.24f, 0.16f, 0.10f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

engine::Object* Node(const std::string& name, engine::Object* parent,
                     const engine::UIRect::Layout& layout);
// A label; outlined ones are white-on-dark titles and figures.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text,
                    float size, engine::Color color, const engine::UIRect::Layout& layout,
                    bool outlined = false);
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::SpritePtr sprite,
                       const engine::UIRect::Layout& layout);
// A round button with a white pictogram; keep it square.
engine::Button* RoundButton(engine::Object* parent, const std::string& name, sprites::Hue hue,
                            engine::SpritePtr icon, engine::Vec2 position, float size);
// A wide button with a label, and an icon before it when one is given.
engine::Button* WideButton(engine::Object* parent, const std::string& name, sprites::Hue hue,
                           const std::string& text, engine::SpritePtr icon, engine::Vec2 position,
                           engine::Vec2 size, float fontSize = 40);
// The ribbon banner of a screen's title.
engine::Object* Ribbon(engine::Object* parent, const std::string& name, sprites::Hue hue,
                       const std::string& title, engine::Vec2 position, engine::Vec2 size);
// A full-screen dimmed backdrop that also stops clicks from reaching the
// strip and the sling's buttons below.
engine::Object* Backdrop(engine::Object* parent, float alpha);

}  // namespace content::ui
