/*
 * Tracks the welcome bonus by key presence, so the text stored there is never examined.
 */
#include "data/menu_data.h"

#include "data/progress_keys.h"
#include "engine/prefs/prefs.h"

bool MenuData::WelcomeBonusOffered() { return engine::Prefs::HasKey(progress_keys::kWelcomeBonus); }

void MenuData::MarkWelcomeBonusOffered() {
  engine::Prefs::SetString(progress_keys::kWelcomeBonus, "true");
}
