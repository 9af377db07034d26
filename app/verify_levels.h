// verify-levels: replays every shipped level's recorded solution headless and
// reports pieces, balls, stars and completion; non-zero when one fails.
// solve: plays every level with a simple aiming bot; with --json it writes
// the shots that cleared a level back into its file as its solution.
#pragma once

#include <iosfwd>

#include "app/cli.h"

namespace app {

int VerifyLevels(const Options& options, std::ostream& out, std::ostream& err);
int SolveLevels(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
