// Headless frame cost of the heaviest shipped level while shots fly and their
// fragments fall, and how much of it is Bullet's own simulation step.
//
// The level: the most pieces plus moving carriers, then the most rigid
// bodies (shards included). Each session builds it the way the level
// verifier does, plays its recorded solution as the verifier plays it (each
// shot after its delay) and lets it settle. Every frame
// in the 3 s after the release of a shot that strikes a piece is measured
// (frames of the next shot's drag inside that time count too: they are real
// frames with fragments in the air).
//
// The ratio: FrameClock times each whole Runtime::Frame, and PhysicsWorld
// times its stepSimulation call alone with the same steady clock, so in the
// very same frames we know the whole frame's cost and Bullet's part of it.
// Everything else (moving code-driven bodies, writing poses back, contacts,
// behaviours, tweens, particles, audio, the interface's layout and clicks)
// is ours. The ratio of a session is its total frame time over its total Bullet
// time in the measured frames; the median over sessions is printed, and the
// median of the frames' own ratios beside it (which a rare slow frame, such
// as the one that saves the stars when the level is complete, cannot move).
//
// With --stages, each system is timed too (see stage_clock.h), over the
// frames from the first release to the end of each session; the proxies add
// a little to every frame, so the main figures come from runs without it.
//
//   build/release/bench/gameplay/bench_gameplay_frames [sessions] [--stages]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "gameplay/level_manager.h"
#include "gameplay_bench.h"
#include "levelkit/level_run.h"
#include "stage_clock.h"

