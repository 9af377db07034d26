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

// Its ALC_SOFT_loopback is missing (the headless sound tests' device): the
// extension's names, so the code that looks it up builds, and finds none.
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);

namespace engine::openal_extras {

inline constexpr ALCint kEffectSendsAttribute = 0;
inline constexpr float kGainCeiling = 1.0f;

}  // namespace engine::openal_extras
