// The star and unlock accessors and the chosen theme, hosted by the level
// selection page. Every call reads or writes the store; nothing is cached.
#pragma once

#include <cstdint>

struct LevelSelectionData {
  static inline uint8_t selectedtheme = 0;  // the theme whose levels the page shows

  // Star count (0 to 3) of one level, from the theme's star string.
  static uint8_t GetStarsVal(int32_t themeid, int32_t lvlid);
  // Writes `starval` into the star string at `lvlid`, whatever was there. A
  // damaged string (wrong type, short, stray bytes) is repaired as it goes:
  // its digits are kept and it is padded out with "0".
  static void SetStarsVal(int32_t themeid, int32_t lvlid, int32_t starval);
  // Highest playable level number of the theme (0 when absent).
  static int32_t GetUnlockLvlinTheme(int32_t themeid);
  // Stores `id` only when it is not below the stored value.
  static void SetUnlockLvlinTheme(int32_t themeid, int32_t id);
};
