// build/skarnel: play (default), --headless --script, --screenshot,
// verify-levels, solve and contact-sheet.
#include <malloc.h>

#include <iostream>

#include "app/app.h"
#include "app/cli.h"
#include "app/harness.h"
#include "app/identity.h"
#include "data/level_choice.h"
#include "engine/core/log.h"
#include "levelkit/contact_sheet.h"
#include "levelkit/verify_levels.h"
#include "scenes/level_catalog.h"

int main(int argc, char** argv) {
  // Whatever tells the terminal, from the first line on, says who spoke.
  engine::Log::SetProgramName(app::kCommandName);
#ifdef __GLIBC__
  // glibc raises its mmap threshold each time a big block is freed, after
  // which big buffers come from the heap and stay resident once freed. A
  // fixed threshold keeps them mapped, so freeing them gives the memory back.
  // At 32 KB that includes a software rasteriser's 64 KB binning blocks,
  // which come and go with each frame's triangles (about 2 MB less at peak).
  mallopt(M_MMAP_THRESHOLD, 32 * 1024);
#endif
  engine::Log::SetProgramName("skarnel");
  app::Options options;
  std::string error;
  // Usage errors exit 2, failures at run time 1; every message starts
  // "skarnel: ", then the file (and line) it is about where there is one.
  if (!app::ParseArgs(argc, argv, options, error)) {
    std::cerr << "skarnel: " << error << "\n" << app::Usage();
    return 2;
  }
  // The terminal gets what its user needs; the debug log keeps the rest.
  engine::Log::SetEcho(options.verbose);
  switch (options.mode) {
    case app::Options::Mode::Help:
      std::cout << app::Usage();
      return 0;
    case app::Options::Mode::Version:
      std::cout << app::VersionText();
      return 0;
    default:
      break;
  }
  // Every mode but the two above reads the content folder; without one
  // nothing can run, and one line says where it was looked for.
  if (std::string contentError; !options.subcommandHelp && !app::UseContentFolder(contentError)) {
    std::cerr << "skarnel: " << contentError << "\n";
    return 1;
  }
  switch (options.mode) {
    case app::Options::Mode::VerifyLevels:
      if (options.subcommandHelp) {
        std::cout << app::VerifyUsage();
        return 0;
      }
      return levelkit::VerifyLevels(options, std::cout, std::cerr);
    case app::Options::Mode::Solve:
      if (options.subcommandHelp) {
        std::cout << app::SolveUsage();
        return 0;
      }
      return levelkit::SolveLevels(options, std::cout, std::cerr);
    case app::Options::Mode::ContactSheet:
      if (options.subcommandHelp) {
        std::cout << app::ContactSheetUsage();
        return 0;
      }
      return levelkit::MakeContactSheet(options, std::cout, std::cerr);
    case app::Options::Mode::Help:
    case app::Options::Mode::Version:
    case app::Options::Mode::Play:
      break;
  }
  if (options.level) {
    // A level the game does not have is a wrong command line, refused
    // saying which number is out of range; one it has must be in the levels
    // folder before a window opens on it.
    if (std::string e = LevelChoiceError({*options.theme, *options.level - 1}); !e.empty()) {
      std::cerr << "skarnel: --level " << *options.theme << "/" << *options.level << ": " << e
                << "\n"
                << app::Usage();
      return 2;
    }
    const std::string dir = app::LevelsDir(options);
    const scenes::LevelCatalog& catalog = scenes::LevelCatalog::Load(dir);
    for (const std::string& e : catalog.Errors()) std::cerr << "skarnel: " << e << "\n";
    if (!catalog.Find(*options.theme, *options.level - 1)) {
      std::cerr << "skarnel: no level " << *options.theme << "/" << *options.level << " in " << dir
                << "\n";
      return 1;
    }
  }
  if (options.headless) {
    app::App game(options);
    if (!game.Ok()) {
      std::cerr << "skarnel: " << game.Error() << "\n";
      return 1;
    }
    game.Boot();
    if (options.script.empty()) {
      std::cerr << "skarnel: --headless needs --script FILE (there is nothing to show)\n";
      return 2;
    }
    return app::RunScript(game, options.script, std::cout, std::cerr);
  }
  app::App game(options);
  if (!game.Ok()) {
    std::cerr << "skarnel: " << game.Error() << "\n";
    return 1;
  }
  game.Boot();
  if (!options.script.empty()) {
    // A script before the screenshot: run it, then draw the frames after it.
    int status = app::RunScript(game, options.script, std::cout, std::cerr);
    if (status != 0) return status;
  }
  return game.RunWindowed();
}
