#include "scenes/level_catalog.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/levels/level_loader.h"
#include "data/progress_keys.h"
#include "data/themes.h"
#include "engine/core/log.h"
#include "scenes/level_builder.h"

namespace content {

LoadOptions ShippedLoadOptions() {
  LoadOptions options;
  // A level past its theme's size is never shown, and one past the star
  // string could never keep its stars.
  for (int theme = 0; theme < 3; ++theme) {
    options.themeSizes[static_cast<size_t>(theme)] =
        std::min(ThemeLevelCount(theme), static_cast<int32_t>(progress_keys::kStarStringLength));
  }
  return options;
}

const LevelCatalog& LevelCatalog::Load(const std::string& levelsDir) {
  static std::map<std::string, std::unique_ptr<LevelCatalog>> loaded;
  auto& slot = loaded[levelsDir];
  if (slot) return *slot;
  slot = std::make_unique<LevelCatalog>();
  std::filesystem::path root = levelsDir;
  for (int theme = 0; theme < 3; ++theme) {
    if (!std::filesystem::exists(ThemeFolder(root, theme))) continue;
    auto result = LoadThemeLevels(root, theme, ShippedLoadOptions());
    if (!result) {
      std::string message = result.Error().Message();
      engine::Log::Write("levels: " + message);
      slot->errors_.push_back(message);
      continue;
    }
    for (LevelDesc& level : result.Value())
      slot->themes_[theme].push_back(std::make_shared<const LevelDesc>(std::move(level)));
  }
  return *slot;
}

const std::vector<std::shared_ptr<const LevelDesc>>& LevelCatalog::Levels(int theme) const {
  static const std::vector<std::shared_ptr<const LevelDesc>> none;
  return theme >= 0 && theme < 3 ? themes_[theme] : none;
}

std::vector<engine::Prefab> LevelCatalog::Templates(int theme) const {
  std::vector<engine::Prefab> out;
  for (const auto& level : Levels(theme)) out.push_back(LevelPrefab(level));
  return out;
}

}  // namespace content
