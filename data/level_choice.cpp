#include "data/level_choice.h"

#include "data/level_manager_data.h"
#include "data/themes.h"

std::string LevelChoiceError(LevelChoice choice) {
  if (!IsTheme(choice.theme))
    return "no theme " + std::to_string(choice.theme) + " (the themes are " + ThemeNumbersText() +
           ")";
  const int32_t size = ThemeLevelCount(choice.theme);
  if (choice.level < 0 || choice.level >= size)
    // Counted from 1 as the player sees them, in 64 bits so that the
    // largest id still has a number after it.
    return "no level " + std::to_string(static_cast<int64_t>(choice.level) + 1) + " in theme " +
           std::to_string(choice.theme) + " (it has levels 1 to " + std::to_string(size) + ")";
  return "";
}

std::string ChooseLevel(LevelChoice choice) {
  std::string error = LevelChoiceError(choice);
  if (!error.empty()) return error;
  LevelManagerData::currenttheme = choice.theme;
  LevelManagerData::currentlevelid = choice.level;
  return "";
}

LevelChoice ChosenLevel() {
  return {LevelManagerData::currenttheme, LevelManagerData::currentlevelid};
}
