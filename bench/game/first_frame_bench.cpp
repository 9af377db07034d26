// Start-up and quit: `build/skarnel --first-frame` (the first frame is the
// start-up screen's, then the game quits) against bench_min_gl (SDL2 and a
// GL context that only clears, swaps once and quits), on the same GL path,
// run in turn so that both see the same machine. Each run is timed from
// outside, on one clock: from its spawn to the arrival of its first-frame
// line, and to its exit (the whole process). The figures are the medians of
// the pairwise ratios, each run of the game against the floor's run next to
// it, so that a machine whose speed drifts moves both sides of a ratio.
// With --against BIN, another build of the game (main's, an installed one)
// takes bench_min_gl's turn, so that a change's cost to the start and the
// quit shows as ratios of one run.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/game/bench_first_frame [RUNS] [--gles] [--against BIN]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timed {
  double firstFrame = -1;  // spawn to the first-frame line, seconds
  double whole = -1;       // spawn to exit
};

// Runs `args`, its output through a pipe, and times it; both figures stay
// negative when it fails or never says `marker`.
Timed Run(const std::vector<std::string>& args, const char* marker) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Timed t;
  const auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (!spawned) {
    close(out[0]);
    return {};
  }
  std::string text;
  char buf[4096];
  for (;;) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (t.firstFrame < 0 && text.find(marker) != std::string::npos)
      t.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double whole = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || t.firstFrame < 0) return {};
  t.whole = whole;
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const char* what, const std::vector<double>& v) {
  std::printf("%-26s median %5.1f ms, min %5.1f, max %5.1f\n", what, Median(v) * 1e3,
              *std::min_element(v.begin(), v.end()) * 1e3,
              *std::max_element(v.begin(), v.end()) * 1e3);
}

double LoadAverage() {
  double load = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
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
      std::fprintf(stderr, "usage: %s [RUNS] [--gles] [--against BIN]\n", argv[0]);
      return 2;
    }
  }
  char dataDir[] = "/tmp/skarnel-bench-XXXXXX";
  if (!mkdtemp(dataDir)) return 1;
  // A fresh save each run would add creating it; the player's second start is
  // the common one, so the save is kept between runs (the warm-up made it).
  // Two builds of the game keep a save each: one folder takes one copy.
  auto gameRun = [&](const std::string& bin, const char* folder) {
    std::vector<std::string> args = {bin, "--first-frame", "--data-dir",
                                     std::string(dataDir) + "/" + folder};
    if (gles) args.emplace_back("--gles");
    return args;
  };
  const bool twoGames = !against.empty();
  const std::vector<std::string> game = gameRun(SKARNEL_BIN, "this");
  std::vector<std::string> floor = {MIN_GL_BIN, "0"};
  if (gles) floor.emplace_back("--gles");
  if (twoGames) floor = gameRun(against, "other");
  const char* gameMarker = "first frame:";
  const char* floorMarker = twoGames ? gameMarker : "first presented frame:";
  // Warms the disk cache and Mesa's shader cache, and makes the save.
  Run(game, gameMarker);
  Run(floor, floorMarker);
  const double loadBefore = LoadAverage();
  std::vector<double> gameFirst, gameWhole, floorFirst, floorWhole, firstRatio, wholeRatio;
  for (int i = 0; i < runs; ++i) {
    Timed a = Run(game, gameMarker);
    Timed b = Run(floor, floorMarker);
    if (a.whole < 0 || b.whole < 0) {
      std::fprintf(stderr, "a run failed (%s)\n", a.whole < 0 ? SKARNEL_BIN : floor[0].c_str());
      return 1;
    }
    gameFirst.push_back(a.firstFrame);
    gameWhole.push_back(a.whole);
    floorFirst.push_back(b.firstFrame);
    floorWhole.push_back(b.whole);
    firstRatio.push_back(a.firstFrame / (twoGames ? b.firstFrame : b.whole));
    wholeRatio.push_back(a.whole / b.whole);
  }
  std::printf("%s, %d runs of each in turn, load average %.1f to %.1f\n",
              gles ? "GLES 3.0" : "GL 3.3", runs, loadBefore, LoadAverage());
  Print("skarnel first frame", gameFirst);
  Print("skarnel whole run", gameWhole);
  if (twoGames) {
    Print("against: first frame", floorFirst);
    Print("against: whole run", floorWhole);
    std::printf(
        "this build over %s: first frame %.3f, whole run %.3f (medians of pairwise ratios)\n",
        against.c_str(), Median(firstRatio), Median(wholeRatio));
  } else {
    Print("bench_min_gl first frame", floorFirst);
    Print("bench_min_gl whole run", floorWhole);
    std::printf("first frame / floor's whole run: %.2f (median of pairwise ratios; target 1.3)\n",
                Median(firstRatio));
    std::printf("whole run / floor's whole run:   %.2f (median of pairwise ratios; target 1.5)\n",
                Median(wholeRatio));
  }
  std::string rm = std::string("rm -rf '") + dataDir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
