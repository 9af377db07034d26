// Contact-begin events: who hears them, how often, and what behaviours may
// do from inside them.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginReachesBothObjectsOncePerTouchAndAgainOnlyAfterParting) {
  Object* ground = Ground();
  Object* ball = Ball("Ball", {0, 2, 0});
  auto* groundLog = ground->AddComponent<ContactLog>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(120);  // lands, settles and rests for over a second
  EXPECT_EQ(ballLog->hits, std::vector<std::string>{"Ground"});
  EXPECT_EQ(groundLog->hits, std::vector<std::string>{"Ball"});
  // Normals point from the other body towards the one that hears it.
  ExpectNear(ballLog->normals[0], {0, 1, 0}, 1e-3f);
  ExpectNear(groundLog->normals[0], {0, -1, 0}, 1e-3f);

  Body(ball)->SetVelocity({0, 4, 0});
  Frames(10);
  EXPECT_EQ(ballLog->hits.size(), 1u);  // in the air
  Frames(110);
  EXPECT_EQ(ballLog->Count("Ground"), 2);
  EXPECT_EQ(groundLog->Count("Ball"), 2);
}

TEST_F(ContactTest, ChildColliderOfABodyHearsItAndSoDoesTheBodysObject) {
  Ground();
  Object* group = rt.CreateObject("Group");
  group->GetTransform().SetPosition({0, 1.0f, 0});
  group->AddComponent<RigidBody>(5.0f);
  auto* groupLog = group->AddComponent<ContactLog>();
  std::vector<ContactLog*> partLogs;
  for (float x : {-1.0f, 1.0f}) {
    Object* part = rt.CreateObject(x < 0 ? "Left" : "Right", group);
    part->GetTransform().SetLocalPosition({x, 0, 0});
    part->AddComponent<BoxCollider>();
    partLogs.push_back(part->AddComponent<ContactLog>());
  }
  Frames(30);
  groupLog->hits.clear();
  for (auto* l : partLogs) l->hits.clear();
  Object* ball = Ball("MBall", {1, 4, 0}, 0.2f, 0.1f);  // drops onto the right part
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(60);
  EXPECT_EQ(partLogs[1]->Count("MBall"), 1);
  EXPECT_EQ(partLogs[0]->Count("MBall"), 0);
  EXPECT_EQ(groupLog->Count("MBall"), 1);
  EXPECT_EQ(ballLog->Count("Right"), 1);
}

TEST_F(ContactTest, DisablingTheColliderInsideTheEventEndsIt) {
  // What a target piece does: on the ball's touch it switches its collider
  // off, so it reports once and the ball goes on through.
  Object* piece = StaticBox("Piece", {0, 0, 0}, {2, 0.5f, 2});
  auto* pieceLog = piece->AddComponent<ContactLog>();
  pieceLog->onHit = [piece](const Collision& c) {
    if (c.other->Name() == "MBall") piece->GetComponent<BoxCollider>()->SetEnabled(false);
  };
  Object* ball = Ball("MBall", {0, 2, 0}, 0.25f);
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(90);
  EXPECT_EQ(pieceLog->Count("MBall"), 1);
  EXPECT_EQ(ballLog->Count("Piece"), 1);  // the ball still hears of the touch
  EXPECT_LT(Pos(ball).y, -2.0f);          // and falls through where the piece was
  EXPECT_FALSE(physics.Raycast({0.8f, 5, 0}, {0, -1, 0}, nullptr));  // beside the ball
}

TEST_F(ContactTest, FastBallStrikingALightPieceIsReportedEvenIfTheyPartAtOnce) {
  // The sling's ball hits a bottle at tens of metres a second: the sweep
  // stops it at the bottle and the bottle flies off within the same step.
  for (float speed : {20.0f, 60.0f, 120.0f}) {
    SCOPED_TRACE(speed);
    Object* piece = rt.CreateObject("Piece");
    piece->GetTransform().SetPosition({0, 0, 5});
    piece->AddComponent<RigidBody>(0.05f)->SetUseGravity(false);
    piece->AddComponent<CylinderCollider>(0.15f, 0.6f);
    auto* log = piece->AddComponent<ContactLog>();
    Object* ball = Ball("MBall", {0, 0, 0.5f}, 0.1f, 1.0f);
    Body(ball)->SetUseGravity(false);
    Body(ball)->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    Body(ball)->SetVelocity({0, 0, speed});
    Frames(30);
    EXPECT_EQ(log->Count("MBall"), 1);
    EXPECT_GT(Body(piece)->Velocity().z, 1.0f);
    rt.DestroyImmediate(piece);
    rt.DestroyImmediate(ball);
  }
}

TEST_F(ContactTest, DestroyingObjectsFromInsideTheEventIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    bool destroyOther;  // the ground's behaviour destroys the ball, or the ground itself
  };
  const Case cases[] = {
      {"deferred, other", false, true},
      {"deferred, self", false, false},
      {"immediate, other", true, true},
      {"immediate, self", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* ground = Ground();
    Object* ball = Ball("Ball", {0, 1.2f, 0});
    // Logs on both, and a third object touching the ground in the same step.
    auto* ballLog = ball->AddComponent<ContactLog>();
    Object* other = Ball("Other", {3, 1.2f, 0});
    auto* groundLog = ground->AddComponent<ContactLog>();
    ObjectRef ballRef = ball, groundRef = ground;
    groundLog->onHit = [&, c](const Collision& hit) {
      if (hit.other->Name() != "Ball") return;
      Object* victim = c.destroyOther ? hit.other : ground;
      if (c.immediate) {
        rt.DestroyImmediate(victim);
      } else {
        rt.Destroy(victim);
      }
    };
    Frames(40);
    EXPECT_EQ(static_cast<bool>(ballRef), !c.destroyOther);
    EXPECT_EQ(static_cast<bool>(groundRef), c.destroyOther);
    if (ballRef && !c.immediate) {
      EXPECT_EQ(ballLog->Count("Ground"), 1);
    }
    if (groundRef) rt.DestroyImmediate(groundRef.Get());
    if (ballRef) rt.DestroyImmediate(ballRef.Get());
    rt.DestroyImmediate(other);
    Frames(1);
  }
}

TEST_F(ContactTest, ForcesAddedInsideTheEventActInTheNextStep) {
  // Fragments are pushed from inside a contact event.
  Object* ground = Ground();
  Object* frag = Ball("Fragment", {5, 10, 0}, 0.5f, 2.0f);
  Body(frag)->SetUseGravity(false);
  auto* log = ground->AddComponent<ContactLog>();
  int hitFrame = -1;
  log->onHit = [&](const Collision& c) {
    if (c.other->Name() != "Dropped") return;
    Body(frag)->AddForce({0, 0, 1200});
    hitFrame = static_cast<int>(rt.Time().frameCount);
  };
  Ball("Dropped", {-5, 1.6f, 0}, 0.5f);
  while (hitFrame < 0 && rt.Time().frameCount < 30) Frames(1);
  ASSERT_GE(hitFrame, 0);
  EXPECT_NEAR(Body(frag)->Velocity().z, 0, 1e-5f);  // not yet: it acts in the next step
  Frames(1);
  EXPECT_NEAR(Body(frag)->Velocity().z, 1200 * kDt / 2, 1e-3f);
}

}  // namespace
}  // namespace physics_test
