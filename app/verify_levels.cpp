/*
 * Runs the catalog's levels headless through RunLevel, theme by theme, and folds the outcomes into
 * one exit code. Both entry points load the catalog through the same helper, so a catalog error
 * fails the run even when every level clears. One replays the shots stored with each level; the
 * other has FindSolution look for shots first, then replays those.
 */
#include "app/verify_levels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/app.h"
#include "app/level_run.h"
#include "content/levels/level_writer.h"
#include "engine/core/log.h"
#include "scenes/level_catalog.h"

namespace app {

namespace {

// Assigns `ok` rather than and-ing into it, so it must run before any level's result is folded in.
const content::LevelCatalog& Catalog(const Options& options, std::ostream& err, bool& ok) {
  const content::LevelCatalog& catalog = content::LevelCatalog::Load(LevelsDir(options));
  for (const std::string& e : catalog.Errors()) err << "error: " << e << "\n";
  ok = catalog.Errors().empty();
  return catalog;
}

}  // namespace

int VerifyLevels(const Options& options, std::ostream& out, std::ostream& err) {
  engine::Log::SetEcho(false);
  bool ok = true;
  const content::LevelCatalog& catalog = Catalog(options, err, ok);
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (int theme = 0; theme < 3; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      LevelRun r = RunLevel(options, *desc, desc->solution);
      if (desc->solution.empty()) err << "error: " << desc->file << ": no recorded solution\n";
      // The run comes before this test, so one failure never keeps later levels from being played.
      ok = ok && r.completed && !desc->solution.empty();
      if (options.json) {
        all.push_back({{"theme", theme},
                       {"level", desc->level + 1},
                       {"file", desc->file},
                       {"pieces", r.pieces},
                       {"balls", r.balls},
                       {"stars", r.stars},
                       {"completed", r.completed}});
      } else {
        // Levels count from 0 inside and from 1 in the report, while themes stay as they are:
        // theme 0, index 0 prints "theme 0 level 1".
        out << "theme " << theme << " level " << (desc->level + 1) << ": pieces " << r.pieces
            << ", balls " << r.balls << ", stars " << r.stars << ", "
            << (r.completed ? "completed" : "NOT COMPLETED") << "\n";
      }
    }
  }
  // Printed once as a single array; errors go to `err`, which keeps `out` parseable.
  if (options.json) out << all.dump(2) << "\n";
  return ok ? 0 : 1;
}

int SolveLevels(const Options& options, std::ostream& out, std::ostream& err) {
  engine::Log::SetEcho(false);
  bool ok = true;
  const content::LevelCatalog& catalog = Catalog(options, err, ok);
  for (int theme = 0; theme < 3; ++theme) {
    for (const auto& desc : catalog.Levels(theme)) {
      std::vector<content::ShotDesc> shots = FindSolution(options, *desc);
      LevelRun r = RunLevel(options, *desc, shots);
      ok = ok && r.completed;
      out << desc->file << ": " << shots.size() << " shots, " << r.stars << " stars, "
          << (r.completed ? "cleared" : "NOT CLEARED") << "\n";
      // Opening the file truncates it, so a level that was not cleared keeps its recorded
      // solution.
      if (r.completed && options.json) {
        content::LevelDesc updated = *desc;
        updated.solution = shots;
        std::ofstream f(desc->file);
        f << content::WriteLevel(updated);
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace app
