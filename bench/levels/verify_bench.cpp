// How long the level verifier takes to replay every shipped level's recorded
// solution, on one core: the figure `verify-levels` in CI answers to (target:
// all fifty within 5 s). The process is pinned to the core it starts on, and
// each run replays every level as verify-levels does (a fresh headless app
// per level, the solution's shots, until the level is complete).
//
//   build/release/bench/levels/bench_verify_levels [RUNS]
//
// Prints the median of the runs' totals, each run's total, and the levels
// whose replays took longest (medians over the runs).
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/log.h"
#include "levelkit/level_run.h"
#include "levelkit/verify_levels.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  int cpu = sched_getcpu();
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  bool pinned = sched_setaffinity(0, sizeof one, &one) == 0;
  engine::Log::SetEcho(false);

  app::Options options;
  options.mode = app::Options::Mode::VerifyLevels;
  options.headless = true;
  std::vector<std::shared_ptr<const content::LevelDesc>> levels;
  if (!levelkit::SelectLevels(options, std::cerr, levels)) return 1;

  using Clock = std::chrono::steady_clock;
  std::vector<double> totals;
  std::map<std::string, std::vector<double>> perLevel;
  int failed = 0;
  for (int r = 0; r < runs; ++r) {
    auto start = Clock::now();
    for (const auto& level : levels) {
      auto t0 = Clock::now();
      levelkit::LevelRun result = levelkit::RunLevel(options, *level, level->solution);
      perLevel[level->file].push_back(std::chrono::duration<double>(Clock::now() - t0).count());
      if (!result.completed || result.stars < 3) ++failed;
    }
    totals.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::printf("%zu levels, %d runs, %s core %d\n", levels.size(), runs,
              pinned ? "pinned to" : "NOT pinned, started on", cpu);
  std::printf("all levels: median %.2f s (target 5 s); runs:", Median(totals));
  for (double t : totals) std::printf(" %.2f", t);
  std::printf("\n");
  std::vector<std::pair<double, std::string>> slowest;
  slowest.reserve(perLevel.size());
  for (const auto& [file, times] : perLevel) slowest.push_back({Median(times), file});
  std::sort(slowest.rbegin(), slowest.rend());
  std::printf("slowest levels (median s):\n");
  for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
    std::printf("  %.3f  %s\n", slowest[i].first, slowest[i].second.c_str());
  if (failed) std::printf("%d replays did not clear their level with three stars\n", failed);
  return failed ? 1 : 0;
}
