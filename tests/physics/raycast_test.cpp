// Ray casts: the closest hit, the layers and triggers they skip, and seeing
// colliders where they are now.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Two boxes on the +z axis from the origin: near one's face at z = 4.5,
  // far one's at z = 9.5.
  void SetUp() override {
    nearBox = StaticBox("Near", {0, 0, 5}, {1, 1, 1});
    farBox = StaticBox("Far", {0, 0, 10}, {1, 1, 1});
  }
  Object* Cast(Vec3 origin = {}, Vec3 dir = {0, 0, 1}) {
    RaycastHit hit;
    return physics.Raycast(origin, dir, &hit) ? hit.object : nullptr;
  }
  Object* nearBox = nullptr;
  Object* farBox = nullptr;
};

TEST_F(RaycastTest, ReturnsTheClosestHitWithPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, &hit));  // direction need not be unit
  EXPECT_EQ(hit.object, nearBox);
  EXPECT_EQ(hit.collider, nearBox->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidBody, nullptr);
  ExpectNear(hit.point, {0, 0, 4.5f}, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // From beyond the near box, the far one; a limit short of it, nothing.
  EXPECT_EQ(Cast({0, 0, 6}), farBox);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, nullptr, 4.0f));
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, -1}), nullptr);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, &hit));
}

TEST_F(RaycastTest, EndlessRayStaysPreciseFarAway) {
  Object* distant = StaticBox("Distant", {0, 0, 400}, {10, 10, 1});
  nearBox->SetActive(false);
  farBox->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0.3f, 0.2f, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object, distant);
  EXPECT_NEAR(hit.point.z, 399.5f, 1e-2f);
}

TEST_F(RaycastTest, SkipsIgnoreRaycastLayerDisabledCollidersAndInactiveObjects) {
  struct Case {
    const char* name;
    std::function<void(Object*)> hide;
    std::function<void(Object*)> show;
  };
  const Case cases[] = {
      {"ignore-raycast layer", [](Object* o) { o->SetLayer(kIgnoreRaycastLayer); },
       [](Object* o) { o->SetLayer(kDefaultLayer); }},
      {"collider disabled", [](Object* o) { o->GetComponent<Collider>()->SetEnabled(false); },
       [](Object* o) { o->GetComponent<Collider>()->SetEnabled(true); }},
      {"object inactive", [](Object* o) { o->SetActive(false); },
       [](Object* o) { o->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(nearBox);
    EXPECT_EQ(Cast(), farBox);
    c.show(nearBox);
    EXPECT_EQ(Cast(), nearBox);
  }
  // Other layers are hit unless masked out.
  nearBox->SetLayer(5);
  EXPECT_EQ(Cast(), nearBox);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({}, {0, 0, 1}, &hit, 100, kDefaultRaycastLayers & ~(1u << 5)));
  EXPECT_EQ(hit.object, farBox);
}

TEST_F(RaycastTest, TriggersStopRaysOnlyWhileQueriesHitTriggers) {
  nearBox->GetComponent<Collider>()->SetTrigger(true);
  EXPECT_TRUE(physics.QueriesHitTriggers());  // the default
  EXPECT_EQ(Cast(), nearBox);
  physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(Cast(), farBox);
  // A trigger never collides: a ball falls through it.
  physics.SetQueriesHitTriggers(true);
  Object* ball = Ball("Ball", {0, 2, 5}, 0.2f);
  Frames(60);
  EXPECT_LT(Pos(ball).y, -1.0f);
}

TEST_F(RaycastTest, SeesCollidersWhereTheyAreNowWithoutWaitingForAStep) {
  // Made this frame, before any step.
  Object* fresh = StaticBox("Fresh", {0, 0, 2}, {1, 1, 1});
  EXPECT_EQ(Cast(), fresh);
  // Moved by code this frame.
  fresh->GetTransform().SetPosition({0, 0, 20});
  EXPECT_EQ(Cast(), nearBox);
  // A falling body, just after the step that moved it.
  Object* ball = Ball("Ball", {0, 30, 7});
  Body(ball)->SetVelocity({0, -30, 0});
  Frames(20);
  float y = Pos(ball).y;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, y, 6}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object, ball);
  EXPECT_EQ(hit.rigidBody, Body(ball));
}

TEST_F(RaycastTest, HitOnACompoundNamesTheChildColliderAndItsBody) {
  Object* group = rt.CreateObject("Group");
  group->GetTransform().SetPosition({0, 0, 3});
  RigidBody* rb = group->AddComponent<RigidBody>();
  rb->SetKinematic(true);
  Object* left = rt.CreateObject("Left", group);
  left->GetTransform().SetLocalPosition({-1, 0, 0});
  left->AddComponent<SphereCollider>(0.4f);
  Object* right = rt.CreateObject("Right", group);
  right->GetTransform().SetLocalPosition({1, 0, 0});
  right->AddComponent<SphereCollider>(0.4f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object, right);
  EXPECT_EQ(hit.rigidBody, rb);
  ExpectNear(hit.point, {1, 0, 2.6f}, 2e-3f);
  ASSERT_TRUE(physics.Raycast({-1, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object, left);
  // Between the spheres the ray passes on to the near box.
  EXPECT_EQ(Cast({0, 0, 0}), nearBox);
  // The ignore layer on one child hides only that child.
  right->SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(Cast({1, 0, 0}), nullptr);
  EXPECT_EQ(Cast({-1, 0, 0}), left);
}

}  // namespace
}  // namespace physics_test
