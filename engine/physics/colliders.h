// Colliders: the shapes that bodies collide with and ray casts hit. Sizes are
// in the object's local space and scale with its lossy (world) scale; spheres
// take the largest scale component, cylinders and capsules the largest of x
// and z for their radius and y for their height.
//
// A collider belongs to the nearest enabled RigidBody on its object or up its
// chain of parents and becomes part of that body's shape; without one it is a
// static collider that stays where its transform puts it. A trigger collider
// belongs to no body and never collides; it only stops ray casts when
// PhysicsWorld::QueriesHitTriggers is on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderEntry;
class World;
struct ShapeDesc;
struct PreparedShape;
}  // namespace physics_detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool on);

  // Offset of the shape's centre from the object's origin, in local space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 c);

  // Surface material. Two touching surfaces use the average of their values.
  // A body made of several colliders uses the material of its first one.
  float Friction() const { return friction_; }
  void SetFriction(float f);  // 0 or more
  float Restitution() const { return restitution_; }
  void SetRestitution(float r);  // 0 (no bounce) to 1

  // The body this collider is part of; null for a static collider.
  RigidBody* AttachedRigidBody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Tells the world to rebuild the shape before the next step.
  void ShapeChanged();
  // Throws std::invalid_argument naming the collider, its object and the field.
  void Check(bool ok, const char* what, float value) const;
  virtual physics_detail::ShapeDesc Shape() const = 0;

 private:
  friend class physics_detail::World;
  Vec3 center_{};
  float friction_ = 0.6f;
  float restitution_ = 0;
  bool trigger_ = false;
  physics_detail::ColliderEntry* entry_ = nullptr;  // set while in the world
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f);
  const char* ClassName() const override { return "SphereCollider"; }
  float Radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  physics_detail::ShapeDesc Shape() const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = {1, 1, 1});
  const char* ClassName() const override { return "BoxCollider"; }
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 s);  // full edge lengths

 protected:
  physics_detail::ShapeDesc Shape() const override;

 private:
  Vec3 size_{1, 1, 1};
};

// What a cylinder and a capsule share: a radius, and a height along the
// local y axis.
class RoundCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float Height() const { return height_; }
  void SetHeight(float h);

 protected:
  enum class Ends { Flat, Rounded };
  // The sizes are set by the class itself, whose name their errors carry.
  explicit RoundCollider(Ends ends) : ends_(ends) {}
  physics_detail::ShapeDesc Shape() const override;

 private:
  Ends ends_;
  float radius_ = 0.5f;
  float height_ = 1.0f;
};

// A cylinder standing along the local y axis.
class CylinderCollider : public RoundCollider {
 public:
  explicit CylinderCollider(float radius = 0.5f, float height = 1.0f);
  const char* ClassName() const override { return "CylinderCollider"; }
};

// A capsule along the local y axis; height is end to end, caps included, and
// is never less than the diameter.
class CapsuleCollider : public RoundCollider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f);
  const char* ClassName() const override { return "CapsuleCollider"; }
};

// The convex hull of a set of points in local space (at least four, not all
// in one plane), for shards and other irregular pieces.
//
// A hull is the dearest shape to build (tens of microseconds), and shards
// wait inactive until a piece shatters, when a dozen pieces' worth would
// join the world in one frame. So the world builds each new hull's shape
// ahead, a few a step while it waits, and the collider keeps it until it is
// enabled; the same points at the same scale make the same shape, so what
// collides is the same as a shape built then.
class ConvexHullCollider : public Collider {
 public:
  explicit ConvexHullCollider(std::vector<Vec3> points);
  ~ConvexHullCollider() override;
  const char* ClassName() const override { return "ConvexHullCollider"; }
  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);
  // Whether the shape is built and waiting for the collider to be enabled.
  bool ShapeReady() const { return prepared_ != nullptr; }

 protected:
  physics_detail::ShapeDesc Shape() const override;

 private:
  friend class physics_detail::World;
  std::vector<Vec3> points_;
  std::unique_ptr<physics_detail::PreparedShape> prepared_;
  physics_detail::World* queuedIn_ = nullptr;  // waiting in that world's queue
};

}  // namespace engine
