// The themes and their sizes: the one place that says how many there are,
// which bounds the star totals, the step to the next level, the level
// folders and the scenery. Constants only, so content may read it too.
#pragma once

#include <cstdint>
#include <string>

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

// Whether themeid names a theme.
constexpr bool IsTheme(int32_t themeid) { return themeid >= 0 && themeid < kThemeCount; }

// The theme numbers as messages name them: "0, 1 or 2".
inline std::string ThemeNumbersText() {
  std::string text = "0";
  for (int32_t t = 1; t < kThemeCount; ++t)
    text += (t + 1 < kThemeCount ? ", " : " or ") + std::to_string(t);
  return text;
}
