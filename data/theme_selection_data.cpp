#include "data/theme_selection_data.h"

#include "data/level_selection_data.h"
#include "data/progress_keys.h"
#include "engine/prefs/prefs.h"

int32_t ThemeSelectionData::GetTotalStars(int32_t themeid) {
  int32_t levels = 0;
  if (themeid == 0) levels = 20;
  if (themeid == 1) levels = 15;
  int32_t total = 0;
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
