// ALSA's error lines into the debug log rather than onto stderr; nothing
// where the build has no ALSA.
#pragma once

namespace engine {

void RouteAlsaLogToDebugLog();

}  // namespace engine
