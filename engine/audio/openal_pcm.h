// Shared by the OpenAL backend and its streams: error checks that say what
// was being done, and copying a clip's PCM into an OpenAL buffer.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Logs OpenAL's pending error, if any, with `what` was being done; false then.
bool CheckAl(const std::string& what);

// Loads frames [first, first + count) of `clip` into `buffer`: 16-bit as it
// is, float as float where the device has AL_EXT_FLOAT32 and as 16-bit
// otherwise, converted in `scratch` (kept by the caller so a stream does not
// allocate on every refill). Held clips only: a generated one has no frames
// to read (AudioClip::Int16Samples throws std::logic_error).
void UploadFrames(ALuint buffer, const AudioClip& clip, size_t first, size_t count,
                  bool floatFormats, std::vector<int16_t>& scratch);
// Bytes a frame of `clip` takes in OpenAL once uploaded that way.
size_t UploadedFrameBytes(const AudioClip& clip, bool floatFormats);

}  // namespace engine
