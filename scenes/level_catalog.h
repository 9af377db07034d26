// The shipped levels, read once from content/levels/theme<N>/ and kept as
// templates for the level manager. A theme whose files do not load keeps no
// levels, and the error is logged and kept for the level verifier.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/levels/level_file.h"
#include "data/themes.h"
#include "engine/core/runtime.h"

namespace content {
struct LoadOptions;
}  // namespace content

namespace scenes {

// What the shipped levels are read with: the game's theme sizes.
content::LoadOptions ShippedLoadOptions();

class LevelCatalog {
 public:
  // Loaded on first use for a levels folder (the one holding theme0/ and so
  // on); later calls return the same.
  static const LevelCatalog& Load(const std::string& levelsDir);

  const std::vector<std::shared_ptr<const content::LevelDesc>>& Levels(int theme) const;
  std::vector<engine::Prefab> Templates(int theme) const;
  const std::vector<std::string>& Errors() const { return errors_; }
  // The level of `theme` numbered `level` (from 0); nullptr when none.
  std::shared_ptr<const content::LevelDesc> Find(int theme, int level) const;

  // Puts a level read again from its file in the place of the one with its
  // theme and number, for every later Load of the folder (a designer edited
  // it). False when the folder's catalog has no such level.
  static bool Replace(const std::string& levelsDir,
                      std::shared_ptr<const content::LevelDesc> level);

 private:
  std::vector<std::shared_ptr<const content::LevelDesc>> themes_[kThemeCount];
  std::vector<std::string> errors_;
};

}  // namespace scenes
