// Contact shadows: a soft dark blob on the ground under something that
// stands, darkest in the middle and fading to nothing at its edge, so a
// piece or a prop sits on its surface instead of floating over it whatever
// the sun's angle. The shadow map draws the long shadows; this is the
// darkening where the thing touches down.
#pragma once

#include "content/meshes/mesh_ops.h"

namespace content::meshes {

// A blob of `radius` in the XZ plane facing +Y, a hair above y = 0, with the
// darkness in its vertex alpha; draw it with ContactShadowMaterial().
Mesh ContactShadowMesh(float radius);
// The same, made once per radius (to the millimetre) and shared.
MeshPtr ContactShadow(float radius);

// Black, see-through, unlit: it only darkens what is under it.
engine::MaterialPtr ContactShadowMaterial();

}  // namespace content::meshes
