// WAV files: writing clips out for listening, reading back what OpenAL's wave
// writer recorded. 16-bit integer and 32-bit float PCM, mono or stereo.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteWav(const std::string& path, const AudioClip& clip);
// Throws std::runtime_error naming the file and the fault when it cannot be
// read or holds something other than the formats above. A data chunk whose
// size was never filled in (a writer that did not finish) reads to the end
// of the file.
ClipPtr ReadWav(const std::string& path);

}  // namespace engine
