/*
 * Keeps the wheel chances and a running spin's prize in the preferences; the presence of the prize
 * key alone marks a spin as unpaid.
 */
#include "data/free_cash_data.h"

#include "data/level_manager_data.h"
#include "data/progress_keys.h"
#include "data/saturating.h"
#include "engine/prefs/prefs.h"

int32_t FreeCashData::choices() { return engine::Prefs::GetInt(progress_keys::kChances, 0); }

void FreeCashData::choices(int32_t value) { engine::Prefs::SetInt(progress_keys::kChances, value); }

void FreeCashData::StartSpinRecord(int32_t prize) {
  engine::Prefs::SetInt(progress_keys::kSpinPrize, prize);
}

void FreeCashData::PaySpin(int32_t coins) {
  // If the two writes were committed apart, a kill between them could pay the prize twice.
  engine::PrefsTransaction deed;
  LevelManagerData::Coins(SaturatingAdd(LevelManagerData::Coins(), coins));
  engine::Prefs::DeleteKey(progress_keys::kSpinPrize);
}

void FreeCashData::PayCutShortSpin() {
  // Tests presence, not value, so a recorded prize of 0 is cleared too.
  if (!engine::Prefs::HasKey(progress_keys::kSpinPrize)) return;
  PaySpin(engine::Prefs::GetInt(progress_keys::kSpinPrize, 0));
}
