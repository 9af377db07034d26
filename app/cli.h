// The command line of build/skarnel.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
  enum class Mode { Play, VerifyLevels, Solve, ContactSheet, Help, Version } mode = Mode::Play;
  // --help after a subcommand: that subcommand's own help.
  bool subcommandHelp = false;
  bool headless = false;
  std::string script;   // --script FILE
  std::string dataDir;  // --data-dir DIR ("" = the user data folder)
  std::optional<unsigned long long> seed;
  std::string screenshot;   // --screenshot FILE
  float after = 0;          // --after SECONDS
  bool gles = false;        // --gles: OpenGL ES 3.0 instead of GL 3.3 core
  bool firstFrame = false;  // --first-frame: print the start-up time and quit
  // A benchmark's run: like a screenshot or --first-frame, nobody plays it,
  // so it plays on when its window loses focus.
  bool measured = false;
  bool verbose = false;   // --verbose: the debug log on stderr too
  bool json = false;      // verify-levels --json
  std::string wave;       // --wave FILE: mix the sound into a WAV file
  std::string levelsDir;  // --levels DIR (default: the shipped levels)
  // --level THEME/LEVEL (play), or solve's THEME LEVEL: the level as the
  // player sees it (theme from 0, level from 1); unset for none.
  std::optional<int> theme;
  std::optional<int> level;
  int jobs = 0;              // solve --jobs N (0: every core)
  bool dryRun = false;       // solve --dry-run: write nothing back
  bool memoryStore = false;  // keep the save in memory (replays of levels)
  std::string settings;      // --settings FILE (default: config/settings.json)
  std::string contactSheet;  // contact-sheet FILE
};

const char* Usage();
const char* SolveUsage();
const char* VerifyUsage();
const char* ContactSheetUsage();
// Parses argv; on a bad command line returns false with a one-line error.
bool ParseArgs(int argc, char** argv, Options& out, std::string& error);

}  // namespace app
