#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// The closest hit on a collider whose object's layer is in the mask.
struct LayeredClosestHit : btCollisionWorld::ClosestRayResultCallback {
  LayeredClosestHit(const btVector3& from, const btVector3& to, uint32_t mask, const World* world)
      : ClosestRayResultCallback(from, to), layerMask(mask), owner(world) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Compound bodies report which child was hit as the "triangle" index.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = owner->ColliderOf(r.m_collisionObject, child);
    if (!e) return m_closestHitFraction;
    int layer = e->obj->Layer();
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return m_closestHitFraction;
    collider = e;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  uint32_t layerMask;
  const World* owner;
  ColliderEntry* collider = nullptr;
};

}  // namespace

ColliderEntry* World::ColliderOf(const btCollisionObject* co, int childIndex) const {
  return ColliderAt(co, childIndex, co->getWorldTransform().getOrigin());
}

bool World::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                    uint32_t layerMask) {
  Vec3 dir = Normalize(direction);
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  Sync();
  if (world_.getNumCollisionObjects() == 0) return false;
  // Bodies moved in the last step; the broadphase learns of it at the next
  // one unless told now.
  world_.updateAabbs();

  // An endless ray needs only to reach past everything in the world, and a
  // short one keeps Bullet's hit fraction precise.
  btVector3 lo, hi;
  broadphase_.getBroadphaseAabb(lo, hi);
  btVector3 from = ToBt(origin);
  btScalar reach = 0;
  for (int i = 0; i < 8; ++i) {
    btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
    reach = std::max(reach, (corner - from).length());
  }
  float length = std::min(maxDistance, static_cast<float>(reach) + 1.0f);
  btVector3 to = ToBt(origin + dir * length);

  LayeredClosestHit cb(from, to, layerMask, this);
  cb.m_collisionFilterGroup = kRayFilter;
  cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  if (!queriesHitTriggers) cb.m_collisionFilterMask &= ~btBroadphaseProxy::SensorTrigger;
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  if (hit) {
    ColliderEntry* e = cb.collider;
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = Normalize(FromBt(cb.m_hitNormalWorld));
    hit->distance = cb.m_closestHitFraction * length;
    hit->object = e->obj;
    hit->collider = e->collider;
    hit->rigidBody = e->body ? e->body->component : e->collider->AttachedRigidBody();
  }
  return true;
}

}  // namespace engine::physics_detail