namespace {

constexpr int kWindowFrames = 180;  // 3 s at 60 frames a second

struct SessionResult {
  std::vector<bench::FrameClock::Frame> frames;  // the measured ones
  int shots = 0;
  int hittingShots = 0;
  int hits = 0;
  bool completed = false;
  // The slowest measured frame, its Bullet part, and how many frames after
  // the latest release it came.
  bench::FrameClock::Frame worst;
  size_t worstAfterRelease = 0;
  // From the first release to the end, for the stage breakdown.
  int stagedFrames = 0;
  double stagedSeconds = 0, stagedBulletSeconds = 0;
};

SessionResult PlaySession(const content::LevelDesc& level, bench::StageTimes* stages) {
  bench::GameSession s(level);
  bench::FrameClock clock(s.game.Runtime(), *engine::PhysicsWorld::Current());
  std::unique_ptr<bench::StageClock> stageClock;
  if (stages) stageClock = std::make_unique<bench::StageClock>(s.game.Runtime());
  LevelManager* m = bench::Manager();
  std::vector<size_t> releases;  // index of each release frame in clock.Frames()
  std::vector<int> hitsAtRelease;
  levelkit::ShotHooks hooks;
  hooks.released = [&](size_t) {
    releases.push_back(clock.Frames().size() - 1);
    if (stageClock && releases.size() == 1) stageClock->Reset();
    hitsAtRelease.push_back(m->hitsdone);
  };
  if (std::string e = levelkit::PlayRecorded(s.runner, level.solution, hooks).error; !e.empty())
    std::fprintf(stderr, "shot: %s\n", e.c_str());
  s.runner.Frames(kWindowFrames);  // the last shot's window, whole
  hitsAtRelease.push_back(m->hitsdone);

  SessionResult r;
  r.shots = static_cast<int>(releases.size());
  r.hits = m->hitsdone;
  r.completed = m->lvlcomplete;
  const auto& all = clock.Frames();
  std::vector<bool> measured(all.size(), false);
  for (size_t i = 0; i < releases.size(); ++i) {
    // A shot strikes when a piece is counted before the next release.
    if (hitsAtRelease[i + 1] <= hitsAtRelease[i]) continue;
    ++r.hittingShots;
    for (size_t f = releases[i]; f < std::min(all.size(), releases[i] + kWindowFrames); ++f)
      measured[f] = true;
  }
  size_t latest = 0;
  for (size_t f = 0; f < all.size(); ++f) {
    while (latest + 1 < releases.size() && releases[latest + 1] <= f) ++latest;
    if (!measured[f]) continue;
    r.frames.push_back(all[f]);
    if (all[f].seconds > r.worst.seconds) {
      r.worst = all[f];
      r.worstAfterRelease = f - releases[latest];
    }
  }
  if (stageClock && !releases.empty()) {
    stageClock->AddTo(*stages);
    // The release frame itself ran before the reset.
    for (size_t f = releases[0] + 1; f < all.size(); ++f) {
      ++r.stagedFrames;
      r.stagedSeconds += all[f].seconds;
      r.stagedBulletSeconds += all[f].bulletSeconds;
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int sessions = 30;
  bool staged = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stages") == 0) {
      staged = true;
    } else if ((sessions = std::atoi(argv[i])) < 1) {
      std::fprintf(stderr, "usage: %s [sessions >= 1] [--stages]\n", argv[0]);
      return 2;
    }
  }
  std::vector<bench::LevelSize> levels = bench::MeasureShippedLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "no shipped level could be built\n");
    return 1;
  }
  auto heaviest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    int wa = a.pieces + a.carriers, wb = b.pieces + b.carriers;
    return wa != wb ? wa < wb : a.bodies < b.bodies;
  });
  const content::LevelDesc& level = *heaviest->desc;
  std::printf("heaviest level: %s \"%s\" (%d pieces, %d carriers, %d bodies, %zu shots)\n",
              bench::ShortName(level).c_str(), level.name.c_str(), heaviest->pieces,
              heaviest->carriers, heaviest->bodies, level.solution.size());

  std::vector<double> frameMs, bulletMs, oursMs, ratios, frameRatios;
  int measuredFrames = 0;
  bench::StageTimes stages;
  int stagedFrames = 0;
  double stagedSeconds = 0, stagedBulletSeconds = 0;
  SessionResult slowest;
  for (int i = 0; i < sessions; ++i) {
    SessionResult r = PlaySession(level, staged ? &stages : nullptr);
    stagedFrames += r.stagedFrames;
    stagedSeconds += r.stagedSeconds;
    stagedBulletSeconds += r.stagedBulletSeconds;
    if (i == 0)
      std::printf("each session: %d shots, %d that strike, %d of %d pieces, %s\n", r.shots,
                  r.hittingShots, r.hits, heaviest->pieces,
                  r.completed ? "completed" : "NOT COMPLETED");
    double frameSum = 0, bulletSum = 0;
    for (const auto& f : r.frames) {
      frameMs.push_back(f.seconds * 1e3);
      bulletMs.push_back(f.bulletSeconds * 1e3);
      oursMs.push_back((f.seconds - f.bulletSeconds) * 1e3);
      if (f.bulletSeconds > 0) frameRatios.push_back(f.seconds / f.bulletSeconds);
      frameSum += f.seconds;
      bulletSum += f.bulletSeconds;
    }
    measuredFrames += static_cast<int>(r.frames.size());
    if (r.worst.seconds > slowest.worst.seconds) {
      slowest.worst = r.worst;
      slowest.worstAfterRelease = r.worstAfterRelease;
    }
    if (bulletSum > 0) ratios.push_back(frameSum / bulletSum);
  }
  double median = bench::Median(frameMs);
  std::printf("sessions %d, measured frames %d (frames within 3 s of a striking release)\n",
              sessions, measuredFrames);
  std::printf("frame: median %.3f ms (%.0f fps), p90 %.3f ms, max %.3f ms\n", median,
              median > 0 ? 1e3 / median : 0.0, bench::Percentile(frameMs, 0.9),
              bench::Percentile(frameMs, 1.0));
  std::printf("slowest frame: %.3f ms (Bullet %.3f ms), %zu frames after a release\n",
              slowest.worst.seconds * 1e3, slowest.worst.bulletSeconds * 1e3,
              slowest.worstAfterRelease);
  std::printf("bullet stepSimulation: median %.3f ms a frame\n", bench::Median(bulletMs));
  std::printf("ours (frame minus bullet): median %.3f ms a frame\n", bench::Median(oursMs));
  std::printf(
      "whole frame / bullet step: median %.3f over sessions (min %.3f, max %.3f); target 1.25\n",
      bench::Median(ratios), bench::Percentile(ratios, 0), bench::Percentile(ratios, 1));
  std::printf("whole frame / bullet step, frame by frame: median %.3f\n",
              bench::Median(frameRatios));
  if (staged) {
    std::printf(
        "stages, mean over %d frames from the first release on (%.1f us a frame, "
        "Bullet's step %.1f us of it):\n",
        stagedFrames, stagedSeconds * 1e6 / stagedFrames, stagedBulletSeconds * 1e6 / stagedFrames);
    bench::PrintStages(stages, stagedFrames, stagedSeconds);
  }
  return 0;
}
