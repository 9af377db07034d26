#include "data/level_selection_data.h"

#include <algorithm>

#include "data/progress_keys.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

std::string StarString(int32_t themeid) {
  const std::string key = progress_keys::StarKey(themeid);
  if (!engine::Prefs::HasKey(key)) return std::string(progress_keys::kStarStringLength, '0');
  // Bounded on read: the digits past the string's length belong to no
  // level, and the store never hands out a value of megabytes.
  std::string stars = engine::Prefs::GetString(key);
  if (stars.size() > progress_keys::kStarStringLength)
    stars.resize(progress_keys::kStarStringLength);
  return stars;
}

}  // namespace

uint8_t LevelSelectionData::GetStarsVal(int32_t themeid, int32_t lvlid) {
  const std::string stars = StarString(themeid);
  // Only SetStarsVal writes this string, so it always holds a digit here.
  // A file damaged or edited by hand reads as no stars instead of crashing.
  if (lvlid < 0 || static_cast<size_t>(lvlid) >= stars.size() || stars[lvlid] < '0' ||
      stars[lvlid] > '9') {
    engine::Log::Write("no star digit for level " + std::to_string(lvlid) + " in " +
                       progress_keys::StarKey(themeid) + "; reading 0");
    return 0;
  }
  return static_cast<uint8_t>(stars[lvlid] - '0');
}

void LevelSelectionData::SetStarsVal(int32_t themeid, int32_t lvlid, int32_t starval) {
  if (lvlid < 0 || static_cast<size_t>(lvlid) >= progress_keys::kStarStringLength) {
    engine::Log::Write("no star digit for level " + std::to_string(lvlid) + " in " +
                       progress_keys::StarKey(themeid) + "; nothing written");
    return;
  }
  // A string stored with the wrong type, cut short or with stray bytes would
  // make this write a no-op, and every later one of the theme: it is
  // repaired instead, keeping the digits it holds.
  std::string stars = StarString(themeid);
  for (char& c : stars)
    if (c < '0' || c > '9') c = '0';
  if (stars.size() < progress_keys::kStarStringLength)
    stars.resize(progress_keys::kStarStringLength, '0');
  stars[static_cast<size_t>(lvlid)] = static_cast<char>('0' + std::clamp(starval, 0, 9));
  engine::Prefs::SetString(progress_keys::StarKey(themeid), stars);
}

int32_t LevelSelectionData::GetUnlockLvlinTheme(int32_t themeid) {
  return engine::Prefs::GetInt(progress_keys::UnlockKey(themeid), 0);
}

void LevelSelectionData::SetUnlockLvlinTheme(int32_t themeid, int32_t id) {
  if (id >= GetUnlockLvlinTheme(themeid))
    engine::Prefs::SetInt(progress_keys::UnlockKey(themeid), id);
}
