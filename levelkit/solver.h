// The solver: finds a list of shots that clears a level, shot by shot, by
// playing trial shots with the game's real physics. Each trial starts from
// the position the shots so far leave (a copy of the running process, see
// fork_pool.h), so a shot's worth is what it really knocks down there.
//
// For each shot it aims at every standing piece (and between close pairs),
// leading a moving piece by the time the drag and the flight take as the aim
// model plans them, and for levels with moving carriers it also tries
// waiting before the press; the trial that strikes the most pieces wins.
#pragma once

#include <functional>
#include <vector>

#include "app/cli.h"
#include "content/levels/level_file.h"
#include "levelkit/level_run.h"

namespace levelkit {

struct SolveProgress {
  int shots = 0;   // shots chosen so far
  int hits = 0;    // pieces they strike
  int pieces = 0;  // pieces of the level
  int trials = 0;  // trial shots played so far
};

struct Solution {
  std::vector<content::ShotDesc> shots;
  LevelRun replay;  // the shots played again from a fresh start
  int trials = 0;
};

// Whether any node of the tree carries a motion that moves it (not Test).
bool HasMotion(const std::vector<content::NodeDesc>& nodes);

// Plays up to `width` trials at once. `progress` is called after every
// chosen shot. The level's own recorded solution is ignored.
Solution SolveLevel(const app::Options& options, const content::LevelDesc& level, int width,
                    const std::function<void(const SolveProgress&)>& progress = {});

}  // namespace levelkit
