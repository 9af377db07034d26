// Scenery props, each in its own space with the origin on the ground and
// coloured by vertex tints (they are drawn with a white material). Shapes
// are low-poly and faceted where that reads better from far away.
#pragma once

#include "content/meshes/mesh_ops.h"
#include "engine/core/random.h"

namespace content::meshes {

using engine::Rng;

Mesh RoundTree(Rng& rng, float height, Color leaf, Color bark);
Mesh PineTree(Rng& rng, float height, Color leaf, Color bark);
Mesh Bush(Rng& rng, float size, Color leaf);
Mesh Rock(Rng& rng, float size, Color stone);
Mesh Cactus(Rng& rng, float height, Color skin);
// A flat-topped desert butte for the horizon.
Mesh Mesa(Rng& rng, float radius, float height, Color rock);
// Posts about every 1.6 m with two rails, from `from` to `to` on the ground.
Mesh FenceRun(Vec3 from, Vec3 to, float height, Color wood);
// A slatted crate standing on the ground.
Mesh CrateMesh(Vec3 size, Color wood);
Mesh Table(Vec3 size, Color wood);
// A garden wall with pillars and a coping along it.
Mesh WallRun(Rng& rng, Vec3 from, Vec3 to, float height, Color brick);

struct LampPost {
  Mesh post;   // pole, arm and housing
  Mesh glow;   // the lamp itself, for the emissive material
  Vec3 light;  // where the light sits, in the post's space
};
LampPost MakeLampPost(float height, Color metal);

// A dark block with lit windows facing -Z, for the night's skyline.
struct Building {
  Mesh body;
  Mesh windows;
};
Building MakeBuilding(Rng& rng, Vec3 size, Color wall);

}  // namespace content::meshes
