// Small procedural meshes for the render tests and benchmarks: lathed
// bottles, boxes, a faceted ground, cones for trees. Triangles wind counter-
// clockwise as seen from outside on screen (the renderer culls the others).
#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace demo {

using engine::Color;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

// Turns a profile of (radius, height) points, bottom to top, about the y
// axis. A repeated point makes a crease. Angles in degrees, so a slice of the
// full turn makes a shard-like wedge.
MeshPtr LatheMesh(const std::string& name, const std::vector<Vec2>& profile, int segments,
                  Color color, float fromDeg = 0, float toDeg = 360);
MeshPtr BoxMesh(const std::string& name, Vec3 size, Color color);
// A square of low-poly ground, gently rolling, flat-shaded, with colour noise.
MeshPtr GroundMesh(const std::string& name, float size, int cells, Color color, unsigned seed);

// The profile of a bottle about 1.2 units tall.
std::vector<Vec2> BottleProfile(float scale = 1);

}  // namespace demo
