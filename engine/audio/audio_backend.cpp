/*
 * Gives each backend its serial and keeps volume and pitch finite and in range.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

namespace {
// Starts at 1, so a voice's default serial of 0 matches no backend.
std::atomic<uint64_t> g_nextSerial{1};
}

AudioBackend::AudioBackend() : serial_(g_nextSerial++) {}

float AudioBackend::ClampVolume(float v) {
  // NaN would pass through std::clamp unchanged.
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, 0.0f, 1.0f);
}

double AudioBackend::GameClock() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Time().time : 0.0;
}

float AudioBackend::ClampPitch(float p) {
  if (!std::isfinite(p)) return 1;
  return std::clamp(p, 0.0f, 4.0f);
}

}  // namespace engine
