/*
 * Adds up a theme's stars from the level store and keeps its lock marker in the preferences.
 * Nothing is cached, so an unlock shows at the next query.
 */
#include "data/theme_selection_data.h"

#include "data/level_selection_data.h"
#include "data/progress_keys.h"
#include "data/themes.h"
#include "engine/prefs/prefs.h"

int32_t ThemeSelectionData::GetTotalStars(int32_t themeid) {
  // The last theme's stars unlock nothing, so they are never totalled.
  const int32_t levels = themeid >= 0 && themeid < kThemeCount - 1 ? ThemeLevelCount(themeid) : 0;
  int32_t total = 0;
  // Each step rereads the theme's star string; for theme 1 this sums levels 0 to 14.
  for (int32_t lvl = 0; lvl < levels; ++lvl) total += LevelSelectionData::GetStarsVal(themeid, lvl);
  return total;
}

std::string ThemeSelectionData::Getthemelocker(int32_t themeid) {
  return engine::Prefs::GetString(progress_keys::LockKey(themeid), progress_keys::kLocked);
}

void ThemeSelectionData::Setthemeunlocked(int32_t thid) {
  engine::Prefs::SetString(progress_keys::LockKey(thid), progress_keys::kUnlocked);
}

bool ThemeSelectionData::IsThemeLocked(int32_t themeid) {
  return Getthemelocker(themeid) == progress_keys::kLocked;
}
