// Draws a mesh with a material at its object's transform. Live renderers are
// kept in a list so the renderer never walks the whole object tree.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}
  const char* ClassName() const override { return "MeshRenderer"; }

  MeshPtr mesh;
  MaterialPtr material;
  // Off for things that should not darken the ground (decals, effects).
  bool castShadows = true;

  // The game swaps materials at run time (the sling box takes the theme's).
  void SetMaterial(MaterialPtr m) { material = std::move(m); }
  const MaterialPtr& GetMaterial() const { return material; }

  // Renderers that are enabled on an active object, in the order they became so.
  static const std::vector<MeshRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;
};

}  // namespace engine
