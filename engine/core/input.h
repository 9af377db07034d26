// The input state of one frame. The platform (SDL or the headless harness)
// queues raw events; the runtime folds them into this state at frame start.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct InputState {
  bool pointerDown = false;    // went down in this frame
  bool pointerUp = false;      // went up in this frame
  bool pointerHeld = false;    // is down now
  Vec2 pointer{};              // pixels, origin top left of the window
  bool backDown = false;       // the back key went down in this frame
  Vec2 screenSize{1280, 720};  // pixels of the window or reference screen
};

enum class InputEventKind { PointerDown, PointerMove, PointerUp, Back };

struct InputEvent {
  InputEventKind kind;
  Vec2 position{};
};

class Input {
 public:
  void Queue(InputEvent e) { queue_.push_back(e); }
  // Applies the queued events; called once at the start of every frame.
  void BeginFrame();
  const InputState& State() const { return state_; }
  void SetScreenSize(Vec2 size) { state_.screenSize = size; }

 private:
  std::vector<InputEvent> queue_;
  InputState state_;
};

}  // namespace engine
