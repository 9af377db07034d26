// The window of the floor programs (bench_min_gl, bench_gl_floor): SDL2 and a
// GL 3.3 core (or, with `es`, a GLES 3.0) context at 1280 x 720, no vsync,
// nothing of the engine's, so that what they measure is the driver's own cost.
#pragma once

#include <SDL.h>

#include <cstdio>

namespace bench {

// The window with its context current, or nullptr after saying why on stderr.
inline SDL_Window* OpenGlWindow(const char* title, int depthBits, SDL_GLContext* context,
                                bool es = false) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s (is DISPLAY set?)\n", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  SDL_Window* w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  *context = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!*context) {
    std::fprintf(stderr, "no %s context: %s\n", es ? "GLES 3.0" : "GL 3.3", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  return w;
}

}  // namespace bench
