// Playing a level headless from a list of shots (the level verifier), and a
// simple aiming bot that finds such a list (the solver).
#pragma once

#include <vector>

#include "app/cli.h"
#include "content/levels/level_file.h"

namespace app {

struct LevelRun {
  int pieces = 0;  // target pieces of the level
  int hits = 0;    // pieces struck by the ball
  int balls = 0;   // balls released
  int stars = 0;   // stored stars after the run
  bool completed = false;
};

// Builds the level in a fresh headless app, plays the shots (each followed
// by its wait) and lets the last one settle.
LevelRun RunLevel(const Options& options, const content::LevelDesc& level,
                  const std::vector<content::ShotDesc>& shots);

// Greedy: each shot aims at the nearest standing piece, leading a moving one
// by the time the drag and the flight take, and is kept when it strikes.
std::vector<content::ShotDesc> FindSolution(const Options& options,
                                            const content::LevelDesc& level);

}  // namespace app
