/*
 * Chooses levels and proves them by replaying their recorded shots. SelectLevels loads the theme
 * folders and fills the list, or says on `err` why it cannot, in which case VerifyLevels returns 1
 * before playing anything. Otherwise each chosen level goes through RunLevel, its result is added
 * to the totals, and the report comes out as one JSON array or as a line per level with a summary.
 */
#include "levelkit/verify_levels.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/app.h"
#include "content/levels/level_loader.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "levelkit/level_run.h"
#include "scenes/level_catalog.h"

namespace levelkit {

bool SelectLevels(const app::Options& options, std::ostream& err,
                  std::vector<std::shared_ptr<const content::LevelDesc>>& levels) {
  namespace fs = std::filesystem;
  const std::string dir = app::LevelsDir(options);
  std::error_code ec;
  // With `ec` passed, a path that cannot be examined yields false instead of throwing, so it ends
  // here too.
  if (!fs::is_directory(dir, ec)) {
    err << "skarnel: " << dir << ": no such levels folder\n";
    return false;
  }
  bool ok = true;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    // A theme without a folder is skipped, not an error.
    if (!fs::exists(content::ThemeFolder(dir, theme), ec)) continue;
    auto loaded = content::LoadThemeLevels(dir, theme, scenes::ShippedLoadOptions());
    if (!loaded) {
      err << "skarnel: " << loaded.Error().Message() << "\n";
      // Loading goes on after a failure, so one run names each theme that fails. The filter comes
      // later, so a broken theme fails the run even when another was asked for.
      ok = false;
      continue;
    }
    for (content::LevelDesc& level : loaded.Value()) {
      // `options.level` counts from 1 and `level.level` from 0: asking for level 5 picks the one
      // stored as 4. An option left unset matches everything.
      bool wanted = (!options.theme || *options.theme == theme) &&
                    (!options.level || *options.level == level.level + 1);
      if (wanted) levels.push_back(std::make_shared<const content::LevelDesc>(std::move(level)));
    }
  }
  if (!ok) return false;
  if (levels.empty()) {
    if (options.theme)
      err << "skarnel: " << dir << ": no level " << options.level.value_or(0) << " in theme "
          << *options.theme << "\n";
    else
      err << "skarnel: " << dir << ": no level files (looked for theme0/ to theme"
          << kThemeCount - 1 << "/ with level*.json)\n";
    return false;
  }
  return true;
}

int VerifyLevels(const app::Options& options, std::ostream& out, std::ostream& err) {
  std::vector<std::shared_ptr<const content::LevelDesc>> levels;
  if (!SelectLevels(options, err, levels)) return 1;
  bool ok = true;
  int cleared = 0, threeStars = 0, pieces = 0, balls = 0;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const auto& desc : levels) {
    LevelRun r = RunLevel(options, *desc, desc->solution);
    if (desc->solution.empty()) err << "skarnel: " << desc->file << ": no recorded solution\n";
    // Every level must be cleared with three stars: its recorded solution
    // proves that a player can.
    bool passed = r.completed && r.stars == 3 && !desc->solution.empty();
    // Once false, `ok` stays false, yet the remaining levels are still played and reported.
    ok = ok && passed;
    cleared += r.completed ? 1 : 0;
    threeStars += passed ? 1 : 0;
    pieces += r.pieces;
    balls += r.balls;
    if (options.json) {
      all.push_back({{"theme", desc->theme},
                     {"level", desc->level + 1},
                     {"name", desc->name},
                     {"file", desc->file},
                     {"pieces", r.pieces},
                     {"balls", r.balls},
                     {"stars", r.stars},
                     {"completed", r.completed}});
    } else {
      out << "theme " << desc->theme << " level " << (desc->level + 1) << ": pieces " << r.pieces
          << ", balls " << r.balls << ", stars " << r.stars << ", "
          << (!r.completed  ? "NOT COMPLETED"
              : r.stars < 3 ? "completed, BELOW THREE STARS"
                            : "completed")
          << "\n";
    }
  }
  // The array carries no overall verdict; that is left to the return value.
  if (options.json) {
    out << all.dump(2) << "\n";
  } else {
    out << levels.size() << " levels: " << cleared << " cleared, " << threeStars
        << " with three stars, " << balls << " balls for " << pieces << " pieces"
        << (ok ? "" : "; FAILED") << "\n";
  }
  return ok ? 0 : 1;
}

}  // namespace levelkit
