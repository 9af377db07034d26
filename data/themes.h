// The three themes and their sizes, which bound the star totals and the step
// to the next level.
#pragma once

#include <cstdint>

inline constexpr int32_t kThemeCount = 3;

// Levels in a theme: 20 in theme 0, 15 in themes 1 and 2; 0 for any other
// number.
constexpr int32_t ThemeLevelCount(int32_t themeid) {
  switch (themeid) {
    case 0:
      return 20;
    case 1:
    case 2:
      return 15;
    default:
      return 0;
  }
}
