// The browser's OpenAL (Emscripten's, over Web Audio): no extension headers,
// no effect sends to turn off (asking for the attribute fails the context),
// and no source gain above 1 (a higher AL_MAX_GAIN is an error).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

// It has AL_EXT_float32, with the extension's values.
#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif

namespace engine::openal_extras {

inline constexpr ALCint kEffectSendsAttribute = 0;
inline constexpr float kGainCeiling = 1.0f;

}  // namespace engine::openal_extras
