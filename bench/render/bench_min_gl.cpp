// The floor for start-up and frame time: SDL2 and a GL context that only
// clears and swaps. Compare with bench_render to see what the engine adds.
//
//   bench_min_gl [FRAMES] [--gles]
// FRAMES after the first (default 300); --gles opens a GLES 3.0 context, as
// the game's --gles does.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/process_clock.h"
#include "bench_window.h"

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);

int main(int argc, char** argv) {
  int frames = 300;
  bool gles = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gles") == 0)
      gles = true;
    else
      frames = std::atoi(argv[i]);
  }
  SDL_GLContext ctx = nullptr;
  // 16: SDL's default depth
  SDL_Window* w = bench::OpenGlWindow("bench_min_gl", 16, &ctx, gles);
  if (!w) return 1;
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  const unsigned kColorBit = 0x4000;  // GL_COLOR_BUFFER_BIT
  clearColor(0.3f, 0.6f, 0.9f, 1);
  clear(kColorBit);
  SDL_GL_SwapWindow(w);
  // Said at once, as the game says its own, so that a reader may time the
  // frame by the line's arrival.
  std::printf("process start to first presented frame: %.3f s\n", app::SecondsSinceProcessStart());
  std::fflush(stdout);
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
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
