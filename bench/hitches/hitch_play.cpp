/*
 * Plays one level's recorded solution in a new app on a temporary data folder and packs what it
 * measured into bytes that another process can unpack. PlayLevel owns the folder and the app,
 * while PlayIn drives the scene through a script runner whose after-frame hook does the timing.
 * Frame numbers here are indices into frameMs, which starts after the frame that builds the level.
 * Encode and Decode have to list the fields in the same order.
 */
#include "hitch_play.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "data/level_choice.h"
#include "engine/core/log.h"
#include "engine/testing/script_runner.h"
#include "gameplay/level_manager.h"
#include "levelkit/level_run.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
// The level complete screen slides in over about a second after the win.
constexpr int kFramesAfterWin = 120;
constexpr int kSettleFrames = 600;

// Counts the calling thread alone: time spent descheduled and work on other threads are left out.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool Complete() {
  LevelManager* m = LevelManager::instance.Get();
  return m && m->lvlcomplete;
}

void PlayIn(app::App& game, const content::LevelDesc& level, bool windowed, Play& p) {
  Clock::time_point last;
  double lastCpu = 0;
  int hitsBefore = 0;
  bool built = false;
  engine::ScriptRunner::Hooks hooks;
  // Each frame as the game's own loop runs it: the services' tick beside the
  // runtime's frame, and in a window the swap.
  hooks.afterFrame = [&] {
    game.TickServices(kFrame);
    if (windowed) game.Present();
    auto now = Clock::now();
    // Runs from the end of one hook's tick and swap to the end of the next; the bookkeeping below
    // falls into the following frame.
    double ms = std::chrono::duration<double, std::milli>(now - last).count();
    const double cpu = ThreadCpuMs();
    last = now;
    if (built) {
      p.frameMs.push_back(ms);
      p.cpuMs.push_back(cpu - lastCpu);
    } else {
      // The first call covers LoadSceneNow and the building frame, since last is set just before
      // the load. Nothing is pushed, so frame is -1 in this call.
      p.loadMs = ms;
      built = true;
    }
    lastCpu = cpu;
    const int frame = static_cast<int>(p.frameMs.size()) - 1;
    if (p.completedAt < 0 && Complete()) p.completedAt = frame;
    const int hits = LevelManager::instance ? LevelManager::instance->hitsdone : 0;
    // Several hits in one frame leave a single entry.
    if (built && hits > hitsBefore) p.shatters.push_back(frame);
    hitsBefore = hits;
  };
  engine::ScriptRunner runner(game.Runtime(), nullptr, nullptr, hooks);
  if (std::string e = ChooseLevel({level.theme, level.level}); !e.empty()) {
    std::fprintf(stderr, "%s: %s\n", level.file.c_str(), e.c_str());
    std::exit(1);
  }
  last = Clock::now();
  lastCpu = ThreadCpuMs();
  game.Runtime().LoadSceneNow("GamePlay");
  runner.Frames(1);  // the level manager's Start builds the level
  levelkit::ShotHooks shots;
  shots.released = [&](size_t) { p.releases.push_back(static_cast<int>(p.frameMs.size()) - 1); };
  p.error = levelkit::PlayRecorded(runner, level.solution, shots).error;
  if (!p.error.empty()) return;
  // Gives up after 600 frames, ten seconds at kFrame, and runs none if the last shot has already
  // won.
  for (int i = 0; i < kSettleFrames && !Complete(); ++i) runner.Frames(1);
  p.completed = Complete();
  runner.Frames(kFramesAfterWin);
}

// Copies raw bytes in the host's own layout, so T must be trivially copyable and the reader built
// alike.
template <class T>
void Put(std::vector<char>& out, const T& v) {
  const char* b = reinterpret_cast<const char*>(&v);
  out.insert(out.end(), b, b + sizeof v);
}

template <class T>
bool Take(const std::vector<char>& in, size_t& at, T& v) {
  // at never passes in.size(), so the subtraction cannot wrap; on a short input v and at stay as
  // they were.
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

template <class T>
bool TakeAll(const std::vector<char>& in, size_t& at, std::vector<T>& v) {
  size_t n = 0;
  // Checks the count before resizing, and divides so that a huge count cannot overflow: with 20
  // bytes left, 3 doubles are refused because 20 / 8 is 2.
  if (!Take(in, at, n) || n > (in.size() - at) / sizeof(T)) return false;
  v.resize(n);
  for (T& x : v) Take(in, at, x);
  return true;
}

}  // namespace

