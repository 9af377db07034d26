// A sample screen of the game's interface, built from the real components,
// sprites and font: a level-complete card over a dimmed level, with stars,
// the coin balance, buttons at rest, held and disabled, a locked theme tile
// with its progress bar, the lucky wheel and a toast. The ui-preview tool
// draws it to a PNG; the picture test checks what must be in it.
#pragma once

#include "engine/core/runtime_host.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace skarnel_preview {

struct PreviewScene {
  engine::Button* next = nullptr;    // interactable, at rest
  engine::Button* retry = nullptr;   // held down by the preview
  engine::Button* locked = nullptr;  // not interactable
  engine::Object* stars[3] = {};
  engine::Object* coinLabel = nullptr;
  engine::Object* fillBar = nullptr;
};

// Builds the screen in `rt` (the UI system must exist), presses and holds
// the retry button, shows a toast and runs frames until everything has
// popped in.
PreviewScene BuildPreview(engine::RuntimeHost& rt, engine::UiSystem& ui);

}  // namespace skarnel_preview
