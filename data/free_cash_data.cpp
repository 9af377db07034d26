/*
 * Reads and writes the stored wheel-chance count directly through the preferences store, caching
 * nothing.
 */
#include "data/free_cash_data.h"

#include "data/progress_keys.h"
#include "engine/prefs/prefs.h"

int32_t FreeCashData::choices() { return engine::Prefs::GetInt(progress_keys::kChances, 0); }

void FreeCashData::choices(int32_t value) { engine::Prefs::SetInt(progress_keys::kChances, value); }
