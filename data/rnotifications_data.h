// The comeback reminder's stored notification identifier.
#pragma once

#include <cstdint>

struct RNotificationsData {
 protected:
  // Identifier of the scheduled notification under "NotifyId"; -1 (also
  // when absent) means none was scheduled.
  static int32_t id();
  static void id(int32_t value);
};
