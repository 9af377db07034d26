// The level the GamePlay scene builds next, as code that starts play itself
// hands it over: the app's --level, the level tools (verifier, solver,
// contact sheet) and the benchmarks. One typed value, checked against the
// themes' sizes, in place of the registry's text form, which stays for
// scripts. The level selection and the next-level button write the same
// process-wide values as the game's rules say; whichever wrote last is what
// the scene builds.
#pragma once

#include <cstdint>
#include <string>

struct LevelChoice {
  int32_t theme = 0;  // from 0
  int32_t level = 0;  // within the theme, from 0 (shown to the player plus one)
  bool operator==(const LevelChoice&) const = default;
};

// Why `choice` names no level of the game, "" when it names one. The message
// says which number is out of range and what the range is, counting levels
// from 1 as the player does: "no theme 3 (the themes are 0, 1 or 2)",
// "no level 16 in theme 1 (it has levels 1 to 15)".
std::string LevelChoiceError(LevelChoice choice);

// Hands `choice` to the next build of the GamePlay scene. A choice that
// names no level is refused with nothing changed; the result is then its
// LevelChoiceError, and "" on success.
[[nodiscard]] std::string ChooseLevel(LevelChoice choice);

// The level the GamePlay scene builds: the one last handed over or written.
// The level manager reads it here, once per build.
LevelChoice ChosenLevel();
