/*
 * Forwards the public physics calls to the internal World that each PhysicsWorld owns, and keeps
 * the process-wide pointer behind Current().
 */
#include "engine/physics/physics_world.h"

#include "engine/core/runtime_host.h"
#include "engine/physics/internal/world.h"

namespace engine {

static PhysicsWorld* g_world = nullptr;

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

// The initialiser list finishes before the body runs, so Current() never hands out a world whose
// impl_ is not yet made. A second world takes the pointer over from the first.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::World>()) { g_world = this; }

PhysicsWorld::~PhysicsWorld() {
  // The runtime may outlive us; it must not call a system that is gone.
  if (RuntimeHost* rt = RuntimeHost::Current()) rt->RemoveSystem(this);
  // When a newer world has replaced this one, the pointer is left alone, so destroying the older
  // world does not hide the newer.
  if (g_world == this) g_world = nullptr;
}

Vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) { impl_->SetGravity(g); }

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool on) { impl_->queriesHitTriggers = on; }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask) {
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask);
}

size_t PhysicsWorld::HullsWaiting() const { return impl_->HullsWaiting(); }

size_t PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }
size_t PhysicsWorld::StaticColliderCount() const { return impl_->StandaloneCount(); }

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
double PhysicsWorld::LastStepSeconds() const { return impl_->lastBulletSeconds; }

}  // namespace engine
