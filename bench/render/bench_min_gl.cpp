// The floor for start-up and frame time: SDL2 and a GL context that only
// clears and swaps. Compare with bench_render to see what the engine adds.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_window.h"
#include "process_clock.h"

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  SDL_GLContext ctx = nullptr;
  SDL_Window* w = bench::OpenGlWindow("bench_min_gl", 16, &ctx);  // 16: SDL's default depth
  if (!w) return 1;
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
