// Hitches: the slowest frames of play, against two targets.
//
// Headless: every shipped level's recorded solution, played as a player
// plays it, the first level of a fresh process on a fresh save: the scene
// loads, the level is built, the shots are dragged and released, and the
// frames run on until the level is complete and its screen has come in.
// Every frame after the build is timed in process (the runtime's frame and
// the services' tick). Each level is played RUNS times, each in a process
// forked from a parent that has built nothing, so every run pays what a
// player's first level pays (the first shatter, the first star written).
// A frame's time is the fastest of its runs (see LevelFigures), a level's
// figure its slowest frame; the target is every level under 2 ms.
//
// Windowed (--windowed, under Xvfb): the same play in a real window, the
// frame being the runtime's frame plus the swap, on the heaviest level
// (theme 2 level 15, "Grand finale"); the target is a 99th percentile frame
// under 16.7 ms, median over the runs. --windowed --all plays every level
// once in a window and sorts them by that figure, to check which is the
// heaviest.
//
//   build/release/bench/hitches/bench_hitches [--level THEME LEVEL] [RUNS]
//   xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/hitches/bench_hitches --windowed [--all] [RUNS]
// --level THEME LEVEL (THEME from 0, LEVEL from 1) plays that level alone
// and lists its dearest frames; --normal-priority leaves the children at
// the default priority.
//
// Exits 1 when a target is missed or a level's solution did not complete.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "hitch_play.h"
#include "scenes/level_catalog.h"

namespace {

constexpr double kHeadlessTargetMs = 2.0;
constexpr double kWindowedTargetMs = 16.7;
constexpr int kHeaviestTheme = 2, kHeaviestLevel = 14;

struct Settings {
  int runs = 5;
  bool windowed = false;
  bool everyLevel = false;     // windowed: every level once, to find the heaviest
  int theme = -1, level = -1;  // --level: that one level only, its slowest frames listed
  // The machine is shared: at the default priority a frame that the
  // scheduler hands to another process for a time slice reads as a hitch of
  // the game's own. As root the children run at nice -20, which a game in
  // the foreground of a player's desktop effectively has.
  bool raisePriority = true;
};
Settings settings;

// Runs one play in a child process and reads its result back through a pipe.
bench::Play PlayInChild(const content::LevelDesc& level, bool windowed) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (settings.raisePriority) setpriority(PRIO_PROCESS, 0, -20);
    bench::Play p = bench::PlayLevel(level, windowed);
    std::vector<char> bytes = bench::Encode(p);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::vector<char> bytes;
  char buf[1 << 16];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  bench::Play p;
  if (pid <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !bench::Decode(bytes, p))
    p.error = "the child process failed";
  return p;
}

struct LevelFigures {
  std::string name;
  std::vector<bench::Play> runs;
  // Frame by frame, the fastest of the runs: what the frame itself costs. A
  // fixed seed plays every run the same, frame for frame, while a time slice
  // the scheduler hands to another process lands on a different frame in
  // each run; a hitch of the game's own is in every run.
  std::vector<double> frameMs, cpuMs;
  bench::Play::Slowest worst, worstCpu;  // the slowest of those
  double worstOfOneRunMs = 0;            // median over the runs of each run's slowest frame
  double p99Ms = 0;                      // median over the runs of each run's 99th percentile
  double loadMs = 0;                     // median of the builds
  bool ok = true;
};

std::vector<double> FastestOfRuns(const std::vector<bench::Play>& runs,
                                  std::vector<double> bench::Play::*times) {
  std::vector<double> out;
  for (const bench::Play& p : runs) {
    const std::vector<double>& t = p.*times;
    if (out.empty()) out = t;
    for (size_t i = 0; i < std::min(out.size(), t.size()); ++i) out[i] = std::min(out[i], t[i]);
  }
  return out;
}

bench::Play::Slowest SlowestOf(const std::vector<double>& ms) {
  bench::Play::Slowest s;
  for (size_t i = 0; i < ms.size(); ++i)
    if (ms[i] > s.ms) s = {ms[i], static_cast<int>(i)};
  return s;
}

