/*
 * Folds the queued events, in arrival order, into one frame's input state and then empties the
 * queue.
 */
#include "engine/core/input.h"

namespace engine {

void Input::BeginFrame() {
  // Only these flags last a single frame; position and held carry over. A press and release queued
  // together leave down and up both true, held false.
  state_.pointerDown = false;
  state_.pointerUp = false;
  state_.backDown = false;
  for (const InputEvent& e : queue_) {
    switch (e.kind) {
      case InputEventKind::PointerDown:
        state_.pointer = e.position;
        state_.pointerDown = true;
        state_.pointerHeld = true;
        break;
      case InputEventKind::PointerMove:
        state_.pointer = e.position;
        break;
      case InputEventKind::PointerUp:
        state_.pointer = e.position;
        state_.pointerUp = true;
        state_.pointerHeld = false;
        break;
      case InputEventKind::Back:
        state_.backDown = true;
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
