/*
 * Turns the command line into an Options value and holds the help texts printed for it. ParseArgs
 * first looks at the first argument for a subcommand, which settles the mode, then walks the
 * remaining arguments as flags, and last checks the combinations that depend on several of them.
 * Numbers go through one range check, so a bad value ends the parse with a message that quotes the
 * rule it broke. Nothing is opened or started here; App acts on the filled Options later.
 */
#include "app/cli.h"

#include <limits>
#include <string>

#include "engine/core/parse_number.h"

namespace app {

// The adjacent literals form one constant string, so the pointer stays valid for the whole run and
// must not be freed. The text repeats by hand what ParseArgs accepts: a flag, range or default
// changed there has to be changed here too.
const char* Usage() {
  return "usage: skarnel [options]\n"
         "       skarnel verify-levels [--json] [--levels DIR]\n"
         "       skarnel solve [THEME LEVEL] [--jobs N] [--dry-run] [--json] [--levels DIR]\n"
         "       skarnel contact-sheet FILE [--levels DIR] [--gles]\n"
         "options:\n"
         "  --level THEME/LEVEL   open the game on that level (theme from 0, level from 1)\n"
         "  --levels DIR          play, verify or solve the levels in DIR (theme0/ ... theme2/)\n"
         "  --headless            run without a window (frames of exactly 1/60 s)\n"
         "  --script FILE         run a QA script (docs/scripting.md; its `help` lists the "
         "commands)\n"
         "  --data-dir DIR        keep the save, logs and analytics in DIR\n"
         "  --seed N              seed the random numbers\n"
         "  --screenshot FILE     write the frame as PNG and quit\n"
         "  --after SECONDS       when to take the screenshot (default 0)\n"
         "  --gles                draw with OpenGL ES 3.0 instead of OpenGL 3.3\n"
         "  --first-frame         print the seconds from start to the first shown frame and quit\n"
         "  --wave FILE           write the sound mix into a WAV file\n"
         "  --settings FILE       read the build's settings from FILE (default "
         "config/settings.json)\n"
         "  --verbose             print the debug log on stderr too\n"
         "  --help                show this help\n"
         "  --version             show the version\n";
}

const char* SolveUsage() {
  return "usage: skarnel solve [THEME LEVEL] [--jobs N] [--dry-run] [--json] [--levels DIR]\n"
         "Finds a solution for each level (or the one given: theme from 0, level from 1)\n"
         "by playing trial shots headless with the game's physics, shot by shot, and\n"
         "writes it into the level's file when it clears the level with three stars\n"
         "and replays to the same result. The file's own solution is not used; it is\n"
         "kept when it takes fewer balls.\n"
         "  --jobs N       levels (and trial shots) played side by side; default: every core\n"
         "  --dry-run      write nothing\n"
         "  --json         print the results as JSON\n"
         "  --levels DIR   the levels folder (default: the shipped levels)\n"
         "Exits 0 when every level got three stars and was written.\n";
}

const char* ContactSheetUsage() {
  return "usage: skarnel contact-sheet FILE [--levels DIR] [--gles]\n"
         "Draws every level in a real window, one labelled picture each, and writes\n"
         "them side by side into FILE (a PNG).\n"
         "  --levels DIR   the levels folder (default: the shipped levels)\n"
         "  --gles         draw with OpenGL ES 3.0 instead of OpenGL 3.3\n";
}

const char* VerifyUsage() {
  return "usage: skarnel verify-levels [--json] [--levels DIR]\n"
         "Replays every level's recorded solution headless and prints its pieces,\n"
         "balls and stars; exits 0 only when every level is cleared with three stars.\n";
}

namespace {

// A whole number in [min, max], all of the text, in plain decimal.
bool WholeNumber(const std::string& text, int min, int max, int& out) {
  // Parsed in a wider type so that the range is checked before narrowing: 4294967297 cast straight
  // to a 32-bit int would become 1 and pass. `out` is written only on success, so a refused value
  // leaves the caller's default alone.
  long long n = 0;
  if (!engine::ParseWhole(text, n) || n < min || n > max) return false;
  out = static_cast<int>(n);
  return true;
}

// A screenshot later than a day of play is a typo (1e30 would never come).
constexpr double kMaxAfterSeconds = 24 * 60 * 60;

}  // namespace

// Returns false at the first problem, with `error` set and `o` filled only as far as the parse
// got, so a caller must not run on `o` then. On success `error` is left untouched. A subcommand
// counts only as the very first argument; further on, the same word is an unknown option.
bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  int i = 1;
  if (i < argc && std::string(argv[i]) == "verify-levels") {
    o.mode = Options::Mode::VerifyLevels;
    o.headless = true;
    ++i;
  } else if (i < argc && std::string(argv[i]) == "contact-sheet") {
    o.mode = Options::Mode::ContactSheet;
    ++i;
    // The name is optional at this point so that `contact-sheet --help` gets through; its absence
    // is checked after the loop.
    if (i < argc && argv[i][0] != '-') o.contactSheet = argv[i++];
  } else if (i < argc && std::string(argv[i]) == "solve") {
    o.mode = Options::Mode::Solve;
    o.headless = true;
    ++i;
    // solve THEME LEVEL: the level as the player sees it.
    if (i < argc && argv[i][0] != '-') {
      int theme = 0, level = 0;
      // Both numbers or neither: `solve 2` stops here, while `solve --json` leaves theme and level
      // unset. The length test comes first, as it keeps argv[i + 1] from being read past the end.
      if (i + 1 >= argc || !WholeNumber(argv[i], 0, 99, theme) ||
          !WholeNumber(argv[i + 1], 1, 100, level)) {
        error = "solve THEME LEVEL needs two whole numbers (theme from 0, level from 1)";
        return false;
      }
      o.theme = theme;
      o.level = level;
      i += 2;
    }
  }
  // Moves `i` onto the value, and the loop's own ++i then steps past it. The next argument is
  // taken as it stands, even when it begins with a dash.
  auto value = [&](const std::string& flag, std::string& into) {
    if (i + 1 >= argc) {
      error = flag + " needs an argument";
      return false;
    }
    into = argv[++i];
    return true;
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      // A subcommand keeps its mode, so the caller can still tell which usage text to print.
      if (o.mode == Options::Mode::Solve || o.mode == Options::Mode::VerifyLevels ||
          o.mode == Options::Mode::ContactSheet)
        o.subcommandHelp = true;
      else
        o.mode = Options::Mode::Help;
    } else if (a == "--dry-run" && o.mode == Options::Mode::Solve) {
      o.dryRun = true;
    } else if (a == "--jobs" && o.mode == Options::Mode::Solve) {
      if (!value(a, v)) return false;
      // Zero is refused; leaving the flag out is how the default is asked for.
      if (!WholeNumber(v, 1, 1024, o.jobs)) {
        error = "--jobs needs a whole number from 1 to 1024, got '" + v + "'";
        return false;
      }
    } else if (a == "--level" && o.mode == Options::Mode::Play) {
      if (!value(a, v)) return false;
      size_t slash = v.find('/');
      int theme = 0, level = 0;
      // The slash test must come first: with no slash, slash + 1 wraps round to 0 and "5" would
      // read as theme 5, level 5. These bounds are only coarse; whether the game has the level is
      // settled in App::Configure.
      if (slash == std::string::npos || !WholeNumber(v.substr(0, slash), 0, 99, theme) ||
          !WholeNumber(v.substr(slash + 1), 1, 100, level)) {
        error = "--level needs THEME/LEVEL (theme from 0, level from 1), got '" + v + "'";
        return false;
      }
      // The level stays counted from 1 here. For "0/3" this stores 0 and 3, and App::Configure
      // subtracts one when it passes the pair to ChooseLevel.
      o.theme = theme;
      o.level = level;
    } else if (a == "--version") {
      o.mode = Options::Mode::Version;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--first-frame") {
      o.firstFrame = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--script") {
      if (!value(a, o.script)) return false;
    } else if (a == "--data-dir") {
      if (!value(a, o.dataDir)) return false;
    } else if (a == "--levels") {
      if (!value(a, o.levelsDir)) return false;
    } else if (a == "--settings") {
      if (!value(a, o.settings)) return false;
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshot)) return false;
    } else if (a == "--wave") {
      if (!value(a, o.wave)) return false;
    } else if (a == "--seed") {
      if (!value(a, v)) return false;
      unsigned long long n = 0;
      if (!engine::ParseWhole(v, n)) {
        error = "--seed needs a whole number from 0 to " +
                std::to_string(std::numeric_limits<unsigned long long>::max()) + ", got '" + v +
                "'";
        return false;
      }
      // Set only when the flag is given, so `--seed 0` differs from no seed at all, for which App
      // takes one from the clock.
      o.seed = n;
    } else if (a == "--after") {
      if (!value(a, v)) return false;
      double s = 0;
      if (!engine::ParseDecimal(v, s) || s < 0 || s > kMaxAfterSeconds) {
        error = "--after needs a number of seconds from 0 to 86400, got '" + v + "'";
        return false;
      }
      o.after = static_cast<float>(s);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.mode == Options::Mode::ContactSheet && o.contactSheet.empty() && !o.subcommandHelp) {
    error = "contact-sheet needs the FILE to write (a PNG)";
    return false;
  }
  // Decided after the loop because the flags may come in any order. A script that also takes a
  // screenshot keeps its window, since there must be a drawn frame to write.
  if (o.mode == Options::Mode::Play && !o.script.empty() && o.screenshot.empty()) o.headless = true;
  // Must follow the line above, which may have just turned headless on: `--first-frame --script
  // FILE` is refused here, and adding `--screenshot` lets it pass. The subcommands that set
  // headless are refused as well.
  if (o.firstFrame && o.headless) {
    error = "--first-frame needs a window (no --headless, no --script without --screenshot)";
    return false;
  }
  return true;
}

}  // namespace app
