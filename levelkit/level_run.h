// Playing a level from a list of recorded shots. Everything that replays a
// solution (the level verifier, the solver's trials, the benchmarks, the
// tests) plays it through PlayRecorded, so that all of them wait each shot's
// delay the same way and clear the same levels. LevelSession is the headless
// level the verifier and the solver play in.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/cli.h"
#include "content/levels/level_file.h"
#include "engine/testing/script_runner.h"

class LevelManager;

namespace levelkit {

// Frames of 1/60 s in a span of seconds, as a recorded play waits them.
int FramesIn(float seconds);

// True while the running level takes another shot: it is not over and a ball
// is left.
bool SlingTakesShots();

// Where a recorded play tells its caller how far it is; each is given the
// shot's index in the list. The benchmarks time from the press and note the
// frame of each release.
struct ShotHooks {
  std::function<void(size_t shot)> pressing;  // after the delay, before the press frame
  std::function<void(size_t shot)> released;  // right after the release frame
  std::function<void(size_t shot)> waited;    // after the wait
};

struct RecordedPlay {
  int released = 0;   // shots played to their release
  std::string error;  // "" or why a shot could not be played (no sling in the scene)
};

// Plays the shots in order through the runner, each as recorded: waits its
// delay, so that moving pieces are where the shot expects them, plays it
// (PlayShot) and waits its wait. Stops, without an error, at the first shot
// the sling no longer takes (the level is over or out of balls), before or
// after that shot's delay.
RecordedPlay PlayRecorded(engine::ScriptRunner& runner, std::span<const content::ShotDesc> shots,
                          const ShotHooks& hooks = {});

struct LevelRun {
  int pieces = 0;  // target pieces of the level
  int hits = 0;    // pieces struck by the ball
  int balls = 0;   // balls released
  int stars = 0;   // stored stars after the run
  bool completed = false;
};

// The level built in a fresh headless app of its own, so that a replay
// depends on nothing that ran before it in the process: a new physics world,
// a store in memory, fixed random numbers.
class LevelSession {
 public:
  LevelSession(const app::Options& options, const content::LevelDesc& level);
  // Plays one shot as PlayRecorded does. False when it was not played: the
  // sling takes no more shots (the level is over or out of balls).
  bool Play(const content::ShotDesc& shot);
  void Play(const std::vector<content::ShotDesc>& shots);
  // Runs frames until the level is complete or `frames` have passed.
  void Settle(int frames);
  LevelRun Result() const;
  engine::ScriptRunner& Runner() { return runner_; }
  LevelManager* Manager() const;

 private:
  static app::Options Headless(app::Options o);
  content::LevelDesc level_;
  app::App game_;
  engine::ScriptRunner runner_;
};

// Builds the level, plays the shots and lets the last one settle.
LevelRun RunLevel(const app::Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots);

}  // namespace levelkit
