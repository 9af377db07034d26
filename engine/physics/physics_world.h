// The physics world: one rigid-body simulation behind the RigidBody and
// collider components. Add it to the runtime before building scenes (a body
// or collider enabled while no world exists stays out of the simulation):
//
//   engine::PhysicsWorld physics;
//   runtime.AddSystem(&physics);
//
// Each fixed step of the runtime is exactly one simulation step of that length,
// so a force added with ForceMode::Force acts over exactly one step. After the
// step, dynamic bodies write their world poses back to their transforms.
//
// Contact-begin events, after each step: every pair of colliders that touches
// (within 1 cm) and did not touch after the previous step is an event.
// OnCollisionEnter reaches every live component of each collider's object,
// and of the body's object when the collider is a child of the body; each
// side is told of the other collider's object. Events are delivered after the
// step, so behaviours may disable colliders, destroy objects or add forces
// from inside them; a pair whose collider has gone by then is dropped.
// Triggers never collide and send no events.
//
// Rules the game relies on:
// - A transform written by code, directly or through a parent, moves the
//   body, collider or trigger on it before the next step. Dynamic bodies keep
//   their velocities across such a move; kinematic bodies follow their
//   transforms. A kinematic body whose own transform is written is moved with
//   the velocity of that motion, so what it strikes is pushed with momentum;
//   motion that reaches it only through a parent (a carrier), or a kinematic
//   body that carries dynamic bodies in its own subtree, is a plain move,
//   because the riders already move with the carrier through the hierarchy
//   and must not be carried twice. Static colliders that move are plain moves.
// - A collider belongs to the nearest enabled RigidBody on its object or up its
//   chain of parents; a body's shape is the compound of its colliders. A
//   collider with no body up its chain is static. Re-parenting moves it to
//   its new body (or makes it static) before the next step.
// - Disabling a collider (or its object) takes it out of the world at once;
//   ray casts and later contacts no longer see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

class Collider;
class RigidBody;
namespace physics_detail {
class World;
}

// Layer bits for ray casts: every layer but the ignore-raycast one.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};             // surface normal at the hit, in world space
  float distance = 0;        // from the ray's origin
  Object* object = nullptr;  // the object of the collider that was hit
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the body the collider belongs to, if any
};

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of this process (the last one made that still exists).
  static PhysicsWorld* Current();

  Vec3 Gravity() const;
  void SetGravity(Vec3 g);  // (0, -9.81, 0) unless set

  // Whether ray casts report trigger colliders. On by default, as in the
  // common engines, so a trigger in front of a target takes the hit; the
  // game's scenes keep triggers out of the aiming line.
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);

  // Closest hit along the ray from `origin` in `direction` (any length; it is
  // normalised) within maxDistance, on the layers whose bits are set in
  // layerMask. Returns false and leaves `hit` alone when nothing is hit.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr,
               float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layerMask = kDefaultRaycastLayers);

  // Bodies and standalone colliders currently in the simulation.
  size_t BodyCount() const;
  size_t StaticColliderCount() const;
  // Hull shapes still to be built ahead of their colliders (see
  // ConvexHullCollider).
  size_t HullsWaiting() const;

  void FixedStep(float dt) override;
  // Wall-clock seconds the last FixedStep spent inside the simulation step
  // itself (not syncing transforms or delivering contacts), for benchmarks.
  double LastStepSeconds() const;

  // For the physics components.
  physics_detail::World& Internal() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::World> impl_;
};

}  // namespace engine
