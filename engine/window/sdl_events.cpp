// The event pump: SDL's events become the engine's pointer, back, pause and
// quit signals. Positions are window pixels with the origin at the top left.
#include "engine/window/sdl_window_impl.h"

namespace engine {

// Folds the window's state into one flag and calls the handler only when it flips. With
// pauseOnFocusLoss set, losing focus and then being minimised gives one call with true; restoring
// without focus keeps the pause.
void Window::Impl::UpdatePause() {
  bool now = minimised || (focusLost && pauseOnFocusLoss);
  if (now == paused) return;
  // Stored before the handler runs, so a nested call from it finds no change and returns.
  paused = now;
  if (onPause) onPause(paused);
}

static void HandleWindowEvent(Window::Impl& w, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      w.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      w.minimised = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      w.focusLost = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      w.focusLost = false;
      break;
    default:
      return;
  }
  w.UpdatePause();
}

void Window::PumpEvents(Input& input) {
  Impl& w = *impl_;
  // Read once per drain: finger positions below are scaled by this size, even if the window is
  // resized while the queue empties.
  Vec2 size = Size();
  input.SetScreenSize(size);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        w.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        w.minimised = true;
        w.UpdatePause();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        w.minimised = false;
        w.UpdatePause();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(w, e.window);
        break;
      case SDL_KEYDOWN:
        // Key repeats are dropped, or holding F11 would keep toggling fullscreen and holding
        // Escape would queue a run of Backs.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          SetFullscreen(!Fullscreen());
        } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          input.Queue({InputEventKind::Back, {}});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from touches carry this id; the finger cases already cover
        // those touches.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown
                                                   : InputEventKind::PointerUp,
                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Queue({InputEventKind::PointerMove,
                     {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The first finger down is the pointer; others are ignored until it lifts.
        const SDL_TouchFingerEvent& f = e.tfinger;
        // SDL gives finger positions as fractions of the window: 0.5 across a 1280 wide window is
        // x = 640.
        Vec2 at{f.x * size.x, f.y * size.y};
        if (e.type == SDL_FINGERDOWN) {
          if (w.fingerDown) break;
          w.fingerDown = true;
          w.primaryFinger = f.fingerId;
          input.Queue({InputEventKind::PointerDown, at});
        } else if (w.fingerDown && f.fingerId == w.primaryFinger) {
          if (e.type == SDL_FINGERUP) w.fingerDown = false;
          input.Queue(
              {e.type == SDL_FINGERUP ? InputEventKind::PointerUp : InputEventKind::PointerMove,
               at});
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
