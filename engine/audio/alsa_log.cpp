// OpenAL Soft loads the same libasound this links, so its error handler is
// the one ALSA calls for OpenAL's tries.
#include "engine/audio/internal/alsa_log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

void ToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string entry = std::string("audio: ALSA ") + (file ? file : "?") + ":" +
                      std::to_string(line) + " (" + (function ? function : "?") + "): " + text;
  if (err != 0) entry += std::string(": ") + snd_strerror(err);
  Log::Write(entry);
}

}  // namespace

void RouteAlsaLogToDebugLog() { snd_lib_error_set_handler(ToDebugLog); }

}  // namespace engine
