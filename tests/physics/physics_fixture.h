// A real runtime with a real physics world, stepped in 1/60 s frames, and a
// few builders for the objects the physics tests drop, push and aim at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/runtime_host.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// Records the contact-begin events its object hears, and can act on them.
class ContactLog : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& c) override {
    hits.push_back(c.other->Name());
    normals.push_back(c.normal);
    if (onHit) onHit(c);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& h : hits) n += h == name;
    return n;
  }
  std::vector<std::string> hits;
  std::vector<Vec3> normals;
  std::function<void(const Collision&)> onHit;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { rt.AddSystem(&physics); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }

  Object* StaticBox(const std::string& name, Vec3 pos, Vec3 size, Object* parent = nullptr) {
    Object* o = rt.CreateObject(name, parent);
    o->GetTransform().SetPosition(pos);
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  // The usual floor: its top face at y = 0.5.
  Object* Ground() { return StaticBox("Ground", {0, 0, 0}, {40, 1, 40}); }

  Object* Ball(const std::string& name, Vec3 pos, float radius = 0.5f, float mass = 1,
               Object* parent = nullptr) {
    Object* o = rt.CreateObject(name, parent);
    o->GetTransform().SetPosition(pos);
    o->AddComponent<RigidBody>(mass);
    o->AddComponent<SphereCollider>(radius);
    return o;
  }

  static RigidBody* Body(Object* o) { return o->GetComponent<RigidBody>(); }
  static Vec3 Pos(Object* o) { return o->GetTransform().Position(); }

  RuntimeHost rt;
  PhysicsWorld physics;
};

inline void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace physics_test
