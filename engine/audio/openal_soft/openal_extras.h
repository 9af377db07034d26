// OpenAL Soft's extensions, as the backend uses them (the desktop's form;
// engine/audio/openal_web/ holds the browser's, chosen at build time).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace engine::openal_extras {

// The context attribute that asks for no effect sends (0: none to ask for).
inline constexpr ALCint kEffectSendsAttribute = ALC_MAX_AUXILIARY_SENDS;
// The most AL_MAX_GAIN may be set to: the mono make-up raises voices above 1.
inline constexpr float kGainCeiling = 4.0f;

}  // namespace engine::openal_extras
