// libFuzzer target for the stored progress values: whatever a damaged or
// hand-edited save holds under the game's keys (any type, any text), the
// accessors read it without a crash, star writes land (the string is
// repaired) and the unlocked level never falls.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/level_selection_data.h"
#include "data/progress_keys.h"
#include "data/theme_selection_data.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  engine::Log::SetEcho(false);
  engine::PrefsStore store(engine::PrefsStore::kMemory);
  engine::Prefs::Use(&store);
  const int theme = data[0] % 4;
  const int level = static_cast<int8_t>(data[1]);
  const int stars = data[2] % 4;
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::string starKey = progress_keys::StarKey(theme);
  if (data[3] & 1) {
    store.SetString(starKey, text);
  } else if (text.size() >= 4) {
    store.SetInt(starKey, static_cast<int32_t>(text[0] | text[1] << 8 | text[2] << 16));
  }
  store.SetString(progress_keys::UnlockKey(theme), text);
  if (data[3] & 2) store.SetInt(progress_keys::UnlockKey(theme), static_cast<int8_t>(data[3]));

  ThemeSelectionData::GetTotalStars(theme);
  ThemeSelectionData::IsThemeLocked(theme);
  const int32_t unlocked = LevelSelectionData::GetUnlockLvlinTheme(theme);
  LevelSelectionData::SetUnlockLvlinTheme(theme, level);
  if (LevelSelectionData::GetUnlockLvlinTheme(theme) < unlocked) __builtin_trap();
  LevelSelectionData::GetStarsVal(theme, level);
  LevelSelectionData::SetStarsVal(theme, level, stars);
  if (level >= 0 && level < 70 && LevelSelectionData::GetStarsVal(theme, level) != stars)
    __builtin_trap();
  engine::Prefs::Use(nullptr);
  engine::Log::TakeCaptured();
  return 0;
}
