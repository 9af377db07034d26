// The libraries under OpenAL speak on stderr by themselves: OpenAL Soft's own
// log, and ALSA's, which OpenAL Soft tries on a machine without a sound
// server. With no sound device that made nine lines before the game's own
// one. This keeps them off the terminal: ALSA's lines go into the debug log
// (echoed with --verbose), OpenAL Soft's are off unless `verbose` or the user
// set ALSOFT_LOGLEVEL.
//
// Call it before any thread starts and before OpenAL is first used: it sets
// an environment variable, which OpenAL Soft reads once.
#pragma once

namespace engine {

void RouteSoundLibraryLogs(bool verbose);

}  // namespace engine
