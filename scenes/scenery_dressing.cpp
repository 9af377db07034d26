/*
 * Turns the parts listed for a theme and level into mesh objects under one root below the level,
 * then points the active sun, if there is one, along the direction for that same theme and level.
 */
#include "scenes/scenery_dressing.h"

#include "content/meshes/scenery.h"
#include "data/themes.h"
#include "engine/core/runtime.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;
namespace meshes = content::meshes;

namespace scenes {

void AddSceneryDressing(Object* level, int theme, int levelNumber) {
  // Checked before the root is created, so an unknown theme leaves no empty object behind.
  if (!IsTheme(theme)) return;
  Object* root = RT().CreateObject("Dressing", level);
  for (const meshes::ScenePart& part : meshes::BuildDressing(theme, levelNumber)) {
    Object* o = RT().CreateObject(part.name, root);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = part.mesh;
    r->material = part.material;
    r->castShadows = part.material->castShadows;
  }
  // The theme's scenery, built before its levels, carries the sun.
  if (DirectionalLight* sun = DirectionalLight::Active())
    sun->GetTransform().SetRotation(LookRotation(meshes::SunDirection(theme, levelNumber)));
}

}  // namespace scenes
