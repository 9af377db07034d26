// Contact-begin events. After each step every collider pair with a touching
// contact point is noted; pairs that were not touching after the previous
// step become events. Events are collected first and delivered afterwards, so
// a behaviour may disable colliders, destroy objects or push bodies from
// inside OnCollisionEnter; each delivery re-checks that both sides still exist.
#include <algorithm>
#include <limits>

#include "engine/core/collision.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/world.h"

namespace engine::physics_detail {

namespace {

// Surfaces this close count as touching (the common engines' contact offset).
constexpr btScalar kTouchDistance = 0.01f;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

btScalar DistanceToBox(const btVector3& p, const btVector3& lo, const btVector3& hi) {
  btVector3 d(std::max({lo.x() - p.x(), btScalar(0), p.x() - hi.x()}),
              std::max({lo.y() - p.y(), btScalar(0), p.y() - hi.y()}),
              std::max({lo.z() - p.z(), btScalar(0), p.z() - hi.z()}));
  return d.length2();
}

// OnCollisionEnter on every live component of `who`, naming `other`. Stops if
// either object is destroyed on the way.
void DeliverTo(ObjectId who, ObjectId other, Vec3 point, Vec3 normal) {
  Object* o = ResolveObject(who);
  Object* x = ResolveObject(other);
  if (!o || !x) return;
  Collision c{x, point, normal};
  for (size_t i = 0; i < o->Components().size(); ++i) {
    Component* comp = o->Components()[i].get();
    if (comp->IsActiveAndEnabled()) comp->OnCollisionEnter(c);
    if (!ResolveObject(who) || !ResolveObject(other)) return;
  }
}

}  // namespace

ColliderEntry* World::ColliderAt(const btCollisionObject* co, int childIndex,
                                 const btVector3& at) const {
  if (co->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(co->getUserPointer());
  if (co->getUserIndex() != kBodyTag) return nullptr;
  auto* b = static_cast<BodyEntry*>(co->getUserPointer());
  if (b->built.size() <= 1) return b->built.empty() ? nullptr : b->built[0];
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->built.size())
    return b->built[static_cast<size_t>(childIndex)];
  // Contacts made ahead of time by the CCD sweep do not say which child was
  // struck; take the one nearest to the contact point.
  auto* compound = static_cast<const btCompoundShape*>(b->shape.get());
  btScalar best = std::numeric_limits<btScalar>::max();
  ColliderEntry* found = nullptr;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    btVector3 lo, hi;
    compound->getChildShape(i)->getAabb(co->getWorldTransform() * compound->getChildTransform(i),
                                        lo, hi);
    btScalar d = DistanceToBox(at, lo, hi);
    if (d < best && b->built[static_cast<size_t>(i)]) {
      best = d;
      found = b->built[static_cast<size_t>(i)];
    }
  }
  return found;
}

void World::CollectContacts() {
  touchingNow_.clear();
  events_.clear();
  int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A point the solver pushed on is a contact even if it was made ahead
      // of time with a gap (the CCD sweep's contacts are).
      if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
      ColliderEntry* a = ColliderAt(m->getBody0(), pt.m_index0, pt.getPositionWorldOnA());
      ColliderEntry* b = ColliderAt(m->getBody1(), pt.m_index1, pt.getPositionWorldOnB());
      if (!a || !b || a == b) continue;
      uint64_t key = PairKey(a->id, b->id);
      if (!touchingNow_.insert(key).second || touching_.count(key)) continue;
      Vec3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      events_.push_back({a->id, b->id, point, FromBt(pt.m_normalWorldOnB)});
    }
  }
  touching_.swap(touchingNow_);
}

void World::DeliverContacts() {
  for (const ContactEvent& ev : events_) {
    ColliderEntry* a = Find(ev.a);
    ColliderEntry* b = Find(ev.b);
    if (!a || !b) continue;  // a collider was disabled or destroyed by an earlier event
    // Each side hears of it on the collider's object and, when the collider
    // is part of a body on another object, on the body's object too.
    ObjectId aObj = a->object, bObj = b->object;
    ObjectId aBody = a->body ? a->body->object : aObj;
    ObjectId bBody = b->body ? b->body->object : bObj;
    DeliverTo(aObj, bObj, ev.point, ev.normalOnB);
    if (!(aBody == aObj)) DeliverTo(aBody, bObj, ev.point, ev.normalOnB);
    DeliverTo(bObj, aObj, ev.point, -ev.normalOnB);
    if (!(bBody == bObj)) DeliverTo(bBody, aObj, ev.point, -ev.normalOnB);
  }
  events_.clear();
}

}  // namespace engine::physics_detail
