// Star totals and theme lock markers, hosted by the theme selection page.
#pragma once

#include <cstdint>
#include <string>

struct ThemeSelectionData {
  // Stars of theme 0 (levels 0 to 19) or theme 1 (levels 0 to 14); 0 for
  // every other theme, theme 2 included, which no later theme waits on.
  static int32_t GetTotalStars(int32_t themeid);
  // The marker under "SSBS" + theme, progress_keys::kLocked when absent.
  static std::string Getthemelocker(int32_t themeid);
  static void Setthemeunlocked(int32_t thid);
  // Locked exactly when the marker is progress_keys::kLocked; any other
  // text is unlocked.
  static bool IsThemeLocked(int32_t themeid);
};