LevelFigures Measure(const content::LevelDesc& level, int runs, bool windowed) {
  LevelFigures f;
  f.name = bench::ShortName(level) + " \"" + level.name + "\"";
  std::vector<double> worst, p99, load;
  for (int r = 0; r < runs; ++r) {
    bench::Play p = PlayInChild(level, windowed);
    if (!p.error.empty() || !p.completed) f.ok = false;
    worst.push_back(p.Worst().ms);
    p99.push_back(bench::Percentile(p.frameMs, 0.99));
    load.push_back(p.loadMs);
    f.runs.push_back(std::move(p));
  }
  f.frameMs = FastestOfRuns(f.runs, &bench::Play::frameMs);
  f.cpuMs = FastestOfRuns(f.runs, &bench::Play::cpuMs);
  f.worst = SlowestOf(f.frameMs);
  f.worstCpu = SlowestOf(f.cpuMs);
  f.worstOfOneRunMs = bench::Percentile(worst, 0.5);
  f.p99Ms = bench::Percentile(p99, 0.5);
  f.loadMs = bench::Percentile(load, 0.5);
  return f;
}

// The frames of one level dearest on the wall clock (fastest of the runs).
void PrintDearestFrames(const LevelFigures& f) {
  std::vector<std::pair<double, int>> frames;
  for (size_t i = 0; i < f.frameMs.size(); ++i)
    frames.push_back({f.frameMs[i], static_cast<int>(i)});
  std::sort(frames.rbegin(), frames.rend());
  std::printf("dearest frames (fastest of the runs; in processor time beside):\n");
  for (size_t i = 0; i < std::min<size_t>(12, frames.size()); ++i) {
    const auto at = static_cast<size_t>(frames[i].second);
    std::printf("  %.3f ms (%.3f)  frame %zu, %s\n", frames[i].first,
                at < f.cpuMs.size() ? f.cpuMs[at] : 0.0, at,
                f.runs.front().Describe(frames[i].second).c_str());
  }
  std::printf("  median frame %.3f ms\n", bench::Percentile(f.frameMs, 0.5));
}

// What a shatter costs: its frame or the next, where the fragments' bodies
// join the physics world, whichever is dearer; the first of a process apart.
void PrintShatters(std::span<const LevelFigures> all) {
  std::vector<double> first, later;
  for (const LevelFigures& f : all) {
    const std::vector<int>& shatters = f.runs.front().shatters;
    for (size_t i = 0; i < shatters.size(); ++i) {
      const auto at = static_cast<size_t>(shatters[i]);
      if (at + 1 >= f.frameMs.size()) continue;
      (i == 0 ? first : later).push_back(std::max(f.frameMs[at], f.frameMs[at + 1]));
    }
  }
  std::printf(
      "shatters: the first of a process median %.2f ms (slowest %.2f), later ones median "
      "%.2f ms (slowest %.2f)\n",
      bench::Percentile(first, 0.5), bench::Percentile(first, 1.0), bench::Percentile(later, 0.5),
      bench::Percentile(later, 1.0));
}

int Headless(const scenes::LevelCatalog& catalog, int runs) {
  std::vector<LevelFigures> all;
  bool ok = true;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      if (settings.theme >= 0 && (desc->theme != settings.theme || desc->level != settings.level))
        continue;
      LevelFigures f = Measure(*desc, runs, false);
      std::printf("%-36s build %6.2f ms, slowest frame %5.2f ms (cpu %4.2f) at %d, %s%s\n",
                  f.name.c_str(), f.loadMs, f.worst.ms, f.cpuMs[static_cast<size_t>(f.worst.frame)],
                  f.worst.frame, f.runs.front().Describe(f.worst.frame).c_str(),
                  f.ok ? "" : "  (a run failed)");
      ok = ok && f.ok;
      all.push_back(std::move(f));
    }
  }
  if (all.empty()) return 1;
  if (settings.theme >= 0) PrintDearestFrames(all.front());
  std::printf("\n%zu levels, %d runs each, every run a fresh process on a fresh save, %s\n",
              all.size(), runs,
              settings.raisePriority ? "at nice -20 where allowed" : "at the default priority");
  std::vector<double> loads, oneRun;
  for (const LevelFigures& f : all) {
    loads.push_back(f.loadMs);
    oneRun.push_back(f.worstOfOneRunMs);
  }
  std::printf("level builds: median %.2f ms, slowest %.2f ms\n", bench::Percentile(loads, 0.5),
              bench::Percentile(loads, 1.0));
  PrintShatters(all);
  std::printf(
      "slowest frame as one run sees it (scheduler included): median over levels %.2f ms, "
      "slowest level %.2f ms\n",
      bench::Percentile(oneRun, 0.5), bench::Percentile(oneRun, 1.0));
  auto worst = std::max_element(
      all.begin(), all.end(), [](const auto& a, const auto& b) { return a.worst.ms < b.worst.ms; });
  auto worstCpu = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.worstCpu.ms < b.worstCpu.ms;
  });
  std::printf("slowest frame in processor time: %.2f ms, %s frame %d (%s)\n", worstCpu->worstCpu.ms,
              worstCpu->name.c_str(), worstCpu->worstCpu.frame,
              worstCpu->runs.front().Describe(worstCpu->worstCpu.frame).c_str());
  std::printf("slowest frame: %.2f ms, %s frame %d (%s); target %.1f ms\n", worst->worst.ms,
              worst->name.c_str(), worst->worst.frame,
              worst->runs.front().Describe(worst->worst.frame).c_str(), kHeadlessTargetMs);
  const bool met = worst->worst.ms < kHeadlessTargetMs;
  std::printf("%s\n", met ? "target met" : "TARGET MISSED");
  return met && ok ? 0 : 1;
}

