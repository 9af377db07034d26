#include "app/cli.h"

#include <cmath>
#include <cstdlib>

namespace app {

const char* Usage() {
  return "usage: skarnel [options]\n"
         "       skarnel verify-levels [--json] [--levels DIR]\n"
         "       skarnel solve [--levels DIR]\n"
         "options:\n"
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
         "  --help                show this help\n"
         "  --version             show the version\n";
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  int i = 1;
  if (i < argc && std::string(argv[i]) == "verify-levels") {
    o.mode = Options::Mode::VerifyLevels;
    o.headless = true;
    ++i;
  } else if (i < argc && std::string(argv[i]) == "solve") {
    o.mode = Options::Mode::Solve;
    o.headless = true;
    ++i;
  }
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
      o.mode = Options::Mode::Help;
    } else if (a == "--version") {
      o.mode = Options::Mode::Version;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--first-frame") {
      o.firstFrame = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--script") {
      if (!value(a, o.script)) return false;
    } else if (a == "--data-dir") {
      if (!value(a, o.dataDir)) return false;
    } else if (a == "--levels") {
      if (!value(a, o.levelsDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshot)) return false;
    } else if (a == "--wave") {
      if (!value(a, o.wave)) return false;
    } else if (a == "--seed") {
      if (!value(a, v)) return false;
      char* end = nullptr;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || v[0] == '-') {
        error = "--seed needs a whole number, got '" + v + "'";
        return false;
      }
      o.seed = n;
    } else if (a == "--after") {
      if (!value(a, v)) return false;
      char* end = nullptr;
      float s = std::strtof(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0) {
        error = "--after needs a number of seconds >= 0, got '" + v + "'";
        return false;
      }
      o.after = s;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.mode == Options::Mode::Play && !o.script.empty() && o.screenshot.empty()) o.headless = true;
  if (o.firstFrame && o.headless) {
    error = "--first-frame needs a window (no --headless, no --script without --screenshot)";
    return false;
  }
  return true;
}

}  // namespace app
