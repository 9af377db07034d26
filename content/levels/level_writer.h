// Writes a LevelDesc back as level-file JSON, for tools that record or edit
// levels (the solver writes its solution this way). What ParseLevel reads from
// the result equals what was written, file name aside.
#pragma once

#include <string>

#include "content/levels/level_file.h"

namespace content {

std::string WriteLevel(const LevelDesc& level);

}  // namespace content
