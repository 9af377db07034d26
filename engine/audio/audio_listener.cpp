/*
 * Keeps volume, width and the followed object in file-level state; volume goes to the current
 * backend at once, while ToListener reads the width and the object's pose afresh on each call.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"

namespace engine {

namespace {
float g_volume = 1;
float g_width = 1;
ObjectRef g_follow;
}  // namespace

void AudioListener::SetVolume(float volume) {
  // std::clamp lets NaN through, so a non-finite volume is turned into silence first.
  g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  AudioSystem::Get().Backend().SetListenerGain(g_volume);
}

float AudioListener::Volume() { return g_volume; }

void AudioListener::Follow(ObjectRef object) { g_follow = object; }

void AudioListener::SetWidth(float width) {
  g_width = std::isfinite(width) ? std::max(width, 0.0f) : 1.0f;
}

Vec3 AudioListener::ToListener(Vec3 world) {
  Vec3 local = world;
  if (Object* o = g_follow.Get()) {
    const Transform& t = o->GetTransform();
    local = t.Rotation().Inverse() * (world - t.Position());
  }
  local.x *= g_width;
  return local;
}

}  // namespace engine
