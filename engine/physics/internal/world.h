// The private side of PhysicsWorld: the Bullet world and what it knows about
// each body and collider. Components register here while they are live
// (between OnEnable and OnDisable); what they change is settled lazily, just
// before the next step or query, so that building a level or tearing one down
// does not rebuild shapes once per component.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/internal/shapes.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Collider;
class ConvexHullCollider;
class RigidBody;
class Object;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyEntry;
class World;

// Tags in btCollisionObject::getUserIndex() telling what the user pointer is.
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;
// Ray casts filter with a group of their own that every solid object
// accepts; triggers accept nothing else, so they never collide.
constexpr int kRayFilter = 1 << 7;

// A hull's shape built ahead of its collider's enabling, at the world scale
// its object had then; a collider enabled at another scale builds afresh.
struct PreparedShape {
  Vec3 scale{};
  std::unique_ptr<btCollisionShape> shape;
};

// A live collider. It is either a member of a body's shape or standalone (a
// static collider or a trigger with a collision object of its own).
struct ColliderEntry {
  uint32_t id = 0;  // never reused, so contact pairs cannot mix up colliders
  World* world = nullptr;
  Collider* collider = nullptr;
  Object* obj = nullptr;  // alive as long as the entry: entries go at OnDisable
  ObjectId object;
  BodyEntry* body = nullptr;  // the body whose shape holds it
  bool pending = true;        // its home must be worked out again
  bool shapeDirty = false;
  uint64_t version = 0;  // transform version when last placed
  // Placement as built: relative to the body's object for members, world
  // scale for standalone ones.
  Vec3 relPosition{};
  Quat relRotation{};
  Vec3 scale{1, 1, 1};
  // Standalone collision object and its shape.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> standalone;
  size_t standaloneIndex = 0;
};

// A live rigid body.
struct BodyEntry {
  RigidBody* component = nullptr;
  World* world = nullptr;
  Object* obj = nullptr;  // alive as long as the entry
  ObjectId object;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionShape> shape;  // a compound, or the single child
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<ColliderEntry*> built;                   // child index -> collider; null once it left
  std::vector<ColliderEntry*> members;                 // colliders that belong here now
  btTransform comOffset = btTransform::getIdentity();  // body frame in the object's frame
  btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};
  float minHalfExtent = 0.5f;  // for sizing the CCD sweep
  float friction = 0.6f, restitution = 0;
  uint64_t version = 0;  // transform version when physics last placed it
  Vec3 localPosition{};  // local pose then, to tell direct writes from a moving parent
  Quat localRotation{};
  bool inWorld = false;
  bool shapeDirty = true;
  bool claimSubtree = true;  // colliders below may have to move to this body
  bool wasActive = false;
  size_t index = 0;  // in World::bodies_
};

// Where a member collider sits in its body's object frame (unscaled), and the
// world scale its shape takes.
void MemberPlacement(const ColliderEntry& m, const Transform& bodyT, Vec3* pos, Quat* rot,
                     Vec3* scale);

class World {
 public:
  World();
  ~World();

  // Components.
  void AddBody(RigidBody* rb);
  void RemoveBody(RigidBody* rb);
  void BodyModeChanged(RigidBody* rb);  // kinematic, gravity, mass, drag, CCD
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);  // shape, trigger or material
  // Hulls whose shapes are built ahead, a few each step (see colliders.h).
  void QueueHull(ConvexHullCollider* c);
  void ForgetHull(ConvexHullCollider* c);
  size_t HullsWaiting() const { return hullQueue_.size(); }

  // The frame.
  void Step(float dt);
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask);

  // The collider a hit on `co` (child `childIndex` of a compound) belongs to.
  ColliderEntry* ColliderOf(const btCollisionObject* co, int childIndex) const;

  btDiscreteDynamicsWorld& Bullet() { return world_; }
  void SetGravity(Vec3 g);
  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  double lastBulletSeconds = 0;  // wall time of stepSimulation in the last Step
  size_t BodyCount() const { return bodies_.size(); }
  size_t StandaloneCount() const { return standalone_.size(); }

 private:
  struct ContactEvent {
    uint32_t a = 0, b = 0;  // collider ids
    Vec3 point{};
    Vec3 normalOnB{};  // points from b towards a
  };

  // world_sync.cpp: settling what changed, before a step or a query.
  void Sync();
  void HomePending();
  static BodyEntry* HomeOf(const ColliderEntry* e);  // null: standalone
  void Repend(ColliderEntry* e);
  void ClaimSubtree(BodyEntry* b);
  void Home(ColliderEntry* e);
  void Detach(ColliderEntry* e);
  void SyncBody(BodyEntry* b);
  void SyncStandalone(ColliderEntry* e);
  void ApplyForces();
  void WriteBack();
  bool CarriesDynamic(const BodyEntry* b) const;
  static BodyEntry* LiveBodyOf(const Object* o);  // the body a component there would join
  void WakeAround(const btCollisionObject* co);
  void WakeInBox(btVector3 lo, btVector3 hi);
  void WriteBody(BodyEntry* b);

  // body_build.cpp: shapes, mass and modes.
  void BuildBody(BodyEntry* b);
  void ConfigureBody(BodyEntry* b);
  void AddToWorld(BodyEntry* b);
  void RemoveFromWorld(BodyEntry* b);
  void BuildStandalone(ColliderEntry* e);
  void DropStandalone(ColliderEntry* e);
  btTransform ObjectPose(const Transform& t) const;
  void PrepareHulls(int count);
  // The member's shape: the one built ahead when it fits, else built now.
  static std::unique_ptr<btCollisionShape> ShapeOf(ColliderEntry* m, Vec3 scale);

  // contacts.cpp
  void CollectContacts();
  void DeliverContacts();
  ColliderEntry* ColliderAt(const btCollisionObject* co, int childIndex, const btVector3& at) const;

  ColliderEntry* Find(uint32_t id) const;
  void FreeCollider(ColliderEntry* e);

  // Bullet's default pools hold 4096 contact manifolds and as many pair
  // algorithms, 4.4 MB written through at start; a level meets a few hundred
  // pairs at most, and Bullet allocates past a pool that runs out.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration config_{PoolSizes()};
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::unordered_map<uint32_t, std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<ColliderEntry*> pending_;        // colliders whose home is to be settled
  std::vector<ColliderEntry*> standalone_;     // colliders with their own collision object
  std::deque<ConvexHullCollider*> hullQueue_;  // oldest first
  uint32_t nextColliderId_ = 1;
  float dt_ = 1.0f / 60.0f;
  bool dampingStale_ = true;

  std::unordered_set<uint64_t> touching_;  // collider pairs touching after the last step
  std::unordered_set<uint64_t> touchingNow_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::physics_detail
