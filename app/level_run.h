// Playing a level headless from a list of shots: the level verifier replays
// each recorded solution this way, and the solver plays its trials so.
#pragma once

#include <vector>

#include "app/app.h"
#include "app/cli.h"
#include "content/levels/level_file.h"
#include "engine/testing/script_runner.h"

class LevelManager;

namespace app {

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
  LevelSession(const Options& options, const content::LevelDesc& level);
  // Plays one shot: waits its delay, drags, lets go, waits its wait. False
  // when the sling takes no more shots (the level is over or out of balls).
  bool Play(const content::ShotDesc& shot);
  void Play(const std::vector<content::ShotDesc>& shots);
  // Runs frames until the level is complete or `frames` have passed.
  void Settle(int frames);
  LevelRun Result() const;
  engine::ScriptRunner& Runner() { return runner_; }
  LevelManager* Manager() const;

 private:
  static Options Headless(Options o);
  content::LevelDesc level_;
  App game_;
  engine::ScriptRunner runner_;
};

// Frames of 1/60 s in a span of seconds, as the session waits them.
int FramesIn(float seconds);

// Builds the level, plays the shots and lets the last one settle.
LevelRun RunLevel(const Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots);

}  // namespace app
