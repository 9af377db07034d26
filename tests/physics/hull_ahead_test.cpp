// Hull shapes built ahead while their colliders wait inactive (a piece's
// shards before the shatter): the body that joins the world with one must
// move exactly as with a shape built as it joins, since the levels'
// recorded solutions replay on these very numbers.
#include <gtest/gtest.h>

#include "engine/core/runtime_host.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

// An irregular shard, tilted, dropped onto a floor and left to tumble and
// settle. With `ahead` its shape is built while it waits; without, its
// points are set again just before it is enabled, which throws the built
// shape away. `scale` is set on the shard after the wait.
Pose Drop(bool ahead, float scale, bool* wasReady) {
  RuntimeHost rt;
  PhysicsWorld physics;
  rt.AddSystem(&physics);
  Object* floor = rt.CreateObject("Floor");
  floor->AddComponent<BoxCollider>(Vec3{20, 1, 20});
  Object* shard = rt.CreateObject("Shard");
  shard->GetTransform().SetPosition({0.1f, 2, -0.2f});
  shard->GetTransform().SetRotation(Quat::Euler(20, 35, 50));
  shard->SetActive(false);
  shard->AddComponent<RigidBody>(0.05f);
  // About the origin, so that its height at rest grows with the shard.
  std::vector<Vec3> points = {{0, 0, 0},           {0.3f, 0, 0.05f},   {0.1f, 0.4f, 0},
                              {0.05f, 0.1f, 0.3f}, {0.2f, 0.2f, 0.2f}, {0.15f, 0.05f, 0.1f}};
  for (Vec3& p : points) p = p - Vec3{0.12f, 0.12f, 0.1f};
  auto* hull = shard->AddComponent<ConvexHullCollider>(points);
  for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60);
  if (!ahead) hull->SetPoints(points);
  *wasReady = hull->ShapeReady();
  if (scale != 1) shard->GetTransform().SetLocalScale({scale, scale, scale});
  shard->SetActive(true);
  for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60);
  return {shard->GetTransform().Position(), shard->GetTransform().Rotation()};
}

TEST(HullAhead, AShapeBuiltAheadMovesTheBodyExactlyAsOneBuiltAsItJoins) {
  for (float scale : {1.0f, 0.5f}) {
    bool readyAhead = false, readyLate = true;
    Pose ahead = Drop(true, scale, &readyAhead);
    Pose late = Drop(false, scale, &readyLate);
    EXPECT_TRUE(readyAhead) << "a few steps build a waiting hull's shape";
    EXPECT_FALSE(readyLate) << "new points throw the built shape away";
    // Bit for bit: a recorded shot must find every shard where it found it.
    EXPECT_EQ(ahead, late) << "scale " << scale;
  }
  bool ready = false;
  EXPECT_GT(Drop(true, 1, &ready).position.y - Drop(true, 0.5f, &ready).position.y, 0.01f)
      << "a shard rescaled after its shape was built collides at its new size";
}

}  // namespace
