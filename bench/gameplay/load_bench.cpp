// The cost of LevelManager::LoadLevel(): the live manager of a headless
// GamePlay scene destroys the level it has and builds it again, as a retry
// does. Every shipped level gets a line; the headline is the largest one
// (the most objects built, then the most nodes in its file). The physics
// world settles new bodies lazily, before its next step, so the first frame
// after each load is timed too, beside a plain frame.
//
//   build/release/bench/gameplay/bench_level_load [loads]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gameplay/level_manager.h"
#include "gameplay_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct LoadTimes {
  std::vector<double> load, firstFrame, plainFrame;  // milliseconds
  int pieces = 0;                                    // as the last rebuild counts them
};

LoadTimes TimeLoads(const content::LevelDesc& level, int loads) {
  constexpr int kWarmUp = 10;
  bench::GameSession s(level);
  LoadTimes t;
  LevelManager* m = bench::Manager();
  if (!m) return t;
  for (int i = 0; i < kWarmUp + loads; ++i) {
    auto t0 = Clock::now();
    m->LoadLevel();
    double load = MsSince(t0);
    auto t1 = Clock::now();
    s.runner.Frames(1);
    double first = MsSince(t1);
    auto t2 = Clock::now();
    s.runner.Frames(1);
    double plain = MsSince(t2);
    if (i < kWarmUp) continue;
    t.load.push_back(load);
    t.firstFrame.push_back(first);
    t.plainFrame.push_back(plain);
  }
  t.pieces = m->hitcount;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int loads = argc > 1 ? std::atoi(argv[1]) : 300;
  if (loads < 1) {
    std::fprintf(stderr, "usage: %s [loads >= 1]\n", argv[0]);
    return 2;
  }
  std::vector<bench::LevelSize> levels = bench::MeasureShippedLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "no shipped level could be built\n");
    return 1;
  }
  auto largest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    return a.objects != b.objects ? a.objects < b.objects : a.nodes < b.nodes;
  });
  std::printf("medians over %d loads of each level, after 10 warm-up loads:\n", loads);
  bool ok = true;
  for (const bench::LevelSize& size : levels) {
    LoadTimes t = TimeLoads(*size.desc, loads);
    if (t.load.empty() || t.pieces != size.pieces) {
      std::fprintf(stderr, "%s: the rebuilt level counts %d pieces, the first build %d\n",
                   bench::ShortName(*size.desc).c_str(), t.pieces, size.pieces);
      ok = false;
      continue;
    }
    std::printf(
        "  %s: LoadLevel() %.3f ms (p90 %.3f), first frame after %.3f ms, plain frame "
        "%.3f ms\n",
        bench::ShortName(*size.desc).c_str(), bench::Median(t.load), bench::Percentile(t.load, 0.9),
        bench::Median(t.firstFrame), bench::Median(t.plainFrame));
    if (&size != &*largest) continue;
    std::printf("largest level: %s \"%s\" (%d objects, %d nodes, %d pieces, %d bodies)\n",
                bench::ShortName(*size.desc).c_str(), size.desc->name.c_str(), size.objects,
                size.nodes, size.pieces, size.bodies);
    std::printf("LoadLevel(): median %.3f ms, p90 %.3f ms, min %.3f ms; target 2 ms\n",
                bench::Median(t.load), bench::Percentile(t.load, 0.9),
                bench::Percentile(t.load, 0));
  }
  return ok ? 0 : 1;
}
