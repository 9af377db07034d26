// A rigid body: makes its object move under gravity, forces and contacts.
// Its shape is the compound of the colliders on its object and on those
// descendants that have no body of their own; its centre of mass is the
// centre of that shape. It joins the physics world when enabled and leaves
// it when disabled or destroyed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct BodyEntry;
class World;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // newtons, acting over the next fixed step
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

enum class CollisionDetectionMode {
  Discrete,
  // Fast bodies are swept between steps so they cannot pass through thin
  // colliders. Only bodies made of a single collider are swept.
  Continuous,
  // Treated as Continuous, whose sweep already makes contacts ahead of time
  // as speculative detection does.
  ContinuousSpeculative,
};

class RigidBody : public Component {
 public:
  RigidBody() = default;
  explicit RigidBody(float mass);
  ~RigidBody() override;
  const char* ClassName() const override { return "RigidBody"; }

  float Mass() const { return mass_; }
  void SetMass(float kg);  // positive and finite

  // A kinematic body ignores gravity, forces and contacts and follows its
  // transform; it still pushes dynamic bodies. Turning it back to dynamic
  // starts it at rest.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool on);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);

  // Velocity lost per second, as a fraction: v *= 1 / (1 + drag * dt) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  CollisionDetectionMode GetCollisionDetectionMode() const { return ccdMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // World-space velocity (m/s) and angular velocity (radians/s).
  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  // Forces on a kinematic body or on a body that is not in the world (its
  // object inactive) are dropped.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;

 private:
  friend class physics_detail::World;
  void Check(bool ok, const char* what, float value) const;

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
  // Pushes that wait for the next step.
  Vec3 pendingForce_{};
  Vec3 pendingTorque_{};
  physics_detail::BodyEntry* entry_ = nullptr;  // set while in the world
};

}  // namespace engine
