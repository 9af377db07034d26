// Building Bullet objects from components: a body's shape, mass and mode,
// and the collision objects of static colliders and triggers.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// Bullet's damping is a fraction of velocity lost per second; ours (drag) is
// the common engines' v *= 1 / (1 + drag * dt) per step.
btScalar DampingFor(float drag, float dt) {
  if (drag <= 0) return 0;
  return btScalar(1) - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

btTransform World::ObjectPose(const Transform& t) const { return ToBt(t.Position(), t.Rotation()); }

std::unique_ptr<btCollisionShape> World::ShapeOf(ColliderEntry* m, Vec3 scale) {
  Collider* c = m->collider;
  ShapeDesc d = c->Shape();
  if (d.kind == ShapeDesc::Kind::Hull) {
    auto* hull = static_cast<ConvexHullCollider*>(c);
    // Taken once: a collider enabled again later builds its shape afresh.
    std::unique_ptr<PreparedShape> prepared = std::move(hull->prepared_);
    if (prepared && prepared->scale == scale) return std::move(prepared->shape);
  }
  return MakeShape(d, scale);
}

void World::BuildBody(BodyEntry* b) {
  RemoveFromWorld(b);
  Transform& t = b->obj->GetTransform();

  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<btTransform> placements;
  std::vector<btScalar> volumes;
  b->built.clear();
  for (ColliderEntry* m : b->members) {
    Vec3 pos, scale;
    Quat rot;
    MemberPlacement(*m, t, &pos, &rot, &scale);
    m->relPosition = pos;
    m->relRotation = rot;
    m->scale = scale;
    m->version = m->obj->GetTransform().Version();
    ShapeDesc d = m->collider->Shape();
    children.push_back(ShapeOf(m, scale));
    placements.push_back(ToBt(pos, rot));
    volumes.push_back(ShapeVolume(d, scale));
    b->built.push_back(m);
  }

  std::unique_ptr<btCollisionShape> shape;
  btTransform com = btTransform::getIdentity();
  btVector3 inertia(0.1f, 0.1f, 0.1f);  // per kg; a body with no collider still turns
  if (children.size() == 1) {
    // A single collider is used as it is (Bullet sweeps only convex shapes for
    // CCD); the body frame sits at the collider's centre.
    com = placements[0];
    shape = std::move(children[0]);
    children.clear();
    shape->calculateLocalInertia(1, inertia);
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    if (!children.empty()) {
      btScalar total = 0;
      for (btScalar v : volumes) total += v;
      std::vector<btScalar> masses;
      masses.reserve(volumes.size());
      for (btScalar v : volumes)
        masses.push_back(total > 0 ? v / total : btScalar(1) / btScalar(volumes.size()));
      for (size_t i = 0; i < children.size(); ++i)
        compound->addChildShape(placements[i], children[i].get());
      // Centre of mass and principal axes of the whole; children are placed
      // relative to that frame.
      compound->calculatePrincipalAxisTransform(masses.data(), com, inertia);
      btTransform inv = com.inverse();
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, inv * placements[static_cast<size_t>(i)], false);
      compound->recalculateLocalAabb();
    }
    shape = std::move(compound);
  }

  // The body holds the new shape before the old one goes.
  b->rb->setCollisionShape(shape.get());
  b->shape.swap(shape);
  b->childShapes.swap(children);
  b->comOffset = com;
  b->inertiaPerKg = inertia;

  btVector3 lo, hi;
  b->shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * btScalar(0.5);
  b->minHalfExtent = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
  if (b->members.empty()) b->minHalfExtent = 0.5f;

  const Collider* first = b->members.empty() ? nullptr : b->members.front()->collider;
  b->rb->setFriction(first ? first->Friction() : 0.6f);
  b->rb->setRestitution(first ? first->Restitution() : 0.0f);
  b->rb->setRollingFriction(0);

  btTransform pose = ObjectPose(t) * com;
  b->rb->setWorldTransform(pose);
  b->rb->setInterpolationWorldTransform(pose);
  b->version = t.Version();
  b->localPosition = t.LocalPosition();
  b->localRotation = t.LocalRotation();
  b->shapeDirty = false;
  ConfigureBody(b);
  AddToWorld(b);
  b->rb->activate(true);
}

void World::ConfigureBody(BodyEntry* b) {
  RigidBody* c = b->component;
  btRigidBody* rb = b->rb.get();
  bool wasKinematic = rb->isKinematicObject();
  if (c->kinematic_) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    // setMassProps marks a massless body static; a kinematic one must not be,
    // or the world would not track its motion.
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->forceActivationState(DISABLE_DEACTIVATION);
    rb->setCcdMotionThreshold(0);
  } else {
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(c->mass_, b->inertiaPerKg * c->mass_);
    if (wasKinematic) rb->forceActivationState(ACTIVE_TAG);
    if (c->ccdMode_ == CollisionDetectionMode::Discrete) {
      rb->setCcdMotionThreshold(0);
    } else {
      // Sweep once a step moves the body by more than its smallest half
      // extent, with a sphere a little inside it.
      rb->setCcdMotionThreshold(b->minHalfExtent);
      rb->setCcdSweptSphereRadius(0.9f * b->minHalfExtent);
    }
  }
  rb->updateInertiaTensor();
  if (wasKinematic != c->kinematic_) {
    // Switching modes starts the body at rest where it stands.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
  }
  if (c->useGravity_) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  rb->setDamping(DampingFor(c->drag_, dt_), DampingFor(c->angularDrag_, dt_));
  rb->setSleepingThresholds(0.05f, 0.1f);
}

void World::AddToWorld(BodyEntry* b) {
  if (b->inWorld) return;
  world_.addRigidBody(b->rb.get());
  b->inWorld = true;
  b->wasActive = true;
}

void World::RemoveFromWorld(BodyEntry* b) {
  if (!b->inWorld) return;
  world_.removeRigidBody(b->rb.get());
  b->inWorld = false;
  WakeAround(b->rb.get());
}

void World::BuildStandalone(ColliderEntry* e) {
  if (e->standalone) DropStandalone(e);
  const Transform& t = e->obj->GetTransform();
  const Collider* c = e->collider;
  e->scale = t.LossyScale();
  e->shape = ShapeOf(e, e->scale);
  btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, e->shape.get());
  ci.m_friction = c->Friction();
  ci.m_restitution = c->Restitution();
  e->standalone = std::make_unique<btRigidBody>(ci);
  btRigidBody* co = e->standalone.get();
  co->setWorldTransform(btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c->Center()))));
  co->setInterpolationWorldTransform(co->getWorldTransform());
  co->setUserPointer(e);
  co->setUserIndex(kColliderTag);
  if (c->IsTrigger()) {
    co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addRigidBody(co, btBroadphaseProxy::SensorTrigger, kRayFilter);
  } else {
    world_.addRigidBody(co);
  }
  e->version = t.Version();
  e->standaloneIndex = standalone_.size();
  standalone_.push_back(e);
}

void World::DropStandalone(ColliderEntry* e) {
  btRigidBody* co = e->standalone.get();
  world_.removeRigidBody(co);
  WakeAround(co);
  size_t i = e->standaloneIndex;
  standalone_[i] = standalone_.back();
  standalone_[i]->standaloneIndex = i;
  standalone_.pop_back();
  e->standalone.reset();
  e->shape.reset();
}

}  // namespace engine::physics_detail
