/*
 * Defines the shared service pointers, which are null until something assigns them, and gives
 * event results the names used in the log.
 */
#include "engine/platform/services.h"

namespace engine {

Analytics* Services::analytics = nullptr;
OsBridge* Services::os = nullptr;
AdMediation* Services::ads = nullptr;
LocalNotifications* Services::notifications = nullptr;
DateClock* Services::clock = nullptr;

const char* EventResultName(EventResult result) {
  switch (result) {
    case EventResult::Sent:
      return "Sent";
    case EventResult::Dropped:
      return "Dropped";
  }
  return "Dropped";
}

}  // namespace engine
