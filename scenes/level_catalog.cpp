/*
 * Reads a folder's levels into one catalog per folder string and shares them out as pointers to
 * constant levels. Load fills the catalog on the first call and returns the stored one after that.
 * Find and Templates both go through Levels, which does the range check on the theme. Replace
 * swaps a pointer inside the stored catalog, so references from earlier Load calls see the new
 * level, while a holder of the old pointer keeps the old level alive.
 */
#include "scenes/level_catalog.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/levels/level_loader.h"
#include "data/progress_keys.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "scenes/level_builder.h"

namespace scenes {

content::LoadOptions ShippedLoadOptions() {
  content::LoadOptions options;
  // A level past its theme's size is never shown, and one past the star
  // string could never keep its stars.
  for (int theme = 0; theme < kThemeCount; ++theme) {
    options.themeSizes[static_cast<size_t>(theme)] =
        std::min(ThemeLevelCount(theme), static_cast<int32_t>(progress_keys::kStarStringLength));
  }
  return options;
}

namespace {
std::map<std::string, std::unique_ptr<LevelCatalog>>& Loaded() {
  static std::map<std::string, std::unique_ptr<LevelCatalog>> loaded;
  return loaded;
}
}  // namespace

const LevelCatalog& LevelCatalog::Load(const std::string& levelsDir) {
  // The key is the string as given, so two spellings of one folder make two catalogs. A null slot
  // means not read yet.
  auto& slot = Loaded()[levelsDir];
  if (slot) return *slot;
  slot = std::make_unique<LevelCatalog>();
  std::filesystem::path root = levelsDir;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    // A missing theme folder leaves that theme empty without an entry in errors_.
    if (!std::filesystem::exists(content::ThemeFolder(root, theme))) continue;
    auto result = content::LoadThemeLevels(root, theme, ShippedLoadOptions());
    if (!result) {
      std::string message = result.Error().Message();
      engine::Log::Write("levels: " + message);
      slot->errors_.push_back(message);
      continue;
    }
    for (content::LevelDesc& level : result.Value())
      slot->themes_[theme].push_back(std::make_shared<const content::LevelDesc>(std::move(level)));
  }
  return *slot;
}

const std::vector<std::shared_ptr<const content::LevelDesc>>& LevelCatalog::Levels(
    int theme) const {
  // Static, so the reference returned for an out-of-range theme stays valid after the call.
  static const std::vector<std::shared_ptr<const content::LevelDesc>> none;
  return theme >= 0 && theme < kThemeCount ? themes_[theme] : none;
}

std::shared_ptr<const content::LevelDesc> LevelCatalog::Find(int theme, int level) const {
  for (const auto& l : Levels(theme))
    if (l->level == level) return l;
  return nullptr;
}

bool LevelCatalog::Replace(const std::string& levelsDir,
                           std::shared_ptr<const content::LevelDesc> level) {
  // Looks up without inserting: a folder that was not loaded before gives false.
  auto it = Loaded().find(levelsDir);
  if (it == Loaded().end() || !level || !IsTheme(level->theme)) return false;
  for (auto& l : it->second->themes_[level->theme])
    if (l->level == level->level) {
      l = std::move(level);
      return true;
    }
  return false;
}

std::vector<engine::Prefab> LevelCatalog::Templates(int theme) const {
  std::vector<engine::Prefab> out;
  for (const auto& level : Levels(theme)) out.push_back(LevelPrefab(level));
  return out;
}

}  // namespace scenes
