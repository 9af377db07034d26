/*
 * Reads and writes the coin balance straight through the preferences store, keeping no copy here.
 */
#include "data/level_manager_data.h"

#include "data/progress_keys.h"
#include "engine/prefs/prefs.h"

int32_t LevelManagerData::Coins() { return engine::Prefs::GetInt(progress_keys::kCoins, 0); }

void LevelManagerData::Coins(int32_t value) { engine::Prefs::SetInt(progress_keys::kCoins, value); }
