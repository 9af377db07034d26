// The sling and what flies from it. Sling space: the origin is on the ground
// under the sling's centre, +Y up, +Z towards the targets; the camera looks
// over it from behind.
#pragma once

#include "content/meshes/mesh_ops.h"

namespace content::meshes {

struct SlingModel {
  MeshPtr fork;   // the Y-shaped wooden fork with its two posts; WoodMaterial()
  MeshPtr pouch;  // leather pad centred on its origin, cupped towards +Z; LeatherMaterial()
  MeshPtr box;    // the crate the sling stands on; the game puts SlingBoxMaterial(theme) on it
  Vec3 leftTip, rightTip;  // where the string is tied, in sling space
  Vec3 centre;             // midway between the tips: the pouch's rest and the launch point
  Vec3 boxSize;            // the crate stands on the ground, centred under the fork
  float pouchWidth = 0;    // across, along X: the string meets the pouch's ends
};

// Built once and shared.
const SlingModel& BuildSling();

constexpr float kBallRadius = 0.12f;
// A smooth sphere of kBallRadius; BallMaterial().
MeshPtr BuildBall();
// A ring with a centre dot, radius 1, in the XY plane facing -Z (the camera).
// The game scales it; AimMarkerMaterial().
MeshPtr BuildAimMarker();

}  // namespace content::meshes
