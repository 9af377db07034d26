// Keeping Bullet and the scene in step: before a step (or a query) settle
// which body each collider belongs to, rebuild changed shapes and move what
// code moved; after a step write the dynamic bodies' poses back.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

bool SamePlacement(const ColliderEntry& m, Vec3 pos, Quat rot, Vec3 scale) {
  float dot = m.relRotation.x * rot.x + m.relRotation.y * rot.y + m.relRotation.z * rot.z +
              m.relRotation.w * rot.w;
  return LengthSquared(pos - m.relPosition) < 1e-8f && std::fabs(dot) > 1 - 1e-6f &&
         LengthSquared(scale - m.scale) < 1e-8f;
}

}  // namespace

BodyEntry* World::LiveBodyOf(const Object* o) {
  RigidBody* rb = o->GetComponent<RigidBody>();
  return rb ? rb->entry_ : nullptr;
}

void MemberPlacement(const ColliderEntry& m, const Transform& bodyT, Vec3* pos, Quat* rot,
                     Vec3* scale) {
  const Transform& t = m.obj->GetTransform();
  Quat inv = bodyT.Rotation().Inverse();
  *pos = inv * (t.TransformPoint(m.collider->Center()) - bodyT.Position());
  *rot = Normalize(inv * t.Rotation());
  *scale = t.LossyScale();
}

void World::Sync() {
  for (auto& b : bodies_)
    if (b->claimSubtree) ClaimSubtree(b.get());
  HomePending();
  for (auto& b : bodies_) SyncBody(b.get());
  for (size_t i = 0; i < standalone_.size(); ++i) SyncStandalone(standalone_[i]);
  // Colliders re-parented into or out of a body were found on the way.
  if (!pending_.empty()) {
    HomePending();
    for (auto& b : bodies_)
      if (b->shapeDirty) BuildBody(b.get());
  }
  dampingStale_ = false;
}

void World::HomePending() {
  std::vector<ColliderEntry*> pending;
  pending.swap(pending_);
  for (ColliderEntry* e : pending) {
    e->pending = false;
    Home(e);
  }
}

BodyEntry* World::HomeOf(const ColliderEntry* e) {
  if (e->collider->IsTrigger()) return nullptr;
  for (const Object* p = e->obj; p; p = p->Parent())
    if (BodyEntry* b = LiveBodyOf(p)) return b;
  return nullptr;
}

void World::Repend(ColliderEntry* e) {
  if (e->pending) return;
  e->pending = true;
  pending_.push_back(e);
}

// A body that just joined takes over the colliders below it that have no
// nearer body, whether they were static or part of an enclosing body.
void World::ClaimSubtree(BodyEntry* b) {
  b->claimSubtree = false;
  std::vector<Object*> stack{b->obj};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (o != b->obj && LiveBodyOf(o)) continue;  // that body claims its own
    for (auto& c : o->Components()) {
      auto* col = dynamic_cast<Collider*>(c.get());
      if (col && col->entry_ && col->entry_->body != b) Repend(col->entry_);
    }
    for (Transform* ch : o->GetTransform().Children()) stack.push_back(ch->GetObject());
  }
}

void World::Home(ColliderEntry* e) {
  BodyEntry* target = HomeOf(e);
  if (target && e->body == target) {
    if (e->shapeDirty) target->shapeDirty = true;
    e->shapeDirty = false;
    return;
  }
  if (!target && e->standalone && !e->shapeDirty) return;
  Detach(e);
  e->shapeDirty = false;
  if (target) {
    target->members.push_back(e);
    e->body = target;
    target->shapeDirty = true;
  } else {
    BuildStandalone(e);
  }
}

void World::Detach(ColliderEntry* e) {
  if (BodyEntry* b = e->body) {
    b->members.erase(std::remove(b->members.begin(), b->members.end(), e), b->members.end());
    for (ColliderEntry*& x : b->built)
      if (x == e) x = nullptr;
    b->shapeDirty = true;
    e->body = nullptr;
  }
  if (e->standalone) DropStandalone(e);
}

