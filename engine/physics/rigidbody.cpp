/*
 * Keeps a body's settings in its own members and passes them on to a Bullet body while it has one.
 * Setters store a value, then tell the world through entry_, which is null while the body is
 * outside the world; velocity setters, forces and sleep calls do nothing then. Force and
 * Acceleration pushes gather in the pending sums, while Impulse and VelocityChange act on the
 * Bullet body at once. OnEnable joins the current world, and OnDisable or the destructor leaves
 * it.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/internal/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

const char* ModeName(CollisionDetectionMode m) {
  switch (m) {
    case CollisionDetectionMode::Discrete:
      return "Discrete";
    case CollisionDetectionMode::Continuous:
      return "Continuous";
    case CollisionDetectionMode::ContinuousSpeculative:
      return "ContinuousSpeculative";
  }
  // Reached only by a value outside the enum; with no default case, a compiler can warn when a new
  // mode is not handled.
  return "?";
}

}  // namespace

RigidBody::RigidBody(float mass) { SetMass(mass); }

RigidBody::~RigidBody() {
  if (entry_) entry_->world->RemoveBody(this);
}

void RigidBody::Check(bool ok, const char* what, float value) const {
  if (ok) return;
  std::string where = GetObject() ? " on '" + GetObject()->Path() + "'" : "";
  throw std::invalid_argument("RigidBody" + where + ": " + what + ", got " + std::to_string(value));
}

void RigidBody::SetMass(float kg) {
  // A throw here leaves the old mass in place. Zero has to be refused, since Bullet takes a mass
  // of zero to mean a static body.
  Check(std::isfinite(kg) && kg > 0, "mass must be positive and finite", kg);
  mass_ = kg;
  if (entry_) entry_->world->BodyModeChanged(this);
}

void RigidBody::SetKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (entry_) entry_->world->BodyModeChanged(this);
}

void RigidBody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (entry_) entry_->world->BodyModeChanged(this);
}

void RigidBody::SetDrag(float drag) {
  Check(std::isfinite(drag) && drag >= 0, "drag must be zero or more", drag);
  drag_ = drag;
  if (entry_) entry_->world->BodyModeChanged(this);
}

void RigidBody::SetAngularDrag(float drag) {
  Check(std::isfinite(drag) && drag >= 0, "angular drag must be zero or more", drag);
  angularDrag_ = drag;
  if (entry_) entry_->world->BodyModeChanged(this);
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (ccdMode_ == mode) return;
  ccdMode_ = mode;
  if (entry_) entry_->world->BodyModeChanged(this);
}

Vec3 RigidBody::Velocity() const {
  return entry_ ? FromBt(entry_->rb->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
  if (!entry_ || kinematic_) return;
  entry_->rb->setLinearVelocity(ToBt(v));
  // Bullet does not wake a sleeping body when its velocity is set, so without this the body would
  // stay still.
  entry_->rb->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
  return entry_ ? FromBt(entry_->rb->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (!entry_ || kinematic_) return;
  entry_->rb->setAngularVelocity(ToBt(w));
  entry_->rb->activate(true);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (!entry_ || kinematic_) return;
  btRigidBody* rb = entry_->rb.get();
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      return;
    case ForceMode::Acceleration:
      // The mass is read now: 3 m/s² on a 2 kg body adds 6 N, and a later SetMass does not change
      // what was added.
      pendingForce_ += force * mass_;
      return;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(force));
      break;
  }
  rb->activate(true);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!entry_ || kinematic_) return;
  btRigidBody* rb = entry_->rb.get();
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      return;
    case ForceMode::Acceleration:
      // Torque is inertia times angular acceleration. Bullet keeps the inverse tensor, so it is
      // inverted back, in world axes as the body is turned at this moment.
      pendingTorque_ += FromBt(rb->getInvInertiaTensorWorld().inverse() * ToBt(torque));
      return;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(torque));
      break;
  }
  rb->activate(true);
}

void RigidBody::Sleep() {
  if (!entry_ || kinematic_) return;
  btRigidBody* rb = entry_->rb.get();
  // Cleared first, as Bullet keeps the velocities of a sleeping body and it would move on with
  // them when woken.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (entry_) entry_->rb->activate(true);
}

bool RigidBody::IsSleeping() const { return entry_ && entry_->inWorld && !entry_->rb->isActive(); }

void RigidBody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Internal().AddBody(this);
  } else {
    // entry_ stays null here, so later calls take their early returns.
    Log::Write("RigidBody on '" + GetObject()->Path() +
               "' was enabled with no PhysicsWorld; it will not move");
  }
}

void RigidBody::OnDisable() {
  // Without this, pushes from before the disable would still be waiting when the body is enabled
  // again.
  pendingForce_ = {};
  pendingTorque_ = {};
  if (entry_) entry_->world->RemoveBody(this);
}

void RigidBody::Describe(FieldWriter& w) const {
  w.Field("mass", mass_);
  w.Field("isKinematic", kinematic_);
  w.Field("useGravity", useGravity_);
  w.Field("drag", drag_);
  w.Field("angularDrag", angularDrag_);
  w.Field("collisionDetectionMode", ModeName(ccdMode_));
  w.Field("velocity", Velocity());
  w.Field("angularVelocity", AngularVelocity());
  w.Field("sleeping", IsSleeping());
}

}  // namespace engine
