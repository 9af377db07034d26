// Turning collider descriptions into Bullet shapes, and the small conversions
// between engine and Bullet math. Private to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics_detail {

// What a collider asks for, in its object's local space, before scaling.
struct ShapeDesc {
  enum class Kind { Sphere, Box, Cylinder, Capsule, Hull };
  Kind kind = Kind::Sphere;
  float radius = 0;
  float height = 0;
  Vec3 size{};                                // boxes: full edge lengths
  const std::vector<Vec3>* points = nullptr;  // hulls
};

// A shape with the given world scale applied. Margins are kept inside the
// shape's surface so thin boxes stay solid and what you see is what collides.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vec3 scale);
// Volume of the scaled shape, for sharing a body's mass among its colliders.
float ShapeVolume(const ShapeDesc& d, Vec3 scale);

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::physics_detail