void World::SyncBody(BodyEntry* b) {
  Transform& t = b->obj->GetTransform();
  // A member collider moved or rescaled within the body: rebuild the shape.
  // One moved out from under it (re-parented) looks for its new home.
  std::vector<ColliderEntry*> leaving;
  for (ColliderEntry* m : b->members) {
    uint64_t v = m->obj->GetTransform().Version();
    if (v == m->version) continue;
    if (HomeOf(m) != b) {
      leaving.push_back(m);
      continue;
    }
    Vec3 pos, scale;
    Quat rot;
    MemberPlacement(*m, t, &pos, &rot, &scale);
    if (!SamePlacement(*m, pos, rot, scale)) b->shapeDirty = true;
    m->version = v;
  }
  for (ColliderEntry* m : leaving) {
    Detach(m);
    Repend(m);
  }
  if (b->shapeDirty) {
    BuildBody(b);
    return;
  }
  if (dampingStale_) ConfigureBody(b);
  if (t.Version() == b->version) return;

  btTransform pose = ObjectPose(t) * b->comOffset;
  btRigidBody* rb = b->rb.get();
  if (!b->component->kinematic_) {
    // Code moved it: a teleport that keeps its velocity.
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
  } else {
    bool direct = t.LocalPosition() != b->localPosition || t.LocalRotation() != b->localRotation;
    rb->setWorldTransform(pose);
    // Without a fresh interpolation pose Bullet derives the body's velocity
    // from this move; a plain move keeps it at rest.
    if (!direct || CarriesDynamic(b)) rb->setInterpolationWorldTransform(pose);
  }
  if (b->inWorld) world_.updateSingleAabb(rb);
  b->version = t.Version();
  b->localPosition = t.LocalPosition();
  b->localRotation = t.LocalRotation();
}

bool World::CarriesDynamic(const BodyEntry* b) const {
  std::vector<Transform*> stack(b->obj->GetTransform().Children());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    BodyEntry* other = LiveBodyOf(t->GetObject());
    if (other && !other->component->kinematic_) return true;
    stack.insert(stack.end(), t->Children().begin(), t->Children().end());
  }
  return false;
}

void World::SyncStandalone(ColliderEntry* e) {
  const Transform& t = e->obj->GetTransform();
  if (t.Version() == e->version) return;
  if (HomeOf(e)) {
    Repend(e);  // re-parented under a body; moved over after this pass
    return;
  }
  if (LengthSquared(t.LossyScale() - e->scale) > 1e-8f) {
    BuildStandalone(e);
    return;
  }
  btRigidBody* co = e->standalone.get();
  btVector3 oldLo, oldHi;
  co->getCollisionShape()->getAabb(co->getWorldTransform(), oldLo, oldHi);
  btTransform pose(ToBt(t.Rotation()), ToBt(t.TransformPoint(e->collider->Center())));
  co->setWorldTransform(pose);
  co->setInterpolationWorldTransform(pose);
  world_.updateSingleAabb(co);
  e->version = t.Version();
  // Sleeping bodies on it (or where it was) must notice it moved.
  btVector3 lo, hi;
  co->getCollisionShape()->getAabb(pose, lo, hi);
  lo.setMin(oldLo);
  hi.setMax(oldHi);
  WakeInBox(lo, hi);
}

void World::ApplyForces() {
  for (auto& b : bodies_) {
    RigidBody* c = b->component;
    if (c->pendingForce_ == Vec3{} && c->pendingTorque_ == Vec3{}) continue;
    if (!c->kinematic_ && b->inWorld) {
      // Bullet integrates the accumulated force over the one step we take.
      b->rb->applyCentralForce(ToBt(c->pendingForce_));
      b->rb->applyTorque(ToBt(c->pendingTorque_));
      b->rb->activate(true);
    }
    c->pendingForce_ = {};
    c->pendingTorque_ = {};
  }
}

void World::WriteBody(BodyEntry* b) {
  btTransform pose = b->rb->getWorldTransform() * b->comOffset.inverse();
  Transform& t = b->obj->GetTransform();
  t.SetPosition(FromBt(pose.getOrigin()));
  t.SetRotation(FromBt(pose.getRotation()));
  b->version = t.Version();
}

void World::WriteBack() {
  std::vector<BodyEntry*> written;
  for (auto& b : bodies_) {
    if (!b->inWorld || b->component->kinematic_) continue;
    bool active = b->rb->isActive();
    // A body that fell asleep in this step still moved in it.
    if (!active && !b->wasActive) continue;
    b->wasActive = active;
    WriteBody(b.get());
    written.push_back(b.get());
  }
  // A body written before an ancestor body was moved along with it; write it
  // again (a few rounds cover any nesting depth seen in practice).
  for (int round = 0; round < 4; ++round) {
    bool again = false;
    for (BodyEntry* b : written)
      if (b->obj->GetTransform().Version() != b->version) {
        WriteBody(b);
        again = true;
      }
    if (!again) break;
  }
  for (BodyEntry* b : written)
    for (ColliderEntry* m : b->members) m->version = m->obj->GetTransform().Version();
}

namespace {

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!co->isStaticOrKinematicObject() && !co->isActive()) co->activate(true);
    return true;
  }
};

}  // namespace

void World::WakeInBox(btVector3 lo, btVector3 hi) {
  btVector3 pad(0.05f, 0.05f, 0.05f);
  WakeCallback cb;
  broadphase_.aabbTest(lo - pad, hi + pad, cb);
}

void World::WakeAround(const btCollisionObject* co) {
  if (!co->getCollisionShape()) return;
  btVector3 lo, hi;
  co->getCollisionShape()->getAabb(co->getWorldTransform(), lo, hi);
  WakeInBox(lo, hi);
}

}  // namespace engine::physics_detail
