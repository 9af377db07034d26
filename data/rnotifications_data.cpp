/*
 * Reads and writes the stored notification identifier, falling back to kNoNotification when the
 * key is absent.
 */
#include "data/rnotifications_data.h"

#include "data/progress_keys.h"
#include "engine/prefs/prefs.h"

int32_t RNotificationsData::id() {
  return engine::Prefs::GetInt(progress_keys::kNotifyId, progress_keys::kNoNotification);
}

void RNotificationsData::id(int32_t value) {
  engine::Prefs::SetInt(progress_keys::kNotifyId, value);
}
