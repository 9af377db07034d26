// Start-up: the seconds from process start to the first frame on screen, the
// game (build/skarnel --first-frame) against bench_min_gl (SDL2 and a GL
// context that only clears and swaps), run in turn so that both see the
// same machine, with medians and their ratio. With --against BIN, another
// build of the game (main's, an installed one) takes bench_min_gl's turn, so
// that a change's cost to the start shows as a ratio of one run.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/game/bench_first_frame [runs] [--gles] [--against BIN]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs `command` and returns the number after `marker` in its output, or a
// negative value when the line never came.
double Run(const std::string& command, const char* marker) {
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return -1;
  double seconds = -1;
  char line[512];
  while (std::fgets(line, sizeof line, p))
    if (const char* at = std::strstr(line, marker)) seconds = std::atof(at + std::strlen(marker));
  int status = pclose(p);
  return status == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const char* what, const std::vector<double>& v) {
  std::printf("%-13s median %.3f s, min %.3f s, max %.3f s over %zu runs\n", what, Median(v),
              *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()),
              v.size());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  bool gles = false;
  std::string against;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gles") == 0) {
      gles = true;
    } else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) {
      against = argv[++i];
    } else if (int n = std::atoi(argv[i]); n > 0) {
      runs = n;
    } else {
      std::fprintf(stderr, "usage: %s [runs] [--gles] [--against BIN]\n", argv[0]);
      return 2;
    }
  }
  char dataDir[] = "/tmp/skarnel-bench-XXXXXX";
  if (!mkdtemp(dataDir)) return 1;
  // A fresh save each run would add creating it; the player's second start is
  // the common one, so the save is kept between runs (the first run made it).
  // Two builds of the game keep a save each: one folder takes one copy.
  auto gameRun = [&](const std::string& bin, const char* folder) {
    return bin + " --first-frame --data-dir " + dataDir + "/" + folder + (gles ? " --gles" : "");
  };
  const std::string game = gameRun(SKARNEL_BIN, "this");
  const bool twoGames = !against.empty();
  const std::string floor = twoGames ? gameRun(against, "other") : std::string(MIN_GL_BIN) + " 0";
  const char* floorMarker = twoGames ? "first frame:" : "first presented frame:";
  Run(game, "first frame:");  // warms the disk cache and makes the save
  if (twoGames) Run(floor, floorMarker);
  std::vector<double> ours, theirs;
  for (int i = 0; i < runs; ++i) {
    double a = Run(game, "first frame:");
    double b = Run(floor, floorMarker);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a run failed (%s)\n", a < 0 ? game.c_str() : floor.c_str());
      return 1;
    }
    ours.push_back(a);
    theirs.push_back(b);
  }
  Print("skarnel", ours);
  if (twoGames) {
    Print("against", theirs);
    std::printf("ratio of medians %.3f (this build over %s)\n", Median(ours) / Median(theirs),
                against.c_str());
  } else {
    Print("bench_min_gl", theirs);
    std::printf("ratio of medians %.2f (target: at most 1.5)\n", Median(ours) / Median(theirs));
  }
  std::string rm = std::string("rm -rf '") + dataDir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
