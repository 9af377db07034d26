// Soak: one headless game loads the GamePlay scene 1,000 times, a shipped
// level after another, and plays the first shot of each level's recorded
// solution; resident memory is sampled every 50 loads. What a load leaves
// behind shows as growth: after the first 100 loads (caches of meshes,
// sounds and the allocator's pools filled) the resident size must stay
// within 2 MiB of where it stood, or the program fails.
//
//   build/release/bench/gameplay/bench_soak [loads]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/level_choice.h"
#include "gameplay_bench.h"
#include "levelkit/level_run.h"

namespace {

double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  const int loads = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::vector<bench::LevelSize> levels = bench::MeasureShippedLevels();
  if (levels.empty() || loads < 200) {
    std::fprintf(stderr, "usage: %s [loads >= 200] (and shipped levels to load)\n", argv[0]);
    return 2;
  }
  bench::GameSession s(*levels.front().desc);
  double settled = 0, peak = 0;
  for (int i = 0; i < loads; ++i) {
    const content::LevelDesc& level = *levels[static_cast<size_t>(i) % levels.size()].desc;
    if (std::string e = ChooseLevel({level.theme, level.level}); !e.empty()) {
      std::fprintf(stderr, "%s: %s\n", level.file.c_str(), e.c_str());
      return 1;
    }
    s.game.Runtime().LoadScene("GamePlay");
    s.runner.Frames(2);  // the load at the end of the first, the level built in the second
    // The first recorded shot, after its delay; its wait lets the ball fly
    // and the pieces fall.
    if (!level.solution.empty()) {
      if (std::string e = levelkit::PlayRecorded(s.runner, {&level.solution.front(), 1}).error;
          !e.empty()) {
        std::fprintf(stderr, "%s: %s\n", level.file.c_str(), e.c_str());
        return 1;
      }
    }
    if ((i + 1) % 50 == 0) {
      double mb = ResidentMb();
      if (i + 1 == 100) settled = mb;
      if (i + 1 > 100) peak = std::max(peak, mb);
      std::printf("loads %4d: resident %.1f MiB\n", i + 1, mb);
    }
  }
  double growth = peak - settled;
  std::printf("growth after 100 loads: %+.1f MiB (limit 2 MiB)\n", growth);
  return growth <= 2.0 ? 0 : 1;
}
