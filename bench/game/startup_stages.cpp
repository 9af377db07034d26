// Where the game's start-up goes: the same steps as build/skarnel's windowed
// start (the app with its window, renderer, audio and save; the first scene;
// the first frames), each timed on the wall clock. The first frames are the
// slow ones on llvmpipe, which compiles each shader on its first draw.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/game/bench_startup_stages [--gles]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/process_clock.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point& t) {
  auto now = Clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - t).count();
  t = now;
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gles") == 0) {
      options.gles = true;
    } else {
      std::fprintf(stderr, "usage: %s [--gles]\n", argv[0]);
      return 2;
    }
  }
  char dataDir[] = "/tmp/skarnel-bench-XXXXXX";
  if (!mkdtemp(dataDir)) return 1;
  options.dataDir = dataDir;
  options.measured = true;  // plays on when another window takes the focus
  const double atMain = app::SecondsSinceProcessStart();
  auto t = Clock::now();
  {
    app::App game(options);
    if (!game.Ok()) {
      std::fprintf(stderr, "%s\n", game.Error().c_str());
      return 1;
    }
    double made = MsSince(t);
    game.Boot();
    double boot = MsSince(t);
    double frames[4];
    double firstShown = 0;
    for (double& f : frames) {
      game.Step(1.0f / 60);
      game.Present();
      f = MsSince(t);
      if (&f == frames) firstShown = app::SecondsSinceProcessStart();
    }
    std::printf("process start to main     %7.1f ms\n", atMain * 1e3);
    std::printf("App (window, GL, audio)   %7.1f ms\n", made);
    for (const app::App::StartStage& s : game.StartStages())
      std::printf("  %-34s %7.1f ms\n", s.name, s.ms);
    std::printf("Boot (the start-up scene) %7.1f ms\n", boot);
    for (int i = 0; i < 4; ++i)
      std::printf("frame %d and present       %7.1f ms\n", i + 1, frames[i]);
    std::printf("process start to frame 1  %7.1f ms\n", firstShown * 1e3);
  }
  std::printf("teardown                  %7.1f ms\n", MsSince(t));
  std::string rm = std::string("rm -rf '") + dataDir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
