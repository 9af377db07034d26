// Surfaces of revolution: a 2D profile (x = radius, y = height, listed from the
// bottom up) swept around the Y axis. Bottles, jars, posts and tree trunks are
// all lathed; the piece shards reuse the same profile maths so that their
// outer faces follow the intact surface.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "content/meshes/mesh_ops.h"

namespace content::meshes {

// Builds a profile from points and curves, keeping it in one readable place.
class Profile {
 public:
  Profile& Point(float radius, float y);
  // Quadratic Bezier from the last point through the pull of control to end.
  Profile& Curve(Vec2 control, Vec2 end, int steps = 6);
  const std::vector<Vec2>& Points() const { return points_; }
  operator std::span<const Vec2>() const { return points_; }

 private:
  std::vector<Vec2> points_;
};

struct LatheOptions {
  int segments = 24;
  // Profile corners sharper than this keep a hard edge; softer ones are smoothed.
  float creaseDegrees = 35;
  bool capBottom = true;  // a flat disc where the first radius is above zero
  bool capTop = true;     // a flat disc where the last radius is above zero
  Color color{};
  std::string name{};
};

// Smooth 2D normals (pointing away from the axis) at both ends of every
// profile segment, with hard edges at creases. Zero-length segments get the
// normal of their neighbour.
struct ProfileNormals {
  std::vector<Vec2> start, end;  // one per segment
};
ProfileNormals ComputeProfileNormals(std::span<const Vec2> profile, float creaseDegrees);

// Throws std::invalid_argument for fewer than 2 points, a negative radius or
// fewer than 3 segments.
Mesh Lathe(std::span<const Vec2> profile, const LatheOptions& options = {});

// Volume enclosed by sweeping the profile (closed against the axis).
float LatheVolume(std::span<const Vec2> profile);

}  // namespace content::meshes
