// The floor for start-up and frame time: SDL2 and a GL context that only
// clears and swaps. Compare with bench_render to see what the engine adds.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "process_clock.h"

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s (is DISPLAY set?)\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("bench_min_gl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!ctx) {
    std::fprintf(stderr, "no GL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  const unsigned kColorBit = 0x4000;  // GL_COLOR_BUFFER_BIT
  clearColor(0.3f, 0.6f, 0.9f, 1);
  clear(kColorBit);
  SDL_GL_SwapWindow(w);
  double firstFrame = bench::SecondsSinceProcessStart();
  auto t0 = std::chrono::steady_clock::now();
  SDL_Event e;
  for (int i = 0; i < frames; ++i) {
    while (SDL_PollEvent(&e)) {
    }
    clear(kColorBit);
    SDL_GL_SwapWindow(w);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("clear and swap: %.1f fps over %d frames\n", frames / seconds, frames);
  std::printf("process start to first presented frame: %.3f s\n", firstFrame);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
