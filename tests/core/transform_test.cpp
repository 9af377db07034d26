// Transforms: world and local poses, Euler angles kept as written, and
// re-parenting that keeps the world pose.
#include <gtest/gtest.h>

#include "engine/core/runtime_host.h"

using namespace engine;

namespace {

// Compares each component against an absolute tolerance. The checks are non-fatal, so one bad
// vector can report up to three failures, and these name the lines in here, not the caller's.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesThroughParents) {
  RuntimeHost rt;
  Object* p = rt.CreateObject("p");
  Object* c = rt.CreateObject("c", p);
  p->GetTransform().SetLocalPosition({1, 0, 0});
  p->GetTransform().SetLocalEulerAngles({0, 90, 0});
  p->GetTransform().SetLocalScale({2, 2, 2});
  // Scale applies first, then rotation, then translation: (0,0,1) doubles to (0,0,2), yaw 90 makes
  // it (2,0,0), and the parent's offset gives (3,0,0).
  c->GetTransform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z into +X in our left-handed frame.
  ExpectNear(c->GetTransform().Position(), {3, 0, 0});
  ExpectNear(c->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(c->GetTransform().Up(), {0, 1, 0});
  // The same chain backwards: (1,5,0) less the parent's (1,0,0) is (0,5,0), which the yaw leaves
  // alone and the scale of 2 halves to 2.5.
  c->GetTransform().SetPosition({1, 5, 0});
  ExpectNear(c->GetTransform().LocalPosition(), {0, 2.5f, 0});
}

TEST(Transform, EulerAnglesStepSmoothlyThroughThePole) {
  RuntimeHost rt;
  Transform& t = rt.CreateObject("spin")->GetTransform();
  // Each step reads back what the last one wrote, so the pitch passes 90. Angles worked out from
  // the rotation would fold back there, with yaw and roll flipped, and never count up to 120.
  for (int i = 0; i < 120; ++i) t.SetLocalEulerAngles(t.LocalEulerAngles() + Vec3{1, 0, 0});
  ExpectNear(t.LocalEulerAngles(), {120, 0, 0});
  // The rotation itself matches the angles written.
  EXPECT_LT(Angle(t.LocalRotation(), Quat::Euler(120, 0, 0)), 1e-2f);
}

TEST(Transform, EulerRoundTripAwayFromPoles) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {350, 170, 5}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // Rotations are compared, not angles, because one rotation has several spellings: a yaw of 270
    // may come back as -90.
    EXPECT_LT(Angle(Quat::Euler(q.ToEuler()), q), 1e-2f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Transform, ReparentKeepsWorldPose) {
  RuntimeHost rt;
  Object* a = rt.CreateObject("a");
  Object* b = rt.CreateObject("b");
  Object* c = rt.CreateObject("c", a);
  a->GetTransform().SetLocalPosition({0, 1, 0});
  a->GetTransform().SetLocalEulerAngles({0, 0, 30});
  b->GetTransform().SetLocalPosition({5, 0, 2});
  b->GetTransform().SetLocalEulerAngles({0, 45, 0});
  b->GetTransform().SetLocalScale({2, 2, 2});
  c->GetTransform().SetLocalPosition({1, 2, 3});
  // Taken by value before the move. The two parents differ in position, rotation and scale, so
  // keeping the old local pose would shift the child.
  Vec3 before = c->GetTransform().Position();
  Quat rotBefore = c->GetTransform().Rotation();
  c->SetParent(b);
  ExpectNear(c->GetTransform().Position(), before);
  EXPECT_LT(Angle(c->GetTransform().Rotation(), rotBefore), 1e-2f);
  EXPECT_EQ(b->GetChild(0), c);
  EXPECT_EQ(a->ChildCount(), 0);
  // A null parent makes it a root, which must still be found by name.
  c->SetParent(nullptr);
  ExpectNear(c->GetTransform().Position(), before);
  EXPECT_EQ(rt.Find("c"), c);
}

TEST(Transform, MovingAParentBumpsChildVersions) {
  RuntimeHost rt;
  Object* p = rt.CreateObject("p");
  Object* c = rt.CreateObject("c", p);
  uint64_t v = c->GetTransform().Version();
  p->GetTransform().SetLocalPosition({0, 1, 0});
  // Only the parent was written to. The test asks for a different version, not for a particular
  // step.
  EXPECT_NE(c->GetTransform().Version(), v);
}

TEST(Transform, WorldEulerAnglesStepSmoothlyThroughThePole) {
  // Stepped through the world accessors, on a root and under a turned parent.
  for (bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under a parent" : "a root");
    RuntimeHost rt;
    Object* parent = rt.CreateObject("parent");
    parent->GetTransform().SetLocalEulerAngles({0, 30, 10});
    Transform& t = rt.CreateObject("spin", parented ? parent : nullptr)->GetTransform();
    t.SetEulerAngles({0, 20, 0});
    // Under the parent, every step converts between world and local, hence the looser tolerance
    // below.
    for (int i = 0; i < 120; ++i) t.SetEulerAngles(t.EulerAngles() + Vec3{1, 0, 0});
    ExpectNear(t.EulerAngles(), {120, 20, 0}, 1e-3f);
    EXPECT_LT(Angle(t.Rotation(), Quat::Euler(120, 20, 0)), 1e-2f);
    // Changed another way, the angles are read from the rotation again.
    parent->GetTransform().SetLocalEulerAngles({0, 0, 0});
    t.SetRotation(Quat::Euler(10, 0, 0));
    EXPECT_LT(Angle(Quat::Euler(t.EulerAngles()), Quat::Euler(10, 0, 0)), 1e-2f);
  }
}

}  // namespace
