// Frames per second of the real game in a window: the app as build/skarnel
// makes it (GL renderer, OpenAL, the desktop services), the heaviest shipped
// level, its recorded solution played shot by shot as the level verifier
// plays it. Every frame is the runtime's frame plus the swap; the figures
// cover the frames from each shot's press (after its delay) to the end of
// its wait, when pieces break and fly.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/game/bench_game_fps [--gles] [--level THEME LEVEL] [--csv FILE]
// --csv writes one line per timed frame: milliseconds, draw calls, shadow
// draw calls, mesh instances, particles, interface quads.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "content/levels/level_loader.h"
#include "data/level_choice.h"
#include "engine/render/renderer.h"
#include "engine/testing/script_runner.h"
#include "gameplay/level_manager.h"
#include "levelkit/level_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Grand finale: nine pieces on a wheel, two swings, a slider, a hopper and a
// turntable, the most pieces and moving parts of the shipped levels together.
constexpr int kHeaviestTheme = 2;
constexpr int kHeaviestLevel = 14;

// Shows each frame right after the renderer drew it and notes what it cost.
// Added last, so its Render hook runs after the render system's.
class FrameMeter : public engine::System {
 public:
  explicit FrameMeter(app::App& game) : game_(game) {}
  void Render() override {
    game_.Present();
    auto now = Clock::now();
    if (counting_) {
      seconds_.push_back(std::chrono::duration<double>(now - last_).count());
      const engine::RenderStats& stats = game_.GetRenderer()->Stats();
      drawCalls_.push_back(stats.drawCalls);
      if (stats.drawCalls > busiest_.drawCalls) busiest_ = stats;
      if (csv_)
        std::fprintf(csv_, "%.2f,%d,%d,%d,%d,%d\n", seconds_.back() * 1e3, stats.drawCalls,
                     stats.shadowDrawCalls, stats.instances, stats.particles, stats.uiQuads);
    }
    last_ = now;
  }
  void SetCounting(bool on) { counting_ = on; }
  void WriteTo(FILE* csv) { csv_ = csv; }
  const std::vector<double>& Seconds() const { return seconds_; }
  const std::vector<int>& DrawCalls() const { return drawCalls_; }
  const engine::RenderStats& Busiest() const { return busiest_; }

 private:
  app::App& game_;
  bool counting_ = false;
  Clock::time_point last_ = Clock::now();
  std::vector<double> seconds_;
  std::vector<int> drawCalls_;
  engine::RenderStats busiest_;
  FILE* csv_ = nullptr;
};

template <class T>
T Percentile(std::vector<T> v, double p) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[i];
}

}  // namespace

// A bench that throws ends with the exception's message, which is all it needs.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  app::Options options;
  int theme = kHeaviestTheme, level = kHeaviestLevel;
  const char* csvPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gles") == 0) {
      options.gles = true;
    } else if (std::strcmp(argv[i], "--level") == 0 && i + 2 < argc) {
      theme = std::atoi(argv[++i]);
      level = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) {
      csvPath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--gles] [--level THEME LEVEL] [--csv FILE]\n", argv[0]);
      return 2;
    }
  }
  options.headless = false;
  // A screenshot run's window: the reference 1280 x 720, never resized. No
  // screenshot is written; only RunWindowed would take it.
  options.screenshot = "unused.png";
  options.measured = true;  // plays on when another window takes the focus
  options.seed = 1;
  char dataDir[] = "/tmp/skarnel-bench-XXXXXX";
  if (!mkdtemp(dataDir)) return 1;
  options.dataDir = dataDir;

  const std::string path = app::LevelsDir(options) + "/theme" + std::to_string(theme) + "/level" +
                           (level + 1 < 10 ? "0" : "") + std::to_string(level + 1) + ".json";
  auto loaded = content::LoadLevelFile(path);
  if (!loaded.Ok()) {
    std::fprintf(stderr, "%s\n", loaded.Error().Message().c_str());
    return 1;
  }
  const content::LevelDesc& file = loaded.Value();

  app::App game(options);
  if (!game.Ok()) {
    std::fprintf(stderr, "%s\n", game.Error().c_str());
    return 1;
  }
  FrameMeter meter(game);
  FILE* csv = csvPath ? std::fopen(csvPath, "w") : nullptr;
  if (csvPath && !csv) {
    std::fprintf(stderr, "cannot write %s\n", csvPath);
    return 1;
  }
  meter.WriteTo(csv);
  game.Runtime().AddSystem(&meter);
  if (std::string e = ChooseLevel({theme, level}); !e.empty()) {
    std::fprintf(stderr, "--level %d %d: %s\n", theme, level, e.c_str());
    return 2;
  }
  // Straight into play: the start-up screen is not what this measures.
  game.Runtime().LoadSceneNow("GamePlay");
  engine::ScriptRunner runner(game.Runtime(), nullptr, nullptr, {});
  runner.Frames(1);  // the manager's Start builds the level

  // Each shot waits its delay untimed, so that moving pieces are where it
  // expects them; the frames from its press to the end of its wait count.
  levelkit::ShotHooks hooks;
  hooks.pressing = [&](size_t) { meter.SetCounting(true); };
  hooks.waited = [&](size_t) { meter.SetCounting(false); };
  if (std::string err = levelkit::PlayRecorded(runner, file.solution, hooks).error; !err.empty())
    std::fprintf(stderr, "shot: %s\n", err.c_str());
  meter.SetCounting(false);
  const bool complete = LevelManager::instance.Get() && LevelManager::instance->lvlcomplete;
  game.Runtime().RemoveSystem(&meter);
  if (csv) std::fclose(csv);

  const auto& s = meter.Seconds();
  if (s.empty()) {
    std::fprintf(stderr, "no frames timed\n");
    return 1;
  }
  double median = Percentile(s, 0.5);
  double slow = Percentile(s, 0.95);
  double total = 0;
  for (double x : s) total += x;
  double calls = 0;
  for (int c : meter.DrawCalls()) calls += c;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("level theme%d/level%02d \"%s\" (%s), %zu shots, %s\n", theme, level + 1,
              file.name.c_str(), options.gles ? "GLES 3.0" : "GL 3.3", file.solution.size(),
              complete ? "completed" : "NOT completed");
  std::printf(
      "frames timed %zu at 1280x720: median %.1f fps (%.2f ms), mean %.1f fps, "
      "95th percentile %.2f ms\n",
      s.size(), 1.0 / median, median * 1e3, static_cast<double>(s.size()) / total, slow * 1e3);
  std::printf("draw calls per frame: median %d, mean %.1f, max %d\n",
              Percentile(meter.DrawCalls(), 0.5), calls / static_cast<double>(s.size()),
              Percentile(meter.DrawCalls(), 1.0));
  const engine::RenderStats& b = meter.Busiest();
  std::printf(
      "busiest frame: %d draw calls (%d shadow), %d instances, %d triangles, %d particles, %d "
      "interface quads\n",
      b.drawCalls, b.shadowDrawCalls, b.instances, b.triangles, b.particles, b.uiQuads);
  int over = 0;
  for (int c : meter.DrawCalls()) over += c >= 100;
  std::printf("frames with 100 draw calls or more: %d\n", over);
  std::printf("peak resident memory %.1f MiB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
  std::string rm = std::string("rm -rf '") + dataDir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
