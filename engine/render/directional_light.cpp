/*
 * Tracks enabled lights in one shared list, whose front entry is the light in use.
 */
#include "engine/render/directional_light.h"

#include "engine/core/transform.h"
#include "engine/render/live_list.h"

namespace engine {

static LiveList<DirectionalLight>& Live() {
  static LiveList<DirectionalLight> list;
  return list;
}

void DirectionalLight::OnEnable() { Live().Add(this); }
void DirectionalLight::OnDisable() { Live().Remove(this); }

DirectionalLight* DirectionalLight::Active() {
  const auto& all = Live().Items();
  // Null when no light is enabled, so callers must handle a scene without one.
  return all.empty() ? nullptr : all.front();
}

Vec3 DirectionalLight::Direction() const { return Normalize(GetTransform().Forward()); }

}  // namespace engine
