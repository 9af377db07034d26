/*
 * Keeps the shared list of enabled mesh renderers, in enabling order, that the scene build walks
 * for each camera, and describes a renderer's fields by name.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/fields.h"
#include "engine/render/live_list.h"

namespace engine {

static LiveList<MeshRenderer>& Live() {
  static LiveList<MeshRenderer> list;
  return list;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Live().Items(); }
void MeshRenderer::OnEnable() { Live().Add(this); }
void MeshRenderer::OnDisable() { Live().Remove(this); }

void MeshRenderer::Describe(FieldWriter& w) const {
  // A missing mesh or material is written as an empty name.
  w.Field("mesh", mesh ? mesh->name : std::string());
  w.Field("material", material ? material->name : std::string());
  w.Field("castShadows", castShadows);
}

}  // namespace engine
