// Internal to the SDL window: shared by its creation and its event pump.
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/window/window.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GraphicsApi api = GraphicsApi::OpenGL33;
  bool quit = false;
  bool paused = false;
  bool minimised = false;
  bool focusLost = false;
  bool pauseOnFocusLoss = true;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  std::function<void(bool)> onPause;

  void UpdatePause();
  ~Impl();
};

}  // namespace engine
