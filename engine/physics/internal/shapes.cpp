/*
 * Turns a collider description and a world scale into a Bullet shape or a volume. Both paths take
 * their dimensions from the same scaling helper, so the mass share a collider gets matches the
 * size it collides with. Hulls bypass that helper and scale their points directly. Nothing is kept
 * between calls, and the caller owns the returned shape.
 */
#include "engine/physics/internal/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet's default margin of 4 cm would swallow a thin box whole; keep it to a
// quarter of the smallest half extent.
float InnerMargin(float minHalfExtent) { return std::min(0.04f, 0.25f * minHalfExtent); }

struct Scaled {
  float radius = 0, height = 0;
  Vec3 half{};
};

// Spheres and round shapes cannot stretch unevenly, so the largest relevant axis sets the radius.
// A capsule of radius 0.5 and height 2 under scale (1, 3, -2) gets radius 1 and height 6.
Scaled ScaleOf(const ShapeDesc& d, Vec3 scale) {
  Vec3 s = Abs(scale);
  Scaled r;
  switch (d.kind) {
    case ShapeDesc::Kind::Sphere:
      r.radius = d.radius * std::max({s.x, s.y, s.z});
      break;
    case ShapeDesc::Kind::Box:
      r.half = engine::Scale(d.size, s) * 0.5f;
      break;
    case ShapeDesc::Kind::Cylinder:
    case ShapeDesc::Kind::Capsule:
      r.radius = d.radius * std::max(s.x, s.z);
      r.height = d.height * s.y;
      break;
    // Hull points are scaled by the callers with the signed scale, so a mirrored object keeps a
    // mirrored hull.
    case ShapeDesc::Kind::Hull:
      break;
  }
  return r;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vec3 scale) {
  Scaled s = ScaleOf(d, scale);
  switch (d.kind) {
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeDesc::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(s.half));
      // A box 0.1 thick has a half extent of 0.05 and so a margin of 0.0125; from a half extent of
      // 0.16 upwards the 0.04 cap applies.
      box->setMargin(InnerMargin(std::min({s.half.x, s.half.y, s.half.z})));
      return box;
    }
    case ShapeDesc::Kind::Cylinder: {
      Vec3 half{s.radius, s.height * 0.5f, s.radius};
      auto cyl = std::make_unique<btCylinderShape>(ToBt(half));
      cyl->setMargin(InnerMargin(std::min(half.x, half.y)));
      return cyl;
    }
    case ShapeDesc::Kind::Capsule:
      // Bullet measures a capsule between its cap centres, so both radii come off: radius 0.5 and
      // height 2 leave 1. A height below the diameter clamps to 0, giving a sphere.
      return std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
    case ShapeDesc::Kind::Hull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounds update, which then runs once after the last point.
      for (Vec3 p : *d.points) hull->addPoint(ToBt(engine::Scale(p, scale)), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      // A hull's margin grows it outwards; keep the growth to a few millimetres.
      hull->setMargin(0.004f);
      return hull;
    }
  }
  return nullptr;
}

float ShapeVolume(const ShapeDesc& d, Vec3 scale) {
  Scaled s = ScaleOf(d, scale);
  float r3 = s.radius * s.radius * s.radius;
  switch (d.kind) {
    case ShapeDesc::Kind::Sphere:
      return 4.0f / 3.0f * kPi * r3;
    case ShapeDesc::Kind::Box:
      return 8 * s.half.x * s.half.y * s.half.z;
    case ShapeDesc::Kind::Cylinder:
      return kPi * s.radius * s.radius * s.height;
    case ShapeDesc::Kind::Capsule:
      return kPi * s.radius * s.radius * std::max(0.0f, s.height - 2 * s.radius) +
             4.0f / 3.0f * kPi * r3;
    // Needs at least one point, since the first seeds both corners.
    case ShapeDesc::Kind::Hull: {
      // The bounding box is close enough for sharing mass among colliders.
      Vec3 lo = engine::Scale((*d.points)[0], scale), hi = lo;
      for (Vec3 p : *d.points) {
        Vec3 q = engine::Scale(p, scale);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
      }
      return (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
    }
  }
  return 0;
}

}  // namespace engine::physics_detail
