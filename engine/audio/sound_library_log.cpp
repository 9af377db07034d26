#include "engine/audio/sound_library_log.h"

#include <cstdlib>

#include "engine/audio/internal/alsa_log.h"

namespace engine {

void RouteSoundLibraryLogs(bool verbose) {
  // OpenAL Soft's levels: 0 none, 1 errors (its default), up to 4. Its one
  // error without a device says what the game's own line says.
  if (!verbose) setenv("ALSOFT_LOGLEVEL", "0", 0);
  RouteAlsaLogToDebugLog();
}

}  // namespace engine
