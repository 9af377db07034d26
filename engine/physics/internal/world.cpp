#include "engine/physics/internal/world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// Surfaces meet with the average of their values, as in the common engines
// (Bullet multiplies them, which makes any frictionless surface ice for all).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

btDefaultCollisionConstructionInfo World::PoolSizes() {
  // Bullet's pools are allocated and linked up front (4096 of each by
  // default, megabytes). A level's busiest moment, a wall of pieces falling
  // apart, keeps about a hundred pairs in contact (102 at most over every
  // level's recorded solution); past the pool Bullet takes what it needs
  // from the heap, so a small pool costs nothing but memory.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

World::World() {
  world_.setGravity(ToBt(gravity));
  // Static colliders that move are refreshed one by one where they move, so
  // the broadphase need not revisit every resting object each step.
  world_.setForceUpdateAllAabbs(false);
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

World::~World() {
  // Components may outlive the world (a runtime torn down after it); they
  // must find themselves unregistered rather than pointing at freed entries.
  for (ConvexHullCollider* c : hullQueue_) c->queuedIn_ = nullptr;
  for (auto& b : bodies_) {
    if (b->inWorld) world_.removeRigidBody(b->rb.get());
    b->component->entry_ = nullptr;
  }
  for (auto& [id, e] : colliders_) {
    if (e->standalone) world_.removeRigidBody(e->standalone.get());
    e->collider->entry_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
}

void World::AddBody(RigidBody* rb) {
  auto e = std::make_unique<BodyEntry>();
  e->component = rb;
  e->world = this;
  e->obj = rb->GetObject();
  e->object = e->obj->Id();
  btRigidBody::btRigidBodyConstructionInfo ci(rb->mass_, nullptr, nullptr,
                                              e->inertiaPerKg * rb->mass_);
  e->rb = std::make_unique<btRigidBody>(ci);
  e->rb->setUserPointer(e.get());
  e->rb->setUserIndex(kBodyTag);
  e->rb->setWorldTransform(ObjectPose(e->obj->GetTransform()));
  e->index = bodies_.size();
  rb->entry_ = e.get();
  bodies_.push_back(std::move(e));
}

void World::RemoveBody(RigidBody* rb) {
  BodyEntry* b = rb->entry_;
  if (!b) return;
  RemoveFromWorld(b);
  // Its colliders look for a new home: an enclosing body, or the static world.
  for (ColliderEntry* m : b->members) {
    m->body = nullptr;
    Repend(m);
  }
  rb->entry_ = nullptr;
  size_t i = b->index;
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = i;
  bodies_.pop_back();
}

void World::BodyModeChanged(RigidBody* rb) {
  BodyEntry* b = rb->entry_;
  if (!b || b->shapeDirty) return;  // the coming build configures it
  bool was = b->inWorld;
  if (was) {
    world_.removeRigidBody(b->rb.get());
    b->inWorld = false;
  }
  ConfigureBody(b);
  if (was) AddToWorld(b);
}

void World::AddCollider(Collider* c) {
  auto e = std::make_unique<ColliderEntry>();
  e->id = nextColliderId_++;
  e->collider = c;
  e->world = this;
  e->obj = c->GetObject();
  e->object = e->obj->Id();
  c->entry_ = e.get();
  pending_.push_back(e.get());
  colliders_[e->id] = std::move(e);
}

void World::RemoveCollider(Collider* c) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  Detach(e);
  FreeCollider(e);
}

void World::ColliderChanged(Collider* c) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  e->shapeDirty = true;
  Repend(e);
}

void World::QueueHull(ConvexHullCollider* c) {
  c->queuedIn_ = this;
  hullQueue_.push_back(c);
}

void World::ForgetHull(ConvexHullCollider* c) {
  c->queuedIn_ = nullptr;
  hullQueue_.erase(std::remove(hullQueue_.begin(), hullQueue_.end(), c), hullQueue_.end());
}

void World::PrepareHulls(int count) {
  while (count > 0 && !hullQueue_.empty()) {
    ConvexHullCollider* c = hullQueue_.front();
    hullQueue_.pop_front();
    c->queuedIn_ = nullptr;
    // One enabled already has its shape; one not yet on an object has no scale.
    if (c->entry_ || !c->GetObject()) continue;
    auto prepared = std::make_unique<PreparedShape>();
    prepared->scale = c->GetObject()->GetTransform().LossyScale();
    prepared->shape = MakeShape(static_cast<Collider*>(c)->Shape(), prepared->scale);
    c->prepared_ = std::move(prepared);
    --count;
  }
}

ColliderEntry* World::Find(uint32_t id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : it->second.get();
}

void World::FreeCollider(ColliderEntry* e) {
  e->collider->entry_ = nullptr;
  if (e->pending) pending_.erase(std::remove(pending_.begin(), pending_.end(), e), pending_.end());
  colliders_.erase(e->id);
}

void World::SetGravity(Vec3 g) {
  gravity = g;
  world_.setGravity(ToBt(g));
  // Bullet only tells the awake bodies; sleeping ones must fall too.
  for (auto& b : bodies_)
    if (b->component->useGravity_) b->rb->setGravity(ToBt(g));
}

void World::Step(float dt) {
  if (dt != dt_) {
    dt_ = dt;
    dampingStale_ = true;
  }
  Sync();
  ApplyForces();
  // One internal step of exactly dt: no substeps, no interpolation. Timed
  // alone, so benchmarks can tell Bullet's share of a frame from ours.
  auto start = std::chrono::steady_clock::now();
  world_.stepSimulation(dt, 0);
  lastBulletSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  WriteBack();
  CollectContacts();
  DeliverContacts();
  // After the step's own work: two hulls cost the step about a twentieth of
  // a millisecond, and a level's shards (about sixty) are ready within the
  // first half second, before any shot can reach them.
  PrepareHulls(2);
}

}  // namespace engine::physics_detail
