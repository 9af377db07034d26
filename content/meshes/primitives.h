// Basic shapes, all centred on the origin unless said otherwise, in metres.
// Colours are vertex tints; the material supplies the rest.
#pragma once

#include <span>

#include "content/meshes/mesh_ops.h"

namespace content::meshes {

// Placement helpers for assembling props.
Mat4 Place(Vec3 position, float yawDegrees = 0, Vec3 scale = {1, 1, 1});
Mat4 PlaceRotated(Vec3 position, Vec3 eulerDegrees, Vec3 scale = {1, 1, 1});
// A frame whose Y axis runs from `from` towards `to`.
Mat4 AlongSegment(Vec3 from, Vec3 to);

// A sharp box; with bevel > 0 its edges are cut at the bevel and shade round.
// Throws std::invalid_argument when the bevel exceeds half the smallest side.
Mesh Box(Vec3 size, float bevel = 0, Color color = {});
// Box with edges rounded to `radius` over `segments` steps per quarter circle.
// Throws std::invalid_argument when the radius exceeds half the smallest side.
Mesh RoundedBox(Vec3 size, float radius, int segments = 3, Color color = {});
Mesh UvSphere(float radius, int rings = 12, int segments = 24, Color color = {});
// Evenly spread triangles: the right choice for low-poly rocks and foliage.
Mesh IcoSphere(float radius, int subdivisions = 2, Color color = {});
Mesh Cylinder(float radius, float height, int segments = 16, Color color = {});
Mesh Cone(float radius, float height, int segments = 16, Color color = {});
// Height includes both hemispheres.
Mesh Capsule(float radius, float height, int segments = 16, Color color = {});
// A capped frustum from `from` to `to`, radius r0 at the start and r1 at the end.
Mesh Tube(Vec3 from, Vec3 to, float r0, float r1, int segments = 10, Color color = {});
// Flat shapes in the XY plane facing -Z, towards a camera behind them.
Mesh Disc(float radius, int segments = 32, Color color = {});
Mesh Ring(float innerRadius, float outerRadius, int segments = 48, Color color = {});
// A grid in the XZ plane facing +Y over the given lines across x and along
// z, each at least two, increasing (cells may differ in size). Throws
// std::invalid_argument otherwise.
Mesh Grid(std::span<const float> xs, std::span<const float> zs, Color color = {});

}  // namespace content::meshes