int Windowed(const scenes::LevelCatalog& catalog, int runs, bool everyLevel) {
  if (everyLevel) {
    std::vector<LevelFigures> all;
    for (int theme = 0; theme < kThemeCount; ++theme)
      for (const auto& desc : catalog.Levels(theme)) all.push_back(Measure(*desc, 1, true));
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.p99Ms > b.p99Ms; });
    for (const LevelFigures& f : all)
      std::printf("%-40s 99th percentile %6.2f ms, median %6.2f ms%s\n", f.name.c_str(), f.p99Ms,
                  bench::Percentile(f.runs[0].frameMs, 0.5), f.ok ? "" : "  (failed)");
    return 0;
  }
  auto level = settings.theme >= 0 ? catalog.Find(settings.theme, settings.level)
                                   : catalog.Find(kHeaviestTheme, kHeaviestLevel);
  if (!level) return 1;
  LevelFigures f = Measure(*level, runs, true);
  std::printf("%s windowed, %d runs, each a fresh process on a fresh save\n", f.name.c_str(), runs);
  for (const bench::Play& p : f.runs) {
    std::printf("  %zu frames: median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms (%s)\n",
                p.frameMs.size(), bench::Percentile(p.frameMs, 0.5),
                bench::Percentile(p.frameMs, 0.99), p.Worst().ms,
                p.Describe(p.Worst().frame).c_str());
  }
  PrintDearestFrames(f);
  // Windowed, a shatter is also the first draw of its shards and sparks.
  PrintShatters({&f, 1});
  std::printf("99th percentile frame: median %.2f ms (target %.1f ms); build %.1f ms\n", f.p99Ms,
              kWindowedTargetMs, f.loadMs);
  const bool met = f.p99Ms < kWindowedTargetMs;
  std::printf("%s\n", met ? "target met" : "TARGET MISSED");
  return met && f.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings& o = settings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0) {
      o.windowed = true;
    } else if (std::strcmp(argv[i], "--all") == 0) {
      o.everyLevel = true;
    } else if (std::strcmp(argv[i], "--normal-priority") == 0) {
      o.raisePriority = false;
    } else if (std::strcmp(argv[i], "--level") == 0 && i + 2 < argc) {
      o.theme = std::atoi(argv[++i]);
      o.level = std::atoi(argv[++i]) - 1;
    } else if (argv[i][0] >= '1' && argv[i][0] <= '9') {
      o.runs = std::atoi(argv[i]);
    } else {
      std::fprintf(stderr,
                   "usage: %s [--windowed [--all]] [--level THEME LEVEL] [--normal-priority] "
                   "[RUNS]\n",
                   argv[0]);
      return 2;
    }
  }
  // Only the level files are read here: the children build everything else.
  const scenes::LevelCatalog& catalog = scenes::LevelCatalog::Load(bench::LevelsDir());
  for (const std::string& e : catalog.Errors())
    std::fprintf(stderr, "level error: %s\n", e.c_str());
  return o.windowed ? Windowed(catalog, o.runs, o.everyLevel) : Headless(catalog, o.runs);
}
