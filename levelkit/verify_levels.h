// verify-levels: replays every shipped level's recorded solution headless and
// reports pieces, balls, stars and completion; non-zero when one fails.
// solve (solve_command.cpp): finds and records the solutions.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "app/cli.h"
#include "content/levels/level_file.h"

namespace levelkit {

int VerifyLevels(const app::Options& options, std::ostream& out, std::ostream& err);
int SolveLevels(const app::Options& options, std::ostream& out, std::ostream& err);

// The levels a run works on: every level of the levels folder, or the one
// that options.theme and options.level name. False, with the reason said on
// `err`, when the folder is missing, holds no level, has a level that does
// not load, or lacks the one asked for: a run with nothing to check must not
// pass for one that checked everything.
bool SelectLevels(const app::Options& options, std::ostream& err,
                  std::vector<std::shared_ptr<const content::LevelDesc>>& levels);

}  // namespace levelkit
