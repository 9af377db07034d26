#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {

namespace {
float g_volume = 1;
}

void AudioListener::SetVolume(float volume) {
  g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  AudioSystem::Get().Backend().SetListenerGain(g_volume);
}

float AudioListener::Volume() { return g_volume; }

}  // namespace engine