Play PlayLevel(const content::LevelDesc& level, bool windowed) {
  Play p;
  // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
  char dir[] = "/tmp/skarnel-hitch-XXXXXX";
  if (!mkdtemp(dir)) {
    p.error = "no data folder";
    return p;
  }
  {
    app::Options o;
    o.headless = !windowed;
    o.measured = true;  // plays on when another window takes the focus
    o.seed = 1;
    o.dataDir = dir;
    // A screenshot run's window: the reference 1280 x 720, never resized.
    // No screenshot is taken; only the game's own loop would take it.
    if (windowed) o.screenshot = "unused.png";
    engine::Log::SetEcho(false);
    app::App game(o);
    if (game.Ok()) {
      PlayIn(game, level, windowed, p);
    } else {
      p.error = game.Error();
    }
  }
  // The app is destroyed with the block above, before its folder is removed; the error code keeps
  // a failed removal from throwing.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return p;
}

namespace {
Play::Slowest SlowestOf(const std::vector<double>& ms) {
  Play::Slowest s;
  for (size_t i = 0; i < ms.size(); ++i) {
    // The strict comparison keeps the earliest of equal frames.
    if (ms[i] > s.ms) s = {ms[i], static_cast<int>(i)};
  }
  return s;
}
}  // namespace

Play::Slowest Play::Worst() const { return SlowestOf(frameMs); }
Play::Slowest Play::WorstCpu() const { return SlowestOf(cpuMs); }

namespace {
std::string Frames(int n) { return std::to_string(n) + (n == 1 ? " frame" : " frames"); }
}  // namespace

// Needs releases in ascending order. With releases at 40 and 100 and no win yet, frame 130 is "30
// frames after shot 2's release".
std::string Play::Describe(int frame) const {
  if (frame == completedAt) return "the frame the level was complete";
  if (completedAt >= 0 && frame > completedAt)
    return Frames(frame - completedAt) + " after the win";
  int shot = 0;
  while (shot < static_cast<int>(releases.size()) && releases[shot] <= frame) ++shot;
  if (shot == 0) return "before the first release";
  return std::to_string(frame - releases[shot - 1]) + " frames after shot " + std::to_string(shot) +
         "'s release";
}

std::vector<char> Encode(const Play& p) {
  std::vector<char> out;
  Put(out, p.loadMs);
  Put(out, p.completedAt);
  Put(out, p.completed);
  Put(out, p.frameMs.size());
  for (double ms : p.frameMs) Put(out, ms);
  Put(out, p.cpuMs.size());
  for (double ms : p.cpuMs) Put(out, ms);
  Put(out, p.releases.size());
  for (int r : p.releases) Put(out, r);
  Put(out, p.shatters.size());
  for (int f : p.shatters) Put(out, f);
  Put(out, p.error.size());
  out.insert(out.end(), p.error.begin(), p.error.end());
  return out;
}

bool Decode(const std::vector<char>& in, Play& p) {
  size_t at = 0;
  std::vector<char> error;
  bool ok = Take(in, at, p.loadMs) && Take(in, at, p.completedAt) && Take(in, at, p.completed) &&
            TakeAll(in, at, p.frameMs) && TakeAll(in, at, p.cpuMs) && TakeAll(in, at, p.releases) &&
            TakeAll(in, at, p.shatters) && TakeAll(in, at, error);
  p.error.assign(error.begin(), error.end());
  // Leftover bytes fail as well as missing ones.
  return ok && at == in.size();
}

std::string LevelsDir() { return app::LevelsDir({}); }

std::string ShortName(const content::LevelDesc& level) {
  std::filesystem::path f(level.file);
  // A file ending in theme2/level05.json gives "theme2/level05".
  return (f.parent_path().filename() / f.stem()).string();
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Takes the nearest rank without interpolating: of four values, p 0.5 gives 1.5, rounded to
  // index 2, the upper middle one. A p outside 0..1 would index out of range.
  size_t k = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[k];
}

}  // namespace bench
