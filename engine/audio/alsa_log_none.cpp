// A build without ALSA has no ALSA lines to route.
#include "engine/audio/internal/alsa_log.h"

namespace engine {

void RouteAlsaLogToDebugLog() {}

}  // namespace engine
